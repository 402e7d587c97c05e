// RelatorioDireitos: the played-songs report for the music-rights collecting office.
#include "airing/RelatorioDireitos/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaRelatorioDireitos(argc, argv);
}
