#include "PaginasLivres.h"

#include "platform/db/Database.h"

#include <QUuid>

namespace tavro::test {

int EsgotaPaginasLivres(tavro::db::Database& db)
{
    // The free pages first (the dates), then the room left on the pages of the logs.
    const QString tabelas[] = {
        QStringLiteral("INSERT INTO TB_DATAS (DAT_CODIGO, DAT_DIAMES, DAT_COMEMORA) VALUES (:K, '01/01', :T)"),
        QStringLiteral("INSERT INTO TB_IRRADIACAO (IRR_CODIGO, IRR_BREAK, IRR_NOMEDISPOSITIVO) VALUES (:K, '--:--', :T)"),
        QStringLiteral("INSERT INTO TB_TOCADAS (TOC_CODIGO, TOC_MUSICA) VALUES (:K, '--' || :T)"),
        QStringLiteral("INSERT INTO TB_ECAD (MUS_CODIGO, ECA_HORA) VALUES (-1, SUBSTRING(:T FROM 1 FOR 8))"),
    };
    int total = 0;
    int chave = 1000000;
    for (const QString& sql : tabelas) {
        int i = 0;
        for (;; ++i) {
            if (i == 200000)
                return -1;
            try {
                // Varied text: the engine packs repeated characters.
                db.exec(sql, {{"K", chave++}, {"T", QUuid::createUuid().toString(QUuid::WithoutBraces)}});
            } catch (const std::exception&) {
                break;
            }
        }
        total += i;
    }
    return total;
}

} // namespace tavro::test
