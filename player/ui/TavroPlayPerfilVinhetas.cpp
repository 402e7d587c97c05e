// The jingle profile tab and the execution tab's profile menu: the profile table edited (a
// jingle added at the end, one or all deleted), saved to and loaded from ".vin" files, and the
// on-air jingle list switched to the profile and back to the whole catalogue. A file is read
// and parsed whole before the profile is replaced in one transaction, so an unreadable file
// leaves the profile as it was; a file is written whole beside the old one and renamed over.
#include "player/ui/TavroPlay.h"
#include "player/ui/LayoutDe.h"
#include "player/ui/ModeloLista.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/fs/PathMap.h"
#include "platform/fs/SaveFile.h"
#include "player/engine/U_Nucleo.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"
#include "shared/PerfilVinhetas.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

namespace {

TBtnMetal_old* botaoPerfil(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new TBtnMetal_old(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The profile grid's keys: Del deletes one row; Ctrl+Del (the grid's own delete) is swallowed.
class TeclasPerfil : public QObject {
public:
    TeclasPerfil(QObject* pai, std::function<void()> exclui) : QObject(pai), exclui_(std::move(exclui)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Delete)
            return false;
        if (!(k->modifiers() & Qt::ControlModifier))
            exclui_();
        return true;
    }

private:
    std::function<void()> exclui_;
};

const QString kFiltroVin = QStringLiteral("Perfil de Vinhetas do Sistema Tavro Play|*.vin");

} // namespace

void TfrmPrincipal::LigaPerfilVinhetas()
{
    PMPerfilVinheta = new QMenu(this);
    PMPerfilVinheta->setObjectName(QStringLiteral("PMPerfilVinheta"));
    // A marked item tells what the on-air jingle list shows. Qt marks or unmarks an item as it is
    // clicked, before its handler runs: that mark is taken back, and only what the handler does
    // sets the marks (a cancelled dialog changes nothing).
    const auto item = [this](const QString& texto, void (TfrmPrincipal::*acao)()) {
        QAction* a = PMPerfilVinheta->addAction(texto);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, acao](bool marcado) {
            a->setChecked(!marcado);
            (this->*acao)();
        });
        return a;
    };
    AbrirPerfil1 = item(QStringLiteral("Abrir Perfil"), &TfrmPrincipal::AbrirPerfil1Click);
    AbrirTodas2 = item(QStringLiteral("Abrir Todas"), &TfrmPrincipal::AbrirTodas2Click);
    AbrirTodas2->setChecked(true);

    // The execution tab's profile button, beside the jingle pane's "+".
    SBPerfil = botaoPerfil(PFundoVinhetas, "SBPerfil", QStringLiteral("Perfil"), QStringLiteral("Abrir arquivos Perfil de Vinhetas"));
    if (auto* l = layoutDe(PFundoVinhetas->layout(), BVinhetas))
        l->insertWidget(l->indexOf(BVinhetas), SBPerfil);
    connect(SBPerfil, &QPushButton::clicked, this, &TfrmPrincipal::BtnMetal8Click2);

    // The tab's two grids: the jingle catalogue (the on-air jingle list, searched by the tab's
    // box) and the profile table, with the same columns.
    const QList<std::pair<const char*, const char*>> colunas = {
        {"VIN_DISPOSITIVO", "Spot"}, {"VIN_NOME", "Vinhetas"}, {"VIN_TEMPO", "Duração"}};
    DBGridVinhetasPerfil->setModel(ModeloLista(DM1.Q_Vinhetas, colunas, this));
    DBGridPerfilVinhetas->setModel(ModeloLista(DM1.TB_PerfilVinhetas, colunas, this));
    for (TDBGridCorvel* g : {DBGridVinhetasPerfil, DBGridPerfilVinhetas})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The profile tab's buttons under its two grids.
    QWidget* aba = TabPerfilVinhetas;
    SpeedButton5 = botaoPerfil(aba, "SpeedButton5", QStringLiteral("Aplicar"), QStringLiteral("Inserir Vinheta abaixo do Selecionado"));
    SBAbrirPerfil = botaoPerfil(aba, "SBAbrirPerfil", QStringLiteral("Abrir"), QStringLiteral("Abrir Perfil de Vinhetas"));
    SBSalvarPerfil = botaoPerfil(aba, "SBSalvarPerfil", QStringLiteral("Salvar"), QStringLiteral("Salvar Perfil de Vinhetas"));
    SBExcluiVinhetaPerfil = botaoPerfil(aba, "SBExcluiVinhetaPerfil", QStringLiteral("Excluir"),
                                        QStringLiteral("Excluir apenas a Vinheta selecionada"));
    SBExcluiTodasPerfil = botaoPerfil(aba, "SBExcluiTodasPerfil", QStringLiteral("Excluir Todas"),
                                      QStringLiteral("Excluir todas as Vinhetas"));
    if (auto* l = layoutDe(aba->layout(), DBGridVinhetasPerfil))
        l->addWidget(SpeedButton5);
    if (auto* l = layoutDe(aba->layout(), DBGridPerfilVinhetas)) {
        auto* linha = new QHBoxLayout;
        for (QWidget* b : {SBAbrirPerfil, SBSalvarPerfil, SBExcluiVinhetaPerfil, SBExcluiTodasPerfil})
            linha->addWidget(b);
        l->addLayout(linha);
    }
    connect(SpeedButton5, &QPushButton::clicked, this, &TfrmPrincipal::SpeedButton5Click);
    connect(DBGridVinhetasPerfil, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { SpeedButton5Click(); });
    connect(SBAbrirPerfil, &QPushButton::clicked, this, &TfrmPrincipal::SBAbrirPerfilClick);
    connect(SBSalvarPerfil, &QPushButton::clicked, this, &TfrmPrincipal::SBSalvarPerfilClick);
    connect(SBExcluiVinhetaPerfil, &QPushButton::clicked, this, &TfrmPrincipal::SBExcluiVinhetaPerfilClick);
    connect(SBExcluiTodasPerfil, &QPushButton::clicked, this, &TfrmPrincipal::SBExcluiTodasPerfilClick);
    DBGridPerfilVinhetas->installEventFilter(new TeclasPerfil(this, [this] { SBExcluiVinhetaPerfilClick(); }));
}

