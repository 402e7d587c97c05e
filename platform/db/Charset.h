#pragma once
// Text the station's database can hold. The database keeps its text in code page 1252
// (WIN1252); a character outside it (an emoji, Greek, Polish letters ...) is refused by the
// engine only once the statement is sent, with its own English words, and a batch that meets
// it would stop there. So text is checked here before it reaches the database:
//   - a record being posted (Dataset::post runs requireStorableRecord after beforePost): the
//     post is refused with UnstorableText, naming the field, and the record stays in edit;
//   - a data-aware editor refuses the typed or pasted text at the field (CharsetGuard.h);
//   - a batch that makes rows from file names or tags checks each item (unstorableCharacters)
//     and skips that item alone, naming its file.
// Pure functions and a plain exception: any thread. Field labels live on the dataset, so
// they follow its thread (the GUI thread for every form).
#include "platform/db/Database.h"

#include <QString>

namespace tavro::db {

class Dataset;

// The characters of `text` the database's character set cannot hold, each once, in the
// order met; empty when the whole text can be held (an empty text can).
QString unstorableCharacters(const QString& text);
inline bool isStorable(const QString& text) { return unstorableCharacters(text).isEmpty(); }

// "O campo Nome contém caracteres que o banco de dados não aceita: αł"
QString unstorableFieldMessage(const QString& fieldLabel, const QString& characters);

// A write refused before it reached the database: the text of `field` (its label, as the user
// knows it) holds `characters` the database cannot hold.
class UnstorableText : public DatabaseError {
public:
    UnstorableText(const QString& fieldLabel, const QString& characters);
    QString fieldLabel() const { return label_; }
    QString characters() const { return characters_; }

private:
    QString label_;
    QString characters_;
};

// The summary line of a batch that left files out for their names or tags: "Estes arquivos não
// foram adicionados: seus nomes contêm caracteres que o banco de dados não aceita:" and the
// files, one a line.
QString unstorableFilesMessage(const QStringList& files);

// The words shown for an error the engine raised: its refusal of text outside the character
// set in Portuguese (the engine's English alone says nothing to the staff), and the query
// driver's "Unable to execute query" ("Não foi possível executar a pesquisa"), which it adds
// to every failed statement, saves included, as "could not run the command". Any other text
// is kept. The errors of Database and Dataset are made through it.
QString engineErrorText(const QString& text);

// Throws UnstorableText when `text` cannot be held.
void requireStorable(const QString& fieldLabel, const QString& text);

// The label a field of `dataset` is named by in messages: the one set here (by the form), else
// the column's name without its table prefix, capitalised ("LOC_LOCUTOR" -> "Locutor").
void setFieldLabel(Dataset& dataset, const QString& field, const QString& label);
QString fieldLabel(const Dataset& dataset, const QString& field);

// Throws UnstorableText for the first text field of the record being edited or inserted
// that cannot be held.
void requireStorableRecord(const Dataset& dataset);

} // namespace tavro::db
