// The player's windows on the screen the run is given (1024 x 768 or 1280 x 1024, no window
// manager to move a window back): the file information viewer and the cart window open wholly
// on the screen with every button in sight, and the cart window's wall breaks into rows.
#include "JanelaDeTeste.h"
#include "player/ui/JanelasLaterais.h"
#include "player/ui/U_FrmBotoneira.h"
#include "shared/InfAudio.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The available geometry of the primary screen, which leaves out panels and docks. Every "on the
// screen" check compares a window against this rectangle.
QRect areaDaTela() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The part of `w` that shows inside its window, in the window's coordinates.
QRect naJanela(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

class Telas : public janela::JanelaDeTeste {
protected:
    Telas() : JanelaDeTeste(QStringLiteral("telas"), QDateTime(QDate(2026, 12, 14), QTime(9, 5))) {}
};

TEST_F(Telas, TheFileInformationViewerOpensOnTheScreenWithEveryBoxAndButtonInSight)
{
    mostra();
    // The viewer opens as a child of frm. That is why findChildren finds it, and exactly one must
    // exist, or the checks below would look at the wrong window.
    frm->InformacoesMidia(QStringLiteral("MUSICAS"));
    const QList<TFrmInfAudio*> janelas = frm->findChildren<TFrmInfAudio*>();
    ASSERT_EQ(janelas.size(), 1);
    TFrmInfAudio* v = janelas[0];
    // Geometry is only final once the window is exposed. Checking it earlier would measure the
    // size before layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    // frameGeometry includes the title bar and borders. With no window manager to move the window
    // back, the whole frame must lie inside the available area.
    EXPECT_TRUE(areaDaTela().contains(v->frameGeometry())) << "on a screen of " << areaDaTela().width() << "x"
                                                           << areaDaTela().height();
    const QRect janela = v->rect();
    for (QAbstractButton* b : v->findChildren<QAbstractButton*>()) {
        EXPECT_TRUE(janela.contains(naJanela(b))) << b->text().toStdString();
        // text() returns a copy, so remove() leaves the button alone. The '&' only marks a
        // mnemonic and is not drawn, so it must not count toward the width the caption needs.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove(u'&'))) << b->text().toStdString();
    }
    // Every box and caption of the three groups shows without scrolling, each at least as wide
    // as its caption.
    auto* rolagem = v->findChild<QScrollArea*>();
    ASSERT_TRUE(rolagem);
    // A maximum of 0 on both bars means the scroll area's content fits with no scrolling at all.
    EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
    // Hidden or empty labels are skipped: their width says nothing about what the user can read.
    for (QLabel* l : v->Painel->findChildren<QLabel*>()) {
        if (l->isVisible() && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        }
    }
    // Every line edit in the panel must be visible and lie wholly inside the viewer's rectangle.
    for (QLineEdit* e : v->Painel->findChildren<QLineEdit*>()) {
        EXPECT_TRUE(e->isVisible()) << e->objectName().toStdString();
        EXPECT_TRUE(janela.contains(naJanela(e))) << e->objectName().toStdString();
    }
}

TEST_F(Telas, TheCartWindowTakesTheScreenAndLaysTheButtonsInRows)
{
    // The configuration flag is set before mostra(), so the cart window reads it when it opens.
    sql(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXPANDEBOTAO = 'S'"));
    sql(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES "
                       "(1, 'MANHA', 100, 0)"));
    // Forty buttons are more than one row holds on either screen size, so the layout has to wrap.
    for (int i = 1; i <= 40; ++i)
        sql(QStringLiteral("INSERT INTO TB_BOTONEIRA (BT_CODIGO, BT_DESCRICAO, BT_TIPO, BT_ARQUIVO, BT_LOOP, USU_CODIGO, "
                           "PBO_CODIGO) VALUES (:C, :D, 'E', 'C:\\Efeitos\\x.wav', 'N', 0, 1)"),
            {{"C", i}, {"D", QStringLiteral("BOTAO %1").arg(i)}});
    mostra();
    ASSERT_TRUE(frm->BotoneiraExiste());
    auto* j = static_cast<TFrmBotoneira*>(frm->FrmBotoneira.data());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j));
    // Resizes settle: the window neither grows past the screen nor asks for more than it.
    QTest::qWait(100);
    const QRect tela = areaDaTela();
    // The frame must equal the available area exactly, neither smaller nor spilling past it.
    EXPECT_EQ(j->frameGeometry(), tela);
    EXPECT_LE(j->minimumSizeHint().width(), tela.width());
    EXPECT_LE(j->minimumSize().width(), tela.width());
    ASSERT_EQ(frm->BotoesBotoneira.size(), 40);
    // Buttons per row is the wall width minus 21, divided by the button size of 100. For example,
    // a width of 1003 gives 982 / 100 = 9, so button 9 opens the second row at (0, first button's
    // height).
    const int porLinha = (frm->Botoneira->width() - 21) / 100;
    EXPECT_GT(porLinha, 1);
    EXPECT_EQ(frm->BotoesBotoneira[porLinha]->geometry().topLeft(), QPoint(0, frm->BotoesBotoneira[0]->height()))
        << "the next row starts under the first button";
    // QRect::right() is left + width - 1, so a button ending exactly at the wall's edge passes.
    for (QToolButton* b : frm->BotoesBotoneira)
        EXPECT_LE(b->geometry().right(), frm->Botoneira->width()) << b->objectName().toStdString();
    for (QAbstractButton* b : j->PPerfilBotao->findChildren<QAbstractButton*>())
        EXPECT_TRUE(j->rect().contains(naJanela(b))) << b->text().toStdString();
    EXPECT_GT(j->CBPerfil->width(), j->CBPerfil->fontMetrics().horizontalAdvance(QStringLiteral("MANHA")));
    // Queues a "no" for any question that closing the cart window asks through the recorded
    // messages.
    mensagens.answers = {false};
    j->close();
}

