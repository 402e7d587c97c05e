#include "catalogues/Musicas/Programa.h"

#include "catalogues/Comum/Programa.h"
#include "catalogues/Musicas/Cadastro.h"

int ExecutaMusicas(int argc, char** argv)
{
    // The catalogue's window is made before its data module connects.
    return ExecutaCatalogo<TDM, TfrmMusicas>(
        argc, argv, {QStringLiteral("Adicionar Músicas"), CatalogoMusicas().janela, QStringLiteral("Musicas"), true});
}
