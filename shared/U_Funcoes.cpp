/*
 * Writes records to Erros.log, folds accented letters, wraps captions and turns uncaught
 * exceptions into log records. The short GravaErroLog fills an ErroLogContexto from the program
 * folder, the application title and the clock set by DefineRelogioErroLog. The full form then lets
 * appendWhole call MontaRegistroErroLog, telling it whether the file is new. Both forms swallow
 * every exception and answer -1.
 */
#include "shared/U_Funcoes.h"

#include "platform/app/Title.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"

#include <QDir>
#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// A function-local static holds the clock so that it exists before its first use; it stays empty
// until DefineRelogioErroLog sets it.
std::function<QDateTime()>& relogio()
{
    static std::function<QDateTime()> agora;
    return agora;
}

// Rules 62 characters long: '=' under a new file's header, '-' before each later record.
const QString kLinhaIgual = QString(62, u'=');
const QString kLinhaTraco = QString(62, u'-');

} // namespace

void DefineRelogioErroLog(std::function<QDateTime()> agora) { relogio() = std::move(agora); }

QByteArray MontaRegistroErroLog(bool novo, const QString& titulo, const QDateTime& agora, const QString& tela,
                                const QString& usuario, const QString& descricao, const QString& processo,
                                const QString& tipoErro)
{
    QStringList linhas;
    // A new file starts with the title line, the '=' rule and a blank line. An existing one gets
    // only the '-' rule and a blank line, so each record is set apart once.
    if (novo) {
        linhas << QStringLiteral("Tavro Sistemas - ") + titulo << kLinhaIgual << QString();
    } else {
        linhas << kLinhaTraco << QString();
    }
    // The labels keep their own dot runs. The trailing empty string leaves a blank line closing
    // the record.
    linhas << QStringLiteral("Data/Hora............: ") + tavro::text::formatDate(agora.date()) + u' '
                  + tavro::text::formatTime(agora.time())
           << QStringLiteral("Tela...........: ") + tela
           << QStringLiteral("Usuario..........: ") + usuario
           << QStringLiteral("Tipo de Erro...........: ") + tipoErro
           << QStringLiteral("Descrição..........: ") + descricao
           << QStringLiteral("Processo....: ") + processo
           << QString();
    return tavro::text::toCp1252(tavro::text::joinLinesCrLf(linhas));
}

int GravaErroLog(const ErroLogContexto& contexto, const QString& tela, const QString& usuario,
                 const QString& descricao, const QString& processo, const QString& tipoErro)
{
    try {
        const QString arquivo = QDir(contexto.pasta).filePath(QStringLiteral("Erros.log"));
        // appendWhole passes whether the file is new, so the header choice follows the file's
        // state at the moment of writing.
        const bool ok = tavro::fs::appendWhole(arquivo, [&](bool novo) {
            return MontaRegistroErroLog(novo, contexto.titulo, contexto.agora, tela, usuario, descricao, processo,
                                        tipoErro);
        });
        return ok ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

int GravaErroLog(const QString& tela, const QString& usuario, const QString& descricao, const QString& processo,
                 const QString& tipoErro)
{
    try {
        ErroLogContexto c;
        c.pasta = tavro::fs::programFolder();
        c.titulo = tavro::app::applicationTitle();
        // With no application title, the screen name heads a new file.
        if (c.titulo.isEmpty())
            c.titulo = tela;
        // An unset std::function tests false, so the system time is used until a clock is set.
        c.agora = relogio() ? relogio()() : QDateTime::currentDateTime();
        return GravaErroLog(c, tela, usuario, descricao, processo, tipoErro);
    } catch (...) {
        return -1;
    }
}

QString RetiraAcentos(const QString& texto)
{
    static const char16_t* const pares[][2] = {
        {u"à", u"a"}, {u"â", u"a"}, {u"á", u"a"}, {u"ã", u"a"}, {u"Ã", u"A"}, {u"Á", u"A"}, {u"Â", u"A"},
        {u"À", u"A"}, {u"é", u"e"}, {u"ê", u"e"}, {u"Ê", u"E"}, {u"É", u"E"}, {u"í", u"i"}, {u"Í", u"I"},
        {u"õ", u"o"}, {u"ô", u"o"}, {u"ó", u"o"}, {u"Õ", u"O"}, {u"Ó", u"O"}, {u"Ô", u"O"}, {u"ú", u"u"},
        {u"ü", u"u"}, {u"Ú", u"U"}, {u"Ü", u"U"}, {u"ç", u"c"}, {u"Ç", u"C"}, {u"º", u"o"}, {u"ª", u"a"},
    };
    QString s = texto;
    // Each pair is replaced over the whole string in turn; no replacement produces another pair's
    // source, so the order does not matter. Example: "Ação nº 1" becomes "Acao no 1".
    for (const auto& p : pares)
        s.replace(QString::fromUtf16(p[0]), QString::fromUtf16(p[1]), Qt::CaseSensitive);
    return s;
}

QString QuebraTexto(const QString& texto, int n)
{
    using tavro::text::trimBlanks;
    // A width of zero or less cannot wrap anything: the caption stays as it is.
    if (n <= 0 || texto.size() < n)
        return texto;
    QString s = texto;
    QString resultado;
    // Cuts size / n pieces of n characters, each followed by "..." and CR; after each cut the text
    // resumes after the next blank, and the loop ends when no blank is left. Example, n = 4 and
    // "abcd efgh": k is 2, "abcd...\r" is cut, " efgh" resumes as "efgh", and the result is
    // "abcd...\refgh...\r".
    const qsizetype k = s.size() / n;
    for (qsizetype i = 0; i < k; ++i) {
        resultado += trimBlanks(s.left(n)) + QStringLiteral("...") + u'\r';
        s.remove(0, n);
        const qsizetype branco = s.indexOf(u' ');
        if (branco < 0)
            break;
        s = trimBlanks(s.mid(branco + 1));
    }
    return resultado;
}

QString NomeTipoErro(const std::exception& e)
{
    const char* bruto = typeid(e).name();
    int status = 0;
    // __cxa_demangle allocates the name with malloc, hence std::free. On failure the status is
    // non-zero and the raw name from typeid is kept; free of a null pointer does nothing.
    char* nome = abi::__cxa_demangle(bruto, nullptr, nullptr, &status);
    QString r = QString::fromLatin1(status == 0 && nome ? nome : bruto);
    std::free(nome);
    return r;
}

void ApplicationEvents1Exception(std::exception_ptr erro, const TratamentoErros& tratamento)
{
    // rethrow_exception on a null exception_ptr is undefined behaviour, so an empty pointer
    // returns first.
    if (!erro)
        return;
    try {
        // Rethrowing is how the type and message are reached from an exception_ptr.
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        // The message becomes the description and the demangled type the error type; the process
        // field stays empty.
        GravaErroLog(tratamento.tela, tratamento.usuario, QString::fromStdString(e.what()), QString(), NomeTipoErro(e));
    } catch (...) {
        GravaErroLog(tratamento.tela, tratamento.usuario, QStringLiteral("Erro desconhecido"), QString(),
                     QStringLiteral("desconhecido"));
    }
}
