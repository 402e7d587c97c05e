/*
 * Dialog that saves the work area in one of two ways: to a file the user picks, or, in automatic
 * mode, to the play list named from a chosen date and block in the Listas folder. On its first
 * show it fills the block list from its own query and sets the date to the clock's today. The
 * radio buttons only show or hide the date/block panel and resize the dialog. "&OK" builds the
 * target path and hands it to the grava callback. That path is kept for Gravado() only when the
 * callback reports success.
 */
#include "programming/EditorBlocos/U_ProgAreaAutomatico.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/DateBox.h"
#include "platform/app/Messages.h"
#include "programming/EditorBlocos/U_DM.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

const QString TFrmProgAreaAutomatico::kTituloSalvar =
    QStringLiteral("Salvar Lista da  Programação Musical do Sistema Corvel");
const QString TFrmProgAreaAutomatico::kFiltroSalvar =
    QStringLiteral("Lista da Programação Musical do Sistema Corvel|*.pms|Lista da Área de Trabalho|*.pla");

TFrmProgAreaAutomatico::TFrmProgAreaAutomatico(TDM& dm, tavro::clock::Clock& relogio,
                                               std::function<bool(const QString&)> grava, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dm_(dm),
      relogio_(relogio),
      grava_(std::move(grava)),
      Q_Break2(dm.DB_Corvel, QStringLiteral("Q_Break2"))
{
    setObjectName(QStringLiteral("FrmProgAreaAutomatico"));
    setWindowTitle(QStringLiteral("Tipo de Programação"));
    // The height grows to 170 only while the automatic panel is shown; RBManualClick brings it
    // back to 120.
    setFixedSize(344, 120);
    auto* l = new QVBoxLayout(this);
    auto* tipos = new QHBoxLayout;
    RBManual = new QRadioButton(QStringLiteral("Manual"), this);
    RBAutomatico = new QRadioButton(QStringLiteral("Automático"), this);
    // Manual is the default, which is why the date/block panel starts hidden.
    RBManual->setChecked(true);
    tipos->addWidget(RBManual);
    tipos->addWidget(RBAutomatico);
    l->addLayout(tipos);
    PBloco = new QWidget(this);
    auto* g = new QGridLayout(PBloco);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Data:"), PBloco), 0, 0);
    MEDataProgramacao = new tavro::app::DateBox(PBloco);
    MEDataProgramacao->setCalendarPopup(true);
    g->addWidget(MEDataProgramacao, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bloco:"), PBloco), 0, 2);
    LBBreak = new QListWidget(PBloco);
    g->addWidget(LBBreak, 0, 3);
    PBloco->hide();
    l->addWidget(PBloco);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    l->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(RBManual, &QRadioButton::clicked, this, &TFrmProgAreaAutomatico::RBManualClick);
    connect(RBAutomatico, &QRadioButton::clicked, this, &TFrmProgAreaAutomatico::RBAutomaticoClick);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFrmProgAreaAutomatico::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow runs only on the first show, so the list and date are filled once. Centering comes
    // after it, once the dialog has its final size.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
}

void TFrmProgAreaAutomatico::FormShow()
{
    LBBreak->clear();
    Q_Break2.close();
    // DISTINCT lists each block name once, sorted. The first one is preselected when the table has
    // any.
    Q_Break2.setSql({QStringLiteral("SELECT DISTINCT Break_Break FROM TB_Break"), QStringLiteral("ORDER BY Break_Break")});
    Q_Break2.open();
    for (int r = 0; r < Q_Break2.recordCount(); ++r)
        LBBreak->addItem(Q_Break2.valueAt(r, 0).toString());
    if (LBBreak->count() > 0)
        LBBreak->setCurrentRow(0);
    // The date comes from the injected clock rather than the system date, so it follows whatever
    // Clock the caller passed.
    MEDataProgramacao->setDate(relogio_.now().date());
}

void TFrmProgAreaAutomatico::RBManualClick()
{
    PBloco->hide();
    setFixedSize(344, 120);
}

void TFrmProgAreaAutomatico::RBAutomaticoClick()
{
    PBloco->show();
    setFixedSize(344, 170);
}

bool TFrmProgAreaAutomatico::BitBtn1Click()
{
    // Cleared first so that a cancel, a refused block or a failed write leaves Gravado() empty.
    gravado_.clear();
    const auto listas = dm_.Caminhos().playerSubfolder(QStringLiteral("Listas"));
    QString arquivo;
    if (RBManual->isChecked()) {
        tavro::app::FileQuestion q;
        q.kind = tavro::app::FileQuestion::Save;
        q.caption = kTituloSalvar;
        q.filter = kFiltroSalvar;
        // Without a Listas folder the save dialog opens with no preset folder. The default suffix
        // pla matches the second pair of the filter.
        q.folder = listas ? listas->path : QString();
        q.filterIndex = 2;
        q.defaultSuffix = QStringLiteral("pla");
        arquivo = tavro::app::fileDialogs().saveFile(q, this);
    } else {
        // Only a block "HH:MM" gives a name the player looks for.
        const QString bloco = LBBreak->currentItem() ? LBBreak->currentItem()->text() : QString();
        if (!isBlockName(bloco)) {
            tavro::app::messages().warning(
                QStringLiteral("Escolha um bloco (HH:MM) para a programação automática; nada foi gravado."), this);
            return false;
        }
        if (!listas) {
            tavro::app::messages().error(QStringLiteral("A pasta Listas não está acessível; nada foi gravado."), this);
            return false;
        }
        // The folder is created if missing so that the play list can be written into it.
        QDir().mkpath(listas->path);
        // A block "14:30" gives the time 14:30, which is joined to the chosen date to build the
        // list's file name.
        const QTime hora = QTime::fromString(bloco, QStringLiteral("HH:mm"));
        arquivo = QDir(listas->path).filePath(autoPlayListName(QDateTime(MEDataProgramacao->date(), hora)));
    }
    // An empty name (no file chosen) closes the dialog with nothing written and returns false.
    if (arquivo.isEmpty()) {
        accept();
        return false;
    }
    // A failed write leaves the dialog open and no success message.
    if (!grava_(arquivo))
        return false;
    gravado_ = arquivo;
    accept();
    // The message is parented to the caller's window because the dialog has just been accepted.
    tavro::app::messages().info(QStringLiteral("Programação gravada com sucesso!"), parentWidget());
    return true;
}
