// Every skin shipped with the player keeps the text of message boxes, menus, tool tips and
// dialogs readable: a skin styles the whole application, boxes included.
#include "platform/skin/SkinData.h"

#include "LeituraTexto.h"

#include "platform/app/Application.h"
#include "platform/app/Legibility.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

double luminance(QRgb c)
{
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

// Contrast of the text drawn in `area` of `image` against its background: the background is
// the most frequent colour, the text the pixel that differs most from it (a glyph's core).
double contrast(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[image.pixel(x, y) | 0xff000000u];
    if (count.empty())
        return 0;
    QRgb fundo = count.begin()->first;
    for (const auto& [c, n] : count)
        if (n > count[fundo])
            fundo = c;
    const double lf = luminance(fundo);
    double melhor = 1;
    for (const auto& [c, n] : count) {
        const double lt = luminance(c);
        melhor = std::max(melhor, (std::max(lf, lt) + 0.05) / (std::min(lf, lt) + 0.05));
    }
    return melhor;
}

double labelContrast(QWidget* top, QLabel* label)
{
    top->ensurePolished();
    top->adjustSize();
    const QImage image = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area(label->mapTo(top, QPoint(0, 0)) * top->devicePixelRatio(), label->size() * top->devicePixelRatio());
    return contrast(image, area.intersected(image.rect()));
}

QStringList shippedSkins()
{
    return QDir(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins")).entryList({QStringLiteral("*.skn")}, QDir::Files);
}

TEST(Skins, EveryShippedSkinKeepsBoxesMenusTipsAndDialogsReadable)
{
    const QStringList skins = shippedSkins();
    ASSERT_FALSE(skins.isEmpty());
    for (const QString& nome : skins) {
        SCOPED_TRACE(nome.toStdString());
        tavro::skin::SkinData skin;
        ASSERT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/") + nome));
        skin.SetActive(true);

        // The close question, as the player asks it.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"),
                        QStringLiteral("Deseja realmente sair do sistema Tavro Play (Locução)?"),
                        QMessageBox::Yes | QMessageBox::No);
        auto* texto = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(texto);
        EXPECT_GE(labelContrast(&box, texto), 4.5) << "message box";

        // A dialog of the player's own.
        QDialog dialogo;
        auto* rotulo = new QLabel(QStringLiteral("Digite o código do item"), &dialogo);
        (new QVBoxLayout(&dialogo))->addWidget(rotulo);
        EXPECT_GE(labelContrast(&dialogo, rotulo), 4.5) << "dialog";

        // A menu: its items are drawn by the style, not by labels.
        QMenu menu;
        menu.addAction(QStringLiteral("Play"));
        menu.addAction(QStringLiteral("Stop"));
        menu.addAction(QStringLiteral("Fade-Out"));
        menu.ensurePolished();
        menu.adjustSize();
        const QImage m = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_GE(contrast(m, m.rect().adjusted(2, 2, -2, -2)), 4.5) << "menu";

        // A tool tip, as the buttons show it.
        QToolTip::showText(QPoint(20, 20), QStringLiteral("Interrompe a Área de Trabalho (Fade Out)..."));
        QLabel* dica = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                dica = qobject_cast<QLabel*>(w);
        ASSERT_TRUE(dica);
        EXPECT_GE(labelContrast(dica, dica), 4.5) << "tool tip";
        QToolTip::hideText();
        skin.SetActive(false);
    }
}

// Each skin the player offers ("Nenhum": none), applied to the whole application while it lives.
struct SkinAplicada {
    explicit SkinAplicada(const QString& nome)
    {
        if (nome == QStringLiteral("Nenhum"))
            return;
        EXPECT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/") + nome));
        skin.SetActive(true);
    }
    ~SkinAplicada() { skin.SetActive(false); }
    tavro::skin::SkinData skin;
};

QStringList todasAsSkins() { return QStringList{QStringLiteral("Nenhum")} + shippedSkins(); }

// The pixels of `w` as they show in its window.
QImage imagemDe(QWidget* janela, QWidget* w)
{
    const QImage image = janela->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area(w->mapTo(janela, QPoint(0, 0)) * janela->devicePixelRatio(), w->size() * janela->devicePixelRatio());
    return image.copy(area.intersected(image.rect()));
}

} // namespace

