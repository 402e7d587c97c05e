// A play list: any bytes give lines each with a numeric order (and a numeric song code when
// there is one), or a failure naming its line (or refusing a file that says UTF-8 and is not)
// with no line kept; what is read writes back to the same fields.
#include "FuzzSeeds.h"
#include "platform/text/BrFormat.h"
#include "shared/ListaPla.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A song and an outside file, in field order: code, drive, extension, interpreter, name,
    // full path, order, time, kind, composer, song code.
    const ItemPla i{"00123", "D:", "mp3", "GRUPO SOL", "NOITE CLARA", "", "1", "03:45", "M", "", "57"};
    const ItemPla e{"", "", "mp3", "", "Avulsa", "/musicas/avulsa.mp3", "2,5", "01:00", "E", "", ""};
    seedCorpus(*argc, *argv, {GravaPla({i, e}), "not a play list\r\nfoo bar\r\n", "\xEF\xBB\xBF" + GravaPla({i}),
                              GravaPla({i}) + "\r\n" + GravaPla({e})});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const LeituraPla r = LePla(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!r.ok()) {
        // A file that says UTF-8 and is not is refused whole (no line to name).
        const bool recusado = r.linhaComErro == -1 && r.erro == QStringLiteral("texto UTF-8 inválido");
        if (!r.itens.isEmpty() || (r.linhaComErro < 1 && !recusado) || r.erro.size() > 200)
            fuzzFail("play list", "a failure that keeps lines, names no line or quotes too much");
        return 0;
    }
    for (const ItemPla& i : r.itens) {
        if (!tavro::text::parseDecimal(i.ordem) || (!i.musCodigo.isEmpty() && !CodigoMusicaPla(i)))
            fuzzFail("play list", "a line kept without its numbers");
    }
    // Written back and read again, the lines stay (the fields are already trimmed and within
    // width), unless the first code written happens to begin with the byte-order mark's bytes.
    const QByteArray written = GravaPla(r.itens);
    const LeituraPla again = LePla(written);
    if (!written.startsWith("\xEF\xBB\xBF") && (!again.ok() || again.itens.size() != r.itens.size()))
        fuzzFail("play list", "a list that does not read back");
    return 0;
}