void TfrmPrincipal::BtnMetal8Click2()
{
    if (DBGridVinhetas->isVisible())
        DBGridVinhetas->setFocus();
    else
        PFoco->setFocus();
    PMPerfilVinheta->popup(QCursor::pos());
}

namespace {
// The dialogs start in "C:\Tavro\Perfil" through the drive map.
QString escolheVin(TfrmPrincipal& j, bool salvar)
{
    if (j.EscolheArquivoPerfil)
        return j.EscolheArquivoPerfil(salvar);
    const QString inicio = tavro::fs::PathMap(j.PastaPrograma).toLinux(QStringLiteral("C:\\Tavro\\Perfil")).value_or(QDir::homePath());
    tavro::app::FileQuestion q;
    q.kind = salvar ? tavro::app::FileQuestion::Save : tavro::app::FileQuestion::Open;
    q.caption = salvar ? QStringLiteral("Salvar Perfil de Vinhetas do Sistema Tavro Play")
                       : QStringLiteral("Abrir Perfil de Vinhetas do Sistema Tavro Play");
    q.folder = inicio;
    q.filter = kFiltroVin;
    q.defaultSuffix = QStringLiteral("vin");
    const std::unique_ptr<QFileDialog> d(tavro::app::fileDialog(q, &j));
    return d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty() ? d->selectedFiles().first() : QString();
}

void reabre(Dataset& ds)
{
    if (ds.isActive())
        ds.refresh();
    else
        ds.open();
}
} // namespace

