// Fuzz target: the picture loader as the viewer calls it, on any bytes: the
// picture at a reduced size (as Best Fit asks for it) and whole. Metafiles go
// to the decoder helper, which may fail but must never take this process
// with it.
#include "fuzz_input.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::loader().input.hold(data, size);
    const platform::DecodedPicture fitted = fuzz::loader().codec.loadScaled(path, {64, 48});
    if (fitted.ok() != fitted.error.isEmpty())
        __builtin_trap(); // a picture comes without a reason, a failure with one
    const platform::DecodedPicture whole = fuzz::loader().codec.load(path);
    if (whole.ok() != whole.error.isEmpty() || (whole.ok() && fitted.ok() && whole.image.size() != fitted.ownSize()))
        __builtin_trap(); // the whole picture is as large as the reduced one says
    return 0;
}
