/*
 * Builds the played-songs report layouts in code. A shared base groups plays by day under a header
 * with the date and the column titles, places one field per column in the detail band, and mirrors
 * the columns in the CSV with the date first. LayoutEcad picks the single-song preview, which adds
 * the song's name, performer and composer to the page header, or the five-column list used by the
 * other names.
 */
#include "airing/RelatorioDireitos/Relatorios.h"

#include "shared/CabecalhoEmpresa.h"

#include <QDate>

using namespace tavro::report;

namespace {

const QString kTitulo = QStringLiteral("RELATÓRIO DE MÚSICAS TOCADAS");

struct Coluna {
    QString titulo, campo;
    QRectF rect;
};

Layout base(const QString& nome, const QList<Coluna>& colunas)
{
    Layout l;
    l.name = nome;
    l.caption = kTitulo;
    l.title = BandaTitulo(kTitulo);
    Group g;
    // The group key is the ISO form of the play date, so a new day header starts whenever ECA_DATA
    // changes to another day.
    g.key = [](const Context& c) { return c.value(QStringLiteral("ECA_DATA")).toDate().toString(Qt::ISODate); };
    g.header.height = 12;
    g.header.items << computed(QRectF(0, 1, 80, 5), [](const Context& c) {
        return QStringLiteral("Data: ") + formatDate(c.value(QStringLiteral("ECA_DATA")));
    }, 10, true);
    l.detail.height = 5;
    for (const Coluna& k : colunas) {
        // Column titles sit 6 units down in the 12-unit day header, below the date line at y 1 to
        // 6. The rule at 11.5 then closes the header.
        g.header.items << label(k.rect.translated(0, 6), k.titulo, 8, true);
        // Each detail field is one unit narrower than its column, leaving a gap before the next
        // column.
        l.detail.items << field(k.rect.adjusted(0, 0, -1, 0), k.campo, 8);
        l.csv << csvField(k.titulo, k.campo);
    }
    g.header.items << line(0, 11.5, 190);
    l.groups << g;
    // The date is prepended so it becomes the first CSV column, ahead of the columns added in the
    // loop.
    l.csv.prepend(csvDate(QStringLiteral("Data"), QStringLiteral("ECA_DATA")));
    l.pageFooter = RodapePagina();
    return l;
}

} // namespace

Layout LayoutEcad(const QString& nome)
{
    if (nome == u"RP_EcadMusica") {
        Layout l = base(nome, {{QStringLiteral("Hora"), QStringLiteral("ECA_HORA"), QRectF(0, 0, 30, 5)},
                               {QStringLiteral("Duração"), QStringLiteral("ECA_TEMPO"), QRectF(30, 0, 30, 5)}});
        l.pageHeader.height = 20;
        // Three rows of 6 start at y 1, so they fill y 1 to 19 of the 20-unit page header.
        double y = 1;
        for (const auto& [rotulo, campo] : {std::pair{"Música:", "ECA_MUSICA"}, std::pair{"Intérprete:", "ECA_INTERPRETE"},
                                            std::pair{"Compositor:", "ECA_COMPOSITOR"}}) {
            l.pageHeader.items << label(QRectF(0, y, 30, 6), QString::fromUtf8(rotulo), 10, true)
                               << field(QRectF(30, y, 160, 6), QString::fromLatin1(campo), 10);
            y += 6;
        }
        // For one song the CSV still carries name, performer and composer on every row, after
        // Data, Hora and Duração.
        l.csv << csvField(QStringLiteral("Música"), QStringLiteral("ECA_MUSICA"))
              << csvField(QStringLiteral("Intérprete"), QStringLiteral("ECA_INTERPRETE"))
              << csvField(QStringLiteral("Compositor"), QStringLiteral("ECA_COMPOSITOR"));
        return l;
    }
    // Any name other than RP_EcadData falls back to RPArquivo. The five widths, 55+45+16+18+56,
    // total 190, the length of the header rule.
    return base(nome == u"RP_EcadData" ? nome : QStringLiteral("RPArquivo"),
                {{QStringLiteral("Música"), QStringLiteral("ECA_MUSICA"), QRectF(0, 0, 55, 5)},
                 {QStringLiteral("Intérprete"), QStringLiteral("ECA_INTERPRETE"), QRectF(55, 0, 45, 5)},
                 {QStringLiteral("Duração"), QStringLiteral("ECA_TEMPO"), QRectF(100, 0, 16, 5)},
                 {QStringLiteral("Hora"), QStringLiteral("ECA_HORA"), QRectF(116, 0, 18, 5)},
                 {QStringLiteral("Compositor"), QStringLiteral("ECA_COMPOSITOR"), QRectF(134, 0, 56, 5)}});
}
