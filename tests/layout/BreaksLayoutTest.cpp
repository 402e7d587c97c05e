// The window of Breaks on the demo station, checked for fit and legibility as it appears,
// before its import starts.
#include "Breaks.h"
#include "batch/Breaks/UBreaks.h"

TEST(Disposicao, Breaks)
{
    verificaBreaks<TFBreaks>(QStringLiteral("Breaks"));
}
