#pragma once
// Editors that refuse, at the field, typed or pasted text the database cannot hold (see
// Charset.h): the keystroke or the paste does not go in, so the editor and the record behind
// it keep what they had, and one warning names the field and the characters refused ("O
// campo Nome contém caracteres que o banco de dados não aceita: αł"). Text put in by code
// (setText) is not refused here; a dataset refuses it when posted.
// The field is named by the label whose buddy the editor is (a form row's label, "&" and the
// closing ":" left out), else by `fallbackLabel`, else by the editor's accessible name.
// The data-aware editors (FieldLink.h) are guarded when bound; a form whose plain editor's
// text goes into the database guards it itself. GUI thread only; the guard lives as long as
// the editor.
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tavro::db {

// A validator the line edit already has keeps deciding for storable text.
void guardStorableText(QLineEdit* editor, const QString& fallbackLabel = {});
// An editable combo: its line edit.
void guardStorableText(QComboBox* editor, const QString& fallbackLabel = {});
// A memo: the characters refused are taken out of what was typed or pasted, the rest stays.
void guardStorableText(QPlainTextEdit* editor, const QString& fallbackLabel = {});

// The name of the field an editor stands for, as above.
QString editorLabel(const QWidget* editor, const QString& fallbackLabel = {});

} // namespace tavro::db
