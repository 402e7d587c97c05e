/*
 * Wraps the loose-text folder and keeps QtdeTextosAvulsos in step with it, so that
 * VerificaTextosAvulsos blinks the tab only for changes the tab has not shown.
 */
#include "player/engine/U_TextosAvulsos.h"

TTextosAvulsos::TTextosAvulsos(TEstadoNoAr& noAr, MediaPaths caminhos, QObject* parent)
    : QObject(parent), noAr_(noAr), pasta_(std::move(caminhos))
{
}

std::optional<QStringList> TTextosAvulsos::Lista()
{
    const std::optional<QStringList> nomes = pasta_.Lista();
    QtdeTextosAvulsos = nomes ? int(nomes->size()) : 0;
    return nomes;
}

int TTextosAvulsos::ContaTextosAvulsos() const
{
    const std::optional<QStringList> nomes = pasta_.Lista();
    return nomes ? int(nomes->size()) : 0;
}

std::optional<QString> TTextosAvulsos::Le(const QString& nome) const { return pasta_.Le(nome); }

std::optional<QStringList> TTextosAvulsos::Exclui(const QString& nome)
{
    pasta_.Exclui(nome);
    return Lista();
}

void TTextosAvulsos::VerificaTextosAvulsos()
{
    // While the tab is visible the count is left alone, so changes made then do not cause a blink
    // later.
    if (noAr_.AbaTextosAvulsosVisivel)
        return;
    const int n = ContaTextosAvulsos();
    // Any change in the count triggers the blink, whether files were added or removed.
    if (n == QtdeTextosAvulsos)
        return;
    QtdeTextosAvulsos = n;
    emit PiscaTextosAvulsos();
}
