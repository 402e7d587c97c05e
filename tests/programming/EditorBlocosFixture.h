/*
 * A test fixture for the block editor, built on a station folder of its own. SetUp creates the
 * folders, opens the seeding connection `dados` on the station database, sets the offline output
 * to follow `relogio`, and starts recording message boxes into `gravadas`. Tests seed blocks,
 * rows, songs, vignettes, rundown files and silent audio through the helpers, then call `abre`,
 * which opens the data module on the separate `editor` connection and shows the window. `linhas`
 * and `duracao` read the results back through `dados`.
 */
#pragma once
// The editor on a station folder of its own: a real database, the Txt and media folders, a
// manual clock driving an offline output, and message boxes recorded.
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/text/Cp1252.h"
#include "programming/EditorBlocos/U_Automatico.h"
#include "programming/EditorBlocos/U_DM.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace editor {

// Today for every case: 14/12/2026 at 10:00.
inline const QDate kHoje(2026, 12, 14);

// Blocks and rows are both stored and queried at the day's midnight, so inserts and lookups
// compare the same value.
inline QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// One line of a rundown file at its fixed columns.
inline QString linhaRoteiro(const QString& bloco, const QString& codigo, const QString& tipo, const QString& ordem,
                            const QString& tempo = QStringLiteral("00:30"))
{
    // Starts as 240 spaces. `put` writes at a 1-based column, padding or cutting `v` to `len`. For
    // example, `put(136, 8, "1")` writes "1" and seven spaces into indexes 135 to 142.
    QString l(240, QLatin1Char(' '));
    auto put = [&](int col, int len, const QString& v) { l.replace(col - 1, len, v.leftJustified(len, QLatin1Char(' '), true)); };
    put(1, 5, bloco);
    put(13, 11, codigo);
    put(27, 45, QStringLiteral("Cliente ") + codigo);
    put(89, 3, QStringLiteral("mp3"));
    put(132, 1, tipo);
    put(136, 8, ordem);
    put(218, 5, tempo);
    return l;
}

