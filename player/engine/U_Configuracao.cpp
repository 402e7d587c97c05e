/*
 * Applies the settings tab's saves to the one row of the cfg dataset. EditaConfiguracao puts the
 * row into edit, or inserts it; each save then sets its columns, and GravaConfiguracao posts the
 * row and refreshes it. The mix save parses all six boxes before it opens the row. The block save
 * opens the row first and, when the minutes are missing, sets both locks off. ErroJanelaAutomatica
 * only compares dates and touches no row.
 */
#include "player/engine/U_Configuracao.h"

#include <QDateTime>

using tavro::db::DatasetState;

// Example: " 0 " or "-5" in a fade box gives 100; "abc" or "" gives nothing; "300" stays 300.
std::optional<int> ValorMixagem(const QString& texto, const CampoMixagem& campo)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v <= 0 ? campo.emVezDeZero : v;
}

void EditaConfiguracao(Dataset& cfg)
{
    // Called while already editing, it keeps the pending changes instead of starting over.
    if (cfg.state() == DatasetState::Edit || cfg.state() == DatasetState::Insert)
        return;
    if (cfg.isEmpty())
        cfg.insert();
    else
        cfg.edit();
}

void GravaConfiguracao(Dataset& cfg)
{
    if (cfg.state() == DatasetState::Edit || cfg.state() == DatasetState::Insert)
        cfg.post();
    // Refreshes even when nothing was posted, so the row on show matches the table.
    cfg.refresh();
}

QString ValorConfiguracao(const Dataset& cfg, const char* coluna)
{
    return cfg.isActive() && !cfg.isEmpty() ? cfg.asString(QLatin1String(coluna)) : QString();
}

QString GravaMixagens(Dataset& cfg, const TextosMixagem& textos)
{
    std::array<int, 6> valores{};
    // Returns at the first box with no number, before the row is put into edit.
    for (size_t i = 0; i < textos.size(); ++i) {
        const auto v = ValorMixagem(textos[i], kCamposMixagem[i]);
        if (!v)
            return kMsgMixagemVazia;
        valores[i] = *v;
    }
    EditaConfiguracao(cfg);
    // Columns come from kCamposMixagem by position, so textos must follow the same order.
    for (size_t i = 0; i < valores.size(); ++i)
        cfg.setValue(QLatin1String(kCamposMixagem[i].coluna), valores[i]);
    GravaConfiguracao(cfg);
    return {};
}

QString GravaBloco(Dataset& cfg, const QString& minutosAntes, const QString& minutosDepois)
{
    EditaConfiguracao(cfg);
    QString mensagem;
    // A lock counts as on when either flag is "S".
    const bool trava = cfg.asString(QStringLiteral("CFG_BLOQUEIOMANUAL")) == u"S"
                       || cfg.asString(QStringLiteral("CFG_BLOQUEIOSAT")) == u"S";
    if (trava) {
        // Text that is no number reads as 0, so it fails the check below.
        const int antes = minutosAntes.trimmed().toInt(), depois = minutosDepois.trimmed().toInt();
        if (antes > 0 && depois > 0) {
            cfg.setValue(QStringLiteral("CFG_TEMPOANTES"), antes);
            cfg.setValue(QStringLiteral("CFG_TEMPODEPOIS"), depois);
        } else {
            mensagem = kMsgMinutosBloqueio;
            cfg.setValue(QStringLiteral("CFG_BLOQUEIOMANUAL"), QStringLiteral("N"));
            cfg.setValue(QStringLiteral("CFG_BLOQUEIOSAT"), QStringLiteral("N"));
        }
    }
    // Posted whether or not a lock was on, since the row was put into edit above.
    GravaConfiguracao(cfg);
    return mensagem;
}

QString ErroJanelaAutomatica(const QString& dataInicial, const QString& horaInicial, const QString& dataFinal,
                             const QString& horaFinal, const QDate& hoje)
{
    const QString titulo = QStringLiteral("Data de Programação Automática inválida!\n");
    const QString formato = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    const QDate primeira = QDate::fromString(dataInicial.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Only the day is compared, so a start earlier today is accepted.
    if (primeira < hoje)
        return titulo + QStringLiteral("A Data de Inicio não deve ser menor que a data atual");
    const QDateTime inicio =
        QDateTime::fromString(dataInicial.trimmed() + u' ' + horaInicial.trimmed() + QStringLiteral(":00"), formato);
    const QDateTime fim = QDateTime::fromString(dataFinal.trimmed() + u' ' + horaFinal.trimmed() + QStringLiteral(":00"), formato);
    // An end equal to the start passes.
    if (fim < inicio)
        return titulo + QStringLiteral("A Data de Término é menor que a data de Início");
    return {};
}

QString AlternaTextosAoVivo(Dataset& cfg)
{
    EditaConfiguracao(cfg);
    // Any value other than "S", an empty one included, becomes "S".
    const QString novo = cfg.asString(QStringLiteral("CFG_OCULTATEXTO")) == u"S" ? QStringLiteral("N") : QStringLiteral("S");
    cfg.setValue(QStringLiteral("CFG_OCULTATEXTO"), novo);
    GravaConfiguracao(cfg);
    return novo;
}
