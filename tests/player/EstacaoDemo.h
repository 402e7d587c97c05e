#pragma once
// The demo station, small and quick to build, in the test's scratch folder: what the player's
// whole-program and display tests start on.
#include "TestDatabase.h"
#include "demo/CriaEstacao.h"
#include "platform/text/Cp1252.h"

#include <QProcess>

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

// A station copied whole into the test's scratch folder (its links kept), as staff copy one: it
// works on the database inside it. One station built, several cases each on its own.
inline QString CopiaDeEstacao(const QString& origem, const QString& nome)
{
    const QString destino = tavro::test::scratchDir() + QLatin1Char('/') + nome;
    EXPECT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), origem, destino}), 0);
    return destino;
}
