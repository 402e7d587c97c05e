/*
 * Starts the Locutores register through the shared start-up, passing its data module, its window,
 * its name and its title.
 */
#include "registers/Locutores/Programa.h"

#include "registers/Comum/Programa.h"
#include "registers/Locutores/Locutor.h"

int ExecutaLocutores(int argc, char** argv)
{
    return ExecutaRegistro<TDM, TFormLocutores>(argc, argv, QStringLiteral("Locutores"),
                                                QStringLiteral("Cadastro de programas e locutores"));
}
