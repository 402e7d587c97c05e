// The catalogue panes' searches: the six search boxes and how they mirror each other, the song
// list and the jingle list opened on the statement the search state and the typed text give (the
// statements are the engine layer's, bound values only), the order, match-position and category
// items, and the window's pane keys, which no focused box may take for itself.
#include "player/ui/TavroPlay.h"

#include "platform/db/DatasetModel.h"
#include "player/engine/U_BuscaCatalogo.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QValidator>

namespace {

void abre(Dataset& q, const ConsultaCatalogo& c)
{
    AbreConsulta(q, c);
}

// Every typed or pasted letter becomes its capital, before the box announces its new text.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A copy into a mirrored box: only a change raises the box's own change.
void copia(QLineEdit* caixa, const QString& texto)
{
    if (caixa && caixa->text() != texto)
        caixa->setText(texto);
}

// Inserts `linha` just above `alvo` in whatever layout (nested or not) holds it.
bool insereAcima(QLayout* layout, QWidget* alvo, QWidget* linha)
{
    auto* caixa = qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == alvo && caixa) {
            caixa->insertWidget(i, linha);
            return true;
        }
        if (item->layout() && insereAcima(item->layout(), alvo, linha))
            return true;
    }
    return false;
}

QLineEdit* caixaBusca(QWidget* acimaDe, const char* nome, const QString& rotulo, const QString& dica = {})
{
    auto* linha = new QWidget(acimaDe->parentWidget());
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(rotulo, linha));
    auto* caixa = new QLineEdit(linha);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setToolTip(dica);
    caixa->setValidator(new Maiusculas(caixa));
    // Taken by a click or a shortcut only: a tab change that hides the focused widget must not
    // land in a box (that would clear it and take the space bar from the block).
    caixa->setFocusPolicy(Qt::ClickFocus);
    h->addWidget(caixa, 1);
    insereAcima(acimaDe->parentWidget()->layout(), acimaDe, linha);
    return caixa;
}

} // namespace

FiltroMusicas TfrmPrincipal::FiltroBusca() const
{
    FiltroMusicas f;
    f.categoria = CategoriaFiltro;
    f.codigoGenero = CodigoGeneroFiltro;
    f.modo = ::ModoBuscaMusica(Configuracao(QStringLiteral("CFG_BUSCAMUSICA")));
    f.ordem = OrdemMusicas.isEmpty() ? QStringLiteral("FAIXA") : OrdemMusicas;
    return f;
}

QList<QLineEdit*> TfrmPrincipal::CaixasBusca() const
{
    return {MEBuscarMusicas1, MEBuscarMusicasExtendida, MEBuscarMusicas2, MEBuscarVinhetas1, MEBuscarVinhetas2,
            MEBuscarVinhetas3};
}

void TfrmPrincipal::MEBuscarMusicas1Change(const QString& texto)
{
    TextoBuscaMusicas = texto.toUpper();
    copia(MEBuscarMusicas2, TextoBuscaMusicas);
    abre(DM1.Q_Musicas, ConsultaMusicas(FiltroBusca(), TextoBuscaMusicas));
}

void TfrmPrincipal::MEBuscarMusicas2Change(const QString& texto)
{
    copia(MEBuscarMusicas1, texto);
}

void TfrmPrincipal::MEBuscarVinhetas1Change(const QString& texto)
{
    copia(MEBuscarVinhetas2, texto);
    abre(DM1.Q_Vinhetas, ConsultaVinhetas(PerfilAberto, texto.toUpper(), OrdemVinhetas));
}

// Runs last, so typing in the rundown tab leaves the jingles in the database's order.
void TfrmPrincipal::MEBuscarVinhetas2Change(const QString& texto)
{
    copia(MEBuscarVinhetas1, texto);
    abre(DM1.Q_Vinhetas, ConsultaVinhetas(PerfilAberto, texto.toUpper(), QString()));
}

// The profile tab's box searches the whole catalogue: the profile view ends.
void TfrmPrincipal::MEBuscarVinhetas3Change(const QString& texto)
{
    PerfilAberto = false;
    if (AbrirPerfil1 && AbrirTodas2) {
        AbrirPerfil1->setChecked(false);
        AbrirTodas2->setChecked(true);
    }
    abre(DM1.Q_Vinhetas, ConsultaVinhetas(false, texto.toUpper(), OrdemVinhetas));
}

void TfrmPrincipal::DBGridMusicasTitleClick(const QString& campo)
{
    const bool nome = campo.compare(QStringLiteral("MUS_NOMECOMPLETO"), Qt::CaseInsensitive) == 0;
    OrdemMusicas = nome ? QStringLiteral("NOME") : QStringLiteral("FAIXA");
    if (Faixa1) {
        Faixa1->setChecked(!nome);
        Msica1->setChecked(nome);
        Interprete1->setChecked(false);
    }
    // A column without field (the icon column) orders nothing.
    if (campo.isEmpty())
        return;
    abre(DM1.Q_Musicas, ConsultaMusicas(FiltroBusca(), TextoBuscaMusicas, true, campo));
}

