/*
 * Starts CalendarioDatas through the shared register start-up, with TDM as data module and
 * TFormCalendarioDatas as window.
 */
#include "registers/CalendarioDatas/Programa.h"

#include "registers/CalendarioDatas/Datas.h"
#include "registers/Comum/Programa.h"

int ExecutaCalendarioDatas(int argc, char** argv)
{
    return ExecutaRegistro<TDM, TFormCalendarioDatas>(argc, argv, QStringLiteral("CalendarioDatas"),
                                                      QStringLiteral("CalendarioDatas"));
}
