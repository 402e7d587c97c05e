// TavroPlayLocucao: the on-air player.
#include "player/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaTavroPlay(argc, argv);
}
