// PainelTextos: the announcer's live-text panel beside the on-air player.
#include "texts/PainelTextos/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaPainelTextos(argc, argv);
}
