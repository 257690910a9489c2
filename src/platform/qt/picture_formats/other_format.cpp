// What no other format recognises goes to Qt's image readers, which pick a
// reader of their own by the content.
#include "platform/qt/picture_formats/qt_read_format.h"

namespace lumivex::platform::formats {
namespace {

class OtherFormat final : public QtReadFormat {};

} // namespace

std::unique_ptr<PictureFormat> makeOtherFormat(FormatContext &)
{
    return std::make_unique<OtherFormat>();
}

} // namespace lumivex::platform::formats
