// The on-air player's lists on a large station, through the player's own statements, list
// editor and file facts:
//   - keystroke to first screen: the song search opened and its first screen (40 rows) read,
//     100,000 songs against 1,000, for an empty text, a text half the songs match and the order
//     by name (goal <= 2); a rare match at the start or in the middle reads the whole table by
//     nature (the compared columns are upper-cased): printed, without a goal;
//   - the music list: a drop, a mid-list insert and "Reordenar" (each one commit, the list read
//     again as the window does), 3,000 rows against 300 (goal <= 12);
//   - painting: the file facts of a screen of 40 rows whose files are missing, in a folder of
//     50,000 entries against 500 (goal <= 2), once the folder is known.
// The two sides of each ratio run alternately, so that a change in the machine's load falls on
// both alike.
#include "bench/Melhor.h"
#include "bench/Offscreen.h"
#include "bench/Tools.h"
#include "platform/clock/Clock.h"
#include "platform/fs/PathMap.h"
#include "player/engine/UDM1.h"
#include "player/engine/U_BuscaCatalogo.h"
#include "player/engine/U_EdicaoListas.h"
#include "player/engine/U_EstadoNoAr.h"
#include "player/ui/PinturaGrade.h"
#include "shared/MediaPaths.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using tavro::db::Database;

namespace {

constexpr int kTela = 40;

// A station of the player with `musicas` songs (every other one "AZUL ...", the last one
// "RARIDADE") and `area` rows in the music list; its data module open.
struct Estacao {
    Estacao(const QString& raiz, const QString& nome, int musicas, int area)
        : pasta(raiz + QLatin1Char('/') + nome), db(nome)
    {
        if (!estacaoDeBench(pasta))
            std::exit(1);
        dm = std::make_unique<TDM1>(db, pasta);
        if (!dm->DataModuleCreate().connected) {
            std::fprintf(stderr, "sem banco em %s\n", qPrintable(pasta));
            std::exit(1);
        }
        executa(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO TB_MUSICAS (MUS_CODIGO, MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, "
                               "MUS_NOMECOMPLETO, MUS_TEMPO, MUS_EXTENSAO, MUS_DRIVE, MUS_TIPO, MUS_CATEGORIA) VALUES (:I, "
                               "LPAD(:I, 6, '0'), IIF(:I = %1, 'RARIDADE', IIF(MOD(:I, 2) = 0, 'AZUL ', 'VERDE ') || :I), "
                               "'BANDA ' || MOD(:I, 997), IIF(:I = %1, 'RARIDADE', IIF(MOD(:I, 2) = 0, 'AZUL ', 'VERDE ') "
                               "|| :I) || ' - BANDA ' || MOD(:I, 997), '03:30', 'mp3', 'D:', 'M', 'NOVA'); I = I + 1; "
                               "END END")
                     .arg(musicas));
        executa(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_NOME, ARE_TEMPO, ARE_EXTENSAO, "
                               "ARE_TIPO, ARE_ORDEM, ARE_DRIVE) VALUES (GEN_ID(GEN_AREA, 1), LPAD(:I, 6, '0'), 'LINHA ' || :I, "
                               "'03:30', 'mp3', 'M', :I, 'D:'); I = I + 1; END END")
                     .arg(area));
        dm->Q_Area.close();
        dm->Q_Area.open();
        noAr = std::make_unique<TEstadoNoAr>(relogio);
        edicao = std::make_unique<TEdicaoListas>(*dm, *noAr, MediaPaths::local(tavro::fs::PathMap(pasta)));
    }
    void executa(const QString& sql)
    {
        // Unprepared: ":I" is the block's own variable.
        QSqlQuery q(db.handle());
        if (!q.exec(sql)) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
    }
    // The song list opened on the search's statement and its first screen read.
    void primeiraTela(const ConsultaCatalogo& c)
    {
        AbreConsulta(dm->Q_Musicas, c);
        dm->Q_Musicas.fetchMore(kTela);
    }
    // The music list's key at a place, in display order.
    int chaveArea(int lugar)
    {
        return db.scalar(QStringLiteral("SELECT FIRST 1 SKIP %1 ARE_CODIGO FROM TB_AREA ORDER BY ARE_ORDEM, ARE_CODIGO DESC")
                             .arg(lugar))
            .toInt();
    }
    int linhasArea() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt(); }
    // The window's list read again and standing on a row, as after every edit.
    void reposiciona(int codigo)
    {
        dm->Q_Area.refresh();
        dm->Q_Area.locate(QStringLiteral("ARE_CODIGO"), codigo);
    }

    QString pasta;
    Database db;
    tavro::clock::SystemClock relogio;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TEstadoNoAr> noAr;
    std::unique_ptr<TEdicaoListas> edicao;
};

void razao(const char* nome, double grande, double pequeno, double meta)
{
    std::printf("%s: %.2f (goal <= %g)\n", nome, grande / std::max(pequeno, 1e-3), meta);
    std::fflush(stdout);
}

// Best of `vezes` of each side, taken alternately.
template <class F>
std::pair<double, double> lado(int vezes, F grande, F pequeno)
{
    double g = 1e18, p = 1e18;
    for (int i = 0; i < vezes; ++i) {
        g = std::min(g, melhor(1, grande));
        p = std::min(p, melhor(1, pequeno));
    }
    return {g, p};
}

} // namespace

