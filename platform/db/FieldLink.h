#pragma once
// Data-aware editors bound to one field of a Dataset: line edit, masked edit, combo box, text
// memo, "S"/"N" check box, radio group and lookup combo; and a combo that moves a dataset.
// The editor shows the current record's value (after open, scroll, post, cancel and every
// data change); what the user types goes into the record only while the dataset is in edit
// or insert (the form enables its editing panel in those states only). The editors bound
// with autoEdit put a browsing dataset with a current record into edit at the first change,
// as the settings tab's controls do; their change then waits for the form's post. A line
// edit also takes the column's width as its maximum length when given one. Esc in a bound
// editor cancels the record's pending edit or insert back to its stored values, as Esc on the
// grid does; with nothing pending the key goes on to the window.
// GUI thread only; the link lives as long as the editor (a lookup combo's also no longer
// than its lookup dataset).
#include "platform/db/Dataset.h"

class QButtonGroup;
class QObject;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tavro::db {

// A bound editor names what it shows: the field in the property `BoundFieldProperty` and the
// dataset (a QObject*) in `BoundDatasetProperty` (a radio group's buttons each), for checks that
// compare what a window shows with its record.
inline constexpr const char* BoundFieldProperty = "boundField";
inline constexpr const char* BoundDatasetProperty = "boundDataset";

void bindField(Dataset& dataset, const QString& field, QLineEdit* editor, int maxLength = 0, bool autoEdit = false);
// The combo shows the value among its items (an editable combo shows any text); an integer
// field stores the item's text as a number, an empty choice as null.
void bindField(Dataset& dataset, const QString& field, QComboBox* editor, bool autoEdit = false);
void bindField(Dataset& dataset, const QString& field, QPlainTextEdit* editor);

// A masked edit (Qt input mask, "99/99/9999", "99:99"). A date-time field shows and takes
// "dd/MM/yyyy"; any other field the text with the mask's literals ("09:30"). Nothing typed
// stores null; an entry not yet complete, or not a real date, is not stored (the record
// keeps its value; the editor's hasAcceptableInput() tells the form). Typing over the text
// from any place works as in an unbound masked edit: each digit where the cursor stands, the
// cursor moving on.
void bindMaskedField(Dataset& dataset, const QString& field, QLineEdit* editor, const QString& inputMask,
                     bool autoEdit = false);
// Ticked = "S", not ticked = "N"; any other value, null too, shows not ticked.
void bindField(Dataset& dataset, const QString& field, QCheckBox* editor, bool autoEdit = false);
// The button of id i in the group stands for values[i] ("A"/"M", "I"/"M"/"F"); a value not
// in the list shows no button checked.
void bindField(Dataset& dataset, const QString& field, QButtonGroup* group, const QStringList& values,
               bool autoEdit = false);
// Lists `listField` of every row of `lookup` (refilled when it opens, posts or deletes) and
// stores the chosen row's `keyField` in `field`; a value that is no row's key shows no item.
void bindLookup(Dataset& dataset, const QString& field, QComboBox* editor, Dataset& lookup, const QString& keyField,
                const QString& listField, bool autoEdit = false);
// Esc in `editor` cancels the record's pending edit, as in the editors above, for an editor a
// form shows and stores by hand; `cancelled` then runs (the form shows the record again).
void cancelOnEscape(Dataset& dataset, QObject* editor, std::function<void()> cancelled = {});
// A combo that moves the dataset itself (the cart wall's profile combo): it lists `listField`
// of every row, shows the current row, and choosing an item locates its row by `keyField`.
// Connections made after this one see the dataset already on the chosen row.
void bindCursor(Dataset& dataset, QComboBox* editor, const QString& keyField, const QString& listField);

} // namespace tavro::db