namespace {

// The kinds of text box the programs use, in a dialog and in a group box as the player's windows
// hold them ("Pedidos do Ouvinte" -> "Oferecimento:"), and the file dialog the player opens its
// profiles with, shown.
struct CaixasDeTexto {
    explicit CaixasDeTexto(const QString& pasta)
        : arquivos(nullptr, QStringLiteral("Abrir Perfil de Vinhetas do Sistema Tavro Play"), pasta)
    {
        auto* v = new QVBoxLayout(&dialogo);
        auto* grupo = new QGroupBox(QStringLiteral("Oferecimento: "));
        v->addWidget(grupo);
        oferece = new QPlainTextEdit(QStringLiteral("Para a Maria, do João, com carinho"));
        oferece->setReadOnly(true);
        (new QVBoxLayout(grupo))->addWidget(oferece);
        auto* plano = new QPlainTextEdit(QStringLiteral("Texto do locutor"));
        auto* rico = new QTextEdit(QStringLiteral("Texto ao vivo"));
        rico->setReadOnly(true);
        auto* linha = new QLineEdit(QStringLiteral("Rua das Flores"));
        auto* numero = new QSpinBox;
        numero->setValue(42);
        auto* lista = new QListWidget;
        lista->addItems({QStringLiteral("Padrão"), QStringLiteral("Manhã")});
        auto* arvore = new QTreeWidget;
        arvore->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tamanho")});
        arvore->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Padrao.vin"), QStringLiteral("1 KB")}));
        escolha = new QComboBox;
        escolha->addItems({QStringLiteral("Aurora"), QStringLiteral("Noite")});
        for (QWidget* w : std::initializer_list<QWidget*>{plano, rico, linha, numero, lista, arvore, escolha})
            v->addWidget(w);
        // What draws the text of each: a scroll area its viewport.
        caixas = {{"texto simples num grupo", oferece->viewport()}, {"texto simples", plano->viewport()},
                  {"texto rico", rico->viewport()}, {"linha", linha}, {"número", numero},
                  {"lista", lista->viewport()}, {"árvore", arvore->viewport()},
                  {"lista da caixa de escolha", escolha->view()}};
        dialogo.show();
        QCoreApplication::processEvents();
        arquivos.setOption(QFileDialog::DontUseNativeDialog);
        arquivos.show();
        detalhes = arquivos.findChild<QTreeView*>(QStringLiteral("treeView"));
        QElapsedTimer t;
        t.start();
        while (detalhes && t.elapsed() < 10000 && detalhes->model()->rowCount(detalhes->rootIndex()) < 3)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // The palette's text against its base, and the text as drawn, at least 4.5:1 in every box.
    void verifica()
    {
        QCoreApplication::processEvents();
        for (const auto& [tipo, w] : caixas) {
            const QPalette p = w->palette();
            EXPECT_GE(tavro::app::contrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5)
                << tipo << ": " << p.color(QPalette::Text).name().toStdString() << " sobre "
                << p.color(QPalette::Base).name().toStdString();
        }
        for (const auto& [tipo, w] : caixas) {
            if (w == escolha->view())
                continue; // not shown
            const QImage img = imagemDe(&dialogo, w);
            EXPECT_GE(contrast(img, img.rect()), 4.5) << tipo << " (desenhado)";
        }
        // The file dialog's rows, in both views.
        ASSERT_TRUE(detalhes);
        ASSERT_EQ(detalhes->model()->rowCount(detalhes->rootIndex()), 3);
        for (auto* vista : arquivos.findChildren<QAbstractItemView*>()) {
            if (vista->objectName() != QStringLiteral("treeView") && vista->objectName() != QStringLiteral("listView"))
                continue;
            const QPalette p = vista->viewport()->palette();
            EXPECT_GE(tavro::app::contrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5)
                << vista->objectName().toStdString() << ": " << p.color(QPalette::Text).name().toStdString()
                << " sobre " << p.color(QPalette::Base).name().toStdString();
        }
        // The size and type columns of a row: text alone, without the file's icon.
        const QModelIndex primeira = detalhes->model()->index(0, 1, detalhes->rootIndex());
        const QRect celulas = detalhes->visualRect(primeira).united(detalhes->visualRect(primeira.siblingAtColumn(2)));
        const QImage linhas = imagemDe(&arquivos, detalhes->viewport()).copy(celulas);
        EXPECT_GE(contrast(linhas, linhas.rect()), 4.5) << "linhas da caixa de arquivos";
        const QImage titulo = imagemDe(&arquivos, detalhes->header());
        EXPECT_GE(contrast(titulo, titulo.rect().adjusted(2, 2, -2, -2)), 4.5) << "títulos da caixa de arquivos";
    }

    QDialog dialogo;
    QFileDialog arquivos;
    QPlainTextEdit* oferece = nullptr;
    QComboBox* escolha = nullptr;
    QTreeView* detalhes = nullptr;
    QList<std::pair<const char*, QWidget*>> caixas;
};

} // namespace

TEST(Skins, EveryKindOfTextBoxShowsTheSkinsTextOnItsBase)
{
    // Each box made under the skin, and each box already open when the skin is changed to it
    // from the one before in the list (the night skin's dark base reached from a light one, the
    // plain colours back from the night skin): the boxes look the same either way.
    QTemporaryDir pasta;
    for (const char* nome : {"Padrao.vin", "Manha de Sabado.vin", "Noite.vin"}) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("6001\r\n");
    }
    const QStringList skins = todasAsSkins();
    for (int i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(skins[i].toStdString());
        {
            SkinAplicada skin(skins[i]);
            CaixasDeTexto caixas(pasta.path());
            caixas.verifica();
        }
        auto antes = std::make_unique<SkinAplicada>(skins[(i + skins.size() - 1) % skins.size()]);
        CaixasDeTexto caixas(pasta.path());
        antes.reset();
        SkinAplicada skin(skins[i]);
        SCOPED_TRACE("aberta antes da troca de skin");
        caixas.verifica();
    }
}

