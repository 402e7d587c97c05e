#pragma once
// The start-up both break-list importers share: the data module connects first (its message
// when it cannot), then the launch word, then the program's small window, centred, which does
// the work once shown and closes; the program ends with it.
//
// They run unattended, from the station's shell or from cron:
// - without a display they run offscreen and nothing waits for a user;
// - every message also goes to standard error and to Erros.log (the connection failure with
//   the engine's own reason);
// - the exit code says how it went: 0 imported or nothing to import, 1 refused or failed
//   (nothing changed), 128 + the signal when stopped by SIGTERM, SIGINT or SIGHUP, which end
//   the program at once, also while a message box is up, with nothing half-written.
#include "batch/Breaks/ImportaBreaks.h"
#include "batch/Breaks/UDMBreaks.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/fs/PathMap.h"
#include "shared/Lancamento.h"
#include "shared/U_Funcoes.h"

#include <QGuiApplication>
#include <QScreen>

// The importers' messages: Erros.log, standard error, and the box (or, without a display,
// nothing more).
class MensagensLote : public tavro::app::Messages {
public:
    MensagensLote(QString programa, bool semTela) : programa_(std::move(programa)), semTela_(semTela) {}
    void show(tavro::app::MessageKind kind, const QString& text, QWidget* parent) override
    {
        GravaErroLog(programa_, QStringLiteral("Lote"), text, programa_, QStringLiteral("Importação"));
        if (semTela_) {
            console_.show(kind, text, parent);
            return;
        }
        tavro::app::printToStandardError(text);
        caixas_.show(kind, text, parent);
    }
    bool confirm(const QString& text, QWidget* parent) override
    {
        return semTela_ ? console_.confirm(text, parent) : caixas_.confirm(text, parent);
    }
    tavro::app::Answer askYesNoCancel(const QString& text, tavro::app::Answer padrao, QWidget* parent) override
    {
        return semTela_ ? console_.askYesNoCancel(text, padrao, parent) : caixas_.askYesNoCancel(text, padrao, parent);
    }

private:
    QString programa_;
    bool semTela_;
    tavro::app::ConsoleMessages console_;
    tavro::app::BoxMessages caixas_;
};

// The exit code of an importer run that was not stopped by a signal.
inline int CodigoSaidaImportador(const ResultadoBreaks& r)
{
    return r.desfecho == DesfechoBreaks::Recusado || !r.mensagem.isEmpty() ? 1 : 0;
}

template <class Janela>
int ExecutaImportadorBreaks(int argc, char** argv, const QString& programa)
{
    const bool semTela = tavro::app::useOffscreenWithoutDisplay();
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, programa);
    MensagensLote mensagens(programa, semTela);
    tavro::app::ScopedMessages instaladas(mensagens);
    auto fim = [](int codigo) {
        const int sinal = tavro::app::terminationSignal();
        return sinal ? 128 + sinal : codigo;
    };

    const QString pasta = tavro::app::programFolder();
    const tavro::fs::PathMap mapa(pasta);
    tavro::db::Database db;
    TDMBreaks dm(db, pasta);
    const tavro::db::BootstrapResult conexao = dm.DataModuleCreate(programa, [&mapa](const QString& windows) {
        return mapa.toLinux(windows).value_or(windows);
    });
    // After the connection: the embedded engine installs handlers of its own for these signals.
    tavro::app::quitOnTerminationSignals();
    if (!conexao.detail.isEmpty())
        GravaErroLog(programa, QStringLiteral("Lote"), conexao.detail, QStringLiteral("DataModuleCreate"),
                     QStringLiteral("Banco de dados"));
    if (!conexao.message.isEmpty())
        tavro::app::messages().info(conexao.message);

    if (!VerificaPalavraLancamento(programa, app.arguments()))
        return fim(1);

    if (tavro::app::terminationSignal())
        return fim(1);
    Janela janela(dm, pasta);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    janela.show();
    app.exec();
    const int rc = fim(conexao.connected ? CodigoSaidaImportador(janela.resultado()) : 1);
    tavro::app::endWithin(3, rc);
    return rc;
}
