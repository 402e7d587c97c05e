#pragma once
// TDM of the jingle catalogue: the connection, the jingle list (DataSet_Vinhetas), the local
// mode and the jingle file path rule, and the writes of TB_VINHETAS: codes, the "HORA CERTA"
// row, the length measured by the preview, deletes and the batch import. GUI thread only.
// Search text is bound; the sort column comes from a fixed list; codes typed in "Spot:"
// must be plain numbers before they name a file.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace Vinhetas {
// A jingle code: one to eight digits.
bool CodigoValido(const QString& codigo);
// Below 10,000 left-padded to four digits, else unpadded.
QString FormataCodigo(qint64 n);
}

class TDMVinhetas {
public:
    TDMVinhetas(tavro::db::Database& db, const QString& pastaPrograma);

    tavro::db::BootstrapResult DataModuleCreate(const std::function<QString(const QString&)>& resolve = {});
    void AbreConfiguracao();

    tavro::db::Database& db() { return db_; }
    const tavro::fs::PathMap& mapa() const { return mapa_; }
    QString pastaPrograma() const { return pasta_; }
    MediaPaths caminhos() const { return MediaPaths::fromTransmissao(mapa_, Transmissao); }
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    bool ModoLocal = false;
    QString Transmissao;
    QString DispositivoAtual;
    QString ExtensaoAtual; // VIN_EXTENSAO of the same row
    int CodigoExcluido = 0;

    tavro::db::Dataset DataSet_Vinhetas;

    // Search by description; an order column ("VIN_DISPOSITIVO", "VIN_NOME", "VIN_TEMPO",
    // "VIN_EXTENSAO"; others ignored) or none.
    void Busca(const QString& texto, const QString& ordem = {});
    QString textoBusca() const { return texto_; }
    QString ordemBusca() const { return ordem_; }

    std::optional<MediaPath> CaminhoVinheta(const QString& dispositivo, const QString& extensao) const;
    std::optional<MediaPath> CaminhoVinhetaAtual() const;

    // One more than the greatest numeric code, 6001 for an empty table.
    QString ProximoCodigo();
    bool CodigoEmUso(const QString& codigo, int exceto = 0);

    // "Adicionar Hora Certa": false (with the message) when the row exists.
    bool AdicionaHoraCerta();
    // Deletes the current row and commits; then, when `removerArquivo`, its file.
    void ExcluiAtual(bool removerArquivo);
    // Stores the length measured by a preview in the row whose key is `codigo`.
    void GravaTempo(int codigo, double segundos);
    // Copies `arquivo` over the current jingle's file under its code with the chosen file's
    // extension and stores the extension. False when the copy fails (row unchanged).
    bool AlteraArquivo(const QString& arquivo);

    struct Resultado {
        int importados = 0;
        QStringList falhas;
        QStringList recusados; // names the database cannot hold
        bool interrompido = false;
    };
    // The batch import of the files given, in order. A file the decoder cannot open as audio
    // is passed over (no code, no row, no copy) and named with the failures at the end; so is
    // one whose name gives a text the database cannot hold, in a list of its own.
    Resultado ImportaVinhetas(const QStringList& arquivos, bool maiusculas, bool manter,
                              const std::function<bool(int, int)>& progresso = {});

private:
    void reabre();
    tavro::db::Database& db_;
    QString pasta_;
    tavro::fs::PathMap mapa_;
    QString texto_;
    QString ordem_;
};
