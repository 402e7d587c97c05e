/*
 * Builds the Irradiacao report layouts in code. NomeRelatorio turns the window's options into a
 * layout name, and LayoutIrradiacao reads such a name back into one of three builders. prova flows
 * one client's or spot's hours across columns, lista prints one aired spot per line, and
 * naoIrradiados lists the spots left unaired. All three use grupoDia for the per-day grouping,
 * cabecalho for the page header, total for the summary count, and the station's title band and
 * page footer.
 */
#include "airing/Irradiacao/Relatorios.h"

#include "shared/CabecalhoEmpresa.h"

#include <QDate>

using namespace tavro::report;

// The name is a prefix, then "Break" when a block is chosen, then Dispositivo or Cliente for a
// chosen client, or Data when there is neither client nor block. For example, not aired with a
// block and a client by spot gives RP_NotIrrBreakDispositivo; aired with only a block gives
// RP_IrrBreak; aired with nothing gives RP_IrrData.
QString NomeRelatorio(bool irradiados, bool cliente, bool bloco, bool porDispositivo)
{
    QString nome = irradiados ? QStringLiteral("RP_Irr") : QStringLiteral("RP_NotIrr");
    if (bloco)
        nome += QStringLiteral("Break");
    if (cliente)
        nome += porDispositivo ? QStringLiteral("Dispositivo") : QStringLiteral("Cliente");
    else if (!bloco)
        nome += QStringLiteral("Data");
    return nome;
}

