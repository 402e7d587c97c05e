// CatalogoVinhetas: the station's register of jingles, beds, recorded announcements and the time call.
#include "catalogues/CatalogoVinhetas/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaCatalogoVinhetas(argc, argv);
}
