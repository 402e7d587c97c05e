/*
 * Records what aired through a queue of Pendente rows. RegistraTocada and RegistraIrradiacao stamp
 * a row with dm_.now() and append it, and escreve drains the deque from the front, one transaction
 * per row, stopping at the first refusal. A refused row stays queued and starts the retry timer,
 * which calls GravaPendentes until the queue empties and the timer stops itself. A row's key is
 * drawn before its transaction and moved into chavesIncertas just before the commit, so a retry
 * first checks whether an earlier attempt landed. The destructor makes one last attempt and logs
 * whatever is left.
 */
#include "player/engine/U_Registro.h"

#include "platform/text/Duration.h"
#include "shared/RegistroIrradiacao.h"
#include "shared/U_Funcoes.h"

#include <QDebug>
#include <cmath>
#include <utility>

using tavro::text::Duration;

namespace {
const QString kTela = QStringLiteral("Tavro Play (Locução)");
const QString kUsuario = QStringLiteral("Locutor");
const QString kTipoErro = QStringLiteral("Banco de dados");

// Every failure in this file goes to the error log under the same screen, user and database kind.
void registraFalha(const QString& processo, const QString& erro)
{
    GravaErroLog(kTela, kUsuario, erro, processo, kTipoErro);
}

void registraFalha(const QString& processo, const std::exception& e)
{
    registraFalha(processo, QString::fromStdString(e.what()));
}
} // namespace

TRegistro::TRegistro(TDM1& dm, tavro::clock::Clock& relogio)
    : dm_(dm), novaTentativa_(relogio.createTimer()), ecad_(dm.DB_Corvel, QStringLiteral("Q_Ecad")),
      deleta_(dm.DB_Corvel, QStringLiteral("Q_Deleta"))
{
    ecad_.setSql({QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) VALUES (:DATA, :HORA, :MUSICA)")});
    deleta_.setSql({QStringLiteral("DELETE FROM TB_COMERCIAL"), QStringLiteral("WHERE COM_CODIGO = :CODQUERY")});
    novaTentativa_->setInterval(kIntervaloNovaTentativa);
    // The timer is both the sender and the context of this connection, and this object owns the
    // timer, so the lambda cannot fire after this object is gone.
    QObject::connect(novaTentativa_.get(), &tavro::clock::Timer::timeout, novaTentativa_.get(), [this] { GravaPendentes(); });
}

TRegistro::~TRegistro()
{
    // The timer is stopped so the attempt below is the last one.
    novaTentativa_->stop();
    if (GravaPendentes())
        return;
    // Refused to the end: every value of each row goes into the error log, in airing order.
    for (const Pendente& p : pendentes_) {
        const QString processo = descreve(p);
        const QString descricao = QStringLiteral("Não gravado na base de dados até o fechamento do programa");
        // A non-zero result from GravaErroLog sends the same text to the debug output instead.
        if (GravaErroLog(kTela, kUsuario, descricao, processo, kTipoErro) != 0)
            qWarning().noquote() << descricao + QStringLiteral(": ") + processo;
    }
}

bool TRegistro::RegistraTocada(int codigo, const QString& titulo, const QString& interprete, const QString& compositor)
{
    Pendente p;
    p.musica = codigo;
    p.titulo = titulo.left(45);
    // For example, interprete "A" with compositor "B" gives "A (B)", and an empty compositor
    // leaves just "A"; the result is then cut to 90 characters.
    p.interprete = (compositor.isEmpty() ? interprete : interprete + QStringLiteral(" (") + compositor + QStringLiteral(")")).left(90);
    p.quando = dm_.now();
    // The last-songs list is read again where it is shown; re-reading the whole day's log here
    // after every song made each one slower than the last.
    return registra(std::move(p));
}

bool TRegistro::RegistraIrradiacao(const Dataset& c)
{
    if (!c.isActive() || c.isEmpty())
        return false;
    Pendente p;
    p.irradiacao = true;
    p.quando = dm_.now();
    // The row's values are copied from the dataset's cursor now, so a later move of the cursor
    // does not change what is kept.
    p.linha = LinhaIrradiacaoDe(c, p.quando);
    return registra(std::move(p));
}

bool TRegistro::registra(Pendente p)
{
    // The new row is written only after every older kept row, so one older refusal also keeps this
    // one and returns false.
    pendentes_.push_back(std::move(p));
    QString erro;
    if (escreve(erro))
        return true;
    // Rows leave from the front only: the new one is the last kept.
    registraFalha(descreve(pendentes_.back()) + QStringLiteral("; mantido para gravar assim que a base aceitar"), erro);
    // The timer is started only when idle, so each new refusal does not push back the retry
    // already due.
    if (!novaTentativa_->isActive())
        novaTentativa_->start();
    return false;
}

bool TRegistro::GravaPendentes()
{
    QString erro;
    return escreve(erro);
}

bool TRegistro::escreve(QString& erro)
{
    // For example, with three rows kept and the second refused, the first is popped and two stay,
    // with the second at the front.
    while (!pendentes_.empty() && grava(pendentes_.front(), erro))
        pendentes_.pop_front();
    if (pendentes_.empty())
        novaTentativa_->stop();
    return pendentes_.empty();
}

bool TRegistro::grava(Pendente& p, QString& erro)
{
    tavro::db::Database& db = dm_.DB_Corvel;
    try {
        // Checked first: an earlier attempt whose commit failed may already have put this row in
        // the table.
        if (jaGravada(p))
            return true;
        // The key is drawn before the insert, so that a row whose commit failed can be looked for
        // before it is written again.
        if (p.chave == 0)
            p.chave = int(db.generatorValue(p.irradiacao ? QStringLiteral("GEN_IRRADIACAO") : QStringLiteral("GEN_TOCADAS")));
        tavro::db::Transaction t(db);
        if (p.irradiacao) {
            // The key goes into a copy, so p.linha stays as it was built.
            LinhaIrradiacao l = p.linha;
            l.codigo = p.chave;
            GravaIrradiacao(db, l);
        } else {
            db.exec(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_CODIGO, TOC_MUSICA, TOC_INTERPRETE) VALUES (:K, :M, :I)"),
                    {{"K", p.chave}, {"M", p.titulo}, {"I", p.interprete}});
            if (p.musica != 0) {
                // ECA_DATA gets the day at midnight, and the time goes separately into HORA as
                // text.
                ecad_.setParam(QStringLiteral("DATA"), QDateTime(p.quando.date(), QTime(0, 0)));
                ecad_.setParam(QStringLiteral("HORA"), p.quando.time().toString(QStringLiteral("HH:mm:ss")));
                ecad_.setParam(QStringLiteral("MUSICA"), p.musica);
                ecad_.execSql();
            }
        }
        // From here a failure may come after the rows reached the database.
        p.chavesIncertas << std::exchange(p.chave, 0);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        erro = QString::fromStdString(e.what());
        return false;
    }
}

