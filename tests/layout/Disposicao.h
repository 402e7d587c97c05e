#pragma once
// The layout check: every window of a program opened on the demo station, on a real X server
// (Xvfb) with one screen of a given size and the station's fonts, under each skin the program
// takes, every tab a person can open shown in turn, and looked at the way a person would: the
// window inside the screen, every visible control with a size and inside its window, no caption
// or label cut, text readable on its background, enabled or not (at least 4.5:1, measured on the
// pixels drawn, style sheets included), no grid column narrower than its title or cutting what
// it shows while the grid has the room elsewhere, no grid column narrower than the width its
// window's code gives it while the grid has the room for every column at its given width (nor,
// without that room, while the row or another column holds room to spare), no message box
// breaking a line where its text does not, file dialogs' dates in the program's language. Under
// the first skin each data-aware grid is entered as a person enters it: its second and last rows
// clicked, each the current record with the window's bound boxes showing it, and the window's
// edit and delete acting on that row, read back from the database (the grids entered, and the
// given and shown widths of the columns held to them, are printed at the end).
// A PNG of each window and tab is kept in the output folder for a person to look at.
//
// Everything runs on the GUI thread of the test binary.
#include "TextoInteiro.h"
#include "platform/app/Messages.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace disposicao {

// The screen size asked for on the command line (--tela=1024x768), set up before the
// application object: an X server of that size started (without one, the offscreen platform
// with a screen of that size). Returns the size.
// Also takes --estacao=<folder>: a demo station built once for every program's check; and
// --gerenciador: a window manager on that X server, framing, placing and maximising windows; and
// --skins=<name>,<name>: the skins a program that takes several is looked at under in this run.
QSize preparaTela(int& argc, char** argv);
// The demo station named on the command line; empty when none was.
QString estacaoPronta();
// Whether a window manager runs on the check's screen (--gerenciador asked for, and it came up).
bool comGerenciador();

// The faults of one shown window, on a screen of `tela`: "<objectName>(<class>): <what>".
QStringList verificaJanela(QWidget& janela, const QRect& tela);

// One window or dialog of a program. `abre` makes it (shown, or ready to be shown) and returns
// it, or nullptr with `porque` saying why it could not be opened; `fecha` ends it (by default it
// is closed and, without a parent owning it, deleted). `inteiros`: the controls whose data it
// must show whole (TextoInteiro.h).
struct Janela {
    QString nome;
    std::function<QWidget*(QString& porque)> abre;
    std::function<void(QWidget*)> fecha = {};
    QList<Inteiro> inteiros = {};
};

// A program's windows under one skin. `prepara` sets the skin up ("Nenhum": none) before the
// windows are made.
struct Programa {
    explicit Programa(QString n) : nome(std::move(n)) {}
    QString nome;
    QStringList skins{QStringLiteral("Nenhum")};
    std::function<void(const QString& skin)> prepara = {};
    std::function<QList<Janela>()> janelas;
    // Each window is looked at again after the program's minute has passed with it open (its
    // clock moved on a minute, so the minute's refresh runs), when the program has a minute tick,
    // and after a live change of skin to the next one, when it takes skins (then back).
    std::function<void()> minuto = {};
    std::function<void(const QString& skin)> trocaSkin = {};
};

// The box of the last message `acao` makes the program show, made by the suite's own box and
// shown, not answered (questions get "Não" meanwhile); nullptr with `porque` when none was shown.
QWidget* caixaDaMensagem(const std::function<void()>& acao, QString& porque);
// The file dialog of the last file `acao` makes the program ask for, made by the suite's own
// dialogs, shown in the folder asked, its files listed (answered with a cancel meanwhile);
// nullptr with `porque` when none was asked or the folder shows no file.
QWidget* dialogoDoArquivo(const std::function<void()>& acao, QString& porque);

// The row `linha` of `v` clicked on its first column shown, as a person clicks it; false when the
// row cannot be brought into view.
bool clicaLinha(QAbstractItemView* v, int linha);

// The program's messages recorded (RecordedMessages), each one first shown in its box as the
// program shows it when, under a window manager, a window of the program stays on top: the box
// must come above every such window (a test failure names the window otherwise).
class MensagensSobreJanelas : public tavro::app::RecordedMessages {
public:
    void show(tavro::app::MessageKind kind, const QString& text, QWidget* parent) override;
    tavro::app::Answer askYesNoCancel(const QString& text, tavro::app::Answer defaultButton,
                                      QWidget* parent = nullptr) override;
    void tell(const tavro::app::BoxLook& look, tavro::app::MessageKind kind, const QString& text,
              QWidget* parent = nullptr) override;
    bool ask(const tavro::app::BoxLook& look, const QString& text, QWidget* parent = nullptr) override;
};

// Opens every window of `p` under every skin, checks it as it opens, after a minute and after a
// live skin change, keeps its PNGs; every fault becomes a test failure naming program, window,
// skin, screen, window manager, moment and control. Prints the windows opened and, for each skin,
// the least legible text read with its colours and place. Returns the number of windows opened
// per skin.
int verificaPrograma(const Programa& p);

// The output folder of this run (made on first use).
QString pastaSaida();

} // namespace disposicao
