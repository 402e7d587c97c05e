// AplicaScripts: applies the database update scripts delivered to the on-air computer.
#include "batch/AplicaScripts/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaAplicaScripts(argc, argv);
}
