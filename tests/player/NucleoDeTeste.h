#pragma once
// A nucleus of the player on a manual clock with the audio rendered offline, the mixer double
// lent to it, and a real station database whose media folders exist: the fixture of the tests
// that drive the engines together without a window.
#include "TestDatabase.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "platform/mixerline/MixerLine.h"
#include "player/engine/U_Nucleo.h"
#include "tests/platform/audio/AudioFixtures.h"

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

// What a fixture sets up beyond the nucleus itself; the defaults are the engines' tests' own.
struct MontagemNucleo {
    // The station's media folders, made before the data module opens.
    QStringList pastas{QStringLiteral("drives/c/Comercial"), QStringLiteral("drives/d/Musicas")};
    // The mixer double lent to the nucleus.
    bool linha = true;
    // CFG_BLOCOAUTOFIM set to "N" (false: left as the schema has it).
    bool semBlocoAutoFim = true;
};

class NucleoDeTeste : public ::testing::Test {
public:
    static constexpr int kTaxa = 48000; // the output's and the test files' sample rate
protected:
    static QDate hoje() { return QDate(2026, 12, 14); }
    static QDateTime meiaNoite() { return QDateTime(hoje(), QTime(0, 0)); }

    void inicia(const QString& nome, const QTime& hora, const MontagemNucleo& m = {})
    {
        // Started again: what was made goes in the reverse order (the output follows the clock).
        nucleo.reset();
        dm.reset();
        out.reset();
        clock = std::make_unique<tavro::clock::ManualClock>(QDateTime(hoje(), hora));
        out = std::make_unique<tavro::audio::OfflineOutput>(kTaxa, 256);
        out->followClock(clock.get());
        station = tavro::test::makeStation(nome);
        for (const QString& d : m.pastas)
            QDir().mkpath(station.folder + u'/' + d);
        dm = std::make_unique<TDM1>(db, station.folder);
        dm->setNow([this] { return clock->now(); });
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        nucleo = std::make_unique<TNucleoPlayer>(*dm, station.folder, *clock, out.get());
        if (m.linha)
            nucleo->UsaLinha(&mixer);
        if (m.semBlocoAutoFim)
            cfg("CFG_BLOCOAUTOFIM", "N");
    }
    void TearDown() override
    {
        nucleo.reset();
        dm.reset();
        db.close();
    }