void TfrmPrincipal::AbrirPerfil1Click()
{
    const QString arquivo = escolheVin(*this, false);
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!tavro::shared::carregaPerfil(DM1.DB_Corvel, arquivo, &erro)) {
        // The profile stays as it was.
        tavro::app::messages().error(QStringLiteral("Não foi possível abrir o perfil de vinhetas.\n") + erro, this);
        return;
    }
    AbrirPerfil1->setChecked(true);
    AbrirTodas2->setChecked(false);
    reabre(DM1.TB_PerfilVinhetas);
    if (PerfilPelaAba)
        return;
    Dataset& q = DM1.Q_Vinhetas;
    q.close();
    q.setSql({QStringLiteral("Select * from TB_PerfilVinhetas Order by VIN_Dispositivo")});
    q.setUpdateTable(QStringLiteral("TB_PERFILVINHETAS"), {QStringLiteral("VIN_CODIGO")});
    q.open();
    PerfilAberto = true;
}

void TfrmPrincipal::AbrirTodas2Click()
{
    AbrirPerfil1->setChecked(false);
    AbrirTodas2->setChecked(true);
    Dataset& q = DM1.Q_Vinhetas;
    q.close();
    q.setSql({QStringLiteral("Select * from TB_Vinhetas Order by Vin_Dispositivo")});
    q.setUpdateTable(QStringLiteral("TB_VINHETAS"), {QStringLiteral("VIN_CODIGO")});
    q.open();
    PerfilAberto = false;
}

void TfrmPrincipal::SBAbrirPerfilClick()
{
    PerfilPelaAba = true;
    AbrirPerfil1Click();
    PerfilPelaAba = false;
}

void TfrmPrincipal::SBSalvarPerfilClick()
{
    DBGridPerfilVinhetas->setFocus();
    const QString arquivo = escolheVin(*this, true);
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!tavro::shared::salvaPerfil(DM1.DB_Corvel, arquivo, &erro))
        tavro::app::messages().error(tavro::fs::saveRefused(arquivo, erro), this);
}

void TfrmPrincipal::SpeedButton5Click()
{
    PFoco->setFocus();
    const Dataset& v = DM1.Q_Vinhetas;
    if (!v.isActive() || v.isEmpty())
        return;
    // The key is the database's (its trigger draws it).
    DM1.DB_Corvel.exec(QStringLiteral("INSERT INTO TB_PERFILVINHETAS (VIN_DISPOSITIVO, VIN_NOME, VIN_TEMPO, VIN_EXTENSAO, "
                                      "VIN_TIPO) VALUES (:D, :N, :T, :E, :K)"),
                       {{QStringLiteral("D"), v.value(QStringLiteral("VIN_DISPOSITIVO"))},
                        {QStringLiteral("N"), v.value(QStringLiteral("VIN_NOME"))},
                        {QStringLiteral("T"), v.value(QStringLiteral("VIN_TEMPO"))},
                        {QStringLiteral("E"), v.value(QStringLiteral("VIN_EXTENSAO"))},
                        {QStringLiteral("K"), v.value(QStringLiteral("VIN_TIPO"))}});
    reabre(DM1.TB_PerfilVinhetas);
    DM1.TB_PerfilVinhetas.fetchAll();
    DM1.TB_PerfilVinhetas.last();
}

void TfrmPrincipal::SBExcluiVinhetaPerfilClick()
{
    DBGridPerfilVinhetas->setFocus();
    Dataset& p = DM1.TB_PerfilVinhetas;
    if (!p.isActive() || p.isEmpty())
        return;
    if (!tavro::app::messages().confirm(QStringLiteral("Confirma a exclusão?"), this))
        return;
    // Exactly the row under the cursor, by its key.
    DM1.DB_Corvel.exec(QStringLiteral("DELETE FROM TB_PERFILVINHETAS WHERE VIN_CODIGO = :C"),
                       {{QStringLiteral("C"), p.value(QStringLiteral("VIN_CODIGO"))}});
    p.refresh();
}

void TfrmPrincipal::SBExcluiTodasPerfilClick()
{
    DBGridPerfilVinhetas->setFocus();
    if (!tavro::app::messages().confirm(QStringLiteral("Confirma a exclusão de todas as Vinhetas?"), this))
        return;
    DM1.DB_Corvel.exec(QStringLiteral("Delete from TB_PerfilVinhetas"));
    reabre(DM1.TB_PerfilVinhetas);
}
