/*
 * Builds the base editing form's row of buttons and its shortcut actions, and keeps them in step
 * with one dataset, DataSource1, set by setDataSource. Each data button runs its dataset call
 * through Executa, which shows any std::exception and then recomputes the enabled state. The row
 * therefore reflects the dataset after a success or a failure. The dataset's open, close, scroll,
 * insert, post and delete signals, and whole-record data changes, also call
 * DataSource1StateChange. The key handlers turn plain Enter into a move to the next field and F2
 * to F6 into clicks on enabled buttons.
 */
#include "registers/TavroAgenda/U_BaseChild.h"

#include "platform/app/Messages.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

TFrmBaseFilha::TFrmBaseFilha(QWidget* parent) : TFrmBase(parent)
{
    PBotoes = new QWidget(this);
    PBotoes->setObjectName(QStringLiteral("PBotoes"));
    auto* linha = new QHBoxLayout(PBotoes);
    linha->setContentsMargins(2, 2, 2, 2);
    linha->setSpacing(2);
    auto botao = [this, linha](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, PBotoes);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        // NoFocus keeps a click from taking the focus away from the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        // Eleven buttons share the fixed window's width: each may shrink to its caption and
        // the button's own margins (the style's minimum of 80 pixels a button would not fit).
        QStyleOptionButton opcao;
        opcao.initFrom(b);
        // For example, a button margin of 6 and a frame of 2 give margens = 16, so a caption 40
        // pixels wide gets a minimum of 60.
        const int margens = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opcao, b)
                                 + b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, b));
        // The & only marks the mnemonic and is not drawn, so it is removed before measuring.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(texto).remove(u'&')) + margens + 4);
        // A Preferred width lets the layout grow the buttons past that minimum when there is room.
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
        linha->addWidget(b);
        return b;
    };
    SBNovo = botao("SBNovo", QStringLiteral("&Novo"), QStringLiteral("Insere"));
    SBSalvar = botao("SBSalvar", QStringLiteral("&Salvar"), QString());
    SBPrimeiro = botao("SBPrimeiro", QStringLiteral("|<"), QStringLiteral("Primeiro"));
    SBAnterior = botao("SBAnterior", QStringLiteral("<"), QStringLiteral("Anterior"));
    SBProximo = botao("SBProximo", QStringLiteral(">"), QStringLiteral("Próximo"));
    SBUltimo = botao("SBUltimo", QStringLiteral(">|"), QStringLiteral("Último"));
    SBCancelar = botao("SBCancelar", QStringLiteral("&Cancelar"), QString());
    SBExcluir = botao("SBExcluir", QStringLiteral("&Excluir"), QString());
    SBAlterar = botao("SBAlterar", QStringLiteral("&Alterar"), QStringLiteral("Edita"));
    SBImprimir = botao("SBImprimir", QStringLiteral("&Imprimir"), QString());
    SBSair = botao("SBSair", QStringLiteral("Fechar"), QString());

    auto acao = [this](const char* nome, const QString& texto, const QKeySequence& tecla) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        // With WindowShortcut the keys work anywhere in this window.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    Novo = acao("Novo", QStringLiteral("Novo"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Salvar = acao("Salvar", QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Excluir = acao("Excluir", QStringLiteral("Excluir"), QKeySequence(Qt::CTRL | Qt::Key_E));

    connect(SBNovo, &QPushButton::clicked, this, [this] { SBNovoClick(); });
    connect(SBSalvar, &QPushButton::clicked, this, [this] { SBSalvarClick(); });
    connect(SBCancelar, &QPushButton::clicked, this, [this] { SBCancelarClick(); });
    connect(SBExcluir, &QPushButton::clicked, this, [this] { SBExcluirClick(); });
    connect(SBAlterar, &QPushButton::clicked, this, [this] { SBAlterarClick(); });
    connect(SBImprimir, &QPushButton::clicked, this, [this] { SBImprimirClick(); });
    // Closing goes through closeEvent, where a derived form can still refuse.
    connect(SBSair, &QPushButton::clicked, this, &QWidget::close);
    // Navigation also goes through Executa, so a fetch error is shown and the buttons are
    // refreshed.
    connect(SBPrimeiro, &QPushButton::clicked, this, [this] { Executa([this] { DataSource1->first(); }); });
    connect(SBAnterior, &QPushButton::clicked, this, [this] { Executa([this] { DataSource1->prior(); }); });
    connect(SBProximo, &QPushButton::clicked, this, [this] { Executa([this] { DataSource1->next(); }); });
    connect(SBUltimo, &QPushButton::clicked, this, [this] { Executa([this] { DataSource1->last(); }); });
    // Each action clicks its button only when it is enabled, so the derived overrides and checks
    // run.
    connect(Novo, &QAction::triggered, this, &TFrmBaseFilha::NovoExecute);
    connect(Salvar, &QAction::triggered, this, &TFrmBaseFilha::SalvarExecute);
    // Ctrl+E calls the handler directly, which keeps the derived confirmation, and only while the
    // button is enabled.
    connect(Excluir, &QAction::triggered, this, [this] {
        if (SBExcluir->isEnabled())
            SBExcluirClick();
    });
}

