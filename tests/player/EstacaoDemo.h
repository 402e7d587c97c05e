#pragma once
// The demo station, small and quick to build, in the test's scratch folder: what the player's
// whole-program and display tests start on.
#include "TestDatabase.h"
#include "demo/CriaEstacao.h"

#include <gtest/gtest.h>

// Part of the path of every jingle file of the demo (C:\Comercial\6001.mp3 ...), for the
// look-ups of the files a program has open.
inline const QString kArquivosVinhetasDemo = QStringLiteral("/Comercial/600");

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
