#pragma once
// The player's data module: one connection, the datasets the window's lists and grids show
// (the engines' own statements are theirs), the generator routine, today's pause list and the
// dataset event handlers.
#include "platform/db/Bootstrap.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

using tavro::db::Dataset;

// What the data module needs of the listener-request window, while it exists.
class OuvintesHooks {
public:
    virtual ~OuvintesHooks() = default;
    virtual void MostraContadores(bool visiveis) = 0;   // PContadorOuvinte, PPorcentagemOuvinte
    virtual void MostraOferecimento(bool visivel) = 0;  // DBOferece
};

class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(tavro::db::Database& db, QString programFolder, QObject* parent = nullptr);
    ~TDM1() override;

    tavro::db::Database& DB_Corvel;

    // Datasets, named as the forms know them.
    Dataset Q_Comercial, Q_ComercialRoteiro, Q_Texto;
    Dataset Q_Musicas, Q_Vinhetas, Q_Area, Q_ProgAuto;
    Dataset Q_Break, Q_Break2, Q_BreakTexto;
    Dataset Q_Datas, Q_Ouvintes, Q_Pausas, Q_VinPausa;
    Dataset Q_PerfilBotoes, Q_Botoneira, Q_VinhetasBotoes, Q_Genero, Q_Materiais, Q_ID;
    Dataset TB_Configuracao, TB_Empresa, TB_Tocadas, TB_ProgramaMusical, TB_PerfilVinhetas, TB_Pausas;

    // Public fields set by the forms.
    QString CategoriaFiltro = QStringLiteral("TODAS");
    QString GeneroFiltro = QStringLiteral("<TODOS>");
    int CodigoGeneroFiltro = 0;
    bool PrincipalPronto = false;

    OuvintesHooks* ouvintes = nullptr;

    // "Now" comes from the player's clock.
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }
    QDateTime now() const { return now_ ? now_() : QDateTime::currentDateTime(); }

    // Connects through Base.ini and opens every dataset; the result says what to show.
    tavro::db::BootstrapResult DataModuleCreate(const std::function<QString(const QString&)>& resolve = {});
    void DB_CorvelAfterConnect();

    int GeraCodigo(const QString& generator);
    void CarregaPausasDoDia();

    // The two order procedures: room after the given order in the music list or a block.
    void SP_AlteraOrdemArea(double ordem);
    void SP_AlteraOrdemComercial(double ordem, const QDateTime& data, const QString& bloco);

    // Event handlers.
    void TB_PausasBeforePost(Dataset& ds);
    void TB_ConfiguracaoBeforePost(Dataset& ds);
    void Q_ProgAutoAfterInsert();
    void Q_PerfilBotoesAfterPost();
    void Q_BotoneiraAfterPost();
    void DSQ_Break2DataChange();
    void Q_OuvintesAfterScroll();

signals:
    // The day's block list moved to another block once the window is ready, outside the
    // midnight minute (whose reload moves it without loading anything): the block under the
    // cursor is to be loaded when no block is on air.
    void BreakSelecionado();

private:
    void setup();
    QString programFolder_;
    std::function<QDateTime()> now_;
};