TEST(Skins, TheCheckedMenuItemShowsItsMark)
{
    // The jingle pane's "Perfil" menu: two checkable items, one checked. The checked row differs
    // from an unchecked row of the same text only by its mark, which must be there and readable.
    for (const QString& nome : todasAsSkins()) {
        SCOPED_TRACE(nome.toStdString());
        SkinAplicada skin(nome);
        QMenu menu;
        QAction* a = menu.addAction(QStringLiteral("Abrir"));
        QAction* b = menu.addAction(QStringLiteral("Abrir"));
        a->setCheckable(true);
        b->setCheckable(true);
        b->setChecked(true);
        menu.ensurePolished();
        menu.adjustSize();
        const QImage m = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = menu.devicePixelRatio();
        const QRect ra(menu.actionGeometry(a).topLeft() * dpr, menu.actionGeometry(a).size() * dpr);
        const QRect rb(menu.actionGeometry(b).topLeft() * dpr, menu.actionGeometry(b).size() * dpr);
        ASSERT_EQ(ra.size(), rb.size());
        const QImage sem = m.copy(ra), com = m.copy(rb);
        QRect marca;
        for (int y = 0; y < sem.height(); ++y)
            for (int x = 0; x < sem.width(); ++x)
                if (sem.pixel(x, y) != com.pixel(x, y))
                    marca |= QRect(x, y, 1, 1);
        ASSERT_FALSE(marca.isEmpty()) << "no mark drawn";
        EXPECT_GE(marca.width(), 4);
        EXPECT_GE(marca.height(), 4);
        EXPECT_GE(contrast(com, marca), 3.0) << "the mark against the row";
    }
}

TEST(Skins, ASkinChangedOrTakenOffLeavesNoColourOfTheOneBefore)
{
    // As the player's "Visual:" box changes the skin while it runs: "Noite", then "Aurora", then none.
    const QPalette antes = QApplication::palette();
    tavro::skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/Noite.skn")));
    skin.SetActive(true);
    EXPECT_GE(tavro::app::contrastRatio(QApplication::palette().color(QPalette::Text), antes.color(QPalette::Text)), 4.5)
        << "the night skin's text is light";
    ASSERT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/Aurora.skn")));
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), antes.color(QPalette::Text)) << "Aurora's text is the plain one";
    EXPECT_GE(tavro::app::contrastRatio(QApplication::palette().color(QPalette::Text),
                                        QApplication::palette().color(QPalette::Base)),
              4.5);
    skin.SetActive(false);
    EXPECT_EQ(QApplication::palette(), antes);
}

