#pragma once
// CatalogoVinhetas' start-up: no launch word; the data module connects first, then the main
// window, held as the single instance the player raises.
int ExecutaCatalogoVinhetas(int argc, char** argv);
