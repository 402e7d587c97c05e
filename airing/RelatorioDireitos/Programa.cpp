/*
 * Starts RelatorioDireitos through the shared airing launcher, with its launch word and caption,
 * and loads the full song list once the database has connected.
 */
#include "airing/RelatorioDireitos/Programa.h"

#include "airing/Comum/Programa.h"
#include "airing/RelatorioDireitos/UPrincipal.h"

int ExecutaRelatorioDireitos(int argc, char** argv)
{
    // The date argument is ignored here; this program only needs its song list loaded after
    // connecting.
    return ExecutaProgramaAiring<TDM1, TFPrincipal>(argc, argv, QStringLiteral("RelatorioDireitos"),
                                                    QStringLiteral("Comprovante do ECAD"),
                                                    [](TDM1& dm, const QDate&) { dm.DB_CorvelAfterConnect(); });
}
