#pragma once
// Play lists ".pla": the music list of a block or of the work area, written by the block
// editor (and the player) and loaded into the player's music list. Code page 1252, CR LF,
// one item a line: eleven fields of fixed width joined by one blank, 444 characters.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct ItemPla {
    QString dispositivo;    //  1  width 8
    QString drive;          //  2  width 2
    QString extensao;       //  3  width 3
    QString interprete;     //  4  width 45
    QString nome;           //  5  width 45 (the title without " - interpreter")
    QString nomeCompleto;   //  6  width 250
    QString ordem;          //  7  width 15 (a number in Brazilian notation)
    QString tempo;          //  8  width 5
    QString tipo;           //  9  width 1
    QString compositor;     // 10  width 45
    QString musCodigo;      // 11  width 15
};

// Strips trailing blanks, then cuts to `largura` or pads with blanks on the right.
QString CompletaTexto(const QString& texto, QChar preenchimento, int largura);

// One line (444 characters, no line break).
QString LinhaPla(const ItemPla& item);
// The whole file: each line in code page 1252 followed by CR LF.
QByteArray GravaPla(const QList<ItemPla>& itens);

// The title a list shows for a line: name + " - " + interpreter, or the name alone.
QString TituloPla(const ItemPla& item);
// Field 5 from a list row's shown title: the title without its trailing " - interpreter" for
// a song; the whole title for every other kind.
QString CampoNomePla(const QString& tipo, const QString& titulo, const QString& interprete);

struct LeituraPla {
    QList<ItemPla> itens;
    int linhaComErro = 0;  // 1-based; 0 when all lines were read, -1 when the file could not be read
    QString erro;
    bool ok() const { return linhaComErro == 0; }
};

// The largest play list read: some thousands of lines of 446 bytes.
inline constexpr qint64 kMaxArquivoPla = 8 * 1024 * 1024;

// What a reader does with field 7.
enum class OrdemDasLinhas {
    // The player keeps the file's order: a line without one (shorter than its column) is refused.
    DoArquivo,
    // The block editor numbers the rows itself: a line too short to hold an order is read with
    // what it holds (no time, no kind); an order that is there must still be a number.
    Renumerada,
};

// Reads up to the first empty line; a short line gives empty fields. Every line is checked
// (the order must be a number, the song code too when present) before anything is handed
// back. A file starting with the UTF-8 byte-order mark is read as UTF-8.
LeituraPla LePla(const QByteArray& conteudo, OrdemDasLinhas ordem = OrdemDasLinhas::DoArquivo);
// Only a regular file of at most kMaxArquivoPla bytes is read.
LeituraPla LeArquivoPla(const QString& caminho, OrdemDasLinhas ordem = OrdemDasLinhas::DoArquivo);
// The order and the song code of a line read by LePla.
double OrdemPla(const ItemPla& item);
std::optional<int> CodigoMusicaPla(const ItemPla& item);
