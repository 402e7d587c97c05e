#pragma once
// One presenter per panel of the on-air tab. Each reads the engines' published state and the
// on-air state (never writes them), keeps what only the screen needs (what it showed last,
// the animation frame, the blink) and writes it on its panel's widgets. The window refreshes
// them all when the nucleus announces a change and after the announcer's own clicks; the
// presenters live and die with the window. GUI thread.
#include <QString>

class TfrmPrincipal;
class TNucleoPlayer;

class TApresentador {
public:
    TApresentador(const TNucleoPlayer& nucleo, TfrmPrincipal& janela) : nucleo_(nucleo), janela_(janela) {}
    virtual ~TApresentador() = default;
    virtual void Atualiza() = 0;

protected:
    const TNucleoPlayer& nucleo_;
    TfrmPrincipal& janela_;
};

// The status line's text, the on-air mark with its animation and the operating mode's picture.
class TApresentaNoAr : public TApresentador {
public:
    using TApresentador::TApresentador;
    void Atualiza() override;

private:
    QString mensagem_;   // the last status text the engines gave
    bool noAr_ = false;  // the on-air mark as last shown
    int passo_ = 0;
};

// The block: its buttons, the block list's lock, gauge and counter, total and announcer, the
// notice, the complement panel and the live text.
class TApresentaBloco : public TApresentador {
public:
    using TApresentador::TApresentador;
    void Atualiza() override;

private:
    bool fundoComercial_ = true;
    // The live texts the block brought up that are on the tab: the announcer's own choice on
    // the tab stays until the block brings up the next one.
    int textosMostrados_ = 0;
};

// The music list's buttons, gauge or slider and counter; the list's cursor follows the row the
// engine's own list stands on whenever that row changes (the announcer may move it between).
class TApresentaArea : public TApresentador {
public:
    using TApresentador::TApresentador;
    void Atualiza() override;

private:
    int cursor_ = 0;
};

// The single song, the jingle, the jingle cross and the blink of the loop buttons.
class TApresentaAvulsos : public TApresentador {
public:
    using TApresentador::TApresentador;
    void Atualiza() override;
};
