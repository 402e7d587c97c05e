#pragma once
// TDM: the music catalogue's data module. It owns the connection, the song list of the main
// window (DataSet_Musicas), the genre list (Q_Genero), the local-mode flag and the song file
// path rule; the windows of the program read and change the catalogue only through it.
// Everything runs on the GUI thread.
//
// Every value that comes from a box or a file name reaches SQL as a bound parameter; sort
// columns come from a fixed list.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The search of the main window: text, category ("TODAS" = any), genre code (-1 = "<TODOS>")
// and order (0 "Faixa", 1 "Música", 2 "Intérprete").
struct BuscaMusicas {
    QString texto;
    QString categoria = QStringLiteral("TODAS");
    int genero = -1;
    int ordem = 0;
};

// A save refused because the code is empty or another song holds it (the message is shown
// before it is thrown).
class CodigoMusicaRecusado : public tavro::db::DatabaseError {
public:
    using tavro::db::DatabaseError::DatabaseError;
};

// One song row as the tools and the import see it.
struct Musica {
    int codigo = 0;
    QString dispositivo, nome, interprete, extensao, drive;
};

class TDM {
public:
    TDM(tavro::db::Database& db, const QString& pastaPrograma);

    // Connects as the catalogue does (Base.ini line 1), then opens the configuration (local
    // mode), the genres and the songs.
    tavro::db::BootstrapResult DataModuleCreate(const std::function<QString(const QString&)>& resolve = {});
    // What follows the connection: configuration, genres, songs.
    void AbreDados();
    // Re-reads CFG_TRANSMISSAO (also used by tests after changing it).
    void AbreConfiguracao();

    tavro::db::Database& db() { return db_; }
    const tavro::fs::PathMap& mapa() const { return mapa_; }
    QString pastaPrograma() const { return pasta_; }
    bool ModoLocal = false;
    QString Transmissao;   // CFG_TRANSMISSAO as read
    MediaPaths caminhos() const;
    // The program's clock (the system's unless a test sets another).
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    tavro::db::Dataset DataSet_Musicas;
    tavro::db::Dataset Q_Genero;

    // The search (closes and reopens DataSet_Musicas).
    void Busca(const BuscaMusicas& busca);
    const BuscaMusicas& buscaAtual() const { return busca_; }

    // The song file of a row: local or through the on-air host's share by the local mode;
    // `remoto` false always gives the local path. nullopt for a row whose code, drive or
    // extension cannot be a file name.
    std::optional<MediaPath> CaminhoArquivo(const QString& drive, const QString& dispositivo,
                                            const QString& extensao, bool remoto = true) const;
    std::optional<MediaPath> CaminhoMusicaAtual(bool remoto = true) const;

    // Save of the current row: rebuilds MUS_NOMECOMPLETO, posts (the code check refuses a code
    // another row holds), re-reads the list and goes back to the row. Throws on refusal.
    void GravaMusicaAtual();
    // Deletes the current row and commits, then its audio file (kept when the row delete fails).
    // Gives false when the file could not be removed.
    bool ExcluiMusicaAtual();

    // The greatest numeric song code (0 when there is none).
    qint64 MaiorCodigo();
    bool CodigoEmUso(const QString& dispositivo, int exceto = 0);
    // A song with this name and interpreter exists.
    bool MusicaExiste(const QString& nome, const QString& interprete);

    // Genres: name of a code ("" when unknown); code of "<TODOS>".
    QString NomeGenero(int codigo);
    int CodigoTodos();
    // Deletes a genre, moving its songs to "<TODOS>" in the same transaction. The "<TODOS>"
    // row itself is refused (false).
    bool ExcluiGenero(int codigo);
    // Adds or renames a genre; refuses an empty name or one that exists (message given).
    enum class ResultadoGenero { Gravado, NomeVazio, Duplicado, Protegido };
    ResultadoGenero GravaGenero(int codigo, const QString& nome);   // codigo 0 = new

    // Songs without audio: every song whose file is missing, in code order; `continuar` is
    // asked after each song with what was found so far (false cancels, keeping it).
    QList<Musica> MusicasSemAudio(
        const std::function<bool(int feitos, int total, const QList<Musica>& achadas)>& continuar = {});
    // Deletes or moves to `drive` the given songs, in bound batches, one transaction.
    int ExcluiMusicas(const QList<int>& codigos);
    int AlteraDrive(const QList<int>& codigos, const QString& drive);

private:
    tavro::db::Database& db_;
    QString pasta_;
    tavro::fs::PathMap mapa_;
    BuscaMusicas busca_;
};

// The categories of the catalogue and the drives a song may live on.
const QStringList& CategoriasMusica();
const QStringList& DrivesMusica();
