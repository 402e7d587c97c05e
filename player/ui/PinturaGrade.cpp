/*
 * Works out the text colour, background and icon of each row of the player's list grids, then
 * paints them. The decision rests on the row's kind and on whether the row's audio or text file
 * exists and was last modified today. ArquivoDaLinha picks the file a row points to and
 * TArquivosGrade::Fatos finds it on disk. Fatos uses a per-folder listing that is rebuilt only
 * when the folder's modification time changes. RegraPintura turns the row and those facts into a
 * PinturaLinha. TPintorGrades::Liga installs a grid callback that reads each row, marks the on-air
 * row and paints it, reusing cached icon pixmaps.
 */
#include "player/ui/PinturaGrade.h"

#include "platform/db/Dataset.h"
#include "platform/fs/Names.h"
#include "shared/DBGridCorvel.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <sys/stat.h>

namespace {

const QColor kPreto(0, 0, 0);
const QColor kMagenta(255, 0, 255);
const QColor kLaranja(255, 128, 0);
const QColor kVermelho(255, 0, 0);
const QColor kLaranjaEscuro(234, 117, 0);
const QColor kAzul(0, 0, 255);
const QColor kMarinho(0, 0, 128);
const QColor kVerde(0, 128, 0);
const QColor kRoxo(128, 0, 128);
const QColor kBordo(128, 0, 0);

const QString kHoraCerta = QStringLiteral("HORA CERTA");

// Modification time in nanoseconds; -1 when the entry cannot be read.
qint64 mudancaDe(const QString& caminho)
{
    // Nanosecond precision lets a folder changed twice within one second still invalidate its
    // cached listing.
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The icon of a list for a jingle or a song: {with file, without file, time call}; empty where
// the list shows none.
struct IconesLista {
    // Per list: jingle with file, jingle without file, time-call jingle, song with file, song
    // without file.
    QString vinheta, semVinheta, horaVinheta, musica, semMusica;
};
IconesLista iconesDe(ListaGrade lista)
{
    switch (lista) {
    case ListaGrade::Comercial:
        return {"GridVinhetaComercial", "GridSemAudioComercial", "GridHoraCerta", "GridMusicaComercial",
                "GridSemAudioComercial"};
    case ListaGrade::Area:
        return {"GridVinhetaArea", "GridSemAudioArea", "GridHoraCertaArea", "GridMusicaArea", "GridSemAudioArea"};
    // The jingles list has no song icons and the songs list has no jingle icons; any other list
    // gets all five empty, so its rows get colours but no icon.
    case ListaGrade::Vinhetas:
        return {"GridVinheta", "GridSemAudioVinheta", "GridHoraCertaVinheta", {}, {}};
    case ListaGrade::Musicas:
        return {{}, {}, {}, "GridMusica", "GridSemAudioMusica"};
    default:
        return {};
    }
}

bool listaDeSpots(ListaGrade l)
{
    return l == ListaGrade::Comercial || l == ListaGrade::ComercialRoteiro || l == ListaGrade::Materiais;
}

} // namespace

// The checks run in order and the first match wins. For example, a "V" row in the Area list points
// to its code and extension in the commercial folder, and a "C" row in the songs list matches
// nothing.
ArquivoLinha ArquivoDaLinha(ListaGrade lista, const LinhaGrade& l)
{
    const QString& k = l.tipo;
    if (lista == ListaGrade::ProgramaMusical)
        return {};
    if (lista == ListaGrade::PerfilVinhetas)
        return {ArquivoLinha::Comercial, l.codigo, l.extensao, {}, {}};
    // No extension is carried because Fatos appends ".CVL" itself.
    if (k == u"T" && listaDeSpots(lista))
        return {ArquivoLinha::Texto, l.codigo, {}, {}, {}};
    if (((k == u"C" || k == u"R") && listaDeSpots(lista)) || (k == u"V" && lista != ListaGrade::Musicas))
        return {ArquivoLinha::Comercial, l.codigo, l.extensao, {}, {}};
    if (k == u"M" && lista != ListaGrade::Vinhetas)
        return {ArquivoLinha::Musica, l.codigo, l.extensao, l.drive, {}};
    if (k == u"E" && lista == ListaGrade::Area)
        return {ArquivoLinha::Externo, {}, {}, {}, l.nomeCompleto};
    // A daily row of another kind is still checked against its spot file for the background.
    if ((lista == ListaGrade::Comercial || lista == ListaGrade::Materiais) && l.diario)
        return {ArquivoLinha::Comercial, l.codigo, l.extensao, {}, {}};
    return {};
}

// Each later pinta overrides an earlier one, so order matters. For example, a "C" row titled "HORA
// CERTA" in Comercial whose file exists first gets black with GridComercial, then orange with
// GridHoraCerta.
PinturaLinha RegraPintura(ListaGrade lista, const LinhaGrade& l, const FatosArquivo& f, const QDate& hoje)
{
    PinturaLinha p;
    const QString& k = l.tipo;
    auto pinta = [&p](const QColor& cor, const QString& icone) {
        p.texto = cor;
        p.icone = icone;
    };

    if (lista == ListaGrade::ProgramaMusical) {
        p.texto = kPreto;
        return p;
    }
    if (lista == ListaGrade::PerfilVinhetas) {
        p.texto = f.existe ? kAzul : kMagenta;
        return p;
    }
    // A daily spot not renewed today warns on its background; a missing one is painted magenta below.
    if ((lista == ListaGrade::Comercial || lista == ListaGrade::Materiais) && l.diario && f.existe
        && f.modificado != hoje)
        p.fundo = k == u"T" ? kBordo : kVermelho;
    // The on-air row returns early with purple text and the play icon. This replaces any magenta a
    // missing file would give.
    if (lista == ListaGrade::Area) {
        if (l.titulo == kLinhaPausa)
            p.texto = kVermelho;
        if (l.noAr) {
            // The red background is dropped when the highlight is switched off.
            if (!l.destaqueApagado)
                p.fundo = kVermelho;
            pinta(kRoxo, QStringLiteral("GridAreaPlay"));
            return p;
        }
    }

    if (listaDeSpots(lista)) {
        if (k == u"C") {
            f.existe ? pinta(kPreto, "GridComercial") : pinta(kMagenta, "GridSemAudioComercial");
            if (lista != ListaGrade::Materiais && l.titulo == kHoraCerta)
                pinta(kLaranja, "GridHoraCerta");
        } else if (k == u"T") {
            f.existe ? pinta(kVermelho, "GridTexto") : pinta(kMagenta, "GridSemAudioComercial");
        } else if (k == u"R") {
            f.existe ? pinta(kLaranjaEscuro, "GridRabicho") : pinta(kMagenta, "GridSemAudioComercial");
        }
    }
    const IconesLista ic = iconesDe(lista);
    // A missing time-call jingle shows orange with its own icon, which sets it apart from other
    // missing jingles. That icon is only used in the lists that have one.
    if (lista != ListaGrade::Musicas && k == u"V") {
        if (f.existe) {
            pinta(kAzul, ic.vinheta);
        } else {
            pinta(kMagenta, ic.semVinheta);
            const bool temHora =
                lista == ListaGrade::Comercial || lista == ListaGrade::Vinhetas || lista == ListaGrade::Area;
            if (temHora && l.titulo == kHoraCerta)
                pinta(kLaranja, ic.horaVinheta);
        }
    }
    if (lista != ListaGrade::Vinhetas && k == u"M")
        f.existe ? pinta(kMarinho, ic.musica) : pinta(kMagenta, ic.semMusica);
    if (lista == ListaGrade::Area && k == u"E")
        f.existe ? pinta(kVerde, "GridMusicaImportada") : pinta(kMagenta, "GridSemAudioArea");
    return p;
}

// ---------------------------------------------------------------- file facts

TArquivosGrade::TArquivosGrade(MediaPaths caminhos, tavro::fs::PathMap mapa)
    : caminhos_(std::move(caminhos)), mapa_(std::move(mapa))
{
}

// Looks a name up without regard to case and returns it with its on-disk case. For example,
// "ab12.mp3" against a folder holding "AB12.MP3" gives pasta + "/AB12.MP3".
std::optional<QString> TArquivosGrade::Arquivo(const QString& pasta, const QString& nome)
{
    const qint64 mudanca = mudancaDe(pasta);
    // An unreadable folder loses its cached listing, so a folder that comes back is listed afresh.
    if (mudanca < 0) {
        pastas_.remove(pasta);
        return std::nullopt;
    }
    Pasta& p = pastas_[pasta];
    if (p.mudanca != mudanca) {
        p.nomes.clear();
        const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& n : nomes)
            p.nomes.insert(n.toLower(), n);
        p.mudanca = mudanca;
        // listagens_ counts the real directory reads.
        ++listagens_;
    }
    const auto it = p.nomes.constFind(nome.toLower());
    if (it == p.nomes.constEnd())
        return std::nullopt;
    return pasta + u'/' + *it;
}

