#pragma once
// How the player's grids paint a row: the text colour, the icon of the unbound first column
// and the background follow the item kind and whether its file is there.
//
// The rule itself (`RegraPintura`) is a pure function of the list, the row, the facts of the
// row's file and today's date, so it is tested as a table. `TArquivosGrade` answers the file
// facts without the cost growing with the media folders: each folder is listed once and
// listed again only when its own modification time moves (a file added, deleted or renamed
// in), so a deleted file shows at the next paint; the modification time of a file found is
// read afresh each time, so a renewed daily file shows at the next paint too.
// `TPintorGrades` ties both to a grid's draw hook. All of it lives on the window's thread.
#include "platform/fs/PathMap.h"
#include "player/engine/U_Decks.h"
#include "shared/MediaPaths.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

class TDBGridCorvel;
class QPainter;
class QModelIndex;
namespace tavro::db {
class Dataset;
}

// The lists the rule tells apart (the datasets of the grids).
enum class ListaGrade {
    Comercial,        // Q_Comercial, the block on air
    ComercialRoteiro, // Q_ComercialRoteiro, the rundown tab's block
    Materiais,        // Q_Materiais
    Area,             // Q_Area, the music list
    Vinhetas,         // Q_Vinhetas, the jingle catalogue
    Musicas,          // Q_Musicas, the song catalogue
    PerfilVinhetas,   // TB_PerfilVinhetas, the profile side of the jingle profile tab
    ProgramaMusical,  // TB_ProgramaMusical
};

// One row as the rule reads it.
struct LinhaGrade {
    QString tipo;         // *_TIPO
    QString codigo;       // *_DISPOSITIVO
    QString extensao;     // *_EXTENSAO
    QString drive;        // *_DRIVE (songs)
    QString nomeCompleto; // ARE_NOMECOMPLETO (external files)
    QString titulo;       // COM_CLIENTE, VIN_NOME, ARE_NOME: "HORA CERTA", the stop row
    bool diario = false;  // COM_DIARIO or MAT_DIARIO = "S"
    bool noAr = false;    // the music list's row on air (ARE_CODIGO = CodigoAreaAtual)
    bool destaqueApagado = false; // the music-list engine let the row on air's highlight go
};

// Which file a row stands for.
struct ArquivoLinha {
    enum Tipo { Nenhum, Comercial, Texto, Musica, Externo } tipo = Nenhum;
    QString codigo, extensao, drive, caminho;
};
ArquivoLinha ArquivoDaLinha(ListaGrade lista, const LinhaGrade& linha);

struct FatosArquivo {
    bool existe = false;
    QDate modificado; // date of the last change (valid when it exists)
};

// What to paint; an invalid colour or an empty icon leaves that part as the grid drew it.
struct PinturaLinha {
    QColor texto;
    QString icone; // a name in the player's "Icones" folder, without ".bmp"
    QColor fundo;
    bool intacta() const { return !texto.isValid() && icone.isEmpty() && !fundo.isValid(); }
};
PinturaLinha RegraPintura(ListaGrade lista, const LinhaGrade& linha, const FatosArquivo& arquivo, const QDate& hoje);

// File facts for painting, with the folder listings kept between paints.
class TArquivosGrade {
public:
    TArquivosGrade(MediaPaths caminhos, tavro::fs::PathMap mapa);
    FatosArquivo Fatos(const ArquivoLinha& arquivo);
    // The file `nome` in the Linux folder `pasta`, found without regard to case.
    std::optional<QString> Arquivo(const QString& pasta, const QString& nome);
    // How many times a folder was listed (for tests and the benchmark).
    int Listagens() const { return listagens_; }
    const MediaPaths& Caminhos() const { return caminhos_; }

private:
    struct Pasta {
        qint64 mudanca = -1; // the folder's own modification time, in nanoseconds
        QHash<QString, QString> nomes; // lower-case name -> name on disk
    };
    MediaPaths caminhos_;
    tavro::fs::PathMap mapa_;
    QHash<QString, Pasta> pastas_;
    int listagens_ = 0;
};

// `PintaCelula`: the cell's text in `cor` (and on `fundo` when valid) by the grid's own drawing.
void PintaCelula(TDBGridCorvel& grade, QPainter& p, const QRect& r, const QColor& cor, const QColor& fundo,
                 const QModelIndex& indice);

// Paints grids by the rule. One per window.
class TPintorGrades {
public:
    TPintorGrades(MediaPaths caminhos, tavro::fs::PathMap mapa, std::function<QDate()> hoje);

    // The facts of the music list's row on air, asked at each paint.
    struct AreaNoAr {
        int codigo = 0;
        bool destaqueApagado = false;
    };
    // Installs the draw hook of `grade` over `ds`, whose fields carry `prefixo` ("COM", "ARE",
    // "VIN", "MUS", "MAT"). `noAr` is used by the music list only.
    void Liga(TDBGridCorvel& grade, const tavro::db::Dataset& ds, ListaGrade lista, const QString& prefixo,
              std::function<AreaNoAr()> noAr = {});
    // The row `linha` of `ds` as the rule reads it.
    static LinhaGrade Linha(const tavro::db::Dataset& ds, int linha, ListaGrade lista, const QString& prefixo);
    // `PintaLinhaGrid`: the rule applied to one cell.
    PinturaLinha PintaLinhaGrid(TDBGridCorvel& grade, QPainter& p, const QRect& r, const QModelIndex& indice,
                                const LinhaGrade& linha, ListaGrade lista);
    // `DesenhaIcone`: only in a column without field; the icon stretched into the cell's left square.
    void DesenhaIcone(TDBGridCorvel& grade, QPainter& p, const QRect& r, const QString& icone, int coluna);
    // `CarregaTexturas`' lookup: the texture `nome` of the player's "Texturas" folder, or a null image.
    QImage Textura(const QString& nome);

    TArquivosGrade& Arquivos() { return arquivos_; }

private:
    TArquivosGrade arquivos_;
    std::function<QDate()> hoje_;
    struct Icone {
        QString caminho;
        qint64 mudanca = -1;
        QPixmap imagem;
    };
    QHash<QString, Icone> icones_;
};
