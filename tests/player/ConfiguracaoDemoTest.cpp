// The settings tab on the demo station, in the player's window on a real (virtual) X display:
// the station's permission "N", its mixes and fades, its cue device and buffers and its window
// of automatic operation show as the announcer opens the tab.
#include "JanelaDemo.h"
#include "shared/DBGridCorvel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ConfiguracaoDemo, TheTabShowsTheDemoStationsSettings)
{
    JanelaDemo demo(QStringLiteral("configuracao-demo"));
    ASSERT_TRUE(demo.abre());
    TfrmPrincipal& frm = *demo.frm;
    {
        frm.PageControl1->setCurrentWidget(frm.TabConfiguracao);
        frm.PageConfiguracao->setCurrentWidget(frm.TabMixagens);
        QTest::qWait(100);
        ASSERT_TRUE(frm.MEMixaMusicas->isVisible());
        const QStringList mixes{QStringLiteral("800"), QStringLiteral("4000"), QStringLiteral("700"),
                                QStringLiteral("1000"), QStringLiteral("4500"), QStringLiteral("600")};
        QStringList mostrados;
        for (QLineEdit* c : frm.CaixasMixagem())
            mostrados << c->text();
        EXPECT_EQ(mostrados, mixes);
        EXPECT_EQ(frm.TrackBarMusicas->value(), 4000);
        EXPECT_TRUE(frm.GroupBox4->isEnabled());

        // The permission "N": the block groups shown disabled, and so ticked off in the panel.
        frm.PageConfiguracao->setCurrentWidget(frm.TabBloco);
        QTest::qWait(50);
        EXPECT_FALSE(frm.GroupBox3->isEnabled());
        EXPECT_FALSE(frm.GroupBox5->isEnabled());
        auto* bloco = frm.GBPermissoes->findChild<QCheckBox*>(QStringLiteral("CFG_PERMISSAOBLOCO"));
        ASSERT_TRUE(bloco);
        EXPECT_FALSE(bloco->isChecked());
        EXPECT_TRUE(frm.GBPermissoes->isVisible());
        EXPECT_FALSE(frm.GBPermissoes->isEnabled());

        frm.PageConfiguracao->setCurrentWidget(frm.TabGeral);
        QTest::qWait(50);
        EXPECT_EQ(frm.CUECombo->currentIndex(), 0);
        EXPECT_EQ(frm.sliderBufferSize->value(), 40);
        EXPECT_EQ(frm.labelBufferSize->text(), QStringLiteral("160 Kb"));

        frm.PageConfiguracao->setCurrentWidget(frm.TabModoOperacao);
        QTest::qWait(50);
        EXPECT_TRUE(frm.RBAutomatico->isChecked());
        EXPECT_TRUE(frm.GBAutomatico->isEnabled());
        ASSERT_TRUE(frm.DBGridProgAuto->isVisible());
        ASSERT_TRUE(frm.DBGridProgAuto->model());
        EXPECT_EQ(frm.DBGridProgAuto->model()->rowCount(), 1);
        EXPECT_EQ(frm.DBGridProgAuto->model()->index(0, 2).data().toString(), QStringLiteral("00:00"));
    }
}

} // namespace
