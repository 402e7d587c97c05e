#pragma once
// The on-air window's shared state, kept apart from the widgets so that the engines that read
// and write it can be tested without a window. TfrmPrincipal inherits both parts, so every
// handler of the form reaches them by their own names.
#include "platform/text/Duration.h"

#include <QString>
#include <QStringList>

// Fields of the main form.
struct TPrincipalCampos {
    QString ListaAtiva;                 // "AREA", "MUSICAS", "COMERCIAL", "VINHETAS", "COMERCIALROTEIRO"
    bool MusicaRegistrada = false;      // the song on air has been logged
    // Song on the single-song deck or the listener-request deck.
    QString MusicaNome, MusicaInterprete, MusicaCompositor;
    int MusicaCodigo = 0;               // MUS_CODIGO, 0 = not in the catalogue
    // Song of the music list on air.
    QString AreaMusicaNome, AreaMusicaInterprete, AreaMusicaCompositor;
    int AreaMusicaCodigo = 0;
    // Song of the block on air.
    QString BlocoMusicaNome, BlocoMusicaInterprete, BlocoMusicaCompositor;
    int BlocoMusicaCodigo = 0;
    QString MensagemStatus;             // text of the scrolling status line
    bool ArrastandoProgresso = false;   // a progress slider is being dragged
    bool AtualizandoBreak = false;      // a block duration is being written to the day's list
    QString HoraAtual;                  // "HH:MM:SS"
    bool HoraBotaoConcluida = false;    // the cart wall's time call is complete
};

// Variables shared by every part of the player's main unit.
struct TavroPlayUnidade {
    QString EstadoBloco = QStringLiteral("C");  // "C" running, "P" paused, "T" live text, "H" time call, "V" jingle cross
    bool ModoAutomatico = false;
    bool BreakPendente = false;
    bool VinhetaDisparaBloco = false;
    bool AberturaAreaPendente = false;
    QStringList ListaSorteados;
    int IndiceSorteado = 0;
    int CodigoAreaAtual = 0;                    // ARE_CODIGO on air, 0 = none
    QString TipoItemComercial, TipoItemBloco, TipoItemArea;
    double TempoMixagem = 0;                    // seconds
    int DeckComercialFade = 0, DeckAreaFade = 0;
    QString OrigemArraste;
    int QtdeTextosAvulsos = 0;
    QString OrdemMusicas;                       // "FAIXA", "NOME", "INTERPRETE"
    QString ModoBuscaMusica;                    // "I", "M", "F"
    int LarguraColunaMusica = 0;
    tavro::text::Duration TempoTotalBloco, TempoCalculado;
    int PosicaoLetreiro = 0, PassoLetreiro = 0;
};

// The idle text of the status line (14 blanks, the text, 13 blanks).
inline const QString TextoEsperandoComando =
    QStringLiteral("              Esperando Comando...             ");
