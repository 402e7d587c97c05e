// TavroPlayLocucao: the on-air player.
#include "player/ui/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaTavroPlay(argc, argv);
}
