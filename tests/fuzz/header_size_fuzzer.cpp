// Fuzz target: the header-size reader on any bytes: it reads without
// decoding, and a size it gives is a picture's (never an empty one).
#include "fuzz_input.h"

#include "platform/qt/qt_picture_codec.h"

#include <QGuiApplication>

using namespace lumivex;

namespace {
platform::QtPictureCodec *codec = nullptr;
fuzz::InputFile *input = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    codec = new platform::QtPictureCodec;
    input = new fuzz::InputFile;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = input->hold(data, size);
    const QSize declared = codec->headerSize(path);
    if (declared.isValid() && declared.isEmpty())
        __builtin_trap(); // a size is a picture's, or none
    return 0;
}