// A WAVE file of silence, 8 kHz mono 16-bit, of the given length.
inline void escreveWav(const QString& caminho, double segundos)
{
    // Rounds to whole samples. One second gives 8000 samples and 16000 data bytes.
    const quint32 amostras = static_cast<quint32>(segundos * 8000 + 0.5);
    QByteArray dados(static_cast<int>(amostras * 2), '\0');
    QByteArray h;
    // Both lambdas append their value little-endian, low byte first.
    auto u32 = [&h](quint32 v) { for (int i = 0; i < 4; ++i) h.append(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&h](quint16 v) { h.append(char(v & 0xff)); h.append(char(v >> 8)); };
    h.append("RIFF");
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + dados.size());
    h.append("WAVEfmt ");
    // The fmt chunk holds size 16, PCM, one channel, 8000 Hz, a byte rate of 8000 × 2 = 16000, a
    // block align of 2 and 16 bits per sample.
    u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    h.append("data");
    u32(dados.size());
    // Creates the parent folder first, since the drive subfolders may not exist yet.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(h + dados);
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        station = tavro::test::makeStation(QStringLiteral("editor"));
        // Points TAVRO_HOME at this station. TearDown unsets it so it does not leak into later
        // cases.
        qputenv("TAVRO_HOME", station.folder.toLocal8Bit());
        for (const char* p : {"Txt", "drives/d/Musicas", "drives/c/Comercial"})
            QDir(station.folder).mkpath(QString::fromLatin1(p));
        QString erro;
        ASSERT_TRUE(dados.open(station.database, tavro::db::Credentials{}, &erro)) << erro.toStdString();
        saida.followClock(&relogio);
        // Message boxes are recorded into `gravadas` only while this object lives, and TearDown
        // resets it.
        mensagens = std::make_unique<tavro::app::ScopedMessages>(gravadas);
    }
    void TearDown() override
    {
        // The window is released before the data module, because `LigaDados` tied it to `*dm`.
        janela.reset();
        dm.reset();
        mensagens.reset();
        qunsetenv("TAVRO_HOME");
    }

    // Connects the data module and shows the window (its start runs).
    void abre()
    {
        // The data module gets its own connection, separate from `dados`, which the helpers use to
        // seed and read.
        dm = std::make_unique<TDM>(conexao, station.folder);
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        janela = std::make_unique<TFPrincipal>(relogio, &saida);
        janela->LigaDados(*dm);
        janela->show();
        // Lets the window's start logic run before the test continues.
        QApplication::processEvents();
    }

    void bloco(const QDate& dia, const QString& nome, const QVariant& duracao = QVariant(QMetaType(QMetaType::QString)))
    {
        dados.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DURACAO, BREAK_DATA) VALUES (:B, :U, :D)"),
                   {{"B", nome}, {"U", duracao}, {"D", meiaNoite(dia)}});
    }
    int linha(const QDate& dia, const QString& nome, const QString& codigo, const QString& tipo, double ordem,
              const QString& tempo = QStringLiteral("00:30"), const QString& cliente = {})
    {
        // The key is taken from the generator before the insert, so the caller gets back the
        // `COM_CODIGO` of the new row. An empty `cliente` is stored as the code.
        const int k = static_cast<int>(dados.generatorValue(QStringLiteral("GEN_COMERCIAL")));
        dados.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TIPO, "
                                  "COM_ORDEM, COM_DATA, COM_TEMPO, COM_EXTENSAO) VALUES (:K, :B, :C, :CL, :T, :O, :D, :TE, 'mp3')"),
                   {{"K", k}, {"B", nome}, {"C", codigo}, {"CL", cliente.isEmpty() ? codigo : cliente}, {"T", tipo},
                    {"O", ordem}, {"D", meiaNoite(dia)}, {"TE", tempo}});
        return k;
    }
    int musica(const QString& codigo, const QString& nome, const QString& tempo = QStringLiteral("03:35"),
               bool comAudio = true, const QString& categoria = QStringLiteral("NOVA"))
    {
        const int k = static_cast<int>(dados.generatorValue(QStringLiteral("GEN_MUSICAS")));
        dados.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOMECOMPLETO, MUS_TEMPO, "
                                  "MUS_EXTENSAO, MUS_TIPO, MUS_DRIVE, MUS_CATEGORIA) VALUES (:K, :C, :N, :T, 'wav', 'M', "
                                  "'D:', :CA)"),
                   {{"K", k}, {"C", codigo}, {"N", nome}, {"T", tempo}, {"CA", categoria}});
        // The one-second WAV is named after the code and placed under drives/d/Musicas.
        if (comAudio)
            escreveWav(station.folder + QStringLiteral("/drives/d/Musicas/") + codigo + QStringLiteral(".wav"), 1);
        return k;
    }
    int vinheta(const QString& codigo, const QString& nome, const QString& tempo = QStringLiteral("00:05"),
                bool comAudio = true)
    {
        const int k = static_cast<int>(dados.generatorValue(QStringLiteral("GEN_VINHETAS")));
        dados.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, "
                                  "VIN_TIPO) VALUES (:K, :C, :N, :T, 'wav', 'V')"),
                   {{"K", k}, {"C", codigo}, {"N", nome}, {"T", tempo}});
        // Vignette audio goes under drives/c/Comercial instead.
        if (comAudio)
            escreveWav(station.folder + QStringLiteral("/drives/c/Comercial/") + codigo + QStringLiteral(".wav"), 1);
        return k;
    }
    QString arquivoRoteiro(const QDate& dia, const QString& nome) const
    {
        // The name is built from ddMM, the first two characters of the block name, then its
        // characters 4 and 5. For example, 14/12/2026 and "10:30" give "14121030.txt".
        return station.folder + QStringLiteral("/Txt/") + dia.toString(QStringLiteral("ddMM")) + nome.left(2)
               + nome.mid(3, 2) + QStringLiteral(".txt");
    }
    void roteiro(const QDate& dia, const QString& nome, const QStringList& linhas)
    {
        QFile f(arquivoRoteiro(dia, nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF, a final CRLF is added, and the text is written as CP1252.
        f.write(tavro::text::toCp1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // The block's rows as "code order" in the editor's order.
    QStringList linhas(const QDate& dia, const QString& nome)
    {
        QStringList out;
        // Rows with equal `COM_ORDEM` are ordered by `COM_CODIGO`, so the result is stable.
        QSqlQuery q = dados.exec(QStringLiteral("SELECT COM_DISPOSITIVO, COM_ORDEM FROM TB_COMERCIAL WHERE COM_BREAK = :B "
                                                "AND COM_DATA = :D ORDER BY COM_ORDEM, COM_CODIGO"),
                                 {{"B", nome}, {"D", meiaNoite(dia)}});
        // `QString::number` drops trailing zeros, so order 1.0 reads "1" and 1.5 reads "1.5".
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(' ') + QString::number(q.value(1).toDouble());
        return out;
    }
    QString duracao(const QDate& dia, const QString& nome)
    {
        return dados.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = :B AND BREAK_DATA = :D"),
                            {{"B", nome}, {"D", meiaNoite(dia)}}).toString();
    }
    // Makes the block row of that code current.
    void selecionaLinha(const QString& codigo)
    {
        // Fails the test if no row of the open block query has that code.
        ASSERT_TRUE(dm->Q_Comercial.locate(QStringLiteral("COM_DISPOSITIVO"), codigo));
    }

    tavro::test::Station station;
    tavro::db::Database dados{QStringLiteral("dados")};
    tavro::db::Database conexao{QStringLiteral("editor")};
    // The clock starts at `kHoje` 10:00 and only moves when a test moves it.
    tavro::clock::ManualClock relogio{QDateTime(kHoje, QTime(10, 0))};
    tavro::audio::OfflineOutput saida;
    tavro::app::RecordedMessages gravadas;
    std::unique_ptr<tavro::app::ScopedMessages> mensagens;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFPrincipal> janela;
};

} // namespace editor