int main(int argc, char** argv)
{
    benchOffscreen();
    Database::prepareEngine();
    QApplication app(argc, argv);
    QTemporaryDir raiz;

    // --- keystroke to first screen
    Estacao muitas(raiz.path(), QStringLiteral("cem-mil"), 100000, 3000);
    Estacao poucas(raiz.path(), QStringLiteral("mil"), 1000, 300);
    struct Busca {
        const char* nome;
        FiltroMusicas filtro;
        QString texto;
        double meta; // 0: printed only
    };
    FiltroMusicas porNome;
    porNome.ordem = QStringLiteral("NOME");
    FiltroMusicas inicio;
    inicio.modo = u'I';
    const QList<Busca> buscas = {
        {"busca_musicas_texto_vazio", {}, QString(), 2},
        {"busca_musicas_metade_casa", {}, QStringLiteral("AZUL"), 2},
        {"busca_musicas_por_nome", porNome, QStringLiteral("AZUL"), 2},
        {"busca_musicas_rara_no_inicio", inicio, QStringLiteral("RARI"), 0},
        {"busca_musicas_rara_no_meio", {}, QStringLiteral("RIDAD"), 0},
    };
    for (const Busca& b : buscas) {
        const ConsultaCatalogo c = ConsultaMusicas(b.filtro, b.texto);
        const auto [g, p] = lado(5, std::function<void()>([&] { muitas.primeiraTela(c); }),
                                 std::function<void()>([&] { poucas.primeiraTela(c); }));
        if (b.meta > 0)
            razao(b.nome, g, p, b.meta);
        else
            std::printf("%s: %.1f ms against %.1f ms (reads the table)\n", b.nome, g, p);
    }

    // --- the music list
    ItemCatalogo item;
    item.dispositivo = QStringLiteral("V1");
    item.nome = QStringLiteral("VINHETA");
    item.tempo = QStringLiteral("00:05");
    item.extensao = QStringLiteral("mp3");
    item.tipo = QStringLiteral("V");
    auto insere = [&item](Estacao& e) {
        return [&e, &item] { e.reposiciona(e.edicao->InsereItemArea(item, e.chaveArea(e.linhasArea() / 2))); };
    };
    auto solta = [](Estacao& e) {
        return [&e] {
            const int k = e.chaveArea(e.linhasArea() - 1);
            e.edicao->MoveAreaApos(k, e.chaveArea(e.linhasArea() / 3));
            e.reposiciona(k);
        };
    };
    {
        const auto [g, p] = lado(5, std::function<void()>(solta(muitas)), std::function<void()>(solta(poucas)));
        razao("area_soltar", g, p, 12);
    }
    {
        const auto [g, p] = lado(5, std::function<void()>(insere(muitas)), std::function<void()>(insere(poucas)));
        razao("area_inserir_no_meio", g, p, 12);
    }
    {
        // Every row off its place first (untimed): the renumbering writes them all.
        double g = 1e18, p = 1e18;
        for (int i = 0; i < 5; ++i) {
            muitas.executa(QStringLiteral("UPDATE TB_AREA SET ARE_ORDEM = ARE_ORDEM + 0.5"));
            g = std::min(g, melhor(1, [&] {
                muitas.edicao->ReordenaArea();
                muitas.reposiciona(muitas.chaveArea(0));
            }));
            poucas.executa(QStringLiteral("UPDATE TB_AREA SET ARE_ORDEM = ARE_ORDEM + 0.5"));
            p = std::min(p, melhor(1, [&] {
                poucas.edicao->ReordenaArea();
                poucas.reposiciona(poucas.chaveArea(0));
            }));
        }
        razao("area_reordenar", g, p, 12);
    }

    // --- painting missing files
    auto pastaCom = [&raiz](const QString& nome, int entradas) {
        const QString pasta = raiz.path() + QLatin1Char('/') + nome;
        QDir().mkpath(pasta + QStringLiteral("/drives/d/Musicas"));
        for (int i = 0; i < entradas; ++i)
            QFile(pasta + QStringLiteral("/drives/d/Musicas/%1.mp3").arg(i, 6, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
        return pasta;
    };
    const QString grande = pastaCom(QStringLiteral("cinquenta-mil"), 50000);
    const QString pequena = pastaCom(QStringLiteral("quinhentas"), 500);
    TArquivosGrade fatosGrande(MediaPaths::local(tavro::fs::PathMap(grande)), tavro::fs::PathMap(grande));
    TArquivosGrade fatosPequena(MediaPaths::local(tavro::fs::PathMap(pequena)), tavro::fs::PathMap(pequena));
    auto pinta = [](TArquivosGrade& a) {
        return [&a] {
            // Each row's cells ask for its file, four columns a row.
            for (int linha = 0; linha < kTela; ++linha)
                for (int coluna = 0; coluna < 4; ++coluna)
                    a.Fatos({ArquivoLinha::Musica, QStringLiteral("X%1").arg(linha), QStringLiteral("mp3"),
                             QStringLiteral("D:"), {}});
        };
    };
    // The folder listed once, by the first paint, as on the air.
    pinta(fatosGrande)();
    pinta(fatosPequena)();
    {
        const auto [g, p] = lado(20, std::function<void()>(pinta(fatosGrande)), std::function<void()>(pinta(fatosPequena)));
        razao("pintura_arquivos_faltando", g, p, 2);
    }
    return 0;
}
