#include "catalogues/CatalogoVinhetas/Programa.h"

#include "catalogues/CatalogoVinhetas/U_Vinhetas.h"
#include "catalogues/Comum/Programa.h"

int ExecutaCatalogoVinhetas(int argc, char** argv)
{
    // No launch word; the window is made once the data module has connected.
    return ExecutaCatalogo<TDMVinhetas, TFrmVinhetas>(
        argc, argv, {QStringLiteral("Cadastro de Vinhetas"), CatalogoVinhetas().janela, QString(), false});
}
