/*
 * Runs the shared importer start-up with the Breaks window, TFBreaks.
 */
#include "batch/Breaks/Programa.h"

#include "batch/Breaks/ProgramaImportador.h"
#include "batch/Breaks/UBreaks.h"

int ExecutaBreaks(int argc, char** argv)
{
    return ExecutaImportadorBreaks<TFBreaks>(argc, argv, QStringLiteral("Breaks"));
}
