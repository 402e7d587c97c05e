/*
 * Runs the shared breaks importer with the TForm1 window, under the MontadorBreaks name.
 */
#include "batch/MontadorBreaks/Programa.h"

#include "batch/Breaks/ProgramaImportador.h"
#include "batch/MontadorBreaks/UMontadorBreaks.h"

int ExecutaMontadorBreaks(int argc, char** argv)
{
    return ExecutaImportadorBreaks<TForm1>(argc, argv, QStringLiteral("MontadorBreaks"));
}