bool TRegistro::jaGravada(const Pendente& p)
{
    const QString sql = p.irradiacao ? QStringLiteral("SELECT COUNT(*) FROM TB_IRRADIACAO WHERE IRR_CODIGO = :K")
                                     : QStringLiteral("SELECT COUNT(*) FROM TB_TOCADAS WHERE TOC_CODIGO = :K");
    // A match under any one of the uncertain keys counts as written; an empty list answers false
    // without a query.
    for (int k : p.chavesIncertas)
        if (dm_.DB_Corvel.scalar(sql, {{"K", k}}).toInt() > 0)
            return true;
    return false;
}

QString TRegistro::descreve(const Pendente& p)
{
    if (p.irradiacao)
        return QStringLiteral("Irradiação: ") + DescreveIrradiacao(p.linha);
    return QStringLiteral("Música tocada: \"%1\" - %2 (código %3), no ar em %4 às %5")
        .arg(p.titulo, p.interprete, QString::number(p.musica), p.quando.date().toString(QStringLiteral("dd/MM/yyyy")),
             p.quando.time().toString(QStringLiteral("HH:mm:ss")));
}

QString TRegistro::TextoDuracao(double segundos)
{
    // Negative lengths become 0, and rounding is half away from zero: 59.5 gives 60, which is
    // "01:00".
    const qint64 l = std::llround(std::max(0.0, segundos));
    return Duration::fromSeconds(l).toMmSs();
}

Duration TRegistro::GravaDuracao(double segundos, Dataset& ds, const QString& coluna, const QString& edTempoTotal,
                                 int codigoAreaAtual, bool bloco)
{
    try {
        // Only an empty column is filled; with no current row, or a value already there, nothing
        // is written and a zero duration is returned.
        if (!ds.isActive() || ds.isEmpty() || !ds.asString(coluna).isEmpty())
            return {};
        const QString texto = TextoDuracao(segundos);
        // For the block, a total shown empty or as "00:00:00" means nothing is written either.
        if (bloco && (edTempoTotal.isEmpty() || edTempoTotal == QLatin1String("00:00:00")))
            return {};
        ds.edit();
        ds.setValue(coluna, texto);
        ds.post();
        ds.applyUpdates();
        if (bloco)
            return Duration::fromMmSs(texto).value_or(Duration());
        if (!bloco && codigoAreaAtual >= 0)
            ds.locate(QStringLiteral("ARE_CODIGO"), codigoAreaAtual);
    } catch (...) {
        // Any failure cancels the pending edit, and a failure of the cancel itself is ignored; the
        // result is then a zero duration.
        try {
            ds.cancel();
        } catch (...) {
        }
    }
    return {};
}

bool TRegistro::ExcluiItemTocado(int codigo)
{
    bool ok = true;
    try {
        deleta_.setParam(QStringLiteral("CODQUERY"), codigo);
        deleta_.execSql();
    } catch (const std::exception& e) {
        registraFalha(QStringLiteral("ExcluiItemTocado"), e);
        ok = false;
    }
    // The list is refreshed even when the delete failed; a refresh failure is logged but does not
    // change the result.
    try {
        if (dm_.Q_Comercial.isActive()) {
            dm_.Q_Comercial.refresh();
            dm_.Q_Comercial.first();
        }
    } catch (const std::exception& e) {
        registraFalha(QStringLiteral("ExcluiItemTocado"), e);
    }
    return ok;
}