namespace {

const QString kComprovante = QStringLiteral("COMPROVANTE DE IRRADIAÇÃO");
const QString kNaoIrradiados = QStringLiteral("COMERCIAIS NÃO IRRADIADOS");

// The formatted date is used both as the group key and in the header text.
QString dia(const Context& c, const QString& campo)
{
    return formatDate(c.value(campo));
}

// One group per day of `campo`, its header "Data:" and the headings, its footer the day's count.
Group grupoDia(const QString& campo, const QList<std::pair<QString, QRectF>>& titulos, bool contagem)
{
    Group g;
    g.key = [campo](const Context& c) { return dia(c, campo); };
    // With headings, the header grows from 7 to 12: the headings are moved 6 down, under the
    // "Data:" line, and a rule is drawn beneath them at 11.5.
    g.header.height = titulos.isEmpty() ? 7 : 12;
    g.header.items << computed(QRectF(0, 1, 80, 5), [campo](const Context& c) {
        return QStringLiteral("Data: ") + dia(c, campo);
    }, 10, true);
    for (const auto& [t, r] : titulos)
        g.header.items << label(r.translated(0, 6), t, 8, true);
    if (!titulos.isEmpty())
        g.header.items << line(0, 11.5, 190);
    if (contagem) {
        g.footer.height = 7;
        g.footer.items << computed(QRectF(100, 1, 90, 5), [](const Context& c) {
            return QStringLiteral("Inserções no dia: ") + QString::number(c.groupCount(0));
        }, 8, true, Qt::AlignRight | Qt::AlignVCenter);
    }
    return g;
}

Band total()
{
    // The summary band holds a rule and the count of every row in the report.
    Band b;
    b.height = 9;
    b.items << line(0, 1, 190) << computed(QRectF(0, 2, 190, 6), [](const Context& c) {
        return QStringLiteral("Total de Inserções: ") + QString::number(c.reportCount());
    }, 10, true);
    return b;
}

// Page header lines "Rótulo: valor" one under the other.
Band cabecalho(const QList<std::pair<QString, QString>>& linhas)
{
    Band b;
    if (linhas.isEmpty())
        return b;
    // The height is six per line plus two. Two lines give 14, with labels at y 1 and 7 and values
    // running from x 45 to the 190 edge. An empty list returns a default Band.
    b.height = 6.0 * linhas.size() + 2;
    double y = 1;
    for (const auto& [rotulo, campo] : linhas) {
        b.items << label(QRectF(0, y, 45, 6), rotulo, 10, true)
                << field(QRectF(45, y, 145, 6), campo, 10);
        y += 6;
    }
    return b;
}

// The proof of one client or one spot: the hours flowing across `colunas` columns.
Layout prova(const QString& nome, bool dispositivo, bool bloco)
{
    Layout l;
    l.name = nome;
    l.caption = kComprovante;
    l.title = BandaTitulo(kComprovante);
    QList<std::pair<QString, QString>> linhas;
    // The block line comes first when the report is filtered by block, followed by either the
    // spot's code and name or the contract and client.
    if (bloco)
        linhas << std::pair{QStringLiteral("Bloco:"), QStringLiteral("IRR_BREAK")};
    if (dispositivo)
        linhas << std::pair{QStringLiteral("Dispositivo:"), QStringLiteral("IRR_DISPOSITIVO")}
               << std::pair{QStringLiteral("Nome do Dispositivo:"), QStringLiteral("IRR_NOMEDISPOSITIVO")};
    else
        linhas << std::pair{QStringLiteral("Contrato:"), QStringLiteral("IRR_CONTRATO")}
               << std::pair{QStringLiteral("Cliente:"), QStringLiteral("IRR_CLIENTE")};
    l.pageHeader = cabecalho(linhas);
    l.groups << grupoDia(QStringLiteral("IRR_DATA"), {}, false);
    // Each hour field is one column wide less 2: with 10 columns that is 190/10 − 2 = 17, and with
    // 9 it is about 19.1.
    l.across = dispositivo ? 10 : 9;
    l.detail.height = 5;
    l.detail.items << field(QRectF(1, 0, 190.0 / l.across - 2, 5), QStringLiteral("IRR_HORA"), 9);
    l.summary = total();
    l.pageFooter = RodapePagina();
    // The CSV carries every aired field whichever printed variant is chosen, and lista reuses it.
    l.csv = {csvDate(QStringLiteral("Data"), QStringLiteral("IRR_DATA")), csvField(QStringLiteral("Hora"), QStringLiteral("IRR_HORA")),
             csvField(QStringLiteral("Bloco"), QStringLiteral("IRR_BREAK")),
             csvField(QStringLiteral("Contrato"), QStringLiteral("IRR_CONTRATO")),
             csvField(QStringLiteral("Cliente"), QStringLiteral("IRR_CLIENTE")),
             csvField(QStringLiteral("Dispositivo"), QStringLiteral("IRR_DISPOSITIVO")),
             csvField(QStringLiteral("Nome do Dispositivo"), QStringLiteral("IRR_NOMEDISPOSITIVO"))};
    return l;
}

// Every aired spot of the period, a line each.
Layout lista(const QString& nome, bool bloco)
{
    Layout l;
    l.name = nome;
    l.caption = kComprovante;
    l.title = BandaTitulo(kComprovante);
    if (bloco)
        l.pageHeader = cabecalho({{QStringLiteral("Bloco:"), QStringLiteral("IRR_BREAK")}});
    // Hora is always the first column. Bloco follows only when the report is not already fixed to
    // one block, which shifts x from 18 to 32.
    QList<std::pair<QString, QRectF>> colunas = {{QStringLiteral("Hora"), QRectF(0, 0, 18, 5)}};
    double x = 18;
    if (!bloco) {
        colunas << std::pair{QStringLiteral("Bloco"), QRectF(x, 0, 14, 5)};
        x += 14;
    }
    // The remaining width is shared out. Without a block, x = 32 and resto = 158: Cliente takes
    // 158×0.36 ≈ 56.9 starting at 54, Dispositivo takes 24 starting at about 110.9, and the name
    // takes the rest up to 190, about 55.1.
    const double resto = 190 - x;
    colunas << std::pair{QStringLiteral("Contrato"), QRectF(x, 0, 22, 5)}
            << std::pair{QStringLiteral("Cliente"), QRectF(x + 22, 0, resto * 0.36, 5)}
            << std::pair{QStringLiteral("Dispositivo"), QRectF(x + 22 + resto * 0.36, 0, 24, 5)}
            << std::pair{QStringLiteral("Nome do Dispositivo"), QRectF(x + 46 + resto * 0.36, 0, 190 - (x + 46 + resto * 0.36), 5)};
    l.groups << grupoDia(QStringLiteral("IRR_DATA"), colunas, true);
    // The fields must line up index for index with colunas, because each field takes its heading's
    // rectangle narrowed by 1 to leave a gap.
    const QStringList campos = bloco ? QStringList{QStringLiteral("IRR_HORA"), QStringLiteral("IRR_CONTRATO"),
                                                   QStringLiteral("IRR_CLIENTE"), QStringLiteral("IRR_DISPOSITIVO"),
                                                   QStringLiteral("IRR_NOMEDISPOSITIVO")}
                                     : QStringList{QStringLiteral("IRR_HORA"), QStringLiteral("IRR_BREAK"),
                                                   QStringLiteral("IRR_CONTRATO"), QStringLiteral("IRR_CLIENTE"),
                                                   QStringLiteral("IRR_DISPOSITIVO"), QStringLiteral("IRR_NOMEDISPOSITIVO")};
    l.detail.height = 5;
    for (qsizetype i = 0; i < campos.size(); ++i)
        l.detail.items << field(colunas.at(i).second.adjusted(0, 0, -1, 0), campos.at(i), 8);
    l.summary = total();
    l.pageFooter = RodapePagina();
    // The list exports the same CSV columns as the proofs.
    l.csv = prova(nome, false, false).csv;
    return l;
}

// Spots left in the blocks of past days.
Layout naoIrradiados(const QString& nome, bool bloco, bool cliente, bool dispositivo)
{
    Layout l;
    l.name = nome;
    l.caption = kNaoIrradiados;
    l.title = BandaTitulo(kNaoIrradiados);
    // In the spot variant only the code line is shown, matching monta, which filters the not-aired
    // statement on COM_DISPOSITIVO alone.
    QList<std::pair<QString, QString>> linhas;
    if (bloco)
        linhas << std::pair{QStringLiteral("Bloco:"), QStringLiteral("COM_BREAK")};
    if (cliente && dispositivo)
        linhas << std::pair{QStringLiteral("Dispositivo:"), QStringLiteral("COM_DISPOSITIVO")};
    else if (cliente)
        linhas << std::pair{QStringLiteral("Contrato:"), QStringLiteral("COM_CONTRATO")}
               << std::pair{QStringLiteral("Cliente:"), QStringLiteral("COM_NOMECLIENTE")};
    l.pageHeader = cabecalho(linhas);
    const QList<std::pair<QString, QRectF>> colunas = {
        {QStringLiteral("Bloco"), QRectF(0, 0, 15, 5)},       {QStringLiteral("Contrato"), QRectF(15, 0, 22, 5)},
        {QStringLiteral("Cliente"), QRectF(37, 0, 60, 5)},    {QStringLiteral("Dispositivo"), QRectF(97, 0, 25, 5)},
        {QStringLiteral("Título"), QRectF(122, 0, 68, 5)}};
    // Days are grouped on COM_DATA, and each day's header shows these five headings.
    l.groups << grupoDia(QStringLiteral("COM_DATA"), colunas, true);
    const QStringList campos = {QStringLiteral("COM_BREAK"), QStringLiteral("COM_CONTRATO"), QStringLiteral("COM_NOMECLIENTE"),
                                QStringLiteral("COM_DISPOSITIVO"), QStringLiteral("COM_CLIENTE")};
    l.detail.height = 5;
    for (qsizetype i = 0; i < campos.size(); ++i)
        l.detail.items << field(colunas.at(i).second.adjusted(0, 0, -1, 0), campos.at(i), 8);
    l.summary = total();
    l.pageFooter = RodapePagina();
    // The CSV is Data followed by each heading with its field, so the export follows the printed
    // column order.
    l.csv = {csvDate(QStringLiteral("Data"), QStringLiteral("COM_DATA"))};
    for (qsizetype i = 0; i < campos.size(); ++i)
        l.csv << csvField(colunas.at(i).first, campos.at(i));
    return l;
}

} // namespace

