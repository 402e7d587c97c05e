/*
 * Builds the player's fixed-key table once from shortcut texts and answers lookups against it. The
 * table is read both to map a key to a player action and to refuse cart-button shortcuts: a key
 * the table holds, or a lone character, gets the editor's refusal message. Profile duplicates are
 * checked elsewhere, and only their message is built here.
 */
#include "shared/AtalhosFixos.h"

#include "platform/app/Shortcut.h"

namespace tavro::shared {

namespace {

QList<AtalhoFixo> montaTabela()
{
    // F5 appears twice, so the list has one entry per action rather than one per key.
    const std::pair<const char*, const char*> mapa[] = {
        {"Ctrl+C", "AtalhoComercial"},   {"Ctrl+V", "AtalhoVinheta"},  {"Ctrl+A", "AtalhoArea"},
        {"Ctrl+M", "AtalhoMusica"},      {"Ctrl+F2", "StopComercial"}, {"Ctrl+F9", "StopVinheta"},
        {"Ctrl+F4", "StopArea"},         {"Ctrl+F10", "StopMusica"},   {"Shift+Ctrl+F4", "FadeArea"},
        {"Shift+Ctrl+F10", "FadeMusica"}, {"Shift+F4", "StopTrilha"},  {"Ctrl+Up", "MoveUp"},
        {"Ctrl+Down", "MoveDown"},       {"Ctrl+F5", "StopEscuta"},    {"F1", "Ajuda"},
        {"F2", "AvancarBloco"},          {"F3", "VoltarBloco"},        {"F4", "TocarArea"},
        {"F5", "TocarEscuta"},           {"F5", "Escuta"},             {"F6", "UltimasTocadas"},
        {"F7", "InserirVinheta"},        {"F8", "InserirMusica"},      {"F9", "TocarVinheta"},
        {"F10", "TocarMusica"},          {"F11", "InserirVinhetaArea"}, {"F12", "InserirMusicaArea"},
        {"Home", "InserirInicio"},       {"Space", "BarraEspaco"},     {"Enter", "Enter"},
    };
    QList<AtalhoFixo> t;
    // Each text goes through app::textToShortcut, so it must be in the format that function
    // parses.
    for (const auto& [texto, acao] : mapa)
        t.append({*app::textToShortcut(QString::fromLatin1(texto)), QString::fromLatin1(acao)});
    return t;
}

QString aspas(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

} // namespace

const QList<AtalhoFixo>& atalhosFixos()
{
    // Built on the first call and then shared by every caller for the rest of the run.
    static const QList<AtalhoFixo> tabela = montaTabela();
    return tabela;
}

QString acaoFixa(QKeyCombination tecla)
{
    // Linear scan that returns the first match, so F5 yields "TocarEscuta" and never "Escuta".
    for (const auto& a : atalhosFixos())
        if (a.tecla == tecla)
            return a.acao;
    return {};
}

bool teclaDoSistema(const QString& textoAtalho)
{
    const auto tecla = app::textToShortcut(textoAtalho);
    // Text that does not parse as a shortcut counts as not the player's, so it is not refused
    // here.
    return tecla && !acaoFixa(*tecla).isEmpty();
}

std::optional<QString> recusaTeclaDoSistema(const QString& textoAtalho)
{
    if (!teclaDoSistema(textoAtalho))
        return std::nullopt;
    return QStringLiteral("A tecla de atalho ") + aspas(textoAtalho) + QStringLiteral(" já está sendo utilizada no sistema!");
}

std::optional<QString> recusaCaracterSozinho(const QString& textoAtalho)
{
    // Only one-character texts are refused: "A" is refused, but "Ctrl+A" and "F5" pass this check.
    if (textoAtalho.size() != 1)
        return std::nullopt;
    return QStringLiteral("Para utilizar somente um caracter é necessário utilizá-lo juntamente com uma tecla de função!");
}

QString mensagemAtalhoNoPerfil(const QString& textoAtalho)
{
    return QStringLiteral("A tecla de atalho ") + aspas(textoAtalho) + QStringLiteral(" já está sendo utilizada neste perfil!");
}

} // namespace tavro::shared
