#pragma once
// What is on air and what comes next, told to the station's web site: one GET to the
// station's base address (CFG_WEBLINK) followed by "&mus=", "&int=", "&nextmus=" and
// "&nextint=" with the current and next title and interpreter.
//
// Each value is cleaned (LimpaTextoWeb), upper-cased and percent-encoded as UTF-8, so a
// title holding "#", "+", "=" or "%" arrives as written and never adds a parameter. Only
// http and https bases are used (certificates checked). The answer is never read or shown,
// failures are dropped without a word, and the address is never written anywhere: it may
// carry the station's key for the site.
//
// Thread: the GUI thread; the request runs in the background and AtualizaWeb returns at once.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Letters with accents and the ordinal signs replaced by plain letters, "&" by "e"; every
// other character is kept.
QString LimpaTextoWeb(const QString& texto);

// The request's address; an empty (invalid) address when the base is not an http or https
// address with a host.
QUrl EnderecoWeb(const QString& base, const QString& musica, const QString& interprete, const QString& proximaMusica,
                 const QString& proximoInterprete);

class AvisoWeb : public QObject {
    Q_OBJECT
public:
    explicit AvisoWeb(QObject* parent = nullptr);

    // Sends the request. A request still waiting is dropped first: only the newest state
    // matters to the site.
    void AtualizaWeb(const QString& base, const QString& musica, const QString& interprete,
                     const QString& proximaMusica, const QString& proximoInterprete);
    // How long one request may take, in milliseconds (10 s unless changed).
    void setTempoLimiteMs(int ms) { tempoLimiteMs_ = ms; }
    bool emAndamento() const { return !resposta_.isNull(); }

signals:
    // A request ended, whatever the outcome (for tests).
    void terminou();

private:
    QNetworkAccessManager* rede_;
    QPointer<QNetworkReply> resposta_;
    int tempoLimiteMs_ = 10000;
};
