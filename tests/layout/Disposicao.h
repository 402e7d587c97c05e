#pragma once
// The layout check: every window of a program opened on the demo station, on one offscreen
// screen of a given size, under each skin the program takes, and looked at the way a person
// would: the window inside the screen, every visible control with a size and inside its window,
// no caption or label cut, text readable on its background (at least 4.5:1, measured on the
// pixels drawn), no grid column narrower than its title while the grid has room to spare.
// A PNG of each window is kept in the output folder for a person to look at.
//
// Everything runs on the GUI thread of the test binary.
#include "TextoInteiro.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace disposicao {

// The screen size asked for on the command line (--tela=1024x768), set up before the
// application object: the offscreen platform with one screen of that size. Returns the size.
// Also takes --estacao=<folder>: a demo station built once for every program's check.
QSize preparaTela(int& argc, char** argv);
// The demo station named on the command line; empty when none was.
QString estacaoPronta();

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
    // Windows another change is mending: their faults are listed, not failed.
    QStringList pendentes = {};
};

// Opens every window of `p` under every skin, checks it, keeps its PNG; every fault becomes a
// test failure naming program, window, skin, screen and control. Returns the number of windows
// opened per skin.
int verificaPrograma(const Programa& p);

// The output folder of this run (made on first use).
QString pastaSaida();

} // namespace disposicao
