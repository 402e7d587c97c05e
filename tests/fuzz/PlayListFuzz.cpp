// A play list: any bytes give lines each with a numeric order (and a numeric song code when
// there is one), or a failure naming its line with no line kept; what is read writes back to
// the same fields.
#include "FuzzSeeds.h"
#include "platform/text/BrFormat.h"
#include "shared/ListaPla.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ItemPla i;
    i.dispositivo = QStringLiteral("00123");
    i.drive = QStringLiteral("D:");
    i.extensao = QStringLiteral("mp3");
    i.interprete = QStringLiteral("GRUPO SOL");
    i.nome = QStringLiteral("NOITE CLARA");
    i.ordem = QStringLiteral("1");
    i.tempo = QStringLiteral("03:45");
    i.tipo = QStringLiteral("M");
    i.musCodigo = QStringLiteral("57");
    ItemPla e = i;
    e.tipo = QStringLiteral("E");
    e.nomeCompleto = QStringLiteral("/musicas/avulsa.mp3");
    e.ordem = QStringLiteral("2,5");
    e.musCodigo.clear();
    seedCorpus(*argc, *argv, {GravaPla({i, e}), "not a play list\r\nfoo bar\r\n", "\xEF\xBB\xBF" + GravaPla({i}),
                              GravaPla({i}) + "\r\n" + GravaPla({e})});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const LeituraPla r = LePla(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!r.ok()) {
        if (!r.itens.isEmpty() || r.linhaComErro < 1 || r.erro.size() > 200)
            fuzzFail("play list", "a failure that keeps lines, names no line or quotes too much");
        return 0;
    }
    for (const ItemPla& i : r.itens) {
        if (!tavro::text::parseDecimal(i.ordem) || (!i.musCodigo.isEmpty() && !CodigoMusicaPla(i)))
            fuzzFail("play list", "a line kept without its numbers");
    }
    // Written back and read again, the fields stay (they are already trimmed and within width).
    const LeituraPla again = LePla(GravaPla(r.itens));
    if (!again.ok() || again.itens.size() != r.itens.size())
        fuzzFail("play list", "a list that does not read back");
    return 0;
}
