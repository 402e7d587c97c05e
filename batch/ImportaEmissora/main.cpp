// ImportaEmissora: replaces the station record with txt/Empresa.txt.
#include "batch/ImportaEmissora/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaImportaEmissora(argc, argv);
}