// Builds the folder and file name for the row's kind, then looks the file up. For example, code
// "123" and extension "mp3" give "123.mp3" in the commercial folder. Any failure returns the
// default facts.
FatosArquivo TArquivosGrade::Fatos(const ArquivoLinha& a)
{
    using tavro::fs::isPlainExtension;
    using tavro::fs::isPlainName;
    std::optional<MediaPath> pasta;
    QString nome;
    switch (a.tipo) {
    case ArquivoLinha::Nenhum:
        return {};
    case ArquivoLinha::Comercial:
        // A code or extension refused by isPlainName/isPlainExtension is treated as having no
        // file.
        if (!isPlainName(a.codigo) || !isPlainExtension(a.extensao))
            return {};
        pasta = caminhos_.commercialFolder();
        nome = a.codigo + u'.' + a.extensao;
        break;
    case ArquivoLinha::Texto:
        if (!isPlainName(a.codigo))
            return {};
        pasta = caminhos_.textsFolder();
        nome = a.codigo + QStringLiteral(".CVL");
        break;
    case ArquivoLinha::Musica:
        if (!isPlainName(a.codigo) || !isPlainExtension(a.extensao))
            return {};
        // Songs are looked up in the folder of the row's own drive.
        pasta = caminhos_.songsFolder(a.drive);
        nome = a.codigo + u'.' + a.extensao;
        break;
    case ArquivoLinha::Externo: {
        // A full Windows path, only under a known drive or share (as the music list opens it).
        const std::optional<QString> p = mapa_.toLinux(a.caminho);
        if (!p)
            return {};
        const QFileInfo fi(*p);
        pasta = MediaPath{{}, fi.path()};
        nome = fi.fileName();
        break;
    }
    }
    // Reached when the path set gives no folder for this kind.
    if (!pasta)
        return {};
    const std::optional<QString> arquivo = Arquivo(pasta->path, nome);
    if (!arquivo)
        return {};
    const QFileInfo fi(*arquivo);
    // Confirms on disk that the cached name still names a regular file at paint time.
    if (!fi.isFile())
        return {};
    return {true, fi.lastModified().date()};
}