// A window with a font of its own (the player's form: "Courier New" 8 pt), built under a skin and
// then shown through live changes, as the "Visual:" box makes them: its font, and its children's,
// stay its own whatever skin is on or off.
TEST(Skins, AWindowsOwnFontOutlivesLiveSkinChanges)
{
    tavro::skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/Noite.skn")));
    skin.SetActive(true);
    QWidget janela;
    QFont propria(QStringLiteral("Courier New"));
    propria.setPointSize(8);
    janela.setFont(propria);
    auto* v = new QVBoxLayout(&janela);
    auto* rotulo = new QLabel(QStringLiteral("Esperando Comando..."), &janela);
    auto* caixa = new QLineEdit(QStringLiteral("11:00"), &janela);
    v->addWidget(rotulo);
    v->addWidget(caixa);
    // The player's tabs: their captions in the form's font too. What a change leaves them with
    // hangs on the order Qt keeps its widgets in, which each run draws anew: a handful of them
    // meet the orders that lost the font.
    QList<QWidget*> controles{&janela, rotulo, caixa};
    for (int i = 0; i < 8; ++i) {
        auto* abas = new QTabWidget(&janela);
        abas->addTab(new QWidget, QStringLiteral("Execução"));
        abas->addTab(new QWidget, QStringLiteral("Roteiro"));
        v->addWidget(abas);
        controles << abas->tabBar();
    }
    janela.show();
    QApplication::processEvents();
    const QString familia = janela.font().family();
    for (const char* s : {"", "Aurora.skn", "Noite.skn", "", "Noite.skn"}) {
        if (*s) {
            ASSERT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/") + QLatin1String(s)));
            skin.SetActive(true);
        } else {
            skin.SetActive(false);
        }
        QApplication::processEvents();
        const std::string depois = *s ? s : "no skin";
        for (QWidget* w : std::as_const(controles)) {
            EXPECT_EQ(w->font().family().toStdString(), familia.toStdString()) << w->metaObject()->className() << " after " << depois;
            EXPECT_EQ(w->font().pointSize(), 8) << w->metaObject()->className() << " after " << depois;
        }
    }
    skin.SetActive(false);
}

// A disabled check box, radio button or group title looks disabled under every shipped skin (the
// configuration tab's locked permissions): its words differ from an enabled one's and still read.
TEST(Skins, DisabledChoicesLookDisabledAndStillRead)
{
    // The colours every program starts with (the disabled texts taken to 7:1).
    tavro::app::initApplication(*qApp, QStringLiteral("Teste"));
    for (const QString& nome : shippedSkins()) {
        SCOPED_TRACE(nome.toStdString());
        tavro::skin::SkinData skin;
        ASSERT_TRUE(skin.LoadFromFile(QStringLiteral(TAVRO_SOURCE_DIR "/player/Skins/") + nome));
        skin.SetActive(true);
        QWidget janela;
        janela.setObjectName(QStringLiteral("TabConfiguracao"));
        auto* v = new QVBoxLayout(&janela);
        auto* ligada = new QCheckBox(QStringLiteral("Configurações de Bloco"), &janela);
        auto* desligada = new QCheckBox(QStringLiteral("Configurações de Bloco"), &janela);
        desligada->setEnabled(false);
        v->addWidget(ligada);
        v->addWidget(desligada);
        janela.ensurePolished();
        janela.adjustSize();
        const QImage img = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The words right of the box, read against their background.
        auto palavras = [&](QWidget* w) {
            return tavro::test::leTexto(img, QRect(w->mapTo(&janela, QPoint(24, 0)), QSize(w->width() - 24, w->height())));
        };
        const tavro::test::LeituraTexto on = palavras(ligada), off = palavras(desligada);
        ASSERT_TRUE(on.temTexto && off.temTexto);
        EXPECT_NE(on.texto, off.texto) << "a disabled choice looks enabled: " << QColor(off.texto).name().toStdString();
        EXPECT_GE(off.razao, 4.5) << QColor(off.texto).name().toStdString() << " on " << QColor(off.fundo).name().toStdString();
        skin.SetActive(false);
    }
}
