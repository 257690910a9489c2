#pragma once

#include <QString>

namespace lumivex::browser {

class WebEngine;

/// The web engine module (lumivex-web-engine.so), loaded the first time a
/// window needs a web view, so that a run that only shows pictures never
/// loads the web engine. nullptr when it cannot be loaded, with the reason
/// in `error`. It stays loaded until the program ends.
WebEngine *webEngine(QString *error = nullptr);

/// The variable a user sets to 1 to have web views while the program runs
/// as root, where the web engine runs without its sandbox.
inline constexpr const char *allowAsRootVariable = "LUMIVEX_ALLOW_WEB_ENGINE_AS_ROOT";

/// Why no web view is made for a program that runs as root (`asRoot`), ""
/// when web views are made: as root only when allowAsRootVariable is 1.
QString rootRefusal(bool asRoot);

/// Where the module is: beside the viewer in a build, in the program's own
/// library folder when installed.
QString webEngineModulePath();

} // namespace lumivex::browser
