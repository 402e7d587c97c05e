#include "batch/Breaks/Programa.h"

#include "batch/Breaks/ProgramaLote.h"
#include "batch/Breaks/UBreaks.h"

int ExecutaBreaks(int argc, char** argv)
{
    return ExecutaImportadorBreaks<TFBreaks>(argc, argv, QStringLiteral("Breaks"));
}
