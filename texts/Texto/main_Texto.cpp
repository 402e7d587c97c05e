// Texto: the live-text editor that always works on the on-air computer's shares.
#include "texts/Texto/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaEditorTextos(argc, argv, VarianteEditor::Texto());
}