// ---------------------------------------------------------------- painting

void PintaCelula(TDBGridCorvel& grade, QPainter& p, const QRect& r, const QColor& cor, const QColor& fundo,
                 const QModelIndex& indice)
{
    // A fieldless, owner-drawn column is left alone unless there is a background to fill.
    if (!grade.ColunaTemCampo(indice.column()) && !fundo.isValid())
        return;
    // Saving and restoring keeps this cell's pen and brush from leaking into the next cell.
    p.save();
    if (cor.isValid())
        p.setPen(cor);
    if (fundo.isValid())
        p.setBrush(fundo);
    grade.DefaultDrawColumnCell(p, r, indice, {});
    p.restore();
}

TPintorGrades::TPintorGrades(MediaPaths caminhos, tavro::fs::PathMap mapa, std::function<QDate()> hoje)
    : arquivos_(std::move(caminhos), std::move(mapa)), hoje_(std::move(hoje))
{
}

LinhaGrade TPintorGrades::Linha(const tavro::db::Dataset& ds, int linha, ListaGrade lista, const QString& prefixo)
{
    auto campo = [&](const char* nome) {
        // Field names carry the list's prefix, so prefix "TB" reads "TB_TIPO". A missing field
        // gives an empty string.
        const int i = ds.fieldIndex(prefixo + u'_' + QLatin1String(nome));
        return i < 0 ? QString() : ds.valueAt(linha, i).toString();
    };
    LinhaGrade l;
    // Trimmed and upper-cased, so " c" matches the "C" checks.
    l.tipo = campo("TIPO").trimmed().toUpper();
    l.codigo = campo("DISPOSITIVO").trimmed();
    l.extensao = campo("EXTENSAO").trimmed();
    l.drive = campo("DRIVE").trimmed();
    if (lista == ListaGrade::Area)
        l.nomeCompleto = campo("NOMECOMPLETO").trimmed();
    // Spot lists show the client name, the others show the name.
    l.titulo = listaDeSpots(lista) ? campo("CLIENTE") : campo("NOME");
    if (lista == ListaGrade::Comercial || lista == ListaGrade::Materiais)
        l.diario = campo("DIARIO").trimmed() == u"S";
    return l;
}