TEST_F(Telas, OnTheScreenTheWallsProfileBoxAndTheClockShowWhole)
{
    sql(QStringLiteral("INSERT INTO TB_PERFILBOTOES (PBO_CODIGO, PBO_DESCRICAO, PBO_TAMANHO, USU_CODIGO) VALUES "
                       "(1, 'MANHA', 100, 0)"));
    mostra();
    // The main window is made to fill the screen, so the profile box and clock are checked at
    // full-screen size.
    frm->setGeometry(areaDaTela());
    QTest::qWait(50);
    // The order matters: SBBotoesClick() switches to the wall, so the panes must be checked first
    // and the wall second.
    for (const bool parede : {false, true}) {
        SCOPED_TRACE(parede ? "the wall shown" : "the panes shown");
        if (parede) {
            frm->SBBotoesClick();
            QTest::qWait(50);
            ASSERT_TRUE(frm->CBPerfil->isVisible());
            // The box must be 20 pixels wider than "MANHA" itself, leaving room beyond the text.
            EXPECT_GT(frm->CBPerfil->width(), frm->CBPerfil->fontMetrics().horizontalAdvance(QStringLiteral("MANHA")) + 20)
                << "a profile can be read and switched";
            EXPECT_TRUE(frm->rect().contains(naJanela(frm->CBPerfil)));
        }
        const QString hora = frm->dxfClock4->text();
        ASSERT_FALSE(hora.isEmpty());
        // contentsRect leaves out the frame and margins, so the time must fit in the space
        // actually drawn.
        EXPECT_GE(frm->dxfClock4->contentsRect().width(), frm->dxfClock4->fontMetrics().horizontalAdvance(hora))
            << hora.toStdString();
        // The height must at least reach the font ascent, so the digits are not clipped at the
        // top.
        EXPECT_GE(frm->dxfClock4->contentsRect().height(), frm->dxfClock4->fontMetrics().ascent());
    }
}

} // namespace
