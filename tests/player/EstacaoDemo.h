#pragma once
// The demo station, small and quick to build, in the test's scratch folder: what the player's
// whole-program and display tests start on.
#include "TestDatabase.h"
#include "demo/CriaEstacao.h"

#include <gtest/gtest.h>

inline QString EstacaoDemoDeTeste(const QString& nome)
{
    OpcoesEstacao o;
    o.pasta = tavro::test::scratchDir() + QLatin1Char('/') + nome;
    o.rapida = true;
    o.musicas = 5;
    const QString erro = CriaEstacaoDemo(o);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    return o.pasta;
}
