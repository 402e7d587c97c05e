#pragma once
// The announcer's edits of the two lists that play: the music list (TB_AREA) and a block
// (TB_COMERCIAL rows of one date and block): insert a catalogue item after a row or at the top,
// the stop row, delete, move one place, renumber, and the block totals that go with them.
//
// Every command works on keys, never on a grid's cursor, runs in one transaction (nothing
// half-written) and answers the key the announcer's list should stand on afterwards; the
// window positions its own list. After a change the engine tells the players by its signals
// (the nucleus connects them), so that a plan armed on a row that moved or went is dropped.
//
// Order of rows: by order ascending, then key descending. A new row lands exactly after its
// row: the rows after it are raised by 1 from the row's own order, never a rounded one; where
// a tie would put it elsewhere, the list is renumbered 1..n first. A move goes exactly one
// place; where neighbour -/+ 0.01 would tie with or pass another row, the list is renumbered
// first.
//
// While a block is busy its row on air is its first row (the block engine deletes what aired,
// so the first row is the item on air or the next one due): it is never deleted or moved, and
// nothing is put or moved above it. The music list's row on air (while the list plays) is not
// deleted by the Delete key. Lives on the player's thread.
#include "platform/text/Duration.h"
#include "player/engine/U_EstadoNoAr.h"
#include "player/engine/UDM1.h"
#include "shared/MediaPaths.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

// A catalogue row to insert: the song list ("Mus", also listener requests) or the jingle list ("Vin").
struct ItemCatalogo {
    QString dispositivo, nome, tempo, extensao, tipo;
    bool musica = false; // a song: the columns below come with it
    QString nomeCompleto, drive, interprete, compositor;
    int musCodigo = 0;
    // The current row of `fonte`, fields named by `prefixo` ("Mus" or "Vin").
    static std::optional<ItemCatalogo> De(const tavro::db::Dataset& fonte, const QString& prefixo);
};

// A block as a list shows it: its name ("HH:MM"), its date, and whether the list leaves the
// live texts out (the rows it shows are the rows edits count).
struct BlocoLista {
    QString bloco;
    QDate data;
    bool semTextos = false;
    // The rundown tab's list: it edits nothing while its block is the busy one on air.
    bool roteiro = false;
    // The block the list `ds` shows (its bound "bloco" and "data").
    static BlocoLista De(const tavro::db::Dataset& ds);
    // The same, for the rundown tab's list.
    static BlocoLista Roteiro(const tavro::db::Dataset& ds);
};

// A total of the block after an item of `tempo` ("MM:SS", minutes may pass 59) came in
// (`sinal` +1) or went (-1); nullopt when the total is "00:00:00" or empty (a block already
// played: never changed by editing). An item whose duration is not a valid time counts zero.
std::optional<QString> TotalAlterado(const QString& total, const QString& tempo, int sinal);

class TEdicaoListas : public QObject {
    Q_OBJECT
public:
    TEdicaoListas(TDM1& dm, TEstadoNoAr& noAr, MediaPaths caminhos, QObject* parent = nullptr);

    // The item's file is there (a time-call jingle counts as there when `horaCertaSemArquivo`).
    bool ArquivoExiste(const ItemCatalogo& item, bool horaCertaSemArquivo) const;

    // ---- the music list
    // Inserts `item` after the row `depoisDe` (0 or unknown: at the top). Answers the new key.
    int InsereItemArea(const ItemCatalogo& item, int depoisDe);
    // The stop row after `depoisDe`.
    int InsereMarcaPausa(int depoisDe);
    // Deletes a row; `mesmoNoAr` (the popup's "Excluir") also the row on air. Answers the key the
    // list stands on afterwards (0 when empty), or nullopt when refused.
    std::optional<int> ExcluiItemArea(int codigo, bool mesmoNoAr);
    // Every row but the one on air.
    void ExcluiTodosArea();
    // One place up (-1) or down (+1); false when nothing moved.
    bool MoveArea(int codigo, int sentido);
    void ReordenaArea();
    // A dragged row dropped on `alvo`: it lands right after it. False when nothing moved.
    bool MoveAreaApos(int codigo, int alvo);

