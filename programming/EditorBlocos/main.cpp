// EditorBlocos: the staff's editor of the break blocks' songs and jingles.
#include "programming/EditorBlocos/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaEditorBlocos(argc, argv);
}