PinturaLinha TPintorGrades::PintaLinhaGrid(TDBGridCorvel& grade, QPainter& p, const QRect& r,
                                           const QModelIndex& indice, const LinhaGrade& linha, ListaGrade lista)
{
    // The date and file facts are worked out for every cell painted. Only the folder listing is
    // cached.
    const PinturaLinha pintura = RegraPintura(lista, linha, arquivos_.Fatos(ArquivoDaLinha(lista, linha)), hoje_());
    if (pintura.intacta())
        return pintura;
    PintaCelula(grade, p, r, pintura.texto, pintura.fundo, indice);
    DesenhaIcone(grade, p, r, pintura.icone, indice.column());
    return pintura;
}

void TPintorGrades::DesenhaIcone(TDBGridCorvel& grade, QPainter& p, const QRect& r, const QString& icone, int coluna)
{
    // Icons go only in fieldless columns. The file is "<icone>.bmp" in the player's Icones folder,
    // found without regard to case.
    if (icone.isEmpty() || grade.ColunaTemCampo(coluna))
        return;
    const auto pasta = arquivos_.Caminhos().playerSubfolder(QStringLiteral("Icones"));
    const auto arquivo = pasta ? arquivos_.Arquivo(pasta->path, icone + QStringLiteral(".bmp")) : std::nullopt;
    if (!arquivo)
        return;
    Icone& ic = icones_[icone];
    const qint64 mudanca = mudancaDe(*arquivo);
    // The pixmap is reloaded when the path or the file's modification time changes. A file that
    // cannot be read leaves a null pixmap, and nothing is drawn.
    if (ic.caminho != *arquivo || ic.mudanca != mudanca) {
        ic = {*arquivo, mudanca, QPixmap(*arquivo)};
    }
    if (ic.imagem.isNull())
        return;
    // The icon is drawn as a square of the row's height at the cell's left edge, so a 20 px row
    // gets a 20×20 icon.
    p.drawPixmap(QRect(r.left(), r.top(), r.height(), r.height()), ic.imagem);
}

QImage TPintorGrades::Textura(const QString& nome)
{
    const auto pasta = arquivos_.Caminhos().playerSubfolder(QStringLiteral("Texturas"));
    const auto arquivo = pasta ? arquivos_.Arquivo(pasta->path, nome) : std::nullopt;
    // A missing texture gives a null image.
    return arquivo ? QImage(*arquivo) : QImage();
}

void TPintorGrades::Liga(TDBGridCorvel& grade, const tavro::db::Dataset& ds, ListaGrade lista,
                         const QString& prefixo, std::function<AreaNoAr()> noAr)
{
    // The dataset is captured by reference and the painter through this, so both must outlive the
    // grid's callback.
    grade.OnDrawColumnCell = [this, &ds, lista, prefixo, noAr](TDBGridCorvel& g, QPainter& p, const QRect& r,
                                                               const QModelIndex& i, TDBGridCorvel::TGridDrawState) {
        // Cells of an inactive dataset, or of rows not yet fetched, are left to the grid's normal
        // drawing.
        if (!ds.isActive() || i.row() < 0 || i.row() >= ds.fetchedCount())
            return;
        LinhaGrade l = Linha(ds, i.row(), lista, prefixo);
        if (noAr) {
            const AreaNoAr a = noAr();
            const int codigo = ds.valueAt(i.row(), ds.fieldIndex(prefixo + QStringLiteral("_CODIGO"))).toInt();
            // A code of 0 is never on air, even if the on-air code is also 0.
            l.noAr = codigo != 0 && codigo == a.codigo;
            l.destaqueApagado = a.destaqueApagado;
        }
        PintaLinhaGrid(g, p, r, i, l, lista);
    };
}
