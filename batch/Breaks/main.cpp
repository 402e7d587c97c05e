// Breaks: loads the day named in Txt/DataRoteiro.txt from the traffic system's day file.
#include "batch/Breaks/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaBreaks(argc, argv);
}
