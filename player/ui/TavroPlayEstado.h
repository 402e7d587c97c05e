#pragma once
// The on-air window's own state: what only the window knows (the active list, the status
// line's scroll, the search order, the drag in progress). What the engines know is read from
// the nucleus, never copied here. TfrmPrincipal inherits both parts, so every handler of the
// form reaches them by their own names.
#include "platform/text/Duration.h"

#include <QString>

// Fields of the main form.
struct TPrincipalCampos {
    QString ListaAtiva;                 // "AREA", "MUSICAS", "COMERCIAL", "VINHETAS", "COMERCIALROTEIRO"
    QString MensagemStatus;             // text of the scrolling status line
    QString HoraAtual;                  // "HH:MM:SS"
    bool HoraBotaoConcluida = false;    // the cart wall's time call is complete
};

// Variables shared by every part of the player's main window.
struct TavroPlayUnidade {
    QString OrigemArraste;
    QString OrdemMusicas;                       // "FAIXA", "NOME", "INTERPRETE"
    QString ModoBuscaMusica;                    // "I", "M", "F"
    int LarguraColunaMusica = 0;
    tavro::text::Duration TempoCalculado;
    int PosicaoLetreiro = 0, PassoLetreiro = 0;
};

// The idle text of the status line (14 blanks, the text, 13 blanks).
inline const QString TextoEsperandoComando =
    QStringLiteral("              Esperando Comando...             ");
