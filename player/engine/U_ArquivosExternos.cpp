// Files from outside the catalogues into the music list.
#include "player/engine/U_EdicaoListas.h"

#include "platform/db/Charset.h"
#include "platform/db/Database.h"

#include <QFileInfo>

using tavro::db::Transaction;

// Each readable external file becomes a type 'E' row of TB_AREA after the row `depoisDe`, all in
// one transaction. Paths over 250 characters go back in `longos` and paths the database cannot
// store go back in `recusados`; neither kind is inserted.
TEdicaoListas::ArquivosInseridos TEdicaoListas::InsereArquivosExternos(
    const QList<std::pair<QString, QString>>& windowsELinux, int depoisDe)
{
    ArquivosInseridos r;
    Transaction t(dm_.DB_Corvel);
    QList<Linha> l = linhasArea();
    int apos = depoisDe;
    for (const auto& [windows, local] : windowsELinux) {
        const QFileInfo fi(local);
        // Paths that are not existing regular files are dropped silently and reported in neither
        // list.
        if (!fi.isFile())
            continue;
        if (windows.size() > 250) {
            r.longos << windows;
            continue;
        }
        if (!tavro::db::isStorable(windows)) {
            r.recusados << windows;
            continue;
        }
        const double o = ordemApos(l, apos, true, nullptr);
        dm_.DB_Corvel.executeProcedure(QStringLiteral("SP_ALTERAORDEMAREA"), {o});
        const int codigo = int(dm_.DB_Corvel.generatorValue(QStringLiteral("GEN_AREA")));
        dm_.DB_Corvel.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_NOMECOMPLETO, "
                                          "ARE_ORDEM, ARE_TIPO) VALUES (:C, '00000', :N, :P, :O, 'E')"),
                           {{QStringLiteral("C"), codigo},
                            {QStringLiteral("N"), fi.completeBaseName().left(100)},
                            {QStringLiteral("P"), windows},
                            {QStringLiteral("O"), o + 1}});
        r.codigos << codigo;
        // Each file goes after the one inserted before it, so the files keep their given order;
        // the rows are read again so the next order is computed with this row present.
        apos = codigo;
        l = linhasArea();
    }
    t.commit();
    // The change signal goes out only when at least one row was added.
    if (!r.codigos.isEmpty())
        emit AreaAlterada();
    return r;
}
