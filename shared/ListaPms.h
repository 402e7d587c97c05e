#pragma once
// Block song lists ".pms": the songs and jingles of one block, saved by the block editor and
// put back into a block later. Code page 1252, CR LF, one row a line: nine fields of fixed
// width joined by one blank, 177 characters. The file carries no block, date or position.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct ItemPms {
    QString dispositivo;   // 1  width 8
    QString titulo;        // 2  width 45 (the title without " - interpreter" for a song)
    QString tempo;         // 3  width 5
    QString extensao;      // 4  width 3
    QString tipo;          // 5  width 1
    QString drive;         // 6  width 2
    QString interprete;    // 7  width 45
    QString compositor;    // 8  width 45
    QString musCodigo;     // 9  width 15
};

// The widths of the nine fields, in file order.
inline constexpr int kLargurasPms[9] = {8, 45, 5, 3, 1, 2, 45, 45, 15};

// One line (177 characters, no line break).
QString LinhaPms(const ItemPms& item);
// The whole file: each line in code page 1252 followed by CR LF.
QByteArray GravaPms(const QList<ItemPms>& itens);

// The title a block row gets back: title + " - " + interpreter, or the title alone.
QString TituloPms(const ItemPms& item);

struct LeituraPms {
    QList<ItemPms> itens;
    int linhaComErro = 0;  // 1-based; 0 when every line was read, -1 when the file could not be read
    QString erro;
    bool ok() const { return linhaComErro == 0; }
};

// The largest block song list read: far more rows than any block holds.
inline constexpr qint64 kMaxArquivoPms = 8 * 1024 * 1024;

// Reads up to the first empty line; a short line gives empty fields. Every line is checked (the
// song code must be a number when present) before anything is handed back. A file starting with
// the UTF-8 byte-order mark is read as UTF-8.
LeituraPms LePms(const QByteArray& conteudo);
// Only a regular file of at most kMaxArquivoPms bytes is read.
LeituraPms LeArquivoPms(const QString& caminho);
std::optional<int> CodigoMusicaPms(const ItemPms& item);