// Decodes NomeRelatorio's names. The two file proofs are matched by exact name, RP_NotIrr names by
// whether they contain Break and how they end, other names ending in Cliente or Dispositivo become
// proofs, and everything else becomes the line list.
Layout LayoutIrradiacao(const QString& nome)
{
    if (nome == u"RPArquivoCont")
        return prova(nome, false, false);
    if (nome == u"RPArquivoDisp")
        return prova(nome, true, false);
    if (nome.startsWith(QStringLiteral("RP_NotIrr"))) {
        const bool bloco = nome.contains(QStringLiteral("Break"));
        // A client is chosen when the name ends in Cliente or Dispositivo, and the Dispositivo
        // ending also selects the spot header.
        const bool cliente = nome.endsWith(QStringLiteral("Cliente")) || nome.endsWith(QStringLiteral("Dispositivo"));
        return naoIrradiados(nome, bloco, cliente, nome.endsWith(QStringLiteral("Dispositivo")));
    }
    const bool bloco = nome.contains(QStringLiteral("Break"));
    if (nome.endsWith(QStringLiteral("Cliente")))
        return prova(nome, false, bloco);
    if (nome.endsWith(QStringLiteral("Dispositivo")))
        return prova(nome, true, bloco);
    // Only RP_IrrBreak keeps its name. Any other unmatched name is renamed RP_IrrData, although
    // bloco still follows whether that name contained Break.
    return lista(nome == u"RP_IrrBreak" ? nome : QStringLiteral("RP_IrrData"), bloco);
}
