// The log oracle of the block engine. Sequences of the announcer's actions, generated from a
// fixed set of seeds, are played on the player's engines (the manual clock, the audio rendered offline,
// a real station database) the way the window's handlers call them: the block started by the
// space bar, by a click on the block list and the play button, by automatic operation; the pause
// key and its release; stop; the block loop; the next item by hand (Enter); a jingle crossed
// over (also over a live text on screen); a row of the block on air deleted or moved; a block
// chosen while another plays; the time call; the block grid's pop-up "Play" while a block is on
// air; a button of the cart wall; automatic operation switched on (with or without an operator)
// and off at any moment; a wait for a spot's complement to come up or for the block to wait on
// it; the music list's F4 and its stop button; the satellite's start and end cues, the end cue
// also in the last seconds before a mix point (a wait for it) and during a fade. Some sequences
// run with the end of a block selecting the next one, some without; in some the second block is
// due at 10:01, so that its time comes while the sequence runs; in some the block is 23:59 and the
// second one the next day's 00:01, so that midnight passes with a block or a complement on air.
// Some have a music list between blocks under automatic operation, some of it with a stop-marker
// row, some with a time-call row (the list's time call, a block started while it plays); some run
// in satellite mode. Before the two blocks stands a block long past, with a rundown file waiting.
// What aired is read from the decks themselves (each load that ran, when it started, how far it
// went while it was the block's item on air) and from the live texts the key ended, never from
// the engine's own bookkeeping. After each sequence the block is let play out and the oracle
// checks:
//   - every spot that aired has exactly one TB_IRRADIACAO row per airing, with the time it
//     started; a spot that did not air has none;
//   - an item on air is never started again while it plays (outside the loop): that would air
//     it twice, each airing logged;
//   - every song that passed 70% of its length while on air has exactly one TB_TOCADAS row and
//     one TB_ECAD row per airing, one that did not pass has none;
//   - a row leaves the block only after it aired (or the announcer deleted it, or it stood for
//     a time call, or its file is missing), and a block played to its end has no rows left and
//     is marked played ("00:00:00");
//   - a block on air never stands in silence: something of it sounds, or it waits for the
//     announcer's key (paused, a live text or a complement on screen).
//     Under automatic operation without an operator nobody presses that key: no live text
//     comes up, and a block waiting on a text or a complement is dead air;
//   - no complement or live text stays on screen with no block on air, and no other block
//     goes on air under a complement;
//   - a block goes on air from idle only by a start (the space bar or the play button with no
//     panel on screen to close, the pop-up "Play", automatic operation, a jingle fired to start
//     it): never by a key that closes a panel, nor by anything else;
//   - every time call and jingle cross asked for while a block is on air plays, unless the
//     announcer's own action withdraws it (the stop, the pause key asking for a pause, the
//     other cross asked for instead) or a stop comes (the satellite's end cue, the music list's
//     advance over a paused block);
//   - a block due under automatic operation with no block on air at its minute airs within that
//     minute;
//   - nothing of the block begins after the satellite's end cue was taken (so no spot is logged
//     that the cue stopped before it began);
//   - once a minute has begun after midnight with no block on air, the block list holds the new
//     day's blocks;
//   - no block but the case's two is loaded, and the block long past keeps its rundown file, its
//     rows (none) and its mark.
// Some sequences run with a slow open: the audio runs on past the mix point while the follower
// tick that armed the next item is still busy (as a real sound card does while a long file is
// being measured), so that the tick's own mix test hands over before the deck's open event is
// delivered.
//
// A block that stands on air with nothing sounding is a violation; it is then stopped and
// started again, as the announcer would, so the logs are still checked.
//
// Every sequence that broke the oracle is kept in the table of fixed cases below. One case is
// traced step by step with TAVRO_ORACULO_CASO="<the case as printed>"; TAVRO_ORACULO_SEMENTE and
// TAVRO_ORACULO_SEQUENCIAS run other sequences than the registered ones.
#include "LinhaRoteiro.h"
#include "NucleoDeTeste.h"
#include "platform/text/Cp1252.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>

using tavro::audio::Deck;

namespace {

constexpr int kTaxa = NucleoDeTeste::kTaxa;
// A block of the day long past when the sequences run, its rundown file still waiting.
const QString kBlocoPassado = QStringLiteral("09:30");

// ---------------------------------------------------------------- a case

// An item of the block: its kind and length ("C" spot, "R" spot with a read-out complement,
// "M" song, "V" jingle, "T" live text, "H" the time-call row, "X" a spot whose file is missing).
struct ItemCaso {
    QChar tipo;
    double segundos = 0;
};

// One action of the announcer, then the time that passes before the next one (0: the next one
// comes in the same moment, as two keys typed together).
struct PassoCaso {
    QChar acao;  // E space bar, K list click and play, A automatic operation, P pause button,
                 // S stop, L loop, N next item (Enter), J jingle cross, D delete a row, U move a
                 // row, B choose a block, H time call, Y the block grid's pop-up "Play", G the
                 // cart wall's button, O automatic operation switched on (the settings tab's
                 // "Automático", then the schedule's check of its window), Q switched off (the
                 // settings tab's "Manual"), r the wait for the complement, w only the wait
                 // F the music list's F4 (its start, or its mix while it plays), Z the music
                 // list's stop button, i the satellite's start cue, f its end cue, m the wait
                 // for the block's mix point
    int arg = 0; // D, U: the row of the list (U: negative moves it up); B: the block (0 or 1);
                 // O: 0 the window "Sem Operador", 1 "Com Operador"; r: 0 until the complement is
                 // up, 1 until the block waits on it (its spot ended); m: until this many ms
                 // before the mix point of the block's item on air
    int esperaMs = 0;

    bool comArg() const
    {
        return acao == u'D' || acao == u'U' || acao == u'B' || acao == u'O' || acao == u'r' || acao == u'm';
    }
};

struct Caso {
    bool lento = false; // the slow open (above)
    bool semFimAuto = false; // CFG_BLOCOAUTOFIM "N" (else "S")
    // The second block at 10:01, whose time comes while the sequence runs (CFG_BLOCOAUTOHORARIO
    // "S"), the clock starting at 10:00 and these seconds; -1: the second block at 11:00, the
    // clock from 10:00:00.
    int segundos = -1;
    // Midnight: the block at 23:59 (the clock from 23:59 and `segundos`), the second block the
    // next day's 00:01.
    bool meiaNoite = false;
    // Satellite mode on (the cues act; the block's end cue taken, CFG_BLOCOPREFERENCIA "N").
    bool satelite = false;
    QList<ItemCaso> itens;
    QList<PassoCaso> passos;
    // The music list (TB_AREA): songs ("M"), stop-marker rows ("P") and time-call rows ("H",
    // "HORA CERTA"); when it has rows, the window of automatic operation plays it between blocks.
    QList<ItemCaso> area;

    QString texto() const
    {
        QStringList i, p, f;
        for (const ItemCaso& it : itens)
            i << (it.tipo == u'T' || it.tipo == u'H' || it.tipo == u'X' ? QString(it.tipo)
                                                                         : QString(it.tipo) + QString::number(it.segundos));
        for (const PassoCaso& ps : passos) {
            QString t(ps.acao);
            if (ps.comArg())
                t += QString::number(ps.arg);
            p << t + u'/' + QString::number(ps.esperaMs);
        }
        if (lento)
            f << QStringLiteral("lento");
        if (semFimAuto)
            f << QStringLiteral("fimN");
        if (segundos >= 0)
            f << QStringLiteral("h%1").arg(segundos);
        if (meiaNoite)
            f << QStringLiteral("meia");
        if (satelite)
            f << QStringLiteral("sat");
        QString t = (f.isEmpty() ? QStringLiteral("-") : f.join(u',')) + u'|' + i.join(u' ') + u'|' + p.join(u' ');
        if (!area.isEmpty()) {
            QStringList a;
            for (const ItemCaso& it : area)
                a << (it.tipo == u'P' || it.tipo == u'H' ? QString(it.tipo) : QString(it.tipo) + QString::number(it.segundos));
            t += u'|' + a.join(u' ');
        }
        return t;
    }
    static Caso de(const QString& s)
    {
        Caso c;
        const QStringList partes = s.split(u'|');
        for (const QString& f : partes.value(0).split(u',')) {
            if (f == u"lento")
                c.lento = true;
            else if (f == u"fimN")
                c.semFimAuto = true;
            else if (f == u"meia")
                c.meiaNoite = true;
            else if (f == u"sat")
                c.satelite = true;
            else if (f.startsWith(u'h'))
                c.segundos = f.mid(1).toInt();
        }
        for (const QString& t : partes.value(1).split(u' ', Qt::SkipEmptyParts))
            c.itens.append({t.at(0), t.mid(1).toDouble()});
        for (const QString& t : partes.value(3).split(u' ', Qt::SkipEmptyParts))
            c.area.append({t.at(0), t.mid(1).toDouble()});
        for (const QString& t : partes.value(2).split(u' ', Qt::SkipEmptyParts)) {
            const QStringList ab = t.split(u'/');
            PassoCaso p;
            p.acao = ab.value(0).at(0);
            p.arg = ab.value(0).mid(1).toInt();
            p.esperaMs = ab.value(1).toInt();
            c.passos.append(p);
        }
        return c;
    }
};

// The generator: its own arithmetic on the 32-bit Mersenne twister, the same on every library.
class Gerador {
public:
    explicit Gerador(quint32 semente) : mt_(semente) {}
    int ate(int n) { return int(mt_() % quint32(n)); } // 0..n-1
    bool chance(int porCento) { return ate(100) < porCento; }

    Caso caso(int acoes)
    {
        Caso c;
        c.lento = chance(50);
        c.semFimAuto = chance(30);
        c.segundos = chance(50) ? 20 + ate(4) * 10 : -1;
        c.meiaNoite = chance(15);
        if (c.meiaNoite && c.segundos < 0)
            c.segundos = 20 + ate(4) * 10;
        c.satelite = chance(30);
        // Some sequences have music between blocks, some of it with a stop marker, some with a
        // time-call row.
        if (chance(45)) {
            const int musicas = 1 + ate(4);
            for (int i = 0; i < musicas; ++i)
                c.area.append({u'M', 3.0 + ate(4)});
            if (chance(50))
                c.area.insert(ate(musicas + 1), {u'P', 0});
            if (chance(50))
                c.area.insert(ate(int(c.area.size()) + 1), {u'H', 0});
        }
        const int n = 3 + ate(5);
        for (int i = 0; i < n; ++i) {
            const int r = ate(100);
            ItemCaso it;
            if (r < 34)
                it = {u'C', 1.5 + ate(4) * 0.5};
            else if (r < 44)
                it = {u'M', 5.0};
            else if (r < 52)
                it = {u'V', 1.5};
            else if (r < 68)
                it = {u'R', chance(50) ? 2.0 : 5.0};
            else if (r < 78)
                it = {u'T', 0};
            else if (r < 88)
                it = {u'H', 0};
            else
                it = {u'X', 0};
            c.itens.append(it);
        }
        // Most sequences start the block first; the others let the actions do it.
        if (chance(85)) {
            static const QChar inicios[] = {u'E', u'K', u'A', u'O'};
            PassoCaso p{inicios[ate(4)], 0, 0};
            if (p.acao == u'O')
                p.arg = ate(2);
            p.esperaMs = espera();
            c.passos.append(p);
        }
        while (c.passos.size() < acoes) {
            const int r = ate(112);
            PassoCaso p;
            if (r < 12)
                p.acao = u'E';
            else if (r < 19)
                p.acao = u'P';
            else if (r < 24)
                p.acao = u'S';
            else if (r < 28)
                p.acao = u'L';
            else if (r < 38)
                p.acao = u'N';
            else if (r < 44)
                p.acao = u'J';
            else if (r < 48)
                p.acao = u'D', p.arg = ate(6);
            else if (r < 52)
                p.acao = u'U', p.arg = (ate(6) + 1) * (chance(50) ? 1 : -1);
            else if (r < 56)
                p.acao = u'B', p.arg = ate(2);
            else if (r < 62)
                p.acao = u'H';
            else if (r < 65)
                p.acao = u'K';
            else if (r < 67)
                p.acao = u'A';
            else if (r < 70)
                p.acao = u'Y';
            else if (r < 73)
                p.acao = u'G';
            else if (r < 78)
                p.acao = u'O', p.arg = ate(2);
            else if (r < 81)
                p.acao = u'Q';
            else if (r < 88)
                p.acao = u'r', p.arg = ate(2);
            else if (r < 100)
                p.acao = u'w';
            else if (r < 104)
                p.acao = u'F';
            else if (r < 106)
                p.acao = u'Z';
            else if (r < 109) {
                // The satellite's cues come only in satellite mode; the end cue, half the time,
                // in the last seconds before a mix point.
                p.acao = !c.satelite ? u'w' : r == 106 ? u'i' : u'f';
                if (p.acao == u'f' && chance(50) && c.passos.size() + 1 < acoes)
                    c.passos.append({u'm', ate(30) * 100, 0});
            } else
                p.acao = u'm', p.arg = ate(30) * 100;
            p.esperaMs = espera();
            c.passos.append(p);
        }
        return c;
    }

private:
    // Most actions come some time apart; a few together; some right on a tick's edge.
    int espera()
    {
        const int r = ate(100);
        if (r < 12)
            return 0;
        if (r < 30)
            return 10 + ate(20) * 10;
        if (r < 85)
            return 200 + ate(30) * 100;
        return 3000 + ate(40) * 100;
    }
    std::mt19937 mt_;
};

// ---------------------------------------------------------------- what the decks played

struct Tocada {
    QString arquivo;     // the file's base name (the row's code)
    int deck = 0;        // the block deck it played on (3: the loop's)
    QDateTime inicio;    // when it started to sound
    qint64 posFim = 0;   // frames played when it stopped being the block's item on air
    qint64 tamanho = 0;  // its length in frames
    bool encerrada = false;
};

// The generated sequences of a set of seeds: every run plays the same sequences. The set is
// split in two halves that run side by side; TAVRO_ORACULO_SEMENTE chooses one other seed
// instead (the first half runs it, the second is skipped), TAVRO_ORACULO_SEQUENCIAS how many
// sequences each seed plays.
constexpr quint32 kSementes[] = {20261214u, 7u, 1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u};
constexpr int kSequenciasPorSemente = 150;

// ---------------------------------------------------------------- the oracle

class Oraculo : public NucleoDeTeste {
protected:
    static QTime inicio() { return QTime(10, 0, 0); }

