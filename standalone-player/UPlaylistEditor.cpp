/*
 * Edits a play list in a fixed-size dialog. The list on the left shows ListaEditor; a drive and
 * folder browser on the right lists audio files by mask. Buttons, double clicks and a hand-made
 * drag between the two lists insert, move and remove entries. ListaEditor is the list itself, and
 * preenche rebuilds PlayListBox from it row for row, so each edit changes ListaEditor and redraws
 * or removes rows at the same indices. ListaAlterada tracks unsaved edits, which done offers to
 * save on OK. An event filter on both viewports drives the drag, and a timer scrolls a list while
 * the pointer is outside it.
 */
#include "standalone-player/UPlaylistEditor.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/text/BrFormat.h"
#include "standalone-player/Imagens.h"
#include "standalone-player/ListaM3u.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tavro::avulso {

namespace {

// The name of a list with no file yet; FormShow and SavePlaylist1Click treat it as unnamed.
const QString kSemNome = QStringLiteral("noname.m3u");
// The browser's mask, turned into one case-blind regular expression by mascara.
const QString kMascara = QStringLiteral("*.wav;*.mp2;*.mp3;*.l2;*.l3;*.atx");
const QString kFiltroAbrir = QStringLiteral("Arquivos de Lista (*.m3u)|*.m3u");
const QString kFiltroSalvar = QStringLiteral("Arquivos de Lista  (*.m3u)|*.m3u");
// Row height shared by the delegate and by the row arithmetic of scrolling and the insertion
// marker; both must agree, or the marker lands on the wrong row.
constexpr int kAlturaLinha = 16;
// The role holding an item's full entry; the visible text is only the file name.
constexpr int kPapelEntrada = Qt::UserRole + 1;

// A play-list row: the note (inverted when selected) and the file name without folder.
class ListDrawItem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // The note is drawn in the row's text colour for its state, so a selected row shows it in
        // the highlighted-text colour.
        const bool sel = opt.state & QStyle::State_Selected;
        const QPalette& pal = opt.palette;
        g->fillRect(opt.rect, sel ? pal.highlight() : pal.base());
        const QColor tinta = sel ? pal.highlightedText().color() : pal.text().color();
        g->drawPixmap(opt.rect.left() + 1, opt.rect.top(), CarregaImagemRecurso(QStringLiteral("BM_NOTE"), tinta));
        g->setPen(tinta);
        // The text starts 20 pixels in, past the 16-pixel note.
        g->drawText(opt.rect.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, idx.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // The width grows by the note's 20 pixels; the height is pinned so every row matches the
        // row arithmetic.
        return {QStyledItemDelegate::sizeHint(opt, idx).width() + 20, kAlturaLinha};
    }
};

QRegularExpression mascara()
{
    QStringList partes;
    for (const QString& m : kMascara.split(QLatin1Char(';')))
        partes << QRegularExpression::wildcardToRegularExpression(m, QRegularExpression::UnanchoredWildcardConversion);
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(partes.join(QLatin1Char('|'))),
                              QRegularExpression::CaseInsensitiveOption);
}

// At least one row, so a viewport shorter than a row still counts as showing one; 100 pixels give
// 6.
int linhasVisiveis(const QListWidget* l) { return std::max(1, l->viewport()->height() / kAlturaLinha); }

} // namespace

