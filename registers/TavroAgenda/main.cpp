// TavroAgenda: the station's contacts agenda.
#include "registers/TavroAgenda/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaTavroAgenda(argc, argv);
}
