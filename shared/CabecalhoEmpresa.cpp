/*
 * Builds the station header that printed reports share. LeEmpresa turns the first TB_EMPRESA row
 * and the period into a map of texts. BandaTitulo and RodapePagina lay out bands whose items read
 * those keys through the report Context when the page prints, so the key names on both sides must
 * match. ResolveLogo supplies a function that maps the stored logo name to a path.
 */
#include "shared/CabecalhoEmpresa.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace tavro::report;

QVariantMap LeEmpresa(tavro::db::Database& db, const QDate& inicio, const QDate& fim)
{
    QVariantMap v;
    // Every key gets an empty text before the query, so the bands still find each one when the
    // database is closed or the table has no row.
    for (const char* c : {"RAD_NOME", "RAD_DENOMINACAO", "RAD_ENDERECO", "RAD_CIDADE", "RAD_FONEFAX",
                          "RAD_CGCINSCRICAO", "RAD_PATHLOGO"})
        v.insert(QString::fromLatin1(c), QString());
    if (db.isOpen()) {
        QSqlQuery q = db.exec(QStringLiteral("select * from TB_EMPRESA"));
        if (q.next()) {
            const QSqlRecord r = q.record();
            // Field names are upper-cased to match the RAD_* keys whatever case the driver
            // reports, and null values become empty strings. Only the first row is read.
            for (int i = 0; i < r.count(); ++i)
                v.insert(r.fieldName(i).toUpper(), q.value(i).isNull() ? QVariant(QString()) : q.value(i));
        }
    }
    // The whole address: a 45-character field cut the city off.
    v.insert(QStringLiteral("Endereco"), v.value(QStringLiteral("RAD_ENDERECO")).toString() + QStringLiteral(" - ")
                                             + v.value(QStringLiteral("RAD_CIDADE")).toString());
    // The period is stored as text here and shown by the title band's computed item.
    v.insert(QStringLiteral("RAD_INICIO"), inicio.toString(QStringLiteral("dd/MM/yyyy")));
    v.insert(QStringLiteral("RAD_FIM"), fim.toString(QStringLiteral("dd/MM/yyyy")));
    return v;
}

Band BandaTitulo(const QString& titulo)
{
    Band b;
    // Height 42 holds the logo (0–28), the text lines ending at 27, the heading at 29–36, the
    // period line at 36–41 and the rule at 41.5.
    b.height = 42;
    b.items << image(QRectF(0, 0, 35, 28), [](const Context& c) { return c.text(QStringLiteral("RAD_PATHLOGO")); });
    Item nome = field(QRectF(40, 0, 150, 7), QStringLiteral("RAD_NOME"), 13, true);
    nome.background = Qt::white;
    nome.color = Qt::black;
    b.items << nome << field(QRectF(40, 7, 150, 5), QStringLiteral("RAD_DENOMINACAO"), 9)
            << field(QRectF(40, 12, 150, 5), QStringLiteral("Endereco"), 9)
            << field(QRectF(40, 17, 150, 5), QStringLiteral("RAD_FONEFAX"), 9)
            << field(QRectF(40, 22, 150, 5), QStringLiteral("RAD_CGCINSCRICAO"), 9)
            << label(QRectF(0, 29, 190, 7), titulo, 12, true, Qt::AlignHCenter | Qt::AlignVCenter)
            << computed(QRectF(0, 36, 120, 5), [](const Context& c) {
                   return QStringLiteral("Período de: ") + c.text(QStringLiteral("RAD_INICIO")) + QStringLiteral(" a ")
                          + c.text(QStringLiteral("RAD_FIM"));
               })
            << computed(QRectF(120, 36, 70, 5), [](const Context& c) {
                   return QStringLiteral("Data: ") + c.printedAt().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
               }, 9, false, Qt::AlignRight | Qt::AlignVCenter)
            << line(0, 41.5, 190);
    return b;
}

Band RodapePagina()
{
    Band b;
    b.height = 8;
    b.items << line(0, 1, 190)
            << computed(QRectF(0, 2, 60, 5), [](const Context& c) {
                   return QStringLiteral("Página: ") + QString::number(c.pageNumber());
               }, 8)
            << label(QRectF(100, 2, 90, 5), suiteLabel(), 8, false, Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

std::function<QString(const QString&)> ResolveLogo(const QString& pastaPrograma)
{
    // The map is held by a shared pointer, so it lives as long as the returned function and every
    // copy of it.
    auto mapa = std::make_shared<tavro::fs::PathMap>(pastaPrograma);
    // The name is trimmed first. A name the map cannot resolve gives an empty string.
    return [mapa](const QString& nome) { return mapa->resolveFree(nome.trimmed()).value_or(QString()); };
}
