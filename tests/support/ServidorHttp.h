#pragma once
// A loopback HTTP server that records each request line and answers with a page that would do
// harm if it were ever shown or run; a wait on the event loop; the decoded parameters after a
// base address. For the tests of the now-playing request.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace tavro::test {

class Servidor {
public:
    explicit Servidor(bool responde = true)
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this, responde] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, responde] {
                    buffers_[s] += s->readAll();
                    if (!buffers_[s].contains("\r\n\r\n"))
                        return;
                    pedidos << QString::fromLatin1(buffers_[s].left(buffers_[s].indexOf("\r\n")));
                    if (responde) {
                        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 38\r\n"
                                 "Connection: close\r\n\r\n<script>alert('no ar')</script>\n<p>ok");
                        s->disconnectFromHost();
                    }
                });
            }
        });
    }
    QString base(const QString& caminho = QStringLiteral("/agora.php?radio=7")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(caminho);
    }
    QStringList pedidos;

private:
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

inline bool espera(auto&& pronto, int ms = 5000)
{
    QDeadlineTimer t(ms);
    while (!pronto() && !t.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pronto();
}

// What follows the base in the request line's target, decoded.
inline QString parametros(const QString& pedido, const QString& base)
{
    const QString alvo = pedido.section(QLatin1Char(' '), 1, 1);
    const QString caminho = QUrl(base).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    return QUrl::fromPercentEncoding(alvo.mid(caminho.size()).toUtf8());
}

} // namespace tavro::test