    void SetUp() override
    {
        MontagemNucleo m;
        m.pastas << QStringLiteral("drives/c/Textos") << QStringLiteral("drives/c/Comercial/Horas/TODOS") << QStringLiteral("Txt");
        m.linha = false;
        m.semBlocoAutoFim = false;
        ASSERT_NO_FATAL_FAILURE(NucleoDeTeste::inicia(QStringLiteral("oraculo"), inicio(), m));
        // Hundreds of commits a sequence: this scratch database need not wait for the disk at each.
        nucleo.reset();
        dm.reset();
        db.close();
        QProcess gfix;
        gfix.start(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), station.database,
                                            QStringLiteral("-user"), QStringLiteral("SYSDBA")});
        gfix.waitForFinished(30000);
        ASSERT_TRUE(db.open(station.database, {}));
        // The time call: the hour and a minute file for each minute a sequence may reach.
        for (const char* h : {"H10.wav", "H23.wav", "H00.wav", "M59.wav"})
            wav(horas(QLatin1String(h)), 0.4);
        for (int mm = 0; mm < 10; ++mm)
            wav(horas(QStringLiteral("M%1.wav").arg(mm, 2, 10, QLatin1Char('0'))), 0.4);
        arquivo(QStringLiteral("VJ.wav"), 1.5);
        db.exec(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) "
                               "VALUES (1, 'ORACULO', 100, 0)"));
    }

    QString horas(const QString& nome) const { return station.folder + QStringLiteral("/drives/c/Comercial/Horas/TODOS/") + nome; }

    // A fresh player on the same station: the rows of the last sequence gone, the engines new.
    void novoPlayer(const Caso& c)
    {
        nucleo.reset();
        dm.reset();
        out.reset();
        for (const char* t : {"TB_COMERCIAL", "TB_BREAK", "TB_IRRADIACAO", "TB_TOCADAS", "TB_ECAD", "TB_BOTONEIRA", "TB_VINHETAS",
                              "TB_PROGAUTO", "TB_AREA"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        QDir txt(station.folder + QStringLiteral("/Txt"));
        for (const QString& f : txt.entryList(QDir::Files))
            txt.remove(f);
        db.exec(QStringLiteral("DELETE FROM TB_MUSICAS WHERE MUS_CODIGO >= 100"));
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_MODO = 'M', CFG_GRAVARIRRADIACAO = 'S', CFG_BLOQUEIOMANUAL = 'N', "
                               "CFG_MIXCOMERCIAIS = 300, CFG_MIXMUSICAS = 1000, CFG_MIXVINHETAS = 300, "
                               "CFG_FADECOMERCIAL = 500, CFG_FADEMUSICA = 800, CFG_FADEVINHETA = 300, CFG_WEB = 'N', "
                               "CFG_PERMISSAOCOMERCIAL = 'S', CFG_PERMISSAOORDEMCOMERCIAL = 'S', CFG_PERMISSAOMIXACOMERCIAL = 'S', "
                               "CFG_SATATIVO = :S, CFG_ABRIRLINHA = 'N', CFG_OCULTATEXTO = 'N', CFG_BLOCOAUTOFIM = :F, "
                               "CFG_BLOCOAUTOHORARIO = :H, CFG_BLOCOPREFERENCIA = 'N', CFG_BLOQUEIOSAT = 'N', "
                               "CFG_FECHARLINHA = 'N', CFG_OPERADORSAT = 'N'"),
                {{"F", c.semFimAuto ? "N" : "S"}, {"H", c.segundos >= 0 ? "S" : "N"}, {"S", c.satelite ? "S" : "N"}});
        // The window of automatic operation: the whole of today (and the next day across
        // midnight), the blocks only or the music list between them; it counts once the settings
        // say "Automático".
        db.exec(QStringLiteral("INSERT INTO TB_PROGAUTO (PRA_CODIGO, PRA_DATAINICIAL, PRA_DATAFINAL, PRA_HORAINICIAL, "
                               "PRA_HORAFINAL, PRA_OPERADOR, PRA_PLAYAREA) VALUES (GEN_ID(GEN_PROGAUTO, 1), :D, :F, '00:00', "
                               "'23:59', 'S', :A)"),
                {{"D", meiaNoite()}, {"F", meiaNoite().addDays(c.meiaNoite ? 1 : 0)}, {"A", c.area.isEmpty() ? "N" : "S"}});
        // The music list: songs L1, L2, ... (not in the catalogue), stop-marker rows and time-call
        // rows (as a list brings them: the jingle "HORA CERTA").
        for (int i = 0; i < c.area.size(); ++i) {
            const QChar tipo = c.area[i].tipo;
            const QString codigo = QStringLiteral("L%1").arg(i + 1);
            QVariantMap v{{"C", i + 1}, {"O", double(i + 1)}, {"D", QString()}, {"E", QString()}, {"T", QString()}, {"R", QString()}};
            if (tipo == u'P') {
                v["N"] = QStringLiteral("= = = = = = = = PAUSA = = = = = = = =");
            } else if (tipo == u'H') {
                v["N"] = kLinhaHoraCerta;
                v["D"] = QStringLiteral("HC");
                v["E"] = QStringLiteral("wav");
                v["T"] = QStringLiteral("V");
            } else {
                arquivo(codigo + QStringLiteral(".wav"), c.area[i].segundos, "d/Musicas");
                v["N"] = QStringLiteral("Lista ") + codigo;
                v["D"] = codigo;
                v["E"] = QStringLiteral("wav");
                v["T"] = QStringLiteral("M");
                v["R"] = QStringLiteral("D:");
            }
            db.exec(QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_EXTENSAO, ARE_TIPO, ARE_ORDEM, "
                                   "ARE_DRIVE, ARE_INTERPRETE) VALUES (:C, :D, :N, :E, :T, :O, :R, 'Intérprete')"),
                    v);
        }
        db.exec(QStringLiteral("INSERT INTO TB_VINHETAS (VIN_CODIGO, VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, VIN_TIPO) "
                               "VALUES (GEN_ID(GEN_VINHETAS, 1), 'VJ', 'Vinheta da cruz', '00:02', 'wav', 'V')"));
        // The cart wall: one button playing the same jingle on decks of its own.
        db.exec(QStringLiteral("INSERT INTO TB_BOTONEIRA (BT_CODIGO, BT_DESCRICAO, BT_TIPO, VIN_CODIGO, BT_LOOP, USU_CODIGO, "
                               "PBO_CODIGO) SELECT GEN_ID(GEN_BOTONEIRA, 1), 'Vinheta', 'V', VIN_CODIGO, 'N', 0, 1 FROM TB_VINHETAS"));
        const QTime hora = c.meiaNoite ? QTime(23, 59, 0) : inicio();
        clock = std::make_unique<tavro::clock::ManualClock>(QDateTime(hoje(), c.segundos >= 0 ? hora.addSecs(c.segundos) : hora));
        blocoA_ = c.meiaNoite ? QStringLiteral("23:59") : QStringLiteral("10:00");
        blocoB_ = c.meiaNoite ? QStringLiteral("00:01") : c.segundos >= 0 ? QStringLiteral("10:01") : QStringLiteral("11:00");
        diaB_ = c.meiaNoite ? hoje().addDays(1) : hoje();
        satelite_ = c.satelite;
        semOperador_ = true;
        out = std::make_unique<tavro::audio::OfflineOutput>(kTaxa, 256);
        out->followClock(clock.get());
        dm = std::make_unique<TDM1>(db, station.folder);
        dm->setNow([this] { return clock->now(); });
        const auto r = dm->DataModuleCreate();
        ASSERT_TRUE(r.connected) << r.detail.toStdString();
        nucleo = std::make_unique<TNucleoPlayer>(*dm, station.folder, *clock, out.get());
        dm->Q_Vinhetas.refresh();
        dm->Q_Vinhetas.first();
        nucleo->Botoneira.Carrega(1);
        motor = &nucleo->MotorBloco;
        noAr = &nucleo->NoAr;
        // The music list's advance stops a paused block (the list the announcer started runs on
        // past it): a stop, which withdraws what was asked for the block.
        QObject::connect(&nucleo->Area, &TArea::ParaBloco, [this] { pedidos_.clear(); });
    }

    // The rows of the case: block 10:00 (23:59) holds the case's items (codes A1, A2, ...), the
    // second block (11:00, 10:01 or the next day's 00:01) two spots (B1, B2) for the block chosen
    // or chained. Each row its own file. Before them, the block 09:30, long past, has no rows and
    // a rundown file of one spot (P1) that nothing may take up.
    void semeia(const Caso& c)
    {
        auto linha = [&](const QString& bloco, int ordem, const QString& codigo, QChar tipo, const QString& cliente,
                         const QString& rabicho, const QString& drive, int musica) {
            const QDateTime dia = bloco == blocoB_ ? QDateTime(diaB_, QTime(0, 0)) : meiaNoite();
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TEMPO, "
                                   "COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DISP_RABICHO, COM_DATA, COM_DRIVE, COM_INTERPRETE, "
                                   "COM_CONTRATO, COM_NOMECLIENTE, MUS_CODIGO) VALUES (GEN_ID(GEN_COMERCIAL, 1), :B, :DI, :CL, "
                                   "'', 'wav', :OR, :TI, :RA, :DA, :DR, 'Intérprete', :CO, :NC, :MU)"),
                    {{"B", bloco}, {"DI", codigo}, {"CL", cliente}, {"OR", double(ordem * 10)}, {"TI", QString(tipo)},
                     {"RA", rabicho}, {"DA", dia}, {"DR", drive}, {"CO", "K" + codigo}, {"NC", "Anunciante " + codigo},
                     {"MU", musica}});
        };
        for (const QString& b : {kBlocoPassado, blocoA_, blocoB_})
            db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_CODIGO, BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) "
                                   "VALUES (GEN_ID(GEN_BREAK, 1), :B, :D, '00:01:00')"),
                    {{"B", b}, {"D", b == blocoB_ ? QDateTime(diaB_, QTime(0, 0)) : meiaNoite()}});
        ASSERT_TRUE(tavro::text::writeCp1252Lines(roteiroPassado(), {linhaRoteiro(kBlocoPassado, QStringLiteral("P1"),
                                                                                  QStringLiteral("Item P1"), QStringLiteral("C"),
                                                                                  QStringLiteral("1"))}));
        tipos_.clear();
        for (int i = 0; i < c.itens.size(); ++i) {
            const ItemCaso& it = c.itens[i];
            const QString codigo = QStringLiteral("A%1").arg(i + 1);
            tipos_[codigo] = it.tipo;
            QChar tipo = it.tipo;
            QString cliente = QStringLiteral("Item ") + codigo, rabicho, drive;
            int musica = 0;
            if (it.tipo == u'C' || it.tipo == u'V' || it.tipo == u'R')
                arquivo(codigo + QStringLiteral(".wav"), it.segundos);
            if (it.tipo == u'R') {
                rabicho = codigo + u'R';
                ASSERT_TRUE(tavro::text::writeCp1252Lines(station.folder + QStringLiteral("/drives/c/Textos/") + rabicho + ".CVL",
                                                          {QStringLiteral("Leia o complemento")}));
            } else if (it.tipo == u'M') {
                musica = 100 + i;
                drive = QStringLiteral("D:");
                cliente = QStringLiteral("Canção ") + codigo;
                arquivo(codigo + QStringLiteral(".wav"), it.segundos, "d/Musicas");
                db.exec(QStringLiteral("INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, "
                                       "MUS_EXTENSAO, MUS_DRIVE) VALUES (:C, :D, :N, 'Intérprete', 'wav', 'D:')"),
                        {{"C", musica}, {"D", codigo}, {"N", cliente}});
            } else if (it.tipo == u'T') {
                cliente = QStringLiteral("Texto ") + codigo;
                ASSERT_TRUE(tavro::text::writeCp1252Lines(station.folder + QStringLiteral("/drives/c/Textos/") + codigo + ".CVL",
                                                          {QStringLiteral("Texto lido ao vivo")}));
            } else if (it.tipo == u'H') {
                tipo = u'C';
                cliente = kLinhaHoraCerta;
            } else if (it.tipo == u'X') {
                tipo = u'C';
                QFile::remove(station.folder + QStringLiteral("/drives/c/Comercial/") + codigo + QStringLiteral(".wav"));
            }
            linha(blocoA_, i + 1, codigo, tipo, cliente, rabicho, drive, musica);
        }
        for (int i = 1; i <= 2; ++i) {
            const QString codigo = QStringLiteral("B%1").arg(i);
            tipos_[codigo] = u'C';
            arquivo(codigo + QStringLiteral(".wav"), 2.0);
            linha(blocoB_, i, codigo, u'C', QStringLiteral("Item ") + codigo, {}, {}, 0);
        }
        seleciona(blocoA_);
        // From here on, as under the window once it is up: the day's block list moved with no
        // block on air loads the block under it.
        dm->PrincipalPronto = true;
    }
    QString roteiroPassado() const
    {
        return station.folder + QStringLiteral("/Txt/") + hoje().toString(QStringLiteral("ddMM")) + QStringLiteral("0930.txt");
    }

    // ---- the announcer, through the handlers the window calls

    void focaBloco(const QString& bloco)
    {
        tavro::db::Dataset& b = dm->Q_Break2;
        b.locate(QStringLiteral("BREAK_BREAK"), bloco);
    }
    // A click on the block list: only while the list is enabled (no block on air).
    void cliqueLista(const QString& bloco)
    {
        if (!motor->estado.LBBreakHabilitado)
            return;
        focaBloco(bloco);
        nucleo->Blocos.LBBreakClick();
    }
    // The row `n` of the announcer's block list (wrapping), its key.
    int codigoDaLista(int n)
    {
        tavro::db::Dataset& q = dm->Q_Comercial;
        if (!q.isActive() || q.isEmpty())
            return 0;
        q.fetchAll();
        const int total = q.fetchedCount();
        return q.valueAt(std::abs(n) % total, q.fieldIndex(QStringLiteral("COM_CODIGO"))).toInt();
    }
    QString dispositivo(int codigo)
    {
        return db.scalar(QStringLiteral("SELECT COM_DISPOSITIVO FROM TB_COMERCIAL WHERE COM_CODIGO = :C"), {{"C", codigo}})
            .toString()
            .trimmed();
    }

    void tecla(bool espaco)
    {
        // A live text on screen is read when the key comes.
        if (noAr->EstadoBloco == ModoBloco::Texto && !motor->estado.ME_TituloTexto.isEmpty())
            lidos_.append({motor->estado.ME_TituloTexto.mid(6), clock->now()});
        if (espaco)
            motor->BarraEspacoExecute(false);
        else
            motor->SBPausaComercialClick();
    }

    // A complement panel open (or opening) on screen; one that closes does not count.
    bool painelAberto() const { return motor->estado.PanelRabichoVisivel && !motor->TimerRabicho2->isActive(); }
    // Nobody at the desk: automatic operation in a window "Sem Operador".
    bool ninguem() const { return noAr->Automatico() && modoAutomatico_ && semOperador_; }
    // The settings tab's "Manual": the mode saved, automatic operation ends.
    void manual()
    {
        cfg("CFG_MODO", "M");
        modoAutomatico_ = false;
        noAr->SetAutomatico(false);
    }
    // The block the announcer's list holds (the one a start takes).
    QString blocoDaLista() const { return dm->Q_Comercial.param(QStringLiteral("bloco")).toString(); }

    // A violation seen along the sequence, once for each kind.
    void acha(const QString& tipo, const QString& texto)
    {
        if (!achados_.count(tipo))
            achados_[tipo] = texto;
    }
    // A time call ("H") or a jingle cross ("V") asked for while the block is on air: it must
    // play, unless the announcer's own action withdraws it.
    void pede(QChar tipo)
    {
        retira(tipo);
        Deck& d = tipo == u'H' ? nucleo->HoraCerta.Am_Horas() : nucleo->Avulsos.AM_Vinheta();
        pedidos_.push_back({tipo, clock->now(), d.loadId()});
    }
    void retira(QChar tipo)
    {
        pedidos_.erase(std::remove_if(pedidos_.begin(), pedidos_.end(), [&](const Pedido& p) { return p.tipo == tipo; }),
                       pedidos_.end());
    }
    // What an action asks for or withdraws, judged on the state it meets.
    void anotaPedidos(QChar acao)
    {
        const bool noArBloco = noAr->BlocoNoAr;
        switch (acao.unicode()) {
        case u'H':
            retira(u'V');
            // A call already playing answers it.
            if (noArBloco && !nucleo->HoraCerta.Tocando())
                pede(u'H');
            break;
        case u'J':
            retira(u'H');
            // A jingle already playing answers it.
            if (noArBloco && !noAr->BlocoPausado && !nucleo->Avulsos.Vinhetas.Tocando())
                pede(u'V');
            else if (noAr->BlocoOcioso)
                jingleDispara_ = true; // the jingle's end starts the block
            break;
        case u'S':
            pedidos_.clear();
            break;
        case u'N':
            // Enter over the block loop stops the block.
            if (motor->estado.SBLoopComercialFoco && noAr->BlocoNoAr)
                pedidos_.clear();
            break;
        case u'E':
        case u'P':
            // The key that asks for a pause withdraws a cross; the one that reads a text, closes a
            // complement or resumes the block does not.
            if (acao == u'E' && motor->estado.VinhetaDisparaBloco)
                break;
            if (noArBloco && !noAr->BlocoPausado && !painelNaTecla_ && noAr->EstadoBloco != ModoBloco::Pausa)
                pedidos_.clear();
            break;
        default:
            break;
        }
    }
    // The space bar as the announcer presses it at the end of a sequence.
    void aperta()
    {
        acaoAtual_ = u'E';
        painelNaTecla_ = painelAberto() || noAr->EstadoBloco == ModoBloco::Texto;
        anotaPedidos(u'E');
        tecla(true);
        observa();
        acaoAtual_ = u'w';
    }
    // A block went on air from idle: only a start (a key or the play button with nothing on screen
    // to close, the pop-up "Play", automatic operation, a jingle fired to start it, a stop that
    // ends the loop) may do that.
    void blocoIniciou()
    {
        const bool jingle = std::exchange(jingleDispara_, false);
        if (noAr->Automatico())
            return;
        const QString quando = clock->now().toString(QStringLiteral("HH:mm:ss.zzz"));
        switch (acaoAtual_.unicode()) {
        case u'E':
        case u'P':
            if (painelNaTecla_)
                acha(QStringLiteral("tecla"), QStringLiteral("the key that closed a complement or a live text started block %1 at %2")
                                                  .arg(blocoDaLista(), quando));
            return;
        case u'K':
        case u'Y':
        case u'A':
        case u'O':
        case u'i':
            return;
        case u'S':
            if (loopNaTecla_)
                return;
            break;
        default:
            if (jingle)
                return;
            break;
        }
        acha(QStringLiteral("inicio"), QStringLiteral("block %1 started at %2 by '%3', which starts no block")
                                           .arg(blocoDaLista(), quando, QString(acaoAtual_)));
    }

    void executa(const PassoCaso& p)
    {
        acaoAtual_ = p.acao;
        painelNaTecla_ = painelAberto() || noAr->EstadoBloco == ModoBloco::Texto;
        loopNaTecla_ = motor->estado.SBLoopComercialFoco;
        anotaPedidos(p.acao);
        faz(p);
        observa();
        acaoAtual_ = u'w';
    }

    void faz(const PassoCaso& p)
    {
        switch (p.acao.unicode()) {
        case u'E':
            tecla(true);
            break;
        case u'P':
            tecla(false);
            break;
        case u'K':
            // The play button is enabled only while no block is on air.
            if (!noAr->BlocoOcioso)
                break;
            cliqueLista(dm->Q_Break2.isActive() && !dm->Q_Break2.isEmpty()
                            ? dm->Q_Break2.asString(QStringLiteral("BREAK_BREAK"))
                            : blocoA_);
            motor->SBPlayComercialClick();
            break;
        case u'A':
            // The schedule's activation of the block of the moment in automatic operation.
            if (noAr->BlocoOcioso) {
                focaBloco(blocoA_);
                noAr->SetAutomatico(true);
                nucleo->Blocos.BAtivaBreakClick();
            }
            break;
        case u'S':
            encerraMusicas();
            motor->SBStopComercialClick();
            break;
        case u'L':
            motor->SBLoopComercialClick();
            break;
        case u'N': {
            // Enter hands over at once: the item on air stops being on air here (its fade is not
            // the song's airing).
            const int k = motor->TimerComercial1()->isActive() ? 1 : motor->TimerComercial2()->isActive() ? 2 : 0;
            motor->EnterBloco();
            if (k && (!motor->Comercial[k].Seguidor->isActive() || motor->MixaComercial.Ativo()))
                encerraTodas();
            break;
        }
        case u'J':
            motor->SBPlayVinhetaComercialClick();
            break;
        case u'D':
            if (const int k = codigoDaLista(p.arg)) {
                const QString d = dispositivo(k);
                if (nucleo->Edicao.ExcluiItemBloco(BlocoLista::De(dm->Q_Comercial), k))
                    excluidos_.insert(d);
            }
            break;
        case u'U':
            if (const int k = codigoDaLista(p.arg))
                nucleo->Edicao.MoveBloco(BlocoLista::De(dm->Q_Comercial), k, p.arg < 0 ? -1 : 1);
            break;
        case u'B': {
            const QString outro = p.arg ? blocoB_ : blocoA_;
            if (motor->estado.LBBreakHabilitado) {
                cliqueLista(outro);
            } else {
                // While a block plays: the rundown tab shows it, and a cue of the satellite selects it.
                nucleo->Blocos.LBBreakRoteiroClick(outro);
                focaBloco(outro);
                nucleo->Blocos.LBBreakClick();
            }
            break;
        }
        case u'H':
            nucleo->HoraCerta.SBPlayHoraClick();
            break;
        case u'Y':
            // The pop-up menu is there whether a block is on air or not.
            motor->SBPlayComercialClick();
            break;
        case u'G':
            nucleo->Botoneira.ClicaBotao(0);
            break;
        case u'O':
            // The settings tab's "Automático" with the window's operator, then the schedule's
            // look at the window (as at the next minute). A window already running keeps its
            // operator.
            if (noAr->Automatico())
                break;
            semOperador_ = p.arg == 0;
            db.exec(QStringLiteral("UPDATE TB_PROGAUTO SET PRA_OPERADOR = :O"), {{"O", semOperador_ ? "S" : "C"}});
            cfg("CFG_MODO", "A");
            modoAutomatico_ = true;
            nucleo->Agenda.VerificaProgAuto();
            break;
        case u'Q':
            manual();
            break;
        case u'F':
            nucleo->Area.TocarAreaExecute();
            break;
        case u'Z':
            nucleo->Area.SBStopAreaClick();
            break;
        case u'i':
            if (satelite_)
                nucleo->Satelite.ComSatRxChar(QByteArray("\xE0\x41", 2));
            break;
        case u'f':
            if (satelite_) {
                // Taken (outside automatic operation) with a block on air: nothing of the block
                // may begin after it.
                const bool toma = !noAr->Automatico() && !noAr->BlocoOcioso;
                nucleo->Satelite.ComSatRxChar(QByteArray(1, char(0xD0)));
                if (toma && !fimSatelite_.isValid())
                    fimSatelite_ = clock->now();
                // The cue fades the block out and stops it: what was asked for it goes with it.
                if (toma)
                    pedidos_.clear();
            }
            break;
        case u'm': {
            // Until the item on air is this close to its mix point (at once when nothing of the
            // block plays).
            auto perto = [&] {
                for (int k : {1, 2}) {
                    if (!motor->Comercial[k].Seguidor->isActive())
                        continue;
                    const Deck& d = motor->Comercial[k].deck;
                    const qint64 mix = d.lengthFrames() - qint64(std::llround(motor->estado.TempoMixagem * kTaxa));
                    return mix - d.positionFrames() <= qint64(p.arg) * kTaxa / 1000;
                }
                return true;
            };
            ateQue(perto, 8000);
            break;
        }
        case u'r': {
            // The complement up while its spot plays, or the block waiting on it.
            auto espera = [&] {
                const bool tocando = motor->TimerComercial1()->isActive() || motor->TimerComercial2()->isActive();
                return painelAberto() && (p.arg == 0 || (noAr->BlocoPausado && !tocando));
            };
            ateQue(espera, 8000);
            break;
        }
        default:
            break;
        }
    }

    // ---- what the decks played

    void decksBloco(const std::function<void(int, Deck&)>& f)
    {
        f(1, motor->AM_Comercial1());
        f(2, motor->AM_Comercial2());
        f(3, motor->LoopComercial.deck);
    }

    // Looks at the block decks: a load that has sounded is an airing; a new one ends the one
    // before as the block's item on air.
    void observa()
    {
        decksBloco([&](int n, Deck& d) {
            if (!d.hasFile())
                return;
            const Deck::State s = d.state();
            const qint64 pos = d.positionFrames();
            const auto chave = std::make_pair(n, d.loadId());
            auto i = cargas_.find(chave);
            if (i == cargas_.end()) {
                // On air from the moment it runs (a stop in that same moment has put it on air).
                if (s != Deck::Running)
                    return;
                // Sounding since pos frames ago.
                Tocada t;
                t.arquivo = QFileInfo(d.fileName()).completeBaseName();
                t.deck = n;
                // An item still on air when last looked at is never started again (outside the
                // loop, which repeats its jingle): it would air twice, and be logged twice.
                for (const Tocada& o : tocadas_)
                    if (o.arquivo == t.arquivo && !o.encerrada && o.posFim < o.tamanho && n != 3 && o.deck != 3)
                        acha(QStringLiteral("reinicio"),
                             QStringLiteral("%1, on air since %2, started again at %3")
                                 .arg(t.arquivo, o.inicio.toString(QStringLiteral("HH:mm:ss.zzz")),
                                      clock->now().toString(QStringLiteral("HH:mm:ss.zzz"))));
                encerraTodas();
                t.inicio = clock->now().addMSecs(-pos * 1000 / kTaxa);
                t.tamanho = d.lengthFrames();
                t.posFim = pos;
                if (fimSatelite_.isValid())
                    acha(QStringLiteral("satelite"), QStringLiteral("%1 began at %2, after the satellite's end cue at %3")
                                                         .arg(t.arquivo, clock->now().toString(QStringLiteral("HH:mm:ss.zzz")),
                                                              fimSatelite_.toString(QStringLiteral("HH:mm:ss.zzz"))));
                tocadas_.push_back(t);
                cargas_[chave] = int(tocadas_.size()) - 1;
                if (t.arquivo.startsWith(u'B') && painelAberto())
                    acha(QStringLiteral("painelOutro"), QStringLiteral("block %1 went on air at %2 under the complement of block 10:00")
                                                            .arg(blocoB_, clock->now().toString(QStringLiteral("HH:mm:ss.zzz"))));
                return;
            }
            Tocada& t = tocadas_[size_t(i->second)];
            if (t.encerrada)
                return;
            if (s == Deck::Running || pos >= t.tamanho)
                t.posFim = std::max(t.posFim, pos);
            if (s != Deck::Running)
                t.encerrada = true;
        });
        const QString quando = clock->now().toString(QStringLiteral("HH:mm:ss.zzz"));
        // A block on air from idle.
        const bool ocioso = noAr->BlocoOcioso;
        if (ocioso_ && !ocioso)
            blocoIniciou();
        if (ocioso && !ocioso_)
            ociosoDesde_ = clock->now();
        ocioso_ = ocioso;
        if (ocioso)
            fimSatelite_ = {};
        observaRelogio();
        // No panel outlives its block.
        if (ocioso && painelAberto())
            acha(QStringLiteral("painel"), QStringLiteral("the complement panel stood on screen at %1 with no block on air").arg(quando));
        if (ocioso && noAr->EstadoBloco == ModoBloco::Texto)
            acha(QStringLiteral("texto"), QStringLiteral("a live text stood on screen at %1 with no block on air").arg(quando));
        // Nobody at the desk: no live text comes up.
        if (motor->estado.TextosMostrados != textosVistos_) {
            textosVistos_ = motor->estado.TextosMostrados;
            if (ninguem())
                acha(QStringLiteral("textoAuto"),
                     QStringLiteral("a live text came up at %1 under automatic operation without operator").arg(quando));
        }
        // The time call and the jingle cross asked for: played once their deck starts a new load.
        pedidos_.erase(std::remove_if(pedidos_.begin(), pedidos_.end(),
                                      [&](const Pedido& p) {
                                          Deck& d = p.tipo == u'H' ? nucleo->HoraCerta.Am_Horas() : nucleo->Avulsos.AM_Vinheta();
                                          return d.loadId() != p.carga && d.state() == Deck::Running;
                                      }),
                       pedidos_.end());
    }
    // The clock's checks: the block due under automatic operation, the day's blocks after
    // midnight, no block but the two of the case taken up.
    void observaRelogio()
    {
        const QDateTime agora = clock->now();
        const QString quando = agora.toString(QStringLiteral("HH:mm:ss.zzz"));
        const QDateTime minuto(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
        auto bTocou = [&] {
            return std::any_of(tocadas_.begin(), tocadas_.end(), [](const Tocada& t) { return t.arquivo.startsWith(u'B'); })
                   || std::any_of(excluidos_.begin(), excluidos_.end(), [](const QString& c) { return c.startsWith(u'B'); });
        };
        // The second block's minute under automatic operation with no block on air: it airs
        // within the minute.
        if (minutoVisto_.isValid() && minuto > minutoVisto_ && minuto.date() == diaB_
            && minuto.time().toString(QStringLiteral("HH:mm")) == blocoB_ && noAr->Automatico() && noAr->BlocoOcioso && !bTocou())
            devido_ = minuto.addSecs(60);
        minutoVisto_ = minuto;
        if (devido_.isValid()) {
            if (!noAr->Automatico() || bTocou()) {
                devido_ = {};
            } else if (agora >= devido_) {
                acha(QStringLiteral("devido"), QStringLiteral("block %1, due under automatic operation with no block on air, had "
                                                              "not aired at %2 (music list %3)")
                                                   .arg(blocoB_, quando, noAr->AreaOciosa ? "idle" : "on air"));
                devido_ = {};
            }
        }
        // After midnight, once a minute has begun with no block on air, the block list holds the
        // new day's blocks.
        if (agora.date() > hoje() && noAr->BlocoOcioso) {
            QDateTime desde = std::max(ociosoDesde_, QDateTime(agora.date(), QTime(0, 0)));
            if (desde.time() != QTime(desde.time().hour(), desde.time().minute()))
                desde = QDateTime(desde.date(), QTime(desde.time().hour(), desde.time().minute())).addSecs(60);
            const Dataset& b = dm->Q_Break2;
            const QDate lista = b.isActive() && !b.isEmpty() ? b.asDateTime(QStringLiteral("BREAK_DATA")).date() : QDate();
            if (agora >= desde.addSecs(1) && lista != agora.date())
                acha(QStringLiteral("meiaNoite"), QStringLiteral("at %1, no block on air since %2, the block list held the blocks of %3")
                                                      .arg(quando, ociosoDesde_.toString(QStringLiteral("dd HH:mm:ss.zzz")),
                                                           lista.toString(QStringLiteral("dd/MM"))));
        }
        // No block but the case's two is loaded.
        const QString carregado = noAr->BlocoCarregado;
        if (!carregado.isEmpty() && carregado != blocoA_ && carregado != blocoB_)
            acha(QStringLiteral("outroBloco"), QStringLiteral("block %1 was loaded at %2").arg(carregado, quando));
    }

    void encerraTodas()
    {
        for (Tocada& t : tocadas_)
            t.encerrada = true;
    }
    // The block stops: what played stops being on air here.
    void encerraMusicas()
    {
        observa();
        encerraTodas();
    }

    // The clock moves on ms, the decks looked at on every step (of `passo` ms), or until `fim`.
    void ateQue(const std::function<bool()>& fim, qint64 ms, int passo = 10)
    {
        clock->advanceUntil(
            [&] {
                observa();
                return fim();
            },
            ms, passo);
    }
    void passa(qint64 ms)
    {
        ateQue([] { return false; }, ms);
        observa();
    }

    // The slow open: the tick that arms the next item takes longer than what is left to the
    // item's mix point; its mix test then sees the audio past it.
    void tornaLento()
    {
        for (int k : {1, 2}) {
            TDeckSeguido& d = motor->Comercial[k];
            d.AoSeguir = [this, k] {
                const bool armava = motor->Comercial.DeckArmado() == 0;
                motor->TimerComercialTimer(k);
                if (!armava || motor->Comercial.DeckArmado() != TParDecks::Outro(k) || !motor->Comercial[k].Seguidor->isActive())
                    return;
                Deck& a = motor->Comercial[k].deck;
                const qint64 mix = a.lengthFrames() - qint64(std::llround(motor->estado.TempoMixagem * kTaxa));
                const qint64 falta = mix - a.positionFrames();
                if (falta < 0 || falta > kTaxa / 10)
                    return;
                out->render(falta + 256);
                if (motor->Comercial[k].Seguidor->isActive() && motor->Comercial.PassouMix(k, motor->estado.TempoMixagem))
                    motor->ProximoComercial(k);
            };
        }
    }

    // ---- the block let play out

    // Something of the block sounds: a block deck, the time call or the jingle decks.
    bool algoSoa()
    {
        bool soa = nucleo->HoraCerta.Tocando() || nucleo->Avulsos.Vinhetas.Tocando();
        decksBloco([&](int, Deck& d) { soa = soa || d.state() == Deck::Running; });
        return soa;
    }
    int linhasDe(const QString& bloco)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_BREAK = :B"), {{"B", bloco}}).toInt();
    }
    // The blocks that ran: a row of theirs aired or went.
    std::set<QString> blocosQueRodaram()
    {
        std::set<QString> s;
        for (const Tocada& t : tocadas_)
            if (tipos_.count(t.arquivo))
                s.insert(t.arquivo.startsWith(u'B') ? blocoB_ : blocoA_);
        for (const auto& [d, tipo] : tipos_) {
            Q_UNUSED(tipo);
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = :D"), {{"D", d}}).toInt() == 0)
                s.insert(d.startsWith(u'B') ? blocoB_ : blocoA_);
        }
        return s;
    }

    // Plays out every block that ran: pauses released, texts read, the loop off, a stopped block
    // started again. False when a block would not end.
    bool deixaTocar(QString* porque)
    {
        int parado = 0, semTecla = 0;
        for (int volta = 0; volta < 200; ++volta) {
            passa(300);
            if (rastro_ && volta < 20)
                mostra(QStringLiteral("fim"));
            if (motor->estado.SBLoopComercialFoco)
                motor->SBLoopComercialClick();
            if (noAr->EstadoBloco == ModoBloco::Texto || noAr->BlocoPausado || motor->estado.PanelRabichoVisivel) {
                parado = 0;
                // Nobody at the desk: a live text or a complement is not read; the block must not
                // wait on it (a spot under its complement plays on).
                const bool tocando = motor->TimerComercial1()->isActive() || motor->TimerComercial2()->isActive();
                const bool espera = noAr->EstadoBloco == ModoBloco::Texto || (painelAberto() && !tocando);
                if (ninguem() && !noAr->BlocoOcioso && (espera || painelAberto())) {
                    if (!espera || ++semTecla < 4)
                        continue;
                    acha(QStringLiteral("esperaAuto"),
                         QStringLiteral("under automatic operation without operator the block stood at %1 waiting for the key of %2")
                             .arg(clock->now().toString(QStringLiteral("HH:mm:ss.zzz")),
                                  noAr->EstadoBloco == ModoBloco::Texto ? QStringLiteral("a live text")
                                                                        : QStringLiteral("a complement")));
                }
                semTecla = 0;
                // The complement is read while its spot plays: the key comes once nothing of the
                // block sounds.
                bool soando = false;
                decksBloco([&](int, Deck& d) { soando = soando || d.state() == Deck::Running; });
                if (noAr->EstadoBloco != ModoBloco::Texto && !noAr->BlocoPausado && soando)
                    continue;
                aperta();
                continue;
            }
            const bool soa = algoSoa();
            if (!noAr->BlocoOcioso) {
                // On air with nothing sounding and nothing waiting for the key: dead air. The
                // announcer stops and starts again.
                if (soa) {
                    parado = 0;
                } else if (++parado >= 3) {
                    travou_ << QStringLiteral("state %1").arg(int(noAr->EstadoBloco));
                    encerraMusicas();
                    motor->SBStopComercialClick();
                    parado = 0;
                }
                continue;
            }
            parado = 0;
            if (soa)
                continue;
            // Idle: a block that ran and still has rows starts again.
            QString pendente;
            for (const QString& b : blocosQueRodaram())
                if (linhasDe(b) > 0 && !deOntem(b)) {
                    pendente = b;
                    break;
                }
            if (pendente.isEmpty())
                return true;
            // The announcer takes the station back by hand.
            manual();
            cliqueLista(pendente);
            aperta();
        }
        *porque = QStringLiteral("the block did not end: %1 on air, state %2, rows %6 %3, %5 %4")
                      .arg(noAr->BlocoOcioso ? "nothing" : "a block")
                      .arg(int(noAr->EstadoBloco))
                      .arg(linhasDe(blocoA_))
                      .arg(linhasDe(blocoB_))
                      .arg(blocoB_, blocoA_);
        return false;
    }

    // The case's block of the day before midnight, once the day has turned: the new day's list
    // no longer holds it, and a block stopped before midnight is not taken up again.
    bool deOntem(const QString& bloco) const { return bloco == blocoA_ && clock->now().date() > hoje(); }

    // ---- the checks

    // The gauge of a length and a position, both in whole seconds (as the counter shows them).
    static int medidor(qint64 tamanho, qint64 pos)
    {
        const qint64 t = std::llround(std::nearbyint(double(tamanho) / kTaxa));
        const qint64 p = std::llround(std::nearbyint(double(std::max<qint64>(0, pos)) / kTaxa));
        if (t <= 0)
            return 0;
        return std::clamp(int(100.0 - double(std::max<qint64>(0, t - p)) * 100.0 / double(t)), 0, 100);
    }

    QStringList confere(bool terminou)
    {
        QStringList v;
        // The block long past: its rundown file, rows and mark as they were.
        if (!QFile::exists(roteiroPassado()))
            v << QStringLiteral("block %1, long past, had its rundown file taken up").arg(kBlocoPassado);
        if (const int n = linhasDe(kBlocoPassado))
            v << QStringLiteral("block %1, long past, got %2 rows").arg(kBlocoPassado).arg(n);
        const QString marca = db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = :B"),
                                        {{"B", kBlocoPassado}})
                                  .toString();
        if (marca != u"00:01:00")
            v << QStringLiteral("block %1, long past, was marked %2").arg(kBlocoPassado, marca);
        // The broadcast log, per code: the times of its rows.
        std::map<QString, QList<QTime>> irr;
        QSqlQuery q = db.exec(QStringLiteral("SELECT IRR_DISPOSITIVO, IRR_HORA FROM TB_IRRADIACAO"));
        while (q.next())
            irr[q.value(0).toString().trimmed()].append(QTime::fromString(q.value(1).toString(), QStringLiteral("HH:mm:ss")));
        // What aired, per code.
        std::map<QString, QList<QDateTime>> aired;
        for (const Tocada& t : tocadas_)
            aired[t.arquivo].append(t.inicio);
        std::map<QString, QList<QDateTime>> textos;
        for (const auto& [codigo, quando] : lidos_)
            textos[codigo].append(quando);
        for (const auto& [codigo, tipo] : tipos_) {
            const QList<QTime> linhas = irr.count(codigo) ? irr[codigo] : QList<QTime>{};
            QList<QDateTime> esperadas;
            if (tipo == u'C' || tipo == u'R')
                esperadas = aired.count(codigo) ? aired[codigo] : QList<QDateTime>{};
            else if (tipo == u'T')
                esperadas = textos.count(codigo) ? textos[codigo] : QList<QDateTime>{};
            if (linhas.size() != esperadas.size()) {
                v << QStringLiteral("%1 (%2): %3 broadcast log rows for %4 airings").arg(codigo).arg(tipo).arg(linhas.size()).arg(
                         esperadas.size());
                continue;
            }
            // Each airing its row, at the second it started (the open is handled within a tick).
            QList<QTime> resto = linhas;
            for (const QDateTime& e : esperadas) {
                int achado = -1;
                for (int i = 0; i < resto.size() && achado < 0; ++i)
                    if (std::abs(resto[i].secsTo(e.time())) <= 1)
                        achado = i;
                if (achado < 0)
                    v << QStringLiteral("%1: no row at %2 (rows %3)").arg(codigo, e.time().toString(QStringLiteral("HH:mm:ss.zzz")),
                                                                    QString::number(linhas.size()));
                else
                    resto.removeAt(achado);
            }
        }
        // Songs: each airing that passed 70% once in the song log and the rights log.
        std::map<QString, int> toc, ecad;
        QSqlQuery t = db.exec(QStringLiteral("SELECT TOC_MUSICA FROM TB_TOCADAS"));
        while (t.next())
            ++toc[t.value(0).toString().trimmed()];
        QSqlQuery e = db.exec(QStringLiteral("SELECT MUS_CODIGO FROM TB_ECAD"));
        while (e.next())
            ++ecad[QStringLiteral("A%1").arg(e.value(0).toInt() - 99)];
        for (const auto& [codigo, tipo] : tipos_) {
            if (tipo != u'M')
                continue;
            int certas = 0, talvez = 0;
            for (const Tocada& tc : tocadas_) {
                if (tc.arquivo != codigo)
                    continue;
                // The gauge the engine saw may be up to one tick older than the position looked at here.
                const int agora = medidor(tc.tamanho, tc.posFim), antes = medidor(tc.tamanho, tc.posFim - kTaxa / 8);
                if (antes >= 70)
                    ++certas;
                else if (agora >= 70)
                    ++talvez;
            }
            const int linhas = toc.count(QStringLiteral("Canção ") + codigo) ? toc[QStringLiteral("Canção ") + codigo] : 0;
            const int direitos = ecad.count(codigo) ? ecad[codigo] : 0;
            if (linhas < certas || linhas > certas + talvez)
                v << QStringLiteral("%1 (M): %2 song log rows for %3 airings past 70%").arg(codigo).arg(linhas).arg(certas);
            if (direitos != linhas)
                v << QStringLiteral("%1 (M): %2 rights log rows for %3 song log rows").arg(codigo).arg(direitos).arg(linhas);
        }
        // A row leaves the block only once it aired or was deleted by hand.
        for (const auto& [codigo, tipo] : tipos_) {
            const bool existe =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_COMERCIAL WHERE COM_DISPOSITIVO = :D"), {{"D", codigo}}).toInt() > 0;
            if (existe || tipo == u'H' || tipo == u'X' || excluidos_.count(codigo))
                continue;
            const bool tocou = aired.count(codigo) || textos.count(codigo);
            if (!tocou)
                v << QStringLiteral("%1 (%2): left the block without airing").arg(codigo).arg(tipo);
        }
        if (terminou) {
            for (const QString& b : blocosQueRodaram()) {
                if (linhasDe(b) != 0 && deOntem(b))
                    continue;
                if (linhasDe(b) != 0)
                    v << QStringLiteral("block %1 ended with %2 rows").arg(b).arg(linhasDe(b));
                // A block the announcer emptied by hand was not played to its end.
                const QChar prefixo = b == blocoA_ ? u'A' : u'B';
                if (std::any_of(excluidos_.begin(), excluidos_.end(), [&](const QString& c) { return c.startsWith(prefixo); }))
                    continue;
                const QString d = db.scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = :B"), {{"B", b}})
                                      .toString();
                if (d != u"00:00:00")
                    v << QStringLiteral("block %1 ended marked %2").arg(b, d);
            }
        }
        return v;
    }

    // One sequence on a fresh player: its violations.
    QStringList roda(const Caso& c)
    {
        novoPlayer(c);
        if (::testing::Test::HasFatalFailure())
            return {QStringLiteral("set-up failed")};
        semeia(c);
        tocadas_.clear();
        cargas_.clear();
        lidos_.clear();
        excluidos_.clear();
        travou_.clear();
        pedidos_.clear();
        achados_.clear();
        acaoAtual_ = u'w';
        painelNaTecla_ = loopNaTecla_ = jingleDispara_ = false;
        modoAutomatico_ = false;
        ocioso_ = noAr->BlocoOcioso;
        textosVistos_ = motor->estado.TextosMostrados;
        fimSatelite_ = minutoVisto_ = devido_ = {};
        ociosoDesde_ = clock->now();
        if (c.lento)
            tornaLento();
        for (const PassoCaso& p : c.passos) {
            observa();
            executa(p);
            if (rastro_)
                mostra(QString(p.acao) + QString::number(p.arg));
            passa(p.esperaMs);
        }
        // Automatic operation on (or midnight passing), the second block's minute close ahead:
        // the clock runs into that minute, through it while the block is due, so that it is seen
        // to air and the new day's list to be taken up.
        const QDateTime minutoB(diaB_, QTime::fromString(blocoB_, QStringLiteral("HH:mm")));
        if ((noAr->Automatico() || c.meiaNoite) && clock->now() < minutoB.addSecs(61) && clock->now().secsTo(minutoB) < 150) {
            ateQue([&] { return clock->now() > minutoB.addMSecs(1500) && !devido_.isValid(); },
                   clock->now().msecsTo(minutoB.addSecs(61)), 20);
            observa();
        }
        QString porque;
        bool terminou = deixaTocar(&porque);
        passa(1500); // the last tails
        // The schedule may start the next block within those tails: it plays out too.
        for (int i = 0; i < 3 && terminou && (!noAr->BlocoOcioso || algoSoa()); ++i) {
            terminou = deixaTocar(&porque);
            passa(1500);
        }
        encerraTodas();
        QStringList v = confere(terminou);
        if (!terminou)
            v << porque;
        for (const Pedido& p : pedidos_)
            v << QStringLiteral("%1 asked for at %2 neither played nor withdrawn by the announcer")
                     .arg(p.tipo == u'H' ? QStringLiteral("the time call") : QStringLiteral("the jingle cross"),
                          p.quando.toString(QStringLiteral("HH:mm:ss.zzz")));
        for (const auto& [tipo, texto] : achados_)
            v << texto;
        if (!travou_.isEmpty())
            v << QStringLiteral("the block stood on air in silence until stopped (%1)").arg(travou_.join(u','));
        return v;
    }

    // A trace of one case (TAVRO_ORACULO_CASO).
    void mostra(const QString& o)
    {
        QStringList d;
        decksBloco([&](int n, Deck& k) {
            d << QStringLiteral("%1:%2:%3:%4").arg(n).arg(QFileInfo(k.fileName()).completeBaseName()).arg(int(k.state())).arg(
                     k.currentPosition(), 0, 'f', 2);
        });
        // The music list's decks and the time call's.
        auto deck = [](const QString& n, const Deck& k) {
            return QStringLiteral("%1:%2:%3").arg(n, QFileInfo(k.fileName()).completeBaseName()).arg(int(k.state()));
        };
        d << deck(QStringLiteral("area1"), nucleo->Area.Area[1].deck) << deck(QStringLiteral("area2"), nucleo->Area.Area[2].deck)
          << deck(QStringLiteral("hora"), nucleo->HoraCerta.Am_Horas()) << deck(QStringLiteral("min"), nucleo->HoraCerta.Am_HorasMinuto())
          << QStringLiteral("areaNoAr %1 ociosa %2 hcLista %3 auto %4 pendente %5")
                 .arg(noAr->AreaNoAr)
                 .arg(noAr->AreaOciosa)
                 .arg(noAr->HoraCertaDaLista)
                 .arg(noAr->Automatico())
                 .arg(noAr->BreakPendente);
        const Dataset& b = dm->Q_Break2;
        std::printf("%s %-4s lista %s estado %d noAr %d ocioso %d pausado %d arm %d seg %d%d painel %d%d%d | %s | linhas %d/%d | %s\n",
                    qPrintable(clock->now().toString(QStringLiteral("HH:mm:ss.zzz"))), qPrintable(o),
                    qPrintable(b.isActive() && !b.isEmpty() ? b.asDateTime(QStringLiteral("BREAK_DATA")).toString(QStringLiteral("dd"))
                                                                  + u' ' + b.asString(QStringLiteral("BREAK_BREAK"))
                                                            : QStringLiteral("-")),
                    int(noAr->EstadoBloco),
                    noAr->BlocoNoAr, noAr->BlocoOcioso, noAr->BlocoPausado, motor->Comercial.DeckArmado(),
                    motor->TimerComercial1()->isActive(), motor->TimerComercial2()->isActive(),
                    motor->estado.PanelRabichoVisivel, motor->TimerRabicho1->isActive(), motor->TimerRabicho2->isActive(),
                    qPrintable(d.join(u' ')),
                    linhasDe(blocoA_), linhasDe(blocoB_), qPrintable(noAr->MensagemStatus.trimmed()));
    }
    // ---- the generated sequences

    void rodaSementes(int metade)
    {
        QList<quint32> sementes;
        if (qEnvironmentVariableIsSet("TAVRO_ORACULO_SEMENTE")) {
            if (metade == 1)
                GTEST_SKIP();
            sementes << quint32(qEnvironmentVariableIntValue("TAVRO_ORACULO_SEMENTE"));
        } else {
            const int n = int(std::size(kSementes));
            for (int i = metade * n / 2; i < (metade + 1) * n / 2; ++i)
                sementes << kSementes[i];
        }
        const int sequencias = qEnvironmentVariableIsSet("TAVRO_ORACULO_SEQUENCIAS")
                                   ? qEnvironmentVariableIntValue("TAVRO_ORACULO_SEQUENCIAS")
                                   : kSequenciasPorSemente;
        for (const quint32 semente : sementes)
            rodaSemente(semente, sequencias);
    }

    void rodaSemente(quint32 semente, int sequencias)
    {
        constexpr int kAcoes = 12;
        Gerador g(semente);
        QElapsedTimer relogio;
        relogio.start();
        int quebradas = 0, violacoes = 0, travadas = 0;
        for (int i = 0; i < sequencias; ++i) {
            const Caso c = g.caso(kAcoes);
            const QStringList v = roda(c);
            travadas += travou_.isEmpty() ? 0 : 1;
            if (v.isEmpty())
                continue;
            ++quebradas;
            violacoes += int(v.size());
            ADD_FAILURE() << "seed " << semente << ", sequence " << i << ": \"" << c.texto().toStdString() << "\"\n"
                          << v.join(u'\n').toStdString();
        }
        std::printf("[ oráculo ] semente %u: %d sequências de %d ações, %d quebraram o oráculo (%d violações), "
                    "%d com o bloco no ar em silêncio, %.1f s\n",
                    semente, sequencias, kAcoes, quebradas, violacoes, travadas, relogio.elapsed() / 1000.0);
    }

    bool rastro_ = false;

    TMotorBloco* motor = nullptr;
    TEstadoNoAr* noAr = nullptr;
    std::map<QString, QChar> tipos_;                  // code -> kind of the case's item
    std::vector<Tocada> tocadas_;
    std::map<std::pair<int, quint64>, int> cargas_;   // (deck, load) -> airing
    QList<std::pair<QString, QDateTime>> lidos_;      // live texts read: code, when the key came
    std::set<QString> excluidos_;                     // codes the announcer deleted
    QStringList travou_;                              // the block stood on air with nothing sounding
    QString blocoA_;                                  // the case's block's name
    QString blocoB_;                                  // the second block's name
    QDate diaB_;                                      // the second block's day
    bool satelite_ = false;                           // satellite mode: the cues act
    QDateTime fimSatelite_;                           // the end cue taken with the block on air
    QDateTime minutoVisto_;                           // the clock's minute, as last seen
    QDateTime devido_;                                // the second block due: on air by then
    QDateTime ociosoDesde_;                           // no block on air since
    bool semOperador_ = true;                         // the window of automatic operation: "Sem Operador"
    bool modoAutomatico_ = false;                     // the settings say "Automático"
    struct Pedido {
        QChar tipo;       // H the time call, V the jingle cross
        QDateTime quando;
        quint64 carga;    // the deck's load when asked
    };
    std::vector<Pedido> pedidos_;                     // asked for, not played yet
    std::map<QString, QString> achados_;              // violations seen along the sequence, by kind
    QChar acaoAtual_ = u'w';                          // the action under way (w: the time passing)
    bool painelNaTecla_ = false;                      // a complement or a live text was up when it came
    bool loopNaTecla_ = false;                        // the block loop was on when it came
    bool jingleDispara_ = false;                      // a jingle fired with no block on air: its end starts one
    bool ocioso_ = true;                              // no block on air, as last seen
    int textosVistos_ = 0;                            // live texts brought up, as last seen
};

