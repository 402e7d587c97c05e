#pragma once
// The traffic system's rundown file of one break block: "Txt/ddMMhhmm.txt", code page 1252,
// one item a line at fixed columns, read up to the first empty line. The player, the block
// editor and the live-text panel read it with this one parser.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tavro::db {
class Database;
}

struct ItemRoteiro {
    QString bloco;          // COM_BREAK        col 1, 5
    QString dispositivo;    // COM_DISPOSITIVO  col 13, 11
    QString cliente;        // COM_CLIENTE      col 27, 45
    QString extensao;       // COM_EXTENSAO     col 89, 3
    QString rabicho;        // COM_DISP_RABICHO col 96, 8
    QString trilha;         // COM_DISP_TRILHA  col 120, 8
    QString tipo;           // COM_TIPO         col 132, 1
    double ordem = 0;       // COM_ORDEM        col 136, 8 (the file's value times ten)
    QString contrato;       // COM_CONTRATO     col 144, 10
    QString nomeCliente;    // COM_NOMECLIENTE  col 156, 45
    QString tempo;          // COM_TEMPO        col 218, 5
    QString rotatividade;   // COM_ROTATIVIDADE col 230, 1
    QString diario;         // COM_DIARIO       col 235, 1
};

struct LeituraRoteiro {
    QList<ItemRoteiro> itens;
    int linhaComErro = 0;   // 1-based line that could not be read; 0 when all is well
    QString erro;           // what was wrong with it, in Portuguese
    bool ok() const { return linhaComErro == 0; }
};

// The file's name for a day and block is rundownFileName (shared/MediaPaths.h).

// The largest rundown read: a block of some thousands of items of 235 characters.
inline constexpr qint64 kMaxArquivoRoteiro = 2 * 1024 * 1024;

// Reads every line up to the first empty one. Every line is checked: one bad order value
// makes the whole reading fail, naming the line. A file starting with the UTF-8 byte-order
// mark is read as UTF-8 (the mark never lands in the first block name). Only a regular file
// of at most kMaxArquivoRoteiro bytes is read from disk.
LeituraRoteiro LeRoteiro(const QByteArray& conteudo);
LeituraRoteiro LeArquivoRoteiro(const QString& caminho);

// How an import ended.
enum class FalhaImportacao { Nenhuma, Arquivo, Banco };

struct ImportacaoRoteiro {
    bool importado = false;
    int itens = 0;
    FalhaImportacao falha = FalhaImportacao::Nenhuma;
    int linhaComErro = 0;   // the file's bad line (Arquivo), 0 otherwise
    QString mensagem;       // what went wrong, in Portuguese; empty when imported
};

// The one import rule of a block's rundown file, for every program that activates or edits
// blocks. The whole file is read and checked first; then, in one transaction, the traffic rows
// of `bloco` on `dia` are removed when `substituir` (songs "M" and jingles "V" stay) and the
// file's items are inserted with COM_DATA = `dia` at midnight, keys from GEN_COMERCIAL. A bad
// file or a failed write changes nothing. The file itself is left where it is: the caller
// deletes it once it has what it needs.
ImportacaoRoteiro ImportaRoteiro(tavro::db::Database& db, const QString& arquivo, const QString& bloco,
                                 const QDate& dia, bool substituir);
// Removes every row of `bloco` on `dia` that is neither a jingle nor a song (own transaction).
void ExcluiItensRoteiro(tavro::db::Database& db, const QString& bloco, const QDate& dia);