void TFrmBaseFilha::setDataSource(tavro::db::Dataset& dataset)
{
    // Only the pointer is kept, so the dataset must outlive the form. The click handlers
    // dereference it, so this must run before any button is used.
    DataSource1 = &dataset;
    for (auto signal : {&tavro::db::Dataset::afterOpen, &tavro::db::Dataset::afterClose, &tavro::db::Dataset::afterScroll,
                        &tavro::db::Dataset::afterInsert, &tavro::db::Dataset::afterPost, &tavro::db::Dataset::afterDelete})
        connect(&dataset, signal, this, &TFrmBaseFilha::DataSource1StateChange);
    connect(&dataset, &tavro::db::Dataset::dataChange, this, [this](int coluna) {
        // A negative column means the whole record changed, which can alter position or emptiness;
        // a single field's change leaves the buttons as they are.
        if (coluna < 0)
            DataSource1StateChange();
    });
    // Sets the buttons at once for the dataset's current state.
    DataSource1StateChange();
}

void TFrmBaseFilha::DataSource1StateChange()
{
    const tavro::db::Dataset* ds = DataSource1;
    const bool ativo = ds && ds->isActive();
    const bool editando = ativo && (ds->state() == tavro::db::DatasetState::Edit
                                    || ds->state() == tavro::db::DatasetState::Insert);
    // A closed dataset counts as empty.
    const bool vazio = !ativo || ds->isEmpty();
    const bool navega = ativo && !editando;
    SBNovo->setEnabled(navega);
    SBSalvar->setEnabled(editando);
    SBCancelar->setEnabled(editando);
    // recNo is counted from zero here, so First and Prior are off on the first row.
    SBPrimeiro->setEnabled(navega && !vazio && ds->recNo() > 0);
    SBAnterior->setEnabled(navega && !vazio && ds->recNo() > 0);
    // Next stays on while fetched rows remain after the current one or more rows can be fetched.
    // At recNo 4 of 5 fetched rows it depends on canFetchMore.
    SBProximo->setEnabled(navega && !vazio && !ds->eof() && (ds->recNo() < ds->fetchedCount() - 1 || ds->canFetchMore()));
    SBUltimo->setEnabled(SBProximo->isEnabled());
    SBExcluir->setEnabled(navega && !vazio);
    SBAlterar->setEnabled(navega && !vazio);
    // The fields can be edited only in Edit or Insert.
    PFundo->setEnabled(editando);
}

bool TFrmBaseFilha::Executa(const std::function<void()>& acao)
{
    bool ok = true;
    try {
        acao();
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
        ok = false;
    }
    // This runs after a failure too, so the buttons always match whatever state the dataset is
    // left in.
    DataSource1StateChange();
    return ok;
}

void TFrmBaseFilha::SBNovoClick()
{
    // The after-action hook runs only when the append succeeded.
    if (Executa([this] { DataSource1->append(); }))
        SBNovoAfterAction();
}

void TFrmBaseFilha::SBSalvarClick()
{
    // Derived forms override these to add their checks before calling the base.
    Executa([this] { DataSource1->post(); });
}

void TFrmBaseFilha::SBExcluirClick()
{
    Executa([this] { DataSource1->remove(); });
}

void TFrmBaseFilha::SBCancelarClick()
{
    Executa([this] { DataSource1->cancel(); });
}

void TFrmBaseFilha::SBAlterarClick()
{
    Executa([this] { DataSource1->edit(); });
}

void TFrmBaseFilha::NovoExecute()
{
    // Goes through click so that an overridden SBNovoClick still runs.
    if (SBNovo->isEnabled())
        SBNovo->click();
}

void TFrmBaseFilha::SalvarExecute()
{
    if (SBSalvar->isEnabled())
        SBSalvar->click();
}

bool TFrmBaseFilha::FormKeyPress(QKeyEvent* tecla)
{
    // Enter moves on as Tab does, and goes no further.
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return true;
    }
    return false;
}

bool TFrmBaseFilha::FormKeyDown(QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
        return true; // no record is deleted from the keyboard
    QPushButton* alvo = nullptr;
    switch (tecla->key()) {
    case Qt::Key_F2: alvo = SBNovo; break;
    case Qt::Key_F3: alvo = SBSalvar; break;
    case Qt::Key_F4: alvo = SBCancelar; break;
    case Qt::Key_F5: alvo = SBExcluir; break;
    // F6 acts only while the print button is shown.
    case Qt::Key_F6: alvo = SBImprimir->isVisible() ? SBImprimir : nullptr; break;
    default: return false;
    }
    if (alvo && alvo->isEnabled())
        alvo->click();
    // F2 to F6 are consumed even when their button is disabled, so they do nothing else.
    return true;
}