    // Files from outside the catalogues (their paths in the station's Windows form), in the
    // given order, after the row `depoisDe`, each after the one before: kind "E", code
    // "00000", the name without its extension (cut to 100) as title, the path in full. A path
    // over 250 characters or of no existing file is left out (the others still go in). One
    // transaction for all. Answers the keys inserted and the paths refused for their length,
    // or for characters the database cannot hold (those are left out alone too).
    struct ArquivosInseridos {
        QList<int> codigos;
        QStringList longos;
        QStringList recusados;
    };
    ArquivosInseridos InsereArquivosExternos(const QList<std::pair<QString, QString>>& windowsELinux, int depoisDe);

    // ---- a block
    // The block is the one the block engine plays and it is busy.
    bool BlocoOcupado(const BlocoLista& b) const;
    // The row on air of a busy block (its first row), else 0.
    int LinhaNoAr(const BlocoLista& b) const;
    // Inserts `item` after `depoisDe`, or at the top (order 0) when `noTopo`. Nothing on an empty
    // block. `total`: the block's total on show, updated with the item (BREAK_DURACAO too).
    // Answers the new key, or nullopt when nothing was inserted.
    std::optional<int> InsereItemLista(const BlocoLista& b, const ItemCatalogo& item, int depoisDe, bool noTopo,
                                       QString* total = nullptr);
    // Deletes a row (kind other than "V"/"M" only with CFG_PERMISSAOCOMERCIAL "S"; never the row
    // on air); `total` updated as for inserts. Answers the key the list stands on, or nullopt.
    std::optional<int> ExcluiItemBloco(const BlocoLista& b, int codigo, QString* total = nullptr);
    // One place up or down (kinds other than "V", "M", "H" only with CFG_PERMISSAOORDEMCOMERCIAL "S").
    bool MoveBloco(const BlocoLista& b, int codigo, int sentido);
    // 1..n in display order; refused while the block is busy.
    bool ReordenaBloco(const BlocoLista& b);
    // A dragged row dropped on `alvo` lands right after it (the row on air is never dragged).
    bool MoveBlocoApos(const BlocoLista& b, int codigo, int alvo);
    // An unscheduled spot (the materials list's row `material`) after `depoisDe` (the top of an
    // empty block), its file checked first; no total changes. Answers the new key, or nullopt.
    std::optional<int> InsereMaterial(const BlocoLista& b, int material, int depoisDe);
    // A row of the block may start a drag: it has a key, it is not the row on air, and it is of
    // kind "V", "M" or "H" unless CFG_PERMISSAOORDEMCOMERCIAL is "S".
    bool PodeArrastar(const BlocoLista& b, int codigo) const;

    // The list may be edited: not the rundown tab's list of the block busy on air (checked by
    // every block command above, so a block picked idle and gone on air since is refused too).
    bool Editavel(const BlocoLista& b) const;
    // The rundown tab's "Todas as Vinhetas" ("V") and "Todas as Músicas" ("M"): every row of that
    // kind; no total changes. False when refused.
    bool ExcluiTipoBloco(const BlocoLista& b, const QString& tipo);

    // The on-air block's total after an edit: shown, kept and written into BREAK_DURACAO.
    void GravaTotalBloco(const BlocoLista& b, const QString& total);

signals:
    void AreaAlterada();   // the music list's rows changed
    void BlocoAlterado();  // a block's rows changed
    void RecarregaBreaks(); // a block's stored total changed: the day's blocks read again

private:
    struct Linha {
        int codigo;
        double ordem;
    };
    QList<Linha> linhasArea() const;
    QList<Linha> linhasBloco(const BlocoLista& b) const;
    static int indice(const QList<Linha>& l, int codigo);
    // Where a row goes after `depoisDe`: its order, once ties after it are renumbered away.
    double ordemApos(QList<Linha>& l, int depoisDe, bool area, const BlocoLista* b);
    void renumera(QList<Linha>& l, bool area, const BlocoLista* b);
    bool move(QList<Linha> l, int codigo, int sentido, bool area, const BlocoLista* b);
    // Puts `codigo` right after `alvo` (by the stored procedure from alvo's exact order).
    bool moveApos(QList<Linha> l, int codigo, int alvo, bool area, const BlocoLista* b);
    QString cfg(const char* campo) const;
    QString tipoBloco(int codigo) const;
    // The total `total` (null: the on-air block's, kept in the on-air state) with an item of
    // `tempo` in (+1) or out (-1), written into BREAK_DURACAO; false when it did not change.
    bool ajustaTotal(const BlocoLista& b, const QString& tempo, int sinal, QString* total);

    TDM1& dm_;
    TEstadoNoAr& noAr_;
    MediaPaths caminhos_;
};
