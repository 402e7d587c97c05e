// CalendarioDatas: the commemorative date of each day of the year.
#include "registers/CalendarioDatas/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaCalendarioDatas(argc, argv);
}
