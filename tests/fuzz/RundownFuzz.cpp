// A block's rundown file: any bytes give items whose block name and fields were cut from one
// line and whose order is a number, or a failure naming its line (or refusing a file that says
// UTF-8 and is not) with no item kept.
#include "FuzzSeeds.h"
#include "shared/Roteiro.h"

#include <cmath>
#include <cstdint>

namespace {
QByteArray linha(const char* bloco, const char* codigo, const char* ordem)
{
    QByteArray l(240, ' ');
    l.replace(0, 5, bloco);
    l.replace(12, int(qstrlen(codigo)), codigo);
    l.replace(26, 6, "Título");
    l.replace(131, 1, "C");
    l.replace(135, int(qstrlen(ordem)), ordem);
    return l;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    seedCorpus(*argc, *argv, {linha("08:00", "SPOT1", "1") + "\r\n" + linha("08:00", "TXT01", "2,5") + "\r\n",
                              "\xEF\xBB\xBF" + linha("12:00", "SPOT2", "3") + "\r\r\n",
                              linha("09:00", "X", "x") + "\r\n", "\r\n" + linha("10:00", "Y", "1")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const LeituraRoteiro r = LeRoteiro(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (r.ok()) {
        for (const ItemRoteiro& i : r.itens)
            if (!std::isfinite(i.ordem) || i.bloco.size() > 5 || i.dispositivo.size() > 11 || i.cliente.size() > 45
                || i.bloco.startsWith(QChar(0xFEFF)))
                fuzzFail("rundown", "an item beyond its columns");
    } else if (!r.itens.isEmpty()
               || (r.linhaComErro < 1 && !(r.linhaComErro == -1 && r.erro == QStringLiteral("texto UTF-8 inválido")))
               || r.erro.size() > 200) {
        // (A file that says UTF-8 and is not is refused whole, with no line to name.)
        fuzzFail("rundown", "a failure that keeps items, names no line or quotes too much");
    }
    return 0;
}
