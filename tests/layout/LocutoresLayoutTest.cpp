// Every window of Locutores on the demo station, checked for fit and legibility.
#include "Cadastro.h"
#include "registers/Locutores/Locutor.h"
#include "registers/Locutores/Locutor2.h"

TEST(Disposicao, Locutores)
{
    verificaCadastro<TDM, TFormLocutores>(QStringLiteral("Locutores"));
}
