#pragma once
// A whole exchange file read by its reader (play list, rundown): the bytes within the reader's
// limit (tavro::text::readExchangeFile), then the reader's own result. A file that cannot be
// read, or that its reader refuses whole (linhaComErro -1), names the file in the message.
#include "platform/text/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <optional>

template <class Leitura, class Leitor>
Leitura LeArquivoDeTroca(const QString& caminho, qint64 limite, Leitor le)
{
    QString porque;
    const std::optional<QByteArray> conteudo = tavro::text::readExchangeFile(caminho, limite, &porque);
    Leitura r;
    if (conteudo) {
        r = le(*conteudo);
        if (r.linhaComErro != -1)
            return r;
        porque = r.erro;
    }
    r.linhaComErro = -1;
    r.erro = QStringLiteral("não foi possível ler o arquivo %1: %2").arg(caminho, porque);
    return r;
}
