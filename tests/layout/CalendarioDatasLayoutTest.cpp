// Every window of CalendarioDatas on the demo station, checked for fit and legibility.
#include "Cadastro.h"
#include "registers/CalendarioDatas/Datas.h"
#include "registers/CalendarioDatas/Datas2.h"

TEST(Disposicao, CalendarioDatas)
{
    verificaCadastro<TDM, TFormCalendarioDatas>(QStringLiteral("CalendarioDatas"));
}
