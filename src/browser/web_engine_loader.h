#pragma once

#include <QString>

namespace lumivex::browser {

class WebEngine;

/// The web engine module (lumivex-web-engine.so), loaded the first time a
/// window needs a web view, so that a run that only shows pictures never
/// loads the web engine. nullptr when it cannot be loaded, with the reason
/// in `error`. It stays loaded until the program ends.
WebEngine *webEngine(QString *error = nullptr);

/// Where the module is: beside the viewer in a build, in the program's own
/// library folder when installed.
QString webEngineModulePath();

} // namespace lumivex::browser
