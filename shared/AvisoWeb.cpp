#include "shared/AvisoWeb.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QString LimpaTextoWeb(const QString& texto)
{
    // In this order, each character replaced wherever it occurs.
    static const struct {
        const char16_t* de;
        char16_t para;
    } trocas[] = {
        {u"àâáã", u'a'}, {u"ÃÁÂÀ", u'A'}, {u"éê", u'e'}, {u"ÊÉ", u'E'}, {u"í", u'i'},  {u"Í", u'I'},
        {u"õôó", u'o'},  {u"ÕÓÔ", u'O'},  {u"úü", u'u'}, {u"ÚÜ", u'U'}, {u"ç", u'c'},  {u"Ç", u'C'},
        {u"º", u'o'},    {u"ª", u'a'},    {u"&", u'e'},
    };
    QString s = texto;
    for (const auto& t : trocas)
        for (const char16_t* c = t.de; *c; ++c)
            s.replace(QChar(*c), QChar(t.para));
    return s;
}

namespace {

QByteArray valor(const QString& texto)
{
    return QUrl::toPercentEncoding(LimpaTextoWeb(texto).toUpper());
}

} // namespace

QUrl EnderecoWeb(const QString& base, const QString& musica, const QString& interprete, const QString& proximaMusica,
                 const QString& proximoInterprete)
{
    const QUrl raiz(base.trimmed(), QUrl::StrictMode);
    const QString esquema = raiz.scheme().toLower();
    if (!raiz.isValid() || (esquema != u"http" && esquema != u"https") || raiz.host().isEmpty())
        return {};
    const QByteArray sufixo = "&mus=" + valor(musica) + "&int=" + valor(interprete) + "&nextmus=" + valor(proximaMusica)
                              + "&nextint=" + valor(proximoInterprete);
    return QUrl::fromEncoded(raiz.toEncoded() + sufixo, QUrl::StrictMode);
}

AvisoWeb::AvisoWeb(QObject* parent) : QObject(parent), rede_(new QNetworkAccessManager(this)) {}

void AvisoWeb::AtualizaWeb(const QString& base, const QString& musica, const QString& interprete,
                           const QString& proximaMusica, const QString& proximoInterprete)
{
    // A request still running is cut short; one that has already failed or ended is let go
    // as it is (aborting it again makes Qt complain on standard error). Either way its own
    // finished() deletes it.
    if (resposta_ && !resposta_->isFinished() && resposta_->error() == QNetworkReply::NoError)
        resposta_->abort();
    resposta_.clear();
    const QUrl endereco = EnderecoWeb(base, musica, interprete, proximaMusica, proximoInterprete);
    if (!endereco.isValid())
        return;
    QNetworkRequest pedido(endereco);
    pedido.setTransferTimeout(tempoLimiteMs_);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* r = rede_->get(pedido);
    resposta_ = r;
    // The answer is thrown away as it comes, never kept or shown.
    connect(r, &QNetworkReply::readyRead, r, [r] { r->skip(r->bytesAvailable()); });
    // Errors (refused, time-out, bad certificate) end here, unreported.
    connect(r, &QNetworkReply::errorOccurred, r, [] {});
    connect(r, &QNetworkReply::finished, this, [this, r] {
        r->deleteLater();
        emit terminou();
    });
}
