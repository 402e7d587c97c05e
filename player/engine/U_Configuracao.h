#pragma once
// The saves of the settings tab on the one settings row (TB_CONFIGURACAO), without widgets:
// the window hands over what its boxes hold and shows the message returned. Every save edits
// the row (inserting it when the table is empty), posts it and reads it back; the connection
// commits each change at once and keeps its transaction.
//
// The mix save checks every box before it touches the row, so a refused save leaves nothing
// half-edited for the minute task to post; a mix or fade of 0 however typed ("0", "00") is
// stored as 150 or 100 (a fade of 0 would never end). GUI thread (the data module's).
#include "player/engine/UDM1.h"

#include <QString>
#include <array>
#include <optional>

// The six boxes of the mixes and fades, in the tab's order, with their column, bar range and
// the value a 0 is stored as.
struct CampoMixagem {
    const char* coluna;
    int maximo;
    int emVezDeZero;
    const char* padrao; // "Restaurar Padrões"
};
inline constexpr std::array<CampoMixagem, 6> kCamposMixagem{{
    {"CFG_MIXCOMERCIAIS", 10000, 150, "900"},
    {"CFG_MIXMUSICAS", 20000, 150, "5000"},
    {"CFG_MIXVINHETAS", 1000, 150, "900"},
    {"CFG_FADECOMERCIAL", 10000, 100, "900"},
    {"CFG_FADEMUSICA", 20000, 100, "5000"},
    {"CFG_FADEVINHETA", 1000, 100, "900"},
}};
using TextosMixagem = std::array<QString, 6>;

inline const QString kMsgMixagemVazia = QStringLiteral("É necessário informar os valores de mixagem e fade-out!");
inline const QString kMsgMinutosBloqueio =
    QStringLiteral("É necessário informar os minutos antes e minutos depois que deseja bloquear!");
inline const QString kMsgSemPermissaoComercial =
    QStringLiteral("Não há permissão para adicionar comerciais que não foram programados!");

// The value a box's text is stored as: nothing when it holds no number.
std::optional<int> ValorMixagem(const QString& texto, const CampoMixagem& campo);

// Puts the row into edit, or inserts one when the table is empty; nothing when it already edits.
void EditaConfiguracao(Dataset& cfg);
// Posts the row (when edited) and reads it back.
void GravaConfiguracao(Dataset& cfg);

// BGravarMixagensClick: the message to show (nothing stored), or empty when saved.
QString GravaMixagens(Dataset& cfg, const TextosMixagem& textos);
// BGravarBlocoClick with the two minute boxes: the message to show (both locks then stored
// "N"), or empty. The minutes are stored only while a lock is on.
QString GravaBloco(Dataset& cfg, const QString& minutosAntes, const QString& minutosDepois);
// The checks of a window of automatic operation after its dates and times were found valid
// ("dd/MM/yyyy", "HH:MM"): the two-line message, or empty.
QString ErroJanelaAutomatica(const QString& dataInicial, const QString& horaInicial, const QString& dataFinal,
                             const QString& horaFinal, const QDate& hoje);
// BTextosClick's flip of CFG_OCULTATEXTO: the new value ("S" texts hidden, "N" shown).
QString AlternaTextosAoVivo(Dataset& cfg);
// A text column of the row ("" without a row).
QString ValorConfiguracao(const Dataset& cfg, const char* coluna);
