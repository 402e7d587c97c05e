#pragma once
// The player's own pictures, drawn in code and kept once made: the meters' backgrounds
// ("BM_BAR1" level, "BM_BAR2" spectrum), the state and end marks ("BM_PLAY", "BM_PAUSE",
// "BM_EOF"), the editor's note ("BM_NOTE"), insertion marker ("MARKERICON"), window icon
// ("PLAYLISTICON"), the three drag cursors ("CR_TRACKDRAG", "CR_TRACKADD", "CR_TRACKDELETE")
// and the buttons' faces ("BTN_<name>").
#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QString>

namespace tavro::avulso {

// The display colour: pure green (65280).
inline QColor CorDisplay() { return QColor(0, 255, 0); }

// An image by name; a mark recoloured in `cor` when one is given. Null for an unknown name.
QPixmap CarregaImagemRecurso(const QString& nome, const QColor& cor = QColor());
// A drag cursor by its number: 1 move, 2 add, 3 delete.
QCursor CursorArraste(int numero);

} // namespace tavro::avulso
