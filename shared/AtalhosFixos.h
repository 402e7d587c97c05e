#pragma once
// The on-air player's fixed keys: one table that both the player's key map and the cart
// button editor's refusal read, so that a cart key can never silence a key of the player.
// Cart keys are looked at before the fixed ones, so every key here must be refused to them
// (Enter, Shift+F4, Ctrl+Up and Ctrl+Down included).
// Plain data and functions; any thread.
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <optional>

namespace tavro::shared {

struct AtalhoFixo {
    QKeyCombination tecla;
    QString acao; // the action of the player's action list the key runs
};

// The cart buttons that can carry a key (Action1..Action100).
inline constexpr int kAtalhosBotoes = 100;

// Every fixed key with its action, in the order of the player's key map. F5 runs two
// actions ("TocarEscuta", "Escuta"), listed once each.
const QList<AtalhoFixo>& atalhosFixos();
// The first action bound to a key; "" when the key is not the player's.
QString acaoFixa(QKeyCombination tecla);
// Whether a stored shortcut text names one of the player's keys.
bool teclaDoSistema(const QString& textoAtalho);

// The cart button editor's refusals that need no database, each as the message it shows:
// a key of the player ("A tecla de atalho "F5" já está sendo utilizada no sistema!") and a
// lone character without a modifier. nullopt: no refusal.
std::optional<QString> recusaTeclaDoSistema(const QString& textoAtalho);
std::optional<QString> recusaCaracterSozinho(const QString& textoAtalho);
// The refusal for a key another button of the profile holds.
QString mensagemAtalhoNoPerfil(const QString& textoAtalho);

} // namespace tavro::shared