TPlaylistEditor::TPlaylistEditor(const QStringList& lista, const QString& nome, const fs::PathMap& mapa,
                                 clock::Clock& relogio, std::function<int(int)> sorteio, QWidget* parent)
    : QDialog(parent), ListaEditor(lista), NomeLista(nome), mapa_(mapa), relogio_(relogio), sorteio_(std::move(sorteio))
{
    // The constructor builds and wires the widgets, then opens the first known drive and runs
    // FormShow, so the browser and list are filled before the dialog shows.
    setWindowIcon(QIcon(CarregaImagemRecurso(QStringLiteral("PLAYLISTICON"))));
    auto* raiz = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    auto* arquivo = menus->addMenu(QStringLiteral("&Arquivo"));
    NewPlaylist1 = arquivo->addAction(QStringLiteral("&Nova Lista"), this, &TPlaylistEditor::NewPlaylist1Click);
    OpenPlaylist1 = arquivo->addAction(QStringLiteral("&Abrir Lista"), this, &TPlaylistEditor::OpenPlaylist1Click);
    SavePlaylist1 = arquivo->addAction(QStringLiteral("&Salvar Lista"), this, &TPlaylistEditor::SavePlaylist1Click);
    SavePlaylistAs1 = arquivo->addAction(QStringLiteral("Salvar Lista Como..."), this, &TPlaylistEditor::SavePlaylistAs1Click);
    AppendPlaylist1 = arquivo->addAction(QStringLiteral("Adicionar Lista"), this, &TPlaylistEditor::AppendPlaylist1Click);
    arquivo->addSeparator();
    Exit1 = arquivo->addAction(QStringLiteral("Sair"), this, &TPlaylistEditor::Exit1Click);
    raiz->setMenuBar(menus);

    auto* grade = new QGridLayout;
    grade->setColumnMinimumWidth(0, 18); // room for the insertion marker
    grade->addWidget(new QLabel(QStringLiteral("Lista:"), this), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Arquivos:"), this), 0, 3);
    PlayListBox = new QListWidget(this);
    PlayListBox->setObjectName(QStringLiteral("PlayListBox"));
    PlayListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PlayListBox->setUniformItemSizes(true);
    // The delegate is parented to the list, which frees it.
    PlayListBox->setItemDelegate(new ListDrawItem(PlayListBox));
    grade->addWidget(PlayListBox, 1, 1, 3, 1);

    auto* meio = new QVBoxLayout;
    AddButton = new QPushButton(QStringLiteral("<- &Adicionar"), this);
    RemoveButton = new QPushButton(QStringLiteral("&Remover ->"), this);
    ClearButton = new QPushButton(QStringLiteral("Limpar"), this);
    RandomizeButton = new QPushButton(QStringLiteral("Randomi&zar"), this);
    for (auto* b : {AddButton, RemoveButton, ClearButton, RandomizeButton})
        meio->addWidget(b);
    meio->addStretch();
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    meio->addWidget(OkButton);
    meio->addWidget(CancelButton);
    grade->addLayout(meio, 1, 2, 3, 1);

    DriveComboBox1 = new QComboBox(this);
    // Only letters the drive map knows are offered; the item data holds the bare letter that
    // MudaDrive reads.
    for (QChar l = QLatin1Char('A'); l <= QLatin1Char('Z'); l = QChar(l.unicode() + 1))
        if (mapa_.isKnownDrive(l))
            DriveComboBox1->addItem(QString(l) + QLatin1Char(':'), QVariant(QString(l)));
    grade->addWidget(DriveComboBox1, 1, 3);
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    grade->addWidget(DirectoryListBox1, 2, 3);
    FileListBox = new QListWidget(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grade->addWidget(FileListBox, 3, 3);
    raiz->addLayout(grade);
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    raiz->addWidget(InfoLabel);

    Marcador = new QLabel(this);
    Marcador->setPixmap(CarregaImagemRecurso(QStringLiteral("MARKERICON")));
    Marcador->resize(15, 15);
    Marcador->hide();

    // The drag auto-scroll timer comes from the injected clock; every 50 ms it scrolls the list
    // last left by one step.
    rolagem_ = relogio_.createTimer(this);
    rolagem_->setInterval(50);
    connect(rolagem_, &clock::Timer::timeout, this, [this] { RolagemArraste(QCursor::pos()); });

    connect(AddButton, &QPushButton::clicked, this, &TPlaylistEditor::AddButtonClick);
    connect(RemoveButton, &QPushButton::clicked, this, &TPlaylistEditor::RemoveButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TPlaylistEditor::ClearButtonClick);
    connect(RandomizeButton, &QPushButton::clicked, this, &TPlaylistEditor::RandomizeButtonClick);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double click adds or removes using the current selection, not only the clicked row.
    connect(FileListBox, &QListWidget::itemDoubleClicked, this, [this] { AddButtonClick(); });
    connect(PlayListBox, &QListWidget::itemDoubleClicked, this, [this] { RemoveButtonClick(); });
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { MudaPasta(it->data(Qt::UserRole).toString()); });
    connect(DriveComboBox1, &QComboBox::activated, this,
            [this](int i) { MudaDrive(DriveComboBox1->itemData(i).toString().at(0)); });
    connect(PlayListBox, &QListWidget::currentRowChanged, this, [this] { MostraInfoArquivo(); });
    connect(PlayListBox, &QListWidget::itemSelectionChanged, this, [this] { AtualizaBotoes(); });
    connect(FileListBox, &QListWidget::itemSelectionChanged, this, [this] { AtualizaBotoes(); });
    // The filter watches the viewports, where the mouse events land, not the list widgets
    // themselves.
    for (QListWidget* l : {PlayListBox, FileListBox})
        l->viewport()->installEventFilter(this);

    resize(560, 380);
    setFixedSize(size());
    // With no known drive, nothing is browsed.
    if (DriveComboBox1->count() > 0)
        MudaDrive(DriveComboBox1->itemData(0).toString().at(0));
    FormShow();
}

TPlaylistEditor::~TPlaylistEditor() = default;

QString TPlaylistEditor::caminhoLocal(const QString& entrada) const { return CaminhoLocal(entrada, mapa_); }

void TPlaylistEditor::atualizaTitulo()
{
    // The file's name alone: the whole path would push the name out of a narrow title bar.
    setWindowTitle(QStringLiteral("Editor de Lista") + QStringLiteral(" - ") + QFileInfo(NomeLista).fileName());
}

void TPlaylistEditor::FormShow()
{
    preenche();
    // A list that came without a real name counts as changed, so OK offers to save it under a name
    // asked for.
    ListaAlterada = NomeLista.isEmpty() || NomeLista == kSemNome;
    if (NomeLista.isEmpty())
        NomeLista = kSemNome;
    atualizaTitulo();
    MostraInfoArquivo();
    AtualizaBotoes();
}

// Rebuilds every row from ListaEditor, keeping row i equal to entry i. This also drops the old
// selection. seguirLinha, when in range, scrolls that row into view.
void TPlaylistEditor::preenche(int seguirLinha)
{
    PlayListBox->clear();
    for (const QString& e : ListaEditor) {
        auto* it = new QListWidgetItem(NomeSemPasta(e), PlayListBox);
        it->setData(kPapelEntrada, e);
    }
    if (seguirLinha >= 0 && seguirLinha < PlayListBox->count())
        PlayListBox->scrollToItem(PlayListBox->item(seguirLinha), QAbstractItemView::EnsureVisible);
    AtualizaBotoes();
}

// ---------------------------------------------------------------- folder browser

void TPlaylistEditor::selecionaDrive(QChar letra)
{
    // findData compares against the upper-case letter stored as item data.
    const int i = DriveComboBox1->findData(QVariant(QString(letra.toUpper())));
    if (i >= 0)
        DriveComboBox1->setCurrentIndex(i);
}

void TPlaylistEditor::MudaDrive(QChar letra)
{
    letra = letra.toUpper();
    if (!mapa_.isKnownDrive(letra))
        return;
    drive_ = letra;
    selecionaDrive(letra);
    // Moving to a drive always opens its root.
    MudaPasta(mapa_.driveRoot(letra));
}

void TPlaylistEditor::MudaPasta(const QString& pastaLocal)
{
    // Paths are cleaned so that ".." cannot slip past the prefix test. With root /mnt/c,
    // "/mnt/c/a/../.." cleans to "/mnt", fails the test and falls back to /mnt/c. The added '/'
    // keeps a sibling such as /mnt/cd from passing as inside /mnt/c.
    const QString raiz = QDir::cleanPath(mapa_.driveRoot(drive_));
    QString p = QDir::cleanPath(pastaLocal);
    // The browser never leaves the drive's root.
    if (p != raiz && !p.startsWith(raiz + QLatin1Char('/')))
        p = raiz;
    pasta_ = p;
    DirectoryListBox1->clear();
    // The part below the root, split into folder names: root /mnt/c and folder /mnt/c/a/b give [a,
    // b].
    const QStringList partes = p.mid(raiz.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString acumulado = raiz;
    // The list shows the path as a tree: the drive line, each folder on the way indented two
    // spaces per level, then the subfolders one level deeper. Each item's UserRole holds the local
    // path that itemActivated opens.
    auto* topo = new QListWidgetItem(QString(drive_) + QStringLiteral(":\\"), DirectoryListBox1);
    topo->setData(Qt::UserRole, raiz);
    for (int i = 0; i < partes.size(); ++i) {
        acumulado += QLatin1Char('/') + partes[i];
        auto* it = new QListWidgetItem(QString(2 * (i + 1), QLatin1Char(' ')) + partes[i], DirectoryListBox1);
        it->setData(Qt::UserRole, acumulado);
    }
    // The current row marks the folder now open.
    DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
    const QDir d(p);
    for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* it = new QListWidgetItem(QString(2 * (partes.size() + 1), QLatin1Char(' ')) + sub, DirectoryListBox1);
        it->setData(Qt::UserRole, p + QLatin1Char('/') + sub);
    }
    FileListBox->clear();
    // Built once, on the first call; the mask never changes.
    static const QRegularExpression re = mascara();
    for (const QString& f : d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (re.match(f).hasMatch())
            FileListBox->addItem(f);
    AtualizaBotoes();
}

QString TPlaylistEditor::EntradaDoNavegador(const QString& nomeArquivo) const
{
    // Entries are written as Windows paths on the browsed drive. With drive C, root /mnt/c and
    // folder /mnt/c/Musica, "a.mp3" gives "C:\Musica\a.mp3"; at the root it gives "C:\a.mp3".
    const QString raiz = QDir::cleanPath(mapa_.driveRoot(drive_));
    QString rel = pasta_.mid(raiz.size());
    rel.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!rel.endsWith(QLatin1Char('\\')))
        rel += QLatin1Char('\\');
    return QString(drive_) + QLatin1Char(':') + rel + nomeArquivo;
}

// ---------------------------------------------------------------- state of the controls

void TPlaylistEditor::AtualizaBotoes()
{
    // Add and Remove follow the two selections; Clear and Randomize follow the row count.
    AddButton->setEnabled(!FileListBox->selectedItems().isEmpty());
    RemoveButton->setEnabled(!PlayListBox->selectedItems().isEmpty());
    ClearButton->setEnabled(PlayListBox->count() > 0);
    RandomizeButton->setEnabled(PlayListBox->count() > 0);
}

void TPlaylistEditor::MostraInfoArquivo()
{
    const int i = PlayListBox->currentRow();
    // Covers no current row (-1) and a current row beyond ListaEditor.
    if (ListaEditor.isEmpty() || i < 0 || i >= ListaEditor.size()) {
        InfoLabel->setText(QStringLiteral("Empty"));
        return;
    }
    // The file's header is read from disk on every row change.
    const InfoAudio info = LeInfoAudio(caminhoLocal(ListaEditor[i]));
    QString t;
    if (info.tipo == TipoAudio::Mpeg) {
        const auto& m = info.mpeg;
        // Version 1 shows "1 - " and any other version "2 - ". sampleRate is divided by 1000.0, so
        // 44100 reaches formatDecimal as 44.1.
        t = QStringLiteral("ISO MPEG ") + (m.version == 1 ? QStringLiteral("1 - ") : QStringLiteral("2 - ")) +
            m.layerText() + QStringLiteral("; ") +
            QStringLiteral("%1 kHz; %2 KBit/s; ").arg(text::formatDecimal(m.sampleRate / 1000.0, 3)).arg(m.bitRate) +
            m.channelModeText() + QLatin1Char(';');
    } else if (info.tipo == TipoAudio::Wave) {
        const auto& w = info.wave;
        // More than two channels are counted: 6 shows "6 Channels".
        const QString canais = w.channels == 1   ? QStringLiteral("Mono")
                               : w.channels == 2 ? QStringLiteral("Stereo")
                                                 : QStringLiteral("%1 Channels").arg(w.channels);
        t = QStringLiteral("WAVE - ") + w.formatText() + QLatin1Char(' ') +
            QStringLiteral("%1 Hz; %2 Bit; %3").arg(w.sampleRate).arg(w.bitsPerSample).arg(canais);
    } else {
        t = QStringLiteral("Unknown File");
    }
    InfoLabel->setText(t);
}

// ---------------------------------------------------------------- editing

void TPlaylistEditor::InsereArquivosSelecionados(int indice)
{
    QStringList escolhidos;
    // Selected files are taken in browser order, whatever order they were clicked in.
    for (int r = 0; r < FileListBox->count(); ++r)
        if (FileListBox->item(r)->isSelected())
            escolhidos << EntradaDoNavegador(FileListBox->item(r)->text());
    if (escolhidos.isEmpty())
        return;
    // An index of -1, or one past the end, appends.
    if (indice < 0 || indice > ListaEditor.size())
        indice = int(ListaEditor.size());
    // indice advances with each insert, so the files keep their order, and it ends one past the
    // last one inserted.
    for (const QString& e : escolhidos)
        ListaEditor.insert(indice++, e);
    ListaAlterada = true;
    preenche();
    // The scroll bar counts rows. Example: 10 visible rows and three files inserted at 15 leave
    // ultima at 17; the value becomes 8, so rows 8 to 17 show, with the last insert at the bottom.
    const int ultima = indice - 1;
    const int visiveis = linhasVisiveis(PlayListBox);
    if (ultima >= visiveis)
        PlayListBox->verticalScrollBar()->setValue(ultima - visiveis + 1);
    MostraInfoArquivo();
}

void TPlaylistEditor::RemoveSelecionados()
{
    bool algum = false;
    // Walks from the bottom, so taking a row does not shift the indices still to visit;
    // ListaEditor loses the same index as the list.
    for (int r = PlayListBox->count() - 1; r >= 0; --r) {
        if (PlayListBox->item(r)->isSelected()) {
            delete PlayListBox->takeItem(r);
            ListaEditor.removeAt(r);
            algum = true;
        }
    }
    if (!algum)
        return;
    ListaAlterada = true;
    if (PlayListBox->count() > 0) {
        PlayListBox->clearSelection();
        PlayListBox->scrollToTop();
    }
    MostraInfoArquivo();
    AtualizaBotoes();
}

void TPlaylistEditor::ClearButtonClick()
{
    // The list widget and ListaEditor are emptied together, keeping rows and entries in step
    // without a rebuild.
    PlayListBox->clear();
    ListaEditor.clear();
    ListaAlterada = true;
    InfoLabel->setText(QStringLiteral("Empty"));
    AtualizaBotoes();
}

void TPlaylistEditor::RandomizeButtonClick()
{
    const int n = int(ListaEditor.size());
    for (int i = 0; i < n; ++i) {
        // Each position i is moved to a slot drawn by sorteio_(n), clamped to 0..n-1. Example, n =
        // 3 and draws 2, 0, 1: [a,b,c] becomes [b,c,a], then [c,b,a], then [c,a,b].
        const int j = std::clamp(sorteio_(n), 0, n - 1);
        ListaEditor.move(i, j);
    }
    ListaAlterada = true;
    preenche();
    MostraInfoArquivo();
}

void TPlaylistEditor::MoveSelecionados(int alvo)
{
    const int n = int(ListaEditor.size());
    if (n < 2)
        return;
    // The selection is copied out first, because the walk reorders ListaEditor while PlayListBox
    // still shows the old order.
    std::vector<bool> sel(static_cast<size_t>(n), false);
    for (int r = 0; r < n; ++r)
        sel[size_t(r)] = PlayListBox->item(r)->isSelected();
    // alvo may equal n, the slot after the last row.
    alvo = std::clamp(alvo, 0, n);
    for (int i = 0; i < n;) {
        if (!sel[size_t(i)]) {
            ++i;
            continue;
        }
        // A moved entry is no longer selected.
        const QString e = ListaEditor.takeAt(i);
        sel.erase(sel.begin() + i);
        // Example: in [a,b,c,d] with b selected and alvo 4, b is taken at 1 and put at 3, giving
        // [a,c,d,b]. Index 1 is looked at again and holds the unselected c.
        if (i < alvo) {
            // Moved ahead: the walk looks at the same index again.
            ListaEditor.insert(alvo - 1, e);
            sel.insert(sel.begin() + (alvo - 1), false);
        } else {
            // Moved back, entries land in their order at alvo, which advances. i advances too,
            // since the insert before it shifted the rest: [a,b,c,d] with c and d selected and
            // alvo 0 gives [c,d,a,b].
            ListaEditor.insert(alvo, e);
            sel.insert(sel.begin() + alvo, false);
            ++alvo;
            ++i;
        }
    }
    ListaAlterada = true;
    preenche();
    PlayListBox->clearSelection();
    PlayListBox->scrollToTop();
    MostraInfoArquivo();
}

// ---------------------------------------------------------------- dragging

int TPlaylistEditor::PosicaoInsercao(const QPoint& p) const
{
    // The row under the point is the insertion index, so a drop goes before it. Off any row the
    // answer is -1.
    const QModelIndex idx = PlayListBox->indexAt(p);
    if (!idx.isValid())
        return -1;
    int linha = idx.row();
    // The row at (1,1) is the first one visible.
    const int topo = PlayListBox->indexAt(QPoint(1, 1)).row();
    const int visiveis = linhasVisiveis(PlayListBox);
    // In a scrolled list, the lower half of the bottom visible row points past it, giving that row
    // + 1.
    if (PlayListBox->count() > visiveis && linha == topo + visiveis - 1 &&
        p.y() > PlayListBox->visualRect(idx).center().y())
        ++linha;
    return linha;
}

void TPlaylistEditor::DesenhaMarcadorInsercao(int indice)
{
    marcador_ = indice;
    if (indice < 0) {
        Marcador->hide();
        return;
    }
    // An index past the last row is drawn at the bottom edge of the last row: with 5 rows, index 5
    // uses row 4's rectangle plus kAlturaLinha.
    const int base = std::min(indice, PlayListBox->count() - 1);
    QRect r = PlayListBox->visualRect(PlayListBox->model()->index(base, 0));
    int y = r.top() + (indice > base ? kAlturaLinha : 0);
    const QPoint p = PlayListBox->viewport()->mapTo(this, QPoint(0, y));
    // The marker sits 17 pixels left of the list, in the column kept free for it, raised 5 pixels
    // over the gap line.
    Marcador->move(PlayListBox->x() - 17, p.y() - 5);
    Marcador->show();
    Marcador->raise();
}

bool TPlaylistEditor::ListDragOver(QListWidget* alvo, QListWidget* origem, const QPoint& p)
{
    if (!alvo || !origem)
        return false;
    if (alvo != sobre_ || !dentro_) {
        // Entering a list: its cursor, and the auto-scroll waits.
        const bool primeiro = cursor_ == 0;
        // Numbers follow CursorArraste. Inside the play list, from itself is 1 (move) and from the
        // files is 2 (add). Inside the files, from the play list is 3 (delete) and from itself is
        // 1.
        cursor_ = alvo == PlayListBox ? (origem == PlayListBox ? 1 : 2) : (origem == PlayListBox ? 3 : 1);
        // The first entry pushes an override cursor and later entries change it, so ListEndDrag
        // needs exactly one restore.
        if (primeiro)
            QApplication::setOverrideCursor(CursorArraste(cursor_));
        else
            QApplication::changeOverrideCursor(CursorArraste(cursor_));
        // Scrolling runs only while the pointer is outside the lists; entering one stops it.
        rolagem_->stop();
        sobre_ = alvo;
        dentro_ = true;
    }
    if (!alvo->indexAt(p).isValid()) {
        if (alvo == PlayListBox)
            DesenhaMarcadorInsercao(-1);
        return false;
    }
    if (alvo == PlayListBox)
        DesenhaMarcadorInsercao(PosicaoInsercao(p));
    // True where a drop would act: a row of the play list from either list, or a row of the files
    // from the play list. Files onto files is refused.
    return alvo != origem || alvo == PlayListBox;
}

void TPlaylistEditor::ListDragLeave()
{
    DesenhaMarcadorInsercao(-1);
    // The timer starts only on the move that leaves a list; dentro_ keeps later moves outside from
    // restarting it. sobre_ stays set, so RolagemArraste scrolls the list last left.
    if (sobre_ && dentro_)
        rolagem_->start();
    dentro_ = false;
}

bool TPlaylistEditor::rolagemAtiva() const { return rolagem_->isActive(); }

void TPlaylistEditor::ListDragDrop(QListWidget* alvo, QListWidget* origem, const QPoint& p)
{
    // A drop off any row does nothing, including on the empty part of a list.
    if (!alvo || !origem || !alvo->indexAt(p).isValid())
        return;
    if (alvo == PlayListBox) {
        // Files dropped on the list are inserted at the pointed row, rows dropped on the list are
        // moved there, and rows dropped on the files are removed.
        const int i = PosicaoInsercao(p);
        if (origem == FileListBox)
            InsereArquivosSelecionados(i);
        else if (origem == PlayListBox)
            MoveSelecionados(i);
    } else if (alvo == FileListBox && origem == PlayListBox) {
        RemoveSelecionados();
    }
    AtualizaBotoes();
}

void TPlaylistEditor::ListEndDrag()
{
    rolagem_->stop();
    DesenhaMarcadorInsercao(-1);
    // Restores only if a cursor was pushed, matching the single setOverrideCursor in ListDragOver.
    if (cursor_)
        QApplication::restoreOverrideCursor();
    cursor_ = 0;
    sobre_ = nullptr;
    dentro_ = false;
    arrastando_ = false;
    origemArraste_ = nullptr;
}

void TPlaylistEditor::RolagemArraste(const QPoint& global)
{
    QListWidget* l = sobre_;
    if (!l)
        return;
    const QPoint p = l->viewport()->mapFromGlobal(global);
    // Scrolls one step per tick while the pointer is above or below the list; a pointer beside it
    // horizontally leaves it still.
    if (p.x() < 0 || p.x() >= l->viewport()->width())
        return;
    QScrollBar* sb = l->verticalScrollBar();
    if (p.y() < 0 && sb->value() > sb->minimum())
        sb->setValue(sb->value() - 1);
    else if (p.y() >= l->viewport()->height() && sb->value() < sb->maximum())
        sb->setValue(sb->value() + 1);
}

bool TPlaylistEditor::eventFilter(QObject* o, QEvent* e)
{
    // Only the two viewports are handled here; anything else goes to the dialog's own filtering.
    QListWidget* lista = o == PlayListBox->viewport() ? PlayListBox : o == FileListBox->viewport() ? FileListBox : nullptr;
    if (!lista)
        return QDialog::eventFilter(o, e);
    // The cast is dereferenced only in the mouse cases, where the event is a QMouseEvent.
    auto* m = dynamic_cast<QMouseEvent*>(e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // A press records its list and point only on a row; a press on empty space starts no drag.
        if (m->button() == Qt::LeftButton && lista->indexAt(m->position().toPoint()).isValid()) {
            origemArraste_ = lista;
            inicioArraste_ = m->position().toPoint();
        }
        break;
    case QEvent::MouseMove:
        if (origemArraste_ == lista && (m->buttons() & Qt::LeftButton)) {
            // Moves past the start distance, in Manhattan length, turn a press into a drag: with a
            // distance of 10, a move 6 across and 5 down (11) starts it.
            if (!arrastando_ &&
                (m->position().toPoint() - inicioArraste_).manhattanLength() >= QApplication::startDragDistance())
                arrastando_ = true;
            if (arrastando_) {
                const QPoint g = m->globalPosition().toPoint();
                QListWidget* alvo = nullptr;
                // The target is whichever viewport holds the global point; when neither does, the
                // pointer has left both.
                for (QListWidget* l : {PlayListBox, FileListBox})
                    if (l->viewport()->rect().contains(l->viewport()->mapFromGlobal(g)))
                        alvo = l;
                if (alvo)
                    ListDragOver(alvo, origemArraste_, alvo->viewport()->mapFromGlobal(g));
                else
                    ListDragLeave();
            }
            // A press on a row starts a drag, never a drag-selection: the list would otherwise
            // keep only the pressed row selected at the first small move, and a press on one of
            // several selected rows would carry that row alone. The list sees the release, which
            // leaves the pressed row alone selected when no drag came of the press.
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m->button() == Qt::LeftButton) {
            // A drag's release is consumed, so the list never takes it as a click that changes the
            // selection. ListEndDrag runs even when the drop hit no list.
            if (arrastando_) {
                const QPoint g = m->globalPosition().toPoint();
                for (QListWidget* l : {PlayListBox, FileListBox})
                    if (l->viewport()->rect().contains(l->viewport()->mapFromGlobal(g)))
                        ListDragDrop(l, origemArraste_, l->viewport()->mapFromGlobal(g));
                ListEndDrag();
                return true;
            }
            // A release after a plain click clears the drag source.
            origemArraste_ = nullptr;
            AtualizaBotoes();
            if (lista == PlayListBox)
                MostraInfoArquivo();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- menu

void TPlaylistEditor::NewPlaylist1Click()
{
    // The name is asked first, so cancelling leaves the list untouched. The new list starts empty
    // and changed, so OK offers to save it.
    const QString f = app::fileDialogs().saveFile(
        {app::FileQuestion::Save, QStringLiteral("Nova Lista"), QString(), QString(), kFiltroSalvar, QStringLiteral("m3u")},
        this);
    if (f.isEmpty())
        return;
    ClearButtonClick();
    NomeLista = f;
    atualizaTitulo();
}

void TPlaylistEditor::OpenPlaylist1Click()
{
    const QString f = app::fileDialogs().openFile(
        {app::FileQuestion::Open, QStringLiteral("Abrir Lista"), QString(), QString(), kFiltroAbrir, QStringLiteral("m3u")},
        this);
    if (f.isEmpty())
        return;
    // Read into a list of its own: a list that fails to load leaves the one shown, and its
    // name, as they were (a later "Salvar Lista" must not empty the old file).
    QStringList lida;
    if (!CarregarListaM3u(f, lida, mapa_, this)) {
        app::messages().error(QStringLiteral("Unable to load Playlist!"), this);
        return;
    }
    // The loaded list replaces the shown one and counts as saved.
    ListaEditor = lida;
    preenche();
    ListaAlterada = false;
    NomeLista = f;
    atualizaTitulo();
    MostraInfoArquivo();
}

void TPlaylistEditor::SavePlaylist1Click()
{
    // An unnamed list has no file yet: it is saved under a name asked for.
    if (NomeLista.isEmpty() || NomeLista == kSemNome) {
        SavePlaylistAs1Click();
        return;
    }
    // A failed write leaves ListaAlterada set, so the list still counts as unsaved.
    if (GravarListaM3u(NomeLista, ListaEditor))
        ListaAlterada = false;
    else
        app::messages().error(QStringLiteral("Unable to save Playlist!"), this);
}

void TPlaylistEditor::SavePlaylistAs1Click()
{
    const QFileInfo atual(NomeLista);
    // The dialog opens in the folder of an absolute list name, otherwise with no folder given, and
    // proposes the current file name.
    const QString f = app::fileDialogs().saveFile({app::FileQuestion::Save, QStringLiteral("Salvar Lista Como..."),
                                                   atual.isAbsolute() ? atual.absolutePath() : QString(),
                                                   atual.fileName(), kFiltroSalvar, QStringLiteral("m3u")},
                                                  this);
    if (f.isEmpty())
        return;
    // The name changes only after a successful write, so a failed Save As keeps the old file as
    // the target.
    if (GravarListaM3u(f, ListaEditor)) {
        ListaAlterada = false;
        NomeLista = f;
        atualizaTitulo();
    } else {
        app::messages().error(QStringLiteral("Unable to save Playlist!"), this);
    }
}

void TPlaylistEditor::AppendPlaylist1Click()
{
    const QString f = app::fileDialogs().openFile({app::FileQuestion::Open, QStringLiteral("Adicionar Lista"), QString(),
                                                   QString(), kFiltroAbrir, QStringLiteral("m3u")},
                                                  this);
    if (f.isEmpty())
        return;
    QStringList lida;
    if (!CarregarListaM3u(f, lida, mapa_, this)) {
        app::messages().error(QStringLiteral("Unable to append Playlist!"), this);
        return;
    }
    // Appended entries mark the list as changed; its name stays the same.
    ListaEditor += lida;
    preenche();
    ListaAlterada = true;
    MostraInfoArquivo();
}

void TPlaylistEditor::done(int r)
{
    // Every way of closing passes through here. Only OK with unsaved changes offers to save,
    // asking for a name when the list has none. ListEndDrag then drops any drag state and override
    // cursor before the dialog goes.
    if (r == QDialog::Accepted && ListaAlterada &&
        app::messages().confirm(QStringLiteral("Save Changes to the PlayList ?"), this))
        SavePlaylist1Click();
    ListEndDrag();
    QDialog::done(r);
}

} // namespace tavro::avulso