    void cfg(const char* campo, const QVariant& valor)
    {
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET %1 = :V").arg(QLatin1String(campo)), {{"V", valor}});
        dm->TB_Configuracao.refresh();
    }
    // A level of exact length (mono, 48 kHz): its start and end are found frame by frame.
    static void wav(const QString& caminho, double segundos, float nivel = 0.25f)
    {
        ASSERT_FALSE(fixtures::writeWav(caminho, {kTaxa, 1, std::llround(segundos * kTaxa), fixtures::Sample::Pcm16,
                                                  fixtures::level(nivel)})
                         .isEmpty());
    }
    // Such a level in "c/Comercial" or "d/Musicas".
    void arquivo(const QString& nome, double segundos, const char* pasta = "c/Comercial", float nivel = 0.25f)
    {
        wav(station.folder + QStringLiteral("/drives/") + QLatin1String(pasta) + u'/' + nome, segundos, nivel);
    }
    // A block of today named `nome` with spots of the given lengths.
    void bloco(const QString& nome, const QList<std::pair<QString, double>>& spots)
    {
        const QDateTime dia = meiaNoite();
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA) VALUES (GEN_ID(GEN_BREAK, 1), :B, :D)"),
                {{"B", nome}, {"D", dia}});
        double ordem = 10;
        for (const auto& [d, segundos] : spots) {
            arquivo(d + ".wav", segundos);
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, "
                                   "COM_TEMPO, COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DATA) VALUES "
                                   "(GEN_ID(GEN_COMERCIAL, 1), :B, :DI, :CL, '00:30', 'wav', :OR, 'C', :DA)"),
                    {{"B", nome}, {"DI", d}, {"CL", QStringLiteral("Cliente ") + d}, {"OR", ordem}, {"DA", dia}});
            ordem += 10;
        }
    }
    // The day's block list as the schedule loads it, standing on `nome`, loaded as a click would.
    void seleciona(const QString& nome)
    {
        tavro::db::Dataset& b = dm->Q_Break2;
        b.close();
        b.setSql({QStringLiteral("Select Break_Break, Break_Duracao, Break_Codigo, Break_Data from Tb_Break"),
                  QStringLiteral("where Break_Data = :D order by Break_Break")});
        b.setParam(QStringLiteral("D"), meiaNoite());
        b.open();
        ASSERT_TRUE(b.locate(QStringLiteral("BREAK_BREAK"), nome));
        nucleo->Blocos.LBBreakClick();
    }
    // A block of spots named `nome`, loaded and started.
    void blocoNoAr(const QString& nome, const QList<std::pair<QString, double>>& spots)
    {
        bloco(nome, spots);
        seleciona(nome);
        nucleo->MotorBloco.SBPlayComercialClick();
        ASSERT_TRUE(nucleo->NoAr.BlocoNoAr);
    }
    int linhas(const char* tabela) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }
    // A catalogue song with its file (20 s) in "d/Musicas", code "M<codigo>".
    void musica(int codigo, const QString& nome, const QString& interprete)
    {
        const QString disp = QStringLiteral("M%1").arg(codigo);
        arquivo(disp + ".wav", 20, "d/Musicas");
        db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_TEMPO, "
                               "MUS_EXTENSAO, MUS_DRIVE) VALUES (:C, :D, :N, :I, '00:20', 'wav', 'D:')"),
                {{"C", codigo}, {"D", disp}, {"N", nome}, {"I", interprete}});
    }
    // The music list of these songs (code, "title - interpreter", interpreter), in this order,
    // the announcer's list on its first row.
    void listaArea(const QList<std::tuple<int, const char*, const char*>>& cancoes)
    {
        double ordem = 1;
        for (const auto& [codigo, nome, interprete] : cancoes) {
            musica(codigo, QString::fromUtf8(nome), QString::fromUtf8(interprete));
            db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_EXTENSAO, ARE_TIPO, "
                                   "ARE_ORDEM, ARE_DRIVE, ARE_INTERPRETE, MUS_CODIGO) VALUES (:C, :D, :N, 'wav', 'M', :O, "
                                   "'D:', :I, :C)"),
                    {{"C", codigo}, {"D", QStringLiteral("M%1").arg(codigo)}, {"N", QString::fromUtf8(nome)},
                     {"O", ordem++}, {"I", QString::fromUtf8(interprete)}});
        }
        dm->Q_Area.close();
        dm->Q_Area.open();
        dm->Q_Area.first();
    }
    void ate(const QTime& t) { clock->advance(clock->now().time().msecsTo(t)); }
    bool avancaAte(const std::function<bool()>& p, qint64 maxMs) { return clock->advanceUntil(p, maxMs, 10); }
    // Frames of the capture, channel 0.
    qint64 primeiroAcima(float v, qint64 de = 0) const
    {
        const auto& c = out->captured();
        for (size_t i = size_t(std::max<qint64>(0, de)) * 2; i < c.size(); i += 2)
            if (c[i] > v)
                return qint64(i / 2);
        return -1;
    }
    float em(qint64 f) const { return out->captured()[size_t(f) * 2]; }
    // The first column of a query's rows, as text.
    QStringList consulta(const QString& sql)
    {
        QStringList l;
        QSqlQuery q = db.exec(sql);
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // The songs' log (TB_TOCADAS), oldest first.
    QStringList tocadas() { return consulta(QStringLiteral("SELECT TOC_MUSICA FROM TB_TOCADAS ORDER BY TOC_CODIGO")); }
    // The broadcast log (TB_IRRADIACAO), oldest first.
    QStringList irradiados() { return consulta(QStringLiteral("SELECT IRR_DISPOSITIVO FROM TB_IRRADIACAO ORDER BY IRR_CODIGO")); }

    tavro::db::Database db{QStringLiteral("nucleo")};
    tavro::test::Station station;
    std::unique_ptr<tavro::clock::ManualClock> clock;
    std::unique_ptr<tavro::audio::OfflineOutput> out;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TNucleoPlayer> nucleo;
    tavro::mixerline::FakeMixerLine mixer;
};