// ---------------------------------------------------------------- fixed cases

// Sequences that broke the oracle, kept as they were found. The first ones aired a spot once and
// logged it twice (three times for two airings) before the open handler of a deck ran once per
// load: a block of three spots started by hand (the space bar, the list and the play button)
// and, for comparison, by automatic operation; then the sequences of seed 20261214 (numbered as
// generated) that broke it. After them, the sequences that left a block on air in silence or
// broke the logs, each with what it showed.
const char* const kCasosFixos[] = {
    "lento|C2 C2 C2|E/8000",
    "lento|C2 C2 C2|K/8000",
    "lento|C2 C2 C2|A/8000",
    "lento|T C2.5 R2 C1.5|w/3100 w/0 E/2000 K/2500 E/5600 P/170 N/110 U5/40 E/700 L/6600 D4/0 w/30", // 0
    "lento|X C2.5 X M5 R2 C3 M5|A/5300 N/1100 P/4800 U3/900 P/1600 U5/1200 J/0 E/900 w/2800 E/140 S/2500 E/0", // 5
    "lento|R2 M5 R2 C2.5|E/2300 N/1500 S/4500 N/0 E/5800 N/4300 E/0 S/900 K/1600 S/2100 N/70 D4/1100", // 6
    "lento|C1.5 V1.5 H C2 H|A/70 E/4100 E/6100 w/3600 N/0 P/1500 N/2400 N/140 E/6000 B0/0 K/1700 B0/6500", // 8
    "lento|R2 C2.5 X C2 H|E/500 w/3000 D1/1800 w/0 K/2100 D2/5700 w/2700 L/0 J/2600 w/90 U2/1700 J/500", // 9
    "lento|C3 C2.5 C2 T|K/0 J/2000 w/1600 E/120 w/0 N/2100 w/0 N/3000 P/1700 J/0 w/2100 K/200", // 10
    "lento|C2.5 X H C2 C2|A/3300 E/1800 D5/5600 E/900 E/2500 A/3000 E/0 U-5/170 B0/3700 S/2400 E/20 L/0", // 14
    "lento|M5 R2 T C2.5|B0/0 w/0 w/40 B0/0 U-2/2200 w/180 w/10 L/2400 H/5000 S/6400 H/300 J/0", // 15
    "lento|C2 C3 C2 C2.5 C3|K/0 E/1500 P/700 E/60 D3/2900 D1/4000 J/30 N/3600 J/3100 U-3/2900 E/500 D0/60", // 17
    "lento|C2 C3 R2 C2.5 X C2.5 C2.5|E/1700 E/1900 J/4700 S/1500 w/2200 D1/6200 U-1/500 N/2800 N/5400 N/0 D5/5300 E/90", // 19
    "lento|C3 M5 M5 C2 C1.5 T|E/1300 E/200 w/1000 E/6500 D4/900 J/2400 w/1900 J/0 N/900 L/6000 N/800 w/1800", // 20
    "lento|C2.5 X M5 C2.5 T C2 V1.5|A/400 w/500 J/1100 K/900 H/3100 E/90 N/2100 H/2600 J/3200 w/10 P/1800 N/10", // 23
    "lento|H C1.5 C2.5 C1.5 R2 H|w/4300 H/1100 A/2600 N/5300 S/2100 E/3100 N/3900 H/400 w/1900 w/1700 U6/0 w/2400", // 25
    "lento|C1.5 M5 R2 V1.5 R2 X C2|K/30 N/200 P/3400 N/3200 L/3100 L/5900 w/2500 D4/50 L/0 E/6000 D5/1100 w/2800", // 29
    "lento|V1.5 C3 C2.5 C1.5 C2 X M5|E/0 H/30 S/10 w/5800 H/90 N/2300 L/200 E/700 P/3100 N/0 w/1600 N/120", // 31
    "lento|C1.5 H R2 C2.5 V1.5 C2 X|A/500 P/600 S/70 w/2400 S/4400 S/3100 L/2900 w/2700 w/2900 w/2400 w/150 P/2900", // 32
    "lento|X V1.5 H M5 R2|A/180 S/1000 w/2100 E/1500 B1/3100 S/600 J/6400 H/40 J/600 w/10 w/1500 K/2500", // 35
    "lento|X V1.5 X|E/40 D1/0 w/180 A/80 U-2/2900 H/6700 w/3300 L/0 w/2200 S/900 J/800 K/1500", // 36
    "lento|T C2.5 R2 M5 H R2 C2|E/800 N/2600 w/1200 L/600 w/1200 N/0 P/2100 P/170 L/1300 J/1800 L/1300 w/1300", // 39
    "lento|T V1.5 M5 C2 C1.5 C2|E/1200 w/1100 E/1300 P/600 w/1200 J/3400 N/2100 K/0 B0/1800 w/4300 E/3100 N/200", // 42
    "lento|X H H|K/2900 U-5/2600 E/6200 D3/1000 w/0 E/20 w/0 N/0 D4/600 B1/80 N/400 K/2900", // 46
    "lento|C2.5 M5 C2.5 T C3 T C1.5|E/2500 H/2200 S/3400 A/2900 U-3/30 E/3900 D0/2500 B1/1300 E/2200 w/900 N/0 U6/2000", // 49
    "lento|H C3 C1.5 C1.5|K/90 D1/5500 w/0 B0/5500 K/0 K/1300 w/400 L/6800 K/800 D0/1400 U-1/1300 w/700", // 55
    "lento|C2.5 V1.5 M5 H M5 C2.5 C2.5|E/90 U3/1900 E/300 P/2000 w/400 H/130 H/1900 E/0 w/3800 P/1200 w/120 U-3/400", // 57
    "lento|C3 C2 H X V1.5 C1.5|J/1300 w/2500 w/6200 w/0 H/1600 N/120 K/2000 P/2300 B1/1700 w/2200 D2/1500 H/50", // 59
    // A jingle crossed, or the time called, while a live text is on screen: the block stood
    // silent with nothing to carry the cross.
    "-|C2 T C2 C2|E/2600 J/500",
    "-|C2 T C2 C2|E/2600 H/500",
    "lento|C2 T C2|K/2600 J/300 H/300 E/0",
    // The block grid's pop-up "Play" while a block plays: the spot on air was stopped.
    "-|C3 C3 C3|E/1000 Y/500",
    // A block paused after its last item, then stopped: it had ended, and was not marked so.
    "-|M5 X R2 R2 C1.5 C2.5|K/1700 A/300 H/3000 K/800 J/200 B1/200 U-1/110 K/1000 N/10 w/400 w/1500 S/100",
    "-|C1.5 C1.5 H C2 H C1.5|A/1700 S/5400 E/1900 L/2800 E/1700 U-2/40 J/0 S/50 P/2700 U5/2400 H/1300 J/500",
    // A loop switched on over a paused block's next jingle, ended by Enter: the jingle left the
    // block without airing.
    "-|M5 R2 V1.5 M5 C2.5|E/1900 N/40 B0/0 J/1200 P/600 w/100 E/2000 L/2500 N/170 B1/2500 D4/3000 w/90",
    // A block started from idle while the block list stood on another: the end marked the other.
    "lento|C1.5 H C1.5|K/0 H/600 G/5400 w/2000 U5/2700 E/3000 E/2700 S/2100 Y/1600 N/1100 w/80 A/2400",
    "lento|C2.5 V1.5 T X V1.5|A/2400 N/30 w/0 P/2100 J/0 B1/0 U-5/0 N/1600 E/1600 E/2100 S/1200 L/110",
    // Enter on the last item in automatic operation: the next block started on the deck the
    // fade then silenced.
    "lento|M5 R2 C1.5 C2|A/200 w/1300 N/80 H/190 U6/1200 w/130 E/300 Y/400 E/190 w/800 K/1100 N/2300",
    // The key in the first half second of a spot with its complement on screen (the gauge still
    // at 0) started the spot again, logging it once more each time.
    "-|H T H C2 R2 R2|E/1800 S/3000 N/300 L/170 J/1800 w/1800 J/300 B0/2500 J/80 P/1000 Y/2100 N/5100",
    "lento|M5 R2 X R2|E/1400 P/110 L/500 J/3000 G/300 N/0 Y/1400 S/4000 J/300 U-1/110 A/1900 S/700",
    // Enter over a song with a live text next: the song's fade is not its airing.
    "lento|T M5 C2 T C3 C2|A/2100 P/600 D1/2400 N/2900 P/2800 B0/140 K/700 D0/2100 L/30 A/1500 D2/2800 E/100",
    // The time call asked while the block's own call played: that call lost its end, and the
    // block never went on.
    "-|T T H|K/1900 w/2300 Y/3000 P/600 P/400 H/5300 J/1500 N/2600 N/60 U5/400 w/1800 U5/3300",
    // The loop switched on over one block's jingle, then another block's spot at its end: the
    // loop deck played the spot again, unlogged.
    "-|V1.5 V1.5 C3 T C1.5|A/1500 S/80 L/180 G/800 B1/0 Y/700 K/1300 N/1600 E/600 w/1300 w/2100 U-4/1900",
    // The stop while a complement was on screen left it there; the key that closed it then
    // started the block the list stood on.
    "-|R5 C2|E/1000 S/200 B1/200 E/0",
    "lento|R2 M5 R2 C2.5|E/2300 N/1500 S/4500 N/0 E/5800 N/4300 E/0 S/900 K/1600 S/2100 N/70 D4/1100",
    // The time call asked for while the block was paused: the key that resumed it lost the call.
    "-|C2 C2 C2|E/500 P/2000 H/500 E/0",
    "lento|C3 C2 H X V1.5 C1.5|J/1300 w/2500 w/6200 w/0 H/1600 N/120 K/2000 P/2300 B1/1700 w/2200 D2/1500 H/50",
    // A cross asked for while the block's own time call or jingle cross played: lost at its end.
    "-|C2 C2 C2|E/500 H/1600 J/200",
    "-|C2 C2 C2|E/500 J/1500 H/300",
    // A jingle crossed into a paused block, then the block stopped: the jingle's end started it
    // again.
    "-|C2 C2 C2|E/500 P/2500 J/300 S/0 w/3000",
    "-|H C2 R2 X C2 R5|P/2100 r1/0 J/0 S/700 S/200 E/90 Q/2200 E/900 J/6200 N/0 P/3000 H/130",
    // A jingle crossed while the block waited on a complement: the block went on, and ended,
    // with the complement on screen.
    "-|C2 R2 C2 C2|E/500 r1/0 J/6000",
    // The stop of a loop while the list showed another block: the stopped block's last row went
    // and the other block started in its place; the stopped one was never marked played.
    "lento|X C3 X V1.5|O1/2700 L/600 E/100 Q/2000 U-2/1700 P/5600 w/200 r0/3200 J/0 O1/800 B1/2700 S/700",
    // A time call asked for while the jingle crossed into a paused block played, or just before
    // a live text came up: lost.
    "lento|C1.5 C2.5 T V1.5 T|A/300 N/1300 E/1800 A/110 J/80 P/400 w/0 H/2400 Y/1100 B0/1400 E/1200 H/110",
    // The block ended while the jingle crossed into it played: the jingle's end started the next
    // block.
    "h50|M5 R2 T R2|J/0 w/6800 P/6400 E/900 L/0 J/3800 N/2200 w/800 L/400 G/2100 J/2200 H/1200",
    // Automatic operation without an operator begun while a block with a live text plays: the
    // text came up and the block stood waiting for a key nobody would press.
    "-|C2 T C2|E/500 O0/0",
    // A jingle crossed while the time call of the block's first row played: lost at its end.
    "lento,fimN,h40|C1.5 T V1.5 C2 T H C2|A/600 E/2900 N/2000 w/50 E/1800 E/2600 N/0 B0/110 P/140 E/100 J/1400 U-5/2700",
    // A jingle fired to start the block, stopped when automatic operation began: the space bar
    // stayed dead for good, waiting for that jingle's end.
    "lento|H T H|O0/10 P/70 N/900 r1/1100 E/2900 S/400 J/0 U1/0 O0/6600 N/3200 K/1100 w/80",
    // The time call asked for while a spot's complement was up: the block ended with the panel
    // still on screen, and the key that closed it started the next block before its time.
    "-|C2 R5 C2 C2|E/500 r0/0 H/12000",
    // The time call asked for while the block waited on a complement: the key that continued the
    // block lost it.
    "-|C2 R2 C2 C2|E/500 r1/0 H/0 E/0",
    // A jingle fired from idle to start the block, the block started meanwhile by the schedule:
    // the jingle's end started it again from its first row, on the other deck.
    "lento,fimN,h50|T H C2 H M5|O0/2100 H/4100 J/1900 w/2900 H/400 S/190 J/90 A/1800 w/140 H/6300 L/10 P/2300",
    // The next block started by the schedule within the last tails, after the block before had
    // played out: it plays out too before the logs are read.
    "h20|R2 T H C1.5 V1.5 R2 C1.5|O1/400 G/110 H/200 D0/0 P/6100 O0/2500 S/2600 D3/190 H/2700 P/6400 r1/60 D1/5600",
    // A jingle cross asked for while the block's jingle looped, the loop then switched off: the
    // block went on at the loop's end without the cross.
    "lento|M5 R2 V1.5 V1.5 T R2|E/1600 N/700 N/0 E/2300 E/0 L/0 Q/150 D1/200 Q/400 E/1900 O0/2500 J/3000",
    // Automatic operation with music between blocks, the list stopped at its stop marker: the
    // block that fell due meanwhile never aired (only the list's mix point started it).
    "h40|C2 C2|O0/0 w/25000|M3 P M3",
    "h50,meia|M5 M5 C2|O0/0 w/20000|M3 P",
    // The same with the list that ends and starts again, and with the list stopped by the
    // announcer (which ends automatic operation).
    "h40|C2|O0/0 w/25000|M3",
    "h40|C2|O0/0 w/6000 Z/0 w/20000|M3 M3",
    // A block on air at midnight, or its complement on screen: the new day's blocks were never
    // taken up (the midnight load skipped, and not done later).
    "h50,meia|M5 M5 M5 C3|E/0 w/20000",
    "h50,meia|C2 R5 C3 C3|E/0 r1/0 w/4500",
    "h50,meia|M5 M5 M5 C3|O0/0 w/20000|M3 M3",
    // The satellite's end cue in the last seconds before a mix point: the next spot started
    // during the fade, and was deleted and logged as aired.
    "sat|C3 C3 C3|E/500 m2000/0 f/5000",
    "sat|C2 C2|i/6000 f/0",
    // A block ended on its complement: the day's first block, long past, had its rundown file
    // imported.
    "-|C2 R2|E/500 r1/0 E/3000",
    // Automatic operation past the day's last block went back to the day's first block, long
    // past, imported its rundown and aired it.
    "-|C2 C2|A/6000",
    // Automatic operation with music, a block ending on its time call: never marked played.
    "-|C2 H|O0/0 w/8000|M3",
    // The block due started by hand over the music list, its minute set it pending: the list's
    // mix point started it again from its first row (its last spot aired twice, the time call
    // asked for was lost).
    "lento,h40|C3 C2.5 C3|O0/130 S/130 J/4800 r0/0 F/2700 G/1900 E/60 U-5/2400 Q/0 H/500 w/0 N/700|M5 M3 M3",
    // After midnight the block still on air was taken for one not on air: the announcer could
    // delete its live text on screen, and the key that ended the text logged the spot after it
    // (whose file was missing) as read.
    "lento,h50,meia|C1.5 R5 C1.5 T X C2.5 C1.5|O1/1600 m1500/500 L/190 r0/90 O0/110 D4/130 Q/2500 N/2000 B0/200 H/300 G/6100 "
    "w/900|M3 M6 M6 M3",
    // The satellite's end cue while the block waited on a complement (nothing of it sounding):
    // the block stood on air in silence for the cue's fade, and the key that closed the
    // complement meanwhile sent it nowhere.
    "lento,fimN,h30,sat|C1.5 R2 X T C2.5|K/1200 F/1200 N/300 A/900 L/4000 J/1800 w/4800 m1600/0 f/0 A/0 P/140 Z/900",
    // The day's last block ended under automatic operation after 23:00 (on a jingle crossed at
    // its end): the lists read again stood on the day's first block, long past, which was
    // loaded and its rundown taken up.
    "lento,h30,meia,sat|V1.5 X R2 C1.5 H|O1/3300 N/80 J/2000 K/1500 E/3100 O0/0 Q/1100 P/200 f/2600 S/1100 A/3000 w/90",
    // The satellite's start cue after the day's last block: its walk past the end of the list
    // went back to the day's first block, long past, took up its rundown and aired it.
    "fimN,h30,meia,sat|V1.5 X R2 R5 C2 M5 R2|O0/2900 E/140 w/50 N/80 N/0 N/3100 H/1900 m900/0 f/2800 r0/1600 w/4400 i/2700",
    // A jingle cross played at a spot's end, then the block's time-call row: the cross asked
    // again under the time call was taken for the one still playing, and lost.
    "h40|C2 T H V1.5 C2|Q/1600 S/800 Y/0 D0/1100 Q/0 K/140 w/110 J/1100 w/40 O0/800 J/2400 K/150",
    // Enter faded a song out towards the live text after it, then automatic operation without
    // an operator left the text out: the song's deck, stopped before its mix point, never
    // reached it, and the block stood on air in silence.
    "h50|C1.5 M5 T X|K/1700 N/40 O0/200 L/3000 L/6100 N/0 L/2900 w/1000 w/120 O0/1400 H/3500 Q/5000",
    // The block 23:59 stopped before midnight and taken up again after it, the block list on the
    // new day: its end marked the block the list stood on, and left 23:59 unmarked.
    "h40,meia|X C3 C2.5 C2.5|O0/2900 w/1200 E/1900 r1/3100 F/170 S/0 w/800 w/0 F/1600 r0/4700 U-3/0 E/1700|P M3",
    "h50,meia,sat|C3 H T T H|K/0 B0/120 B0/3100 Q/200 E/4700 f/300 r1/0 m2700/150 w/30 E/0 N/2200 N/170",
    // The satellite's end cue during the block's last row: the row left the block, which stood
    // empty and never marked played.
    "lento,sat|C1.5 C1.5 V1.5 X|K/30 J/0 H/6700 Q/1400 H/4400 F/6200 Z/5000 E/2700 m700/0 f/4800 S/2300 H/1700",
    "h50,meia,sat|C2 C3 C2.5 H H R5|K/110 r0/1600 m1400/0 f/0 P/600 Y/60 P/2900 w/170 w/2200 A/1900 D3/130 r0/1100|M5",
    // The satellite's end cue with less of the spot left than its fade: the spot ended and the
    // block stood on air in silence for the rest of the fade.
    "h50,sat|C1.5 X C3|K/3000 E/2800 N/0 Y/0 w/110 Z/190 U-1/2100 J/2800 Z/0 E/2400 m2800/0 f/800",
    // A second key while the complement panel closed after the first: taken for the complement
    // again, it started the next item under the jingle cross the first key sent, the cross's end
    // started that item again and the time call asked for over it was lost.
    "fimN,h20,sat|C1.5 R5 V1.5 C2.5 H C1.5|D4/80 P/2800 O1/4900 m2700/0 f/3700 J/1100 U1/0 U4/2000 J/1200 P/20 P/60 H/1700|P M3 M4",
    // Automatic operation without an operator switched on over a complement, the next spot with a
    // complement of its own: the panel stood with the text read, and the key the announcer pressed
    // later was taken for it, withdrawing the jingle cross asked for.
    "lento,h50,meia,sat|M5 R2 R5 C1.5 T C1.5|K/900 F/170 H/170 S/3800 G/0 K/1300 r0/5200 O0/0 w/0 N/70 J/2900 E/1200",
    // A jingle cross asked while the complement panel closed: kept for after the reading, which
    // had ended, and never played.
    "h30,sat|C2 H R2 C2 R5 V1.5|K/900 E/700 A/4300 Q/5600 P/600 w/900 N/900 E/70 E/190 J/90 L/1200 O0/1200",
    // The music list's stop (its first row a stop marker) with a live text on screen: the text
    // came up again and the time call asked for after it was lost.
    "lento,h30|T R5 C3 M5 M5|K/500 B1/1400 H/140 Y/2700 D5/0 D2/3700 Z/0 Q/6400 Z/2300 w/200 N/100 w/300|P M4 M3",
    // Stops that withdraw what was asked for: the satellite's end cue, and the music list's advance
    // over a paused block (the list started by F4 while the block waited on a complement).
    "fimN,h30,sat|C2 X H C2.5 C2.5 C3|r1/3300 N/0 E/0 H/1800 w/30 N/0 P/1600 H/1500 m800/0 f/0 w/400 D5/5600|M5",
    "lento,h40|C1.5 R5 M5|J/1300 H/60 Z/130 D5/2200 J/1900 U-1/0 F/0 w/20 B1/500 H/5100 w/3000 r1/110|M3 M5 M4 P",
    // The music list's time call playing, the block started meanwhile (by the play button, the
    // space bar, automatic operation): the call's end continued the block, whose first spot, on
    // air, started again (aired and logged twice).
    "-|C3 C3 C3|F/200 K/3000|H M3",
    "-|C3 C3 C3|F/200 E/3000|H M3",
    "-|C3 C3 C3|F/200 A/3000|H M3",
    "lento|M5 H T|A/3100 N/4200 E/70 Y/900 E/700 N/6200 J/130 J/300 Q/2300 E/1400 O0/2900 F/0|H M5 M5 M5 M3",
    "fimN,h50,sat|R2 R2 H X|U-1/1700 F/100 r0/90 w/1500 Q/0 F/0 E/1000 r0/160 r1/1900 w/4500 D3/1300 Y/2900|M3 P H M3",
    "fimN,h20,sat|C2 C2.5 X R5 H|O1/4900 w/90 S/0 S/3000 U-6/2600 F/5200 A/600 w/200 m600/0 K/5500 J/3000 D5/1200|M3 H",
    "h20,sat|C2 C2 T H H C1.5 C3|O0/130 U1/3700 J/0 w/5300 G/1000 E/4900 U6/200 S/800 A/2400 L/3900 H/0 E/1500|H P M6",
    "lento,fimN,h40|R5 C1.5 M5|K/180 E/2800 E/2100 w/600 E/200 O1/3000 m1900/1500 D3/3000 U4/2700 J/3000 O1/0 E/2100|M5 H",
    "fimN,sat|R5 X X C2|A/0 G/2700 O0/4400 E/180 L/1100 N/2600 w/90 w/80 Y/700 U1/2400 E/0 E/400|H M6 M3",
    // The block's own time call, the block stopped and started again while it played: its end
    // continued the block started anew, its spot on air again from the start.
    "-|H C3 C3|E/100 S/100 K/3000",
    "lento,h40|X V1.5 H|r1/1600 w/0 Q/10 A/80 J/2600 S/2100 m1700/3900 r1/0 N/130 S/2400 H/200 E/1200",
    // The music list's stop in a spot's first instants (its gauge still at 0): taken for a block
    // that had not started its item, the spot started again.
    "h40|X T C3 C2 X T C1.5|m1200/700 w/1700 P/130 L/200 Z/2800 S/2300 P/0 S/1600 O0/0 Z/40 F/1900 L/3000|P H M6 M3",
    "lento,h50,meia|M5 X M5 M5 C2.5 C3 M5|A/1100 S/5100 w/0 w/200 F/170 w/200 O0/1300 w/0 r1/180 J/140 D4/2400 J/1900|H P M4 M6",
    "fimN,h50|R5 C3 C1.5|F/300 A/190 O1/5500 H/120 w/4500 r0/0 P/1600 E/1300 D4/20 U-5/90 P/600 O0/1200|H P M4 M5 M6 M3",
    "h30|C2.5 V1.5 C3 X|O0/2100 E/60 E/1500 r1/0 H/3400 E/200 Z/0 w/2200 F/1600 P/2500 N/900 m2100/1000|M6 H M6 M3 M3",
    "h50,sat|M5 C2.5 C2 C3 H R5|A/900 L/2100 m1000/30 F/2800 H/0 w/1500 Z/200 E/6000 U-4/0 F/2000 w/1300 N/2300|P M3",
    "h40,sat|H C2 C3 M5 C3|K/1300 N/4200 Q/400 E/2300 N/2900 H/0 H/3800 w/180 O1/700 F/800 S/1200 U5/2600|H M3 M5 M5 M3",
    "lento|H V1.5 C2.5|A/2700 B0/4700 Y/150 Z/600 S/2700 J/1100 w/1200 P/3100 L/140 J/200 S/1900 r0/0|M4 M4 P",
    // The music list refused over a block of several items (its end reached, to start again):
    // it stood "on air" with nothing playing, and the key that resumes the paused block under
    // it did nothing; the block stood for good.
    "-|C3 T C3 V1.5|K/120 w/0 F/2100 w/3100 O0/6000 F/2400 Y/0 F/0 L/100 P/2900 L/0 w/2900|H M6 M5",
    // The music list's time-call row reached over a block on air: the call went to the block as
    // its cross, and the list stood waiting for it for good; the block due under automatic
    // operation waited for the list's mix point and never aired.
    "lento,h30|C2.5 T C1.5 C2 X C2.5|O1/1300 w/20 P/4000 w/400 w/600 E/1900 H/10 L/2100 F/1100 P/3600 D4/5500 r1/0|P M4 M3 H",
    "h20|C2.5 C3 T C3 C3 C3 C1.5|F/2300 A/6000 P/600 H/4000 O1/1400 N/20 D0/130 H/1400 G/2400 D1/600 w/180 D4/40|M4 M3 H",
    // The same row reached after the announcer asked the block for a jingle cross: the list's call
    // took the cross's place, and the jingle was lost.
    "lento,sat|R5 C1.5 R5 H|O0/6900 O1/3000 J/2900 w/1500 U-6/0 P/1700 K/10 D1/150 w/60 J/2800 Y/1400 r0/4100|M6 H M6 P M5",
    // The loop switched off while its jingle (first aired on the second deck) repeated on the
    // first one: its row stayed in the block and the jingle started again at its own mix point.
    "-|C2 V1.5 C2|E/2000 L/2500 L/500",
    "h50,meia|C2 C2.5 V1.5 V1.5 C1.5|K/0 m100/2000 O0/1700 L/1500 O1/200 r1/0 r1/6000 B1/2700 w/60 L/3000 J/1800 H/2100|M3 M6 P M6",
    // The music list's advance over a paused block stopped it and ended automatic operation, but
    // the block due at the minute before stayed pending: the list started it under manual
    // operation, which the announcer had not asked for.
    "lento,h50|M5 V1.5 R2|E/3900 S/3600 Y/1800 r0/20 F/30 A/400 B0/70 O1/190 Y/1400 m100/6300 E/2100 P/3400|M6 M4 P M6 M5",
    // The music list started by F4 over the block's own time call took the call's mark of a list
    // row: at the call's end the list was given back, and the block stood silent on air.
    "lento|T H T C1.5 R2 C2.5 T|O0/800 w/1900 N/70 w/600 w/2300 F/1300 N/4100 H/800 P/1200 L/20 H/1000 F/6900|M4 H",
};

} // namespace

