// Musicas: the station's register of songs.
#include "catalogues/Musicas/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaMusicas(argc, argv);
}
