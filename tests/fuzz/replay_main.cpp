// A fuzz target as a plain program, for builds without libFuzzer: it runs
// the target once on each file it is given, so that `make test` replays the
// seeds and the inputs the fuzzer once stopped on.
#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    for (int index = 1; index < argc; ++index) {
        QFile file(QFile::decodeName(argv[index]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s cannot be read\n", argv[index]);
            return 1;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
        std::printf("%s: done\n", argv[index]);
    }
    return 0;
}
