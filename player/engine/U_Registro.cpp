#include "player/engine/U_Registro.h"

#include "platform/text/Duration.h"
#include "shared/RegistroIrradiacao.h"
#include "shared/U_Funcoes.h"

#include <cmath>

using tavro::text::Duration;

namespace {
const QString kTela = QStringLiteral("Tavro Play (Locução)");
const QString kUsuario = QStringLiteral("Locutor");

void registraFalha(const QString& processo, const std::exception& e)
{
    GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), processo, QStringLiteral("Banco de dados"));
}
} // namespace

TRegistro::TRegistro(TDM1& dm)
    : dm_(dm), ecad_(dm.DB_Corvel, QStringLiteral("Q_Ecad")), deleta_(dm.DB_Corvel, QStringLiteral("Q_Deleta"))
{
    ecad_.setSql({QStringLiteral("INSERT INTO TB_ECAD (ECA_DATA, ECA_HORA, MUS_CODIGO) VALUES (:DATA, :HORA, :MUSICA)")});
    deleta_.setSql({QStringLiteral("DELETE FROM TB_COMERCIAL"), QStringLiteral("WHERE COM_CODIGO = :CODQUERY")});
}

bool TRegistro::RegistraTocada(int codigo, const QString& titulo, const QString& interprete, const QString& compositor)
{
    const QString quem = compositor.isEmpty() ? interprete : interprete + QStringLiteral(" (") + compositor + QStringLiteral(")");
    const QDateTime agora = dm_.now();
    try {
        tavro::db::Transaction t(dm_.DB_Corvel);
        dm_.DB_Corvel.exec(QStringLiteral("INSERT INTO TB_TOCADAS (TOC_MUSICA, TOC_INTERPRETE) VALUES (:M, :I)"),
                           {{"M", titulo.left(45)}, {"I", quem.left(90)}});
        if (codigo != 0) {
            ecad_.setParam(QStringLiteral("DATA"), QDateTime(agora.date(), QTime(0, 0)));
            ecad_.setParam(QStringLiteral("HORA"), agora.time().toString(QStringLiteral("HH:mm:ss")));
            ecad_.setParam(QStringLiteral("MUSICA"), codigo);
            ecad_.execSql();
        }
        t.commit();
    } catch (const std::exception& e) {
        registraFalha(QStringLiteral("RegistraTocada"), e);
        return false;
    }
    // The last-songs list is read again where it is shown; re-reading the whole day's log here
    // after every song made each one slower than the last.
    return true;
}

bool TRegistro::RegistraIrradiacao(const Dataset& c)
{
    if (!c.isActive() || c.isEmpty())
        return false;
    try {
        GravaIrradiacao(dm_.DB_Corvel, LinhaIrradiacaoDe(c, dm_.now()));
    } catch (const std::exception& e) {
        registraFalha(QStringLiteral("Irradiação"), e);
        return false;
    }
    return true;
}

QString TRegistro::TextoDuracao(double segundos)
{
    const qint64 l = std::llround(std::max(0.0, segundos));
    return Duration::fromSeconds(l).toMmSs();
}

Duration TRegistro::GravaDuracao(double segundos, Dataset& ds, const QString& coluna, const QString& edTempoTotal,
                                 int codigoAreaAtual, bool bloco)
{
    try {
        if (!ds.isActive() || ds.isEmpty() || !ds.asString(coluna).isEmpty())
            return {};
        const QString texto = TextoDuracao(segundos);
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
