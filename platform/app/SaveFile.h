#pragma once
// The "save as" question of every program, answerable by tests:
//   TAVRO_SAVE_AS=<path>   no dialog; the answer is <path> (or <path>/<suggested name> when it
//                          names a folder); set but empty: the user cancelled.
#include <QString>

class QWidget;

namespace tavro::app {

// The file the user chose, or an empty text when cancelled. `filter` as QFileDialog takes it
// ("Arquivos PDF (*.pdf)"); the suggested name's extension is added when the user typed none.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter);

} // namespace tavro::app
