// Fuzz target: the header-size reader on any bytes: it reads without
// decoding, and a size it gives is a picture's (never an empty one).
#include "fuzz_input.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::loader().input.hold(data, size);
    const QSize declared = fuzz::loader().codec.headerSize(path);
    if (declared.isValid() && declared.isEmpty())
        __builtin_trap(); // a size is a picture's, or none
    return 0;
}
