/*
 * Parses the traffic system's break files: it derives the day file's name from the date, reads its
 * lines into LinhaBreak rows, reads the DataRoteiro.txt date and computes Breaks' cut-off time.
 * Checking stops at the first bad line, with a user message naming the file, the line number and
 * the field. An ArquivoBreaks is ok only when at least one line passed.
 */
#include "batch/Breaks/RoteiroBreaks.h"

#include "platform/text/BrFormat.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "NN:NN" with the first pair below `maxPrimeiro` and the second below 60.
bool parHorario(const QString& s, int maxPrimeiro)
{
    // The anchored pattern needs exactly two digits on each side, so "9:05" and "09:5" fail. With
    // maxPrimeiro at 24, "24:00" fails while "23:59" passes.
    static const QRegularExpression re(QStringLiteral("^([0-9]{2}):([0-9]{2})$"));
    const auto m = re.match(s);
    return m.hasMatch() && m.captured(1).toInt() < maxPrimeiro && m.captured(2).toInt() < 60;
}

QString citado(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

QString NomeArquivoBreaks(const QDate& dia)
{
    // "ddMM" gives a two-digit day and month, so 5 March becomes "0503.txt". Having no year, the
    // same name comes back every year.
    return dia.toString(QStringLiteral("ddMM")) + QStringLiteral(".txt");
}

ArquivoBreaks InterpretaArquivoBreaks(const QStringList& linhas, const QString& nome)
{
    using tavro::text::field;
    ArquivoBreaks r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        // Lines after the first empty one are never looked at.
        if (linha.isEmpty())
            break;
        const QString bloco = field(linha, 1, 5);
        const QString duracao = field(linha, 13, 5);
        const QString onde = QStringLiteral("O arquivo de breaks %1 tem %2 na linha %3: %4.\n"
                                            "Nenhum break foi alterado.");
        if (!parHorario(bloco, 24)) {
            r.erro = onde.arg(citado(nome), QStringLiteral("um horário de bloco inválido"))
                         .arg(i + 1).arg(citado(bloco));
            return r;
        }
        // A line too short to hold a duration gives "00:", as the traffic system has always had it.
        if (!duracao.isEmpty() && !parHorario(duracao, 60)) {
            r.erro = onde.arg(citado(nome), QStringLiteral("uma duração inválida"))
                         .arg(i + 1).arg(citado(duracao));
            return r;
        }
        // A duration of "02:15" is stored as "00:02:15"; an empty one is stored as "00:".
        r.linhas.append(LinhaBreak{bloco, QStringLiteral("00:") + duracao});
    }
    // A file cut short on its way (empty, or an empty first line) would wipe the day.
    if (r.linhas.isEmpty()) {
        r.erro = QStringLiteral("O arquivo de breaks %1 não traz nenhum bloco (está vazio ou começa com uma linha "
                                "em branco).\nNenhum break foi alterado e o arquivo foi mantido.")
                     .arg(citado(nome));
        return r;
    }
    r.ok = true;
    return r;
}

ArquivoBreaks LeArquivoBreaks(const QString& caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    QString porque;
    const auto linhas = tavro::text::readCp1252Lines(caminho, kMaxArquivoBreaks, &porque);
    if (!linhas) {
        ArquivoBreaks r;
        r.erro = QStringLiteral("Não foi possível ler o arquivo de breaks %1: %2.\nNenhum break foi alterado.")
                     .arg(citado(nome), porque);
        return r;
    }
    return InterpretaArquivoBreaks(*linhas, nome);
}

std::optional<QDate> InterpretaDataRoteiro(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    const QString t = tavro::text::trimBlanks(texto);
    if (!re.match(t).hasMatch())
        return std::nullopt;
    // The pattern alone admits "31/02/2024"; fromString yields an invalid date for it, so only
    // real dates pass.
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString HorarioCorte(const QDate& dia, const QDateTime& agora)
{
    // Only a later day gets the whole-day cut-off; today and past days both use the rule of one
    // hour after now.
    if (dia > agora.date())
        return CorteDiaInteiro;
    const QTime hora = agora.time();
    // From 23:00 on, adding an hour would wrap to "00:xx" and replace the whole day. "24:00" sorts
    // after every "HH:MM" block, so nothing is deleted or inserted.
    if (hora.hour() >= 23)
        return QStringLiteral("24:00");
    // At 14:20 this gives "15:20": blocks from 15:20 on are replaced and earlier ones are kept.
    return tavro::text::formatHourMinute(hora.addSecs(3600));
}
