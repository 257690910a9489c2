// A file whose content no format of the table recognises is not decoded at
// all: no reader guesses at it, so no decoder outside the list (and outside
// the helper's limits) ever sees it.
#include "platform/qt/picture_formats/picture_file.h"
#include "platform/qt/picture_formats/picture_format.h"

namespace lumivex::platform::formats {
namespace {

class OtherFormat final : public PictureFormat {
public:
    QSize headerSize(const PictureFile &) override { return {}; }

    DecodedPicture decode(const PictureFile &, const DecodeRequest &) override
    {
        return failed(QStringLiteral("The file is not a picture this viewer can read."));
    }
};

} // namespace

std::unique_ptr<PictureFormat> makeOtherFormat(FormatContext &)
{
    return std::make_unique<OtherFormat>();
}

} // namespace lumivex::platform::formats
