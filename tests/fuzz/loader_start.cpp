// The start of the fuzz targets that feed the picture loader: Qt, then the
// loader the inputs go to.
#include "fuzz_input.h"

namespace lumivex::fuzz {
namespace {
Loader *started = nullptr;
} // namespace

Loader &loader() { return *started; }

} // namespace lumivex::fuzz

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    lumivex::fuzz::startQt(argc, argv);
    lumivex::fuzz::started = new lumivex::fuzz::Loader;
    return 0;
}
