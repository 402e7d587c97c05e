// MontadorBreaks: loads today's day file from the traffic system, replacing every block of today.
#include "batch/MontadorBreaks/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaMontadorBreaks(argc, argv);
}
