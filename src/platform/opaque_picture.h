#pragma once

#include <QImage>

namespace lumivex::platform {

/// The picture as an opaque drawing surface cleared to white shows it: a
/// picture with an alpha channel becomes Format_RGB32 with its transparent
/// parts blended onto white; any other picture is returned as it is. A null
/// picture when there is no memory for the result.
QImage opaqueOnWhite(const QImage &picture);

} // namespace lumivex::platform
