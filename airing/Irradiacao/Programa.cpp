/*
 * Starts Irradiacao through the shared airing start-up with TDM1 and TFPrincipal; once connected,
 * the data module opens its lists, bounded by today's date.
 */
#include "airing/Irradiacao/Programa.h"

#include "airing/Comum/Programa.h"
#include "airing/Irradiacao/UPrincipal.h"

int ExecutaIrradiacao(int argc, char** argv)
{
    return ExecutaProgramaAiring<TDM1, TFPrincipal>(argc, argv, QStringLiteral("Irradiacao"),
                                                    QStringLiteral("Comprovante de Irradiação"),
                                                    [](TDM1& dm, const QDate& hoje) { dm.DB_CorvelAfterConnect(hoje); });
}
