// The traffic system's day file as the importers read it: any bytes give either the day's
// blocks, each a valid "HH:MM" with a "00:" duration, or a refusal that quotes no more than a
// field of the file.
#include "FuzzSeeds.h"
#include "batch/Breaks/RoteiroBreaks.h"
#include "platform/text/Cp1252.h"

#include <QRegularExpression>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    seedCorpus(*argc, *argv, {"08:00#######03:30!!!\r\n15:20       02:30\r\n21:00\r\n",
                              "\xEF\xBB\xBF" "06:00       01:00\r\r\n07:00       02:00\r\r\n",
                              "\r\n08:00       03:30\r\n", " 8:00       01:00\n", "12:00       03:75\r\n"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList linhas = tavro::text::splitLines(tavro::text::decodeExchangeText(bytes).value_or(QString()));
    const ArquivoBreaks r = InterpretaArquivoBreaks(linhas, QStringLiteral("1412.txt"));
    static const QRegularExpression bloco(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    static const QRegularExpression duracao(QStringLiteral("^00:([0-5][0-9]:[0-5][0-9])?$"));
    if (r.ok) {
        if (r.linhas.isEmpty() || !r.erro.isEmpty())
            fuzzFail("day file", "accepted without a block");
        for (const LinhaBreak& l : r.linhas)
            if (!bloco.match(l.bloco).hasMatch() || !duracao.match(l.duracao).hasMatch())
                fuzzFail("day file", "accepted a bad block or duration");
    } else if (r.erro.isEmpty() || r.erro.size() > 300) {
        fuzzFail("day file", "refusal without a message, or quoting too much");
    }
    return 0;
}
