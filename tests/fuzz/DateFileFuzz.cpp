// DataRoteiro.txt: any bytes give a real date written exactly as "dd/MM/yyyy", or none; the
// message about a bad one quotes at most one cut line.
#include "FuzzSeeds.h"
#include "batch/Breaks/RoteiroBreaks.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Fields.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    seedCorpus(*argc, *argv, {"14/12/2026\r\n", "31/11/2026", "  29/02/2028 \r\n\r\n", "\xEF\xBB\xBF" "01/01/2027", "14/12/26"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString texto = tavro::text::decodeExchangeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).value_or(QString());
    const std::optional<QDate> dia = InterpretaDataRoteiro(texto);
    if (dia && (!dia->isValid() || dia->toString(QStringLiteral("dd/MM/yyyy")) != tavro::text::trimBlanks(texto)))
        fuzzFail("date file", "a date that is not the text");
    if (tavro::text::firstLineForMessage(texto).size() > 63)
        fuzzFail("date file", "a quote longer than a cut line");
    return 0;
}
