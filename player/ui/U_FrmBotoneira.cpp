#include "player/ui/U_FrmBotoneira.h"

#include "platform/app/KeyDispatcher.h"
#include "platform/app/Messages.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "player/ui/U_PerfilBotao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A window of its own, owned by the main window (it goes with it).
TFrmBotoneira::TFrmBotoneira(TfrmPrincipal& principal) : QWidget(&principal, Qt::Window), principal_(principal)
{
    // The cart keys work here too (the window's key preview).
    Teclas = new tavro::app::KeyDispatcher(this);
    Teclas->setGuard([&principal](const QString&) { return principal.AcaoPermitida(); });
    setObjectName(QStringLiteral("FrmBotoneira"));
    setWindowTitle(QStringLiteral("Botoneira"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    PanelBotoneira = new QFrame(this);
    PanelBotoneira->setObjectName(QStringLiteral("PanelBotoneira"));
    v->addWidget(PanelBotoneira);
    auto* vp = new QVBoxLayout(PanelBotoneira);
    PPerfilBotao = new QFrame(PanelBotoneira);
    PPerfilBotao->setObjectName(QStringLiteral("PPerfilBotao"));
    auto* h = new QHBoxLayout(PPerfilBotao);
    h->addWidget(new QLabel(QStringLiteral("Perfil: "), PPerfilBotao));
    CBPerfil = new TDBLookupCombo(PPerfilBotao);
    CBPerfil->setObjectName(QStringLiteral("CBPerfil"));
    // The combo takes the width FormResize gives it where the bar has room, never more: as a
    // fixed width it made the bar, and so the window, wider at every resize.
    CBPerfil->setMinimumWidth(40);
    CBPerfil->setSizePolicy(QSizePolicy::Expanding, CBPerfil->sizePolicy().verticalPolicy());
    h->addWidget(CBPerfil, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("Editar Perfil"), PPerfilBotao);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    h->addWidget(SpeedButton1);
    h->addStretch(0);
    vp->addWidget(PPerfilBotao);
    vp->addStretch(1);
    // The same profiles as the main window's combo.
    for (int i = 0; i < principal.CBPerfil->count(); ++i)
        CBPerfil->addItem(principal.CBPerfil->itemText(i), principal.CBPerfil->itemData(i));
    CBPerfil->SetKeyValue(principal.CBPerfil->KeyValue());
    connect(CBPerfil, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CBPerfil->SetKeyValue(CBPerfil->itemData(i));
        CBPerfilClick();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmBotoneira::SpeedButton1Click);
}

void TFrmBotoneira::FormResize()
{
    QWidget* wall = principal_.Botoneira;
    if (wall && wall->window() == this && principal_.PerfilAtual() > 0) {
        principal_.DimensionaBotoes(CalculaLayout(wall->width(), principal_.Nucleo.Botoneira.Tamanho()).porLinha);
        CBPerfil->setMaximumWidth(std::max(40, wall->width() - 140));
    }
}

void TFrmBotoneira::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TFrmBotoneira::CBPerfilClick()
{
    principal_.CBPerfil->SetKeyValue(CBPerfil->KeyValue());
    principal_.CBPerfilClick();
}

void TFrmBotoneira::SpeedButton1Click()
{
    principal_.SBEditarPerfilClick();
}

bool TFrmBotoneira::FormClose()
{
    return tavro::app::messages().confirm(QStringLiteral("Deseja realmente sair do sistema Tavro Play (Locução)?"), this);
}

void TFrmBotoneira::closeEvent(QCloseEvent* e)
{
    if (!FormClose()) {
        e->ignore();
        return;
    }
    e->accept();
    qApp->quit();
}
