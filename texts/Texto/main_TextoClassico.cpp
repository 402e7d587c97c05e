// TextoClassico: the live-text editor working locally ("98", with a copy on the share) or on the share ("XP").
#include "texts/Texto/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaEditorTextos(argc, argv, VarianteEditor::Classico());
}