TEST_F(Oraculo, TheFixedCasesKeepTheLogsRight)
{
    int n = 0, quebrados = 0, violacoes = 0;
    for (const char* t : kCasosFixos) {
        ++n;
        const Caso c = Caso::de(QString::fromLatin1(t));
        ASSERT_EQ(c.texto(), QString::fromLatin1(t)); // the table reads back as it was written
        const QStringList v = roda(c);
        quebrados += v.isEmpty() ? 0 : 1;
        violacoes += int(v.size());
        EXPECT_TRUE(v.isEmpty()) << t << "\n" << v.join(u'\n').toStdString();
    }
    std::printf("[ oráculo ] casos fixos: %d, %d quebraram o oráculo (%d violações)\n", n, quebrados, violacoes);
}

// One case traced step by step (TAVRO_ORACULO_CASO="<case as printed>"); skipped otherwise.
TEST_F(Oraculo, OneCaseTraced)
{
    const QString t = qEnvironmentVariable("TAVRO_ORACULO_CASO");
    if (t.isEmpty())
        GTEST_SKIP();
    rastro_ = true;
    const QStringList v = roda(Caso::de(t));
    EXPECT_TRUE(v.isEmpty()) << v.join(u'\n').toStdString();
}



TEST_F(Oraculo, GeneratedSequencesKeepTheLogsRight)
{
    rodaSementes(0);
}

TEST_F(Oraculo, GeneratedSequencesOfMoreSeedsKeepTheLogsRight)
{
    rodaSementes(1);
}
