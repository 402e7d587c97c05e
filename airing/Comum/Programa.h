#pragma once
// The start-up both airing programs share: the launch word first (nothing else runs without it),
// the data module's connection (its message when it fails, then the program goes on without
// data), the lists opened, the main window.
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/clock/Clock.h"
#include "platform/db/Bootstrap.h"
#include "shared/Lancamento.h"

#include <QDate>
#include <QLineEdit>
#include <functional>

template <class DM, class Janela>
int ExecutaProgramaAiring(int argc, char** argv, const QString& programa, const QString& titulo,
                          const std::function<void(DM&, const QDate& hoje)>& aposConectar)
{
    tavro::db::Database::prepareEngine();
    tavro::app::Application app(argc, argv);
    tavro::app::initApplication(app, titulo);
    tavro::app::showUncaughtInErrorBox(app);
    if (!VerificaPalavraLancamento(programa, app.arguments()))
        return 0;

    const QString pasta = tavro::app::programFolder();
    tavro::clock::SystemClock relogio;
    tavro::db::Database db;
    DM dm(db);
    const tavro::db::BootstrapResult conexao = dm.DataModuleCreate(pasta);
    if (!conexao.message.isEmpty())
        tavro::app::messages().error(conexao.message);
    if (conexao.connected) {
        try {
            aposConectar(dm, relogio.now().date());
        } catch (const std::exception& e) {
            tavro::app::messages().error(QString::fromUtf8(e.what()));
        }
    }
    Janela janela(dm, relogio, pasta);
    janela.show();
    return tavro::app::runThenEnd(app);
}

// A search box that turns every letter to upper case as it is typed.
inline void MaiusculasAoDigitar(QLineEdit* caixa)
{
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = caixa->cursorPosition();
            caixa->setText(t.toUpper());
            caixa->setCursorPosition(pos);
        }
    });
}
