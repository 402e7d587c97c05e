// Locutores: the programme, announcer and voice folder of each block and weekday.
#include "registers/Locutores/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaLocutores(argc, argv);
}
