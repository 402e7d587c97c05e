#pragma once
// The demo station every program of the layout check opens: a copy of the one built for the
// whole check (--estacao), or, without one, built here, in the test's scratch folder, and made
// the program folder; message boxes and file dialogs answered in place
// ("Não", cancel), so nothing modal stops the check (a box is shown a moment over the windows
// that stay on top, see MensagensSobreJanelas).
#include "Disposicao.h"
#include "platform/app/Application.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/text/Cp1252.h"
#include "shared/Lancamento.h"
#include "tests/player/EstacaoDemo.h"

#include <QProcess>
#include <QWidget>

#include <memory>

class EstacaoLayout {
public:
    EstacaoLayout() : pasta(disposicao::estacaoPronta().isEmpty() ? EstacaoDemoDeTeste(QStringLiteral("layout")) : copia())
    {
        qputenv("TAVRO_HOME", pasta.toLocal8Bit());
        mensagens.defaultAnswer = false;
    }
    ~EstacaoLayout() { qunsetenv("TAVRO_HOME"); }

    // The built station copied whole.
    static QString copia() { return CopiaDeEstacao(disposicao::estacaoPronta(), QStringLiteral("layout")); }

    const QString pasta;
    disposicao::MensagensSobreJanelas mensagens;
    tavro::app::ScopedMessages escopo{mensagens};
    tavro::app::RecordedFileDialogs dialogos;
    tavro::app::ScopedFileDialogs escopoDialogos{dialogos};
};

// A window the program centres on the screen before showing it.
inline QWidget* centrada(QWidget* w)
{
    tavro::app::centerOnPrimaryScreen(*w);
    w->show();
    return w;
}

// The box a program of the launch-word table shows when started without the word.
inline disposicao::Janela recusaSemPalavra(const QString& programa)
{
    return {QStringLiteral("recusa sem a palavra de lançamento"), [programa](QString& porque) {
                return disposicao::caixaDaMensagem([&] { VerificaPalavraLancamento(programa, {programa}); }, porque);
            }};
}

// A window whose life the test's fixture holds: hidden when checked, never deleted here.
inline void soEsconde(QWidget* w)
{
    w->hide();
}
