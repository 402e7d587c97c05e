// The window of MontadorBreaks on the demo station, checked for fit and legibility as it appears,
// before its import starts.
#include "Breaks.h"
#include "batch/MontadorBreaks/UMontadorBreaks.h"

TEST(Disposicao, MontadorBreaks)
{
    verificaBreaks<TForm1>(QStringLiteral("MontadorBreaks"));
}
