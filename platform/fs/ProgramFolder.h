#pragma once
#include <QString>

namespace tavro::fs {

// The program folder (Base.ini, Skin.ini, Erros.log, Listas, Txt ...): TAVRO_HOME when set,
// otherwise the folder of the executable. Absolute, without a trailing separator.
QString programFolder();

} // namespace tavro::fs
