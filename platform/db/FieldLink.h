#pragma once
// Data-aware editors: a line edit, a combo box or a text memo bound to one field of a Dataset.
// The editor shows the current record's value (after open, scroll, post, cancel and every data
// change); what the user types goes into the record only while the dataset is in edit or
// insert (the form enables its editing panel in those states only). A line edit also takes the
// column's width as its maximum length when given one.
// GUI thread only; the link lives as long as the editor.
#include "platform/db/Dataset.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tavro::db {

void bindField(Dataset& dataset, const QString& field, QLineEdit* editor, int maxLength = 0);
// The combo shows the value among its items (an editable combo shows any text); an integer
// field stores the item's text as a number, an empty choice as null.
void bindField(Dataset& dataset, const QString& field, QComboBox* editor);
void bindField(Dataset& dataset, const QString& field, QPlainTextEdit* editor);

} // namespace tavro::db