void TfrmPrincipal::DBGridVinhetasTitleClick(const QString& campo)
{
    if (Spot1) {
        Vinheta1->setChecked(campo.compare(QStringLiteral("VIN_NOME"), Qt::CaseInsensitive) == 0);
        Spot1->setChecked(campo.compare(QStringLiteral("VIN_DISPOSITIVO"), Qt::CaseInsensitive) == 0);
    }
    if (campo.isEmpty())
        return;
    abre(DM1.Q_Vinhetas, ConsultaVinhetas(PerfilAberto, QString(), QString(), campo));
}

void TfrmPrincipal::OrdenaMusicas(const QString& ordem)
{
    OrdemMusicas = ordem;
    Faixa1->setChecked(ordem == u"FAIXA");
    Msica1->setChecked(ordem == u"NOME");
    Interprete1->setChecked(ordem == u"INTERPRETE");
    const QString t = MEBuscarMusicas1->text();
    copia(MEBuscarMusicas2, t);
    abre(DM1.Q_Musicas, ConsultaMusicas(FiltroBusca(), t, true));
}

// Always the catalogue, also while a profile is open; no song search.
void TfrmPrincipal::OrdenaVinhetas(const QString& ordem)
{
    OrdemVinhetas = ordem;
    Spot1->setChecked(ordem == u"SPOT");
    Vinheta1->setChecked(ordem == u"VINHETA");
    const QString t = MEBuscarVinhetas1->text();
    copia(MEBuscarVinhetas2, t);
    abre(DM1.Q_Vinhetas, ConsultaVinhetas(false, t, ordem));
}

// Kept for the next start; the list waits for the next typed change.
void TfrmPrincipal::PosicaoBusca(QChar modo)
{
    Inicio1->setChecked(modo == u'I');
    Meio1->setChecked(modo == u'M');
    Fim1->setChecked(modo == u'F');
    ModoBuscaMusica = QString(modo);
    Dataset& t = DM1.TB_Configuracao;
    if (!t.isActive() || t.isEmpty())
        return;
    t.edit();
    t.setValue(QStringLiteral("CFG_BUSCAMUSICA"), ModoBuscaMusica);
    t.post();
    if (t.cachedUpdates())
        t.applyUpdates();
    t.refresh();
}

void TfrmPrincipal::FiltraCategoria(const QString& categoria)
{
    CategoriaFiltro = categoria;
    Todos1->setChecked(categoria == u"TODAS");
    FlashBack1->setChecked(categoria == u"FLASH BACK");
    MidiBack1->setChecked(categoria == u"MIDI BACK");
    Nova1->setChecked(categoria == u"NOVA");
    MEBuscarMusicas1Change(MEBuscarMusicas1->text());
}

