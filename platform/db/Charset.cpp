/*
 * Checks text against the database's character set before it is written, and turns a refusal into
 * Portuguese messages. unstorableCharacters finds the characters that cannot be held.
 * requireStorable and requireStorableRecord throw UnstorableText built from them. The field is
 * named by fieldLabel, which reads a label that setFieldLabel stored as a dynamic property on the
 * dataset, or else derives one from the column name. engineErrorText rewrites the engine's own
 * error text for display.
 */
#include "platform/db/Charset.h"

#include "platform/db/Dataset.h"

#include "platform/text/Cp1252.h"

#include <QCoreApplication>

namespace tavro::db {

namespace {

QByteArray labelProperty(const QString& field)
{
    // The property name uses the upper-cased field, so "loc_nome" and "LOC_NOME" share one label.
    return "tavro.fieldLabel." + field.toUpper().toUtf8();
}

} // namespace

QString unstorableCharacters(const QString& text)
{
    QString out;
    bool ascii = true;
    // An empty text stays in this ASCII case and so yields an empty result.
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return out; // the common case, without an encoder
    // Walking code points, not UTF-16 units, means a character outside the basic plane is tested
    // and reported whole.
    for (const uint cp : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        // C1 controls: those bytes are letters and signs in the code page, not these. Above
        // Latin-1, the code page's writer puts '?' for a character it has no place for.
        const bool bad = (cp >= 0x80 && cp < 0xA0) || (cp > 0xFF && tavro::text::toCp1252(one) == "?");
        // Each bad character is added once, in the order first met, however often the text repeats
        // it.
        if (bad && !out.contains(one))
            out += one;
    }
    return out;
}

QString unstorableFieldMessage(const QString& fieldLabel, const QString& characters)
{
    return QStringLiteral("O campo %1 contém caracteres que o banco de dados não aceita: %2").arg(fieldLabel, characters);
}

QString unstorableFilesMessage(const QStringList& files)
{
    return QStringLiteral("Estes arquivos não foram adicionados: seus nomes contêm caracteres que o banco de dados não "
                          "aceita:\n")
           + files.join(QLatin1Char('\n'));
}

UnstorableText::UnstorableText(const QString& fieldLabel, const QString& characters)
    : DatabaseError(unstorableFieldMessage(fieldLabel, characters)), label_(fieldLabel), characters_(characters)
{
}

void requireStorable(const QString& fieldLabel, const QString& text)
{
    const QString bad = unstorableCharacters(text);
    if (!bad.isEmpty())
        throw UnstorableText(fieldLabel, bad);
}

void setFieldLabel(Dataset& dataset, const QString& field, const QString& label)
{
    dataset.setProperty(labelProperty(field).constData(), label);
}

QString fieldLabel(const Dataset& dataset, const QString& field)
{
    const QString set = dataset.property(labelProperty(field).constData()).toString();
    if (!set.isEmpty())
        return set;
    // "LOC_LOCUTOR" keeps what follows its first '_' ("LOCUTOR"), lowered and capitalised to
    // "Locutor". A name without '_' gives an empty section and falls back to the whole name, so
    // "NOME" becomes "Nome".
    QString name = field.section(QLatin1Char('_'), 1).replace(QLatin1Char('_'), QLatin1Char(' ')).toLower();
    if (name.isEmpty())
        name = field.toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

void requireStorableRecord(const Dataset& dataset)
{
    // Only string values are checked, in fieldNames order. The first failing field throws, so
    // later fields go unchecked.
    for (const QString& field : dataset.fieldNames()) {
        const QVariant v = dataset.value(field);
        if (v.typeId() == QMetaType::QString)
            requireStorable(fieldLabel(dataset, field), v.toString());
    }
}

QString engineErrorText(const QString& text)
{
    // This refusal replaces the engine's whole text, not just the matching words.
    if (text.contains(QLatin1String("Cannot transliterate character between character sets"), Qt::CaseInsensitive))
        return QStringLiteral("O texto contém caracteres que o banco de dados não aceita.");
    static const QString command = QStringLiteral("Não foi possível executar o comando no banco de dados.");
    QString out = text;
    // The driver's words are matched both as translated and in English, because either may appear
    // in the text. Only the first form found is replaced, at every place it occurs.
    for (const QString& words : {QCoreApplication::translate("QIBaseResult", "Unable to execute query"),
                                 QStringLiteral("Unable to execute query")})
        if (!words.isEmpty() && out.contains(words))
            return out.replace(words, command);
    return out;
}

} // namespace tavro::db
