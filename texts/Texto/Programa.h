#pragma once
#include "texts/Texto/U_XTEXTOS.h"
// The editor's start-up for one build: the form first, then the data module (its message when
// the connection fails; the editor goes on), the message loop.
int ExecutaEditorTextos(int argc, char** argv, const VarianteEditor& variante);
