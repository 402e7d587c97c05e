#pragma once
// The program's title, recorded once at start-up and read by whatever writes in the program's
// name (the error log's header, window captions). Kept apart from the application object so
// that code without widgets can read it.
#include <QString>

namespace tavro::app {

// The program's title ("Tavro Play (Locução)"), as set by initApplication.
QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace tavro::app
