// Irradiacao: searches, prints and corrects the proof of airing of the station's spots.
#include "airing/Irradiacao/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaIrradiacao(argc, argv);
}