void TfrmPrincipal::LigaBusca()
{
    MEBuscarMusicas1 = caixaBusca(DBGridMusicas, "MEBuscarMusicas1", QStringLiteral("Localizar  música:"),
                                  QStringLiteral("Localizar Música ou Intérprete"));
    MEBuscarMusicas2 = caixaBusca(DBGridMusicasRoteiro, "MEBuscarMusicas2", QStringLiteral("Localizar música: "));
    MEBuscarVinhetas1 = caixaBusca(DBGridVinhetas, "MEBuscarVinhetas1", QStringLiteral("Localizar vinheta:"),
                                   QStringLiteral("Localizar Vinheta"));
    MEBuscarVinhetas2 = caixaBusca(DBGridVinhetasRoteiro, "MEBuscarVinhetas2", QStringLiteral("Localizar vinheta:"));
    MEBuscarVinhetas3 = caixaBusca(DBGridVinhetasPerfil, "MEBuscarVinhetas3", QStringLiteral("Localizar vinheta:"));
    // The strip under the song list shows while the list has the jingle pane's room.
    auto* pai = DBGridMusicas->parentWidget();
    auto* vm = qobject_cast<QBoxLayout*>(pai->layout());
    PBuscaExtendida = new QFrame(pai);
    PBuscaExtendida->setObjectName(QStringLiteral("PBuscaExtendida"));
    auto* he = new QHBoxLayout(PBuscaExtendida);
    he->setContentsMargins(0, 0, 0, 0);
    he->addWidget(new QLabel(QStringLiteral("Localizar  músicas:"), PBuscaExtendida));
    MEBuscarMusicasExtendida = new QLineEdit(PBuscaExtendida);
    MEBuscarMusicasExtendida->setObjectName(QStringLiteral("MEBuscarMusicasExtendida"));
    MEBuscarMusicasExtendida->setValidator(new Maiusculas(MEBuscarMusicasExtendida));
    MEBuscarMusicasExtendida->setFocusPolicy(Qt::ClickFocus);
    he->addWidget(MEBuscarMusicasExtendida, 1);
    vm->insertWidget(vm->indexOf(DBGridMusicas) + 1, PBuscaExtendida);
    PBuscaExtendida->setVisible(false);
    connect(SBExpandirMusica, &QAbstractButton::clicked, this, [this] { PBuscaExtendida->setVisible(PFundoVinhetas->isHidden()); });
    connect(BtnMetal_old1, &QAbstractButton::clicked, this, [this] { PBuscaExtendida->setVisible(PFundoVinhetas->isHidden()); });

    connect(MEBuscarMusicas1, &QLineEdit::textChanged, this, &TfrmPrincipal::MEBuscarMusicas1Change);
    connect(MEBuscarMusicasExtendida, &QLineEdit::textChanged, this, &TfrmPrincipal::MEBuscarMusicas1Change);
    connect(MEBuscarMusicas2, &QLineEdit::textChanged, this, &TfrmPrincipal::MEBuscarMusicas2Change);
    connect(MEBuscarVinhetas1, &QLineEdit::textChanged, this, &TfrmPrincipal::MEBuscarVinhetas1Change);
    connect(MEBuscarVinhetas2, &QLineEdit::textChanged, this, &TfrmPrincipal::MEBuscarVinhetas2Change);
    connect(MEBuscarVinhetas3, &QLineEdit::textChanged, this, &TfrmPrincipal::MEBuscarVinhetas3Change);

    // Entering a box clears it (the two song boxes of the on-air tab together); while a box has
    // the focus a typed blank is a blank, not the block's pause key.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        const QList<QLineEdit*> caixas = CaixasBusca();
        auto* entrou = qobject_cast<QLineEdit*>(agora);
        const bool dentro = entrou && caixas.contains(entrou);
        if (dentro && agora != antes) {
            if (entrou == MEBuscarMusicas1 || entrou == MEBuscarMusicasExtendida) {
                MEBuscarMusicas1->clear();
                MEBuscarMusicasExtendida->clear();
            } else {
                entrou->clear();
            }
        }
        auto* saiu = qobject_cast<QLineEdit*>(antes);
        if (dentro)
            BarraEspaco->setEnabled(false);
        else if (saiu && caixas.contains(saiu))
            BarraEspaco->setEnabled(true);
    });

    // The catalogue lists and the jingle profile select whole rows and keep their current row
    // marked when the focus is elsewhere: the row a button acts on is always in sight. They are
    // lists to choose from, never edited in place.
    for (TDBGridCorvel* g : {DBGridMusicas, DBGridMusicasRoteiro, DBGridVinhetas, DBGridVinhetasRoteiro,
                             DBGridVinhetasPerfil, DBGridPerfilVinhetas})
        g->SetOptions((g->Options() & ~TDBGridCorvel::dgEditing) | TDBGridCorvel::dgRowSelect
                      | TDBGridCorvel::dgAlwaysShowSelection);

    // The titles take clicks (the grid's own header does not by default).
    for (TDBGridCorvel* g : {DBGridMusicas, DBGridMusicasRoteiro}) {
        g->horizontalHeader()->setSectionsClickable(true);
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int coluna) {
            auto* m = qobject_cast<tavro::db::DatasetModel*>(g->model());
            DBGridMusicasTitleClick(m ? m->fieldAt(coluna) : QString());
        });
    }
    for (TDBGridCorvel* g : {DBGridVinhetas, DBGridVinhetasRoteiro, DBGridVinhetasPerfil}) {
        g->horizontalHeader()->setSectionsClickable(true);
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int coluna) {
            auto* m = qobject_cast<tavro::db::DatasetModel*>(g->model());
            DBGridVinhetasTitleClick(m ? m->fieldAt(coluna) : QString());
        });
    }

    // The pane keys.
    auto pane = [this](QAction*& a, const char* nome, Qt::Key tecla, QWidget* painel, QWidget* grade) {
        a = NovaAcao(nome, QKeySequence(Qt::CTRL | tecla), nullptr);
        connect(a, &QAction::triggered, this, [this, painel, grade] {
            if (!AcaoPermitida())
                return;
            PageControl1->setCurrentWidget(TabExecucao);
            FocaGrade(painel, grade);
        });
    };
    pane(AtalhoVinheta, "AtalhoVinheta", Qt::Key_V, PFundoVinhetas, DBGridVinhetas);
    pane(AtalhoArea, "AtalhoArea", Qt::Key_A, PFundoArea, DBGridArea);
    pane(AtalhoMusica, "AtalhoMusica", Qt::Key_M, PFundoMusicas, DBGridMusicas);
    AtalhoComercial = NovaAcao("AtalhoComercial", QKeySequence(Qt::CTRL | Qt::Key_C), nullptr);
    connect(AtalhoComercial, &QAction::triggered, this, [this] {
        if (!AcaoPermitida())
            return;
        PageControl1->setCurrentWidget(TabExecucao);
        FocaGradeBloco();
    });
}
