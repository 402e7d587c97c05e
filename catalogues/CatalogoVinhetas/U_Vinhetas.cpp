/*
 * Builds the jingle catalogue's two windows over TDMVinhetas: the main window and the dialog that
 * picks files for the batch import. In the main window, a grid shows DataSet_Vinhetas through a
 * read-only model, and three boxes write typed values into the current row. The grid's current row
 * and the dataset cursor follow each other, and mostraRegistro redraws the boxes and buttons after
 * each action. A deck plays the current row's file. When the deck finishes opening, a one-second
 * countdown starts and the measured length is stored in the row that started playing. A 200 ms
 * timer scrolls the status text, and RelatorioVinhetas turns the rows shown into a report.
 */
#include "catalogues/CatalogoVinhetas/U_Vinhetas.h"

#include "platform/db/CharsetGuard.h"
#include "shared/CabecalhoEmpresa.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/audio/Deck.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Preview.h"
#include "shared/DBGridCorvel.h"
#include "shared/NavegadorArquivos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using tavro::app::messages;
using tavro::db::DatasetState;

namespace {
// The column order is shared by the grid, OrdenaPor (header section index to column), the report's
// detail fields and its CSV.
const QStringList kColunas{QStringLiteral("VIN_DISPOSITIVO"), QStringLiteral("VIN_NOME"), QStringLiteral("VIN_TEMPO"),
                           QStringLiteral("VIN_EXTENSAO")};
// Example: 125 gives "02:05". Negative values show as "00:00".
QString mmss(long long s)
{
    s = std::max(0LL, s);
    return QString::number(s / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':')
           + QString::number(s % 60).rightJustified(2, QLatin1Char('0'));
}
} // namespace

// --- batch import ----------------------------------------------------------------------------

TFrm_AutoCadVinheta::TFrm_AutoCadVinheta(TDMVinhetas& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Frm_AutoCadVinheta"));
    setWindowTitle(QStringLiteral("Adicionar Vinhetas"));
    auto* raiz = new QVBoxLayout(this);
    Navegador = new TNavegadorArquivos(dm.mapa(), this);
    raiz->addWidget(Navegador, 1);
    cbMaiusculas = new QCheckBox(QStringLiteral("Padrão em Letras Maiúsculas"), this);
    cbMaiusculas->setChecked(true);
    cbcopia = new QCheckBox(QStringLiteral("Manter arquivo original"), this);
    raiz->addWidget(cbMaiusculas);
    raiz->addWidget(cbcopia);
    auto* botoes = new QHBoxLayout;
    BAdicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    BFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(BAdicionar);
    botoes->addWidget(BFechar);
    raiz->addLayout(botoes);
    connect(BAdicionar, &QPushButton::clicked, this, &TFrm_AutoCadVinheta::AdicionarClick);
    connect(BFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* expandir = new QAction(QStringLiteral("Expandir"), this);
    expandir->setShortcut(Qt::Key_F5);
    connect(expandir, &QAction::triggered, Navegador, &TNavegadorArquivos::AlternaPastas);
    addAction(expandir);
    // The browser starts on drive C and then moves to the commercial folder when that folder
    // exists as a directory.
    Navegador->MudaDrive(QLatin1Char('C'));
    const std::optional<MediaPath> comercial = dm.caminhos().commercialFolder();
    if (comercial && QFileInfo(comercial->path).isDir())
        Navegador->MudaPasta(comercial->path);
    fechaAoPerderFoco_ = new FechaAoPerderFoco(this);
}

void TFrm_AutoCadVinheta::AdicionarClick()
{
    const QStringList arquivos = Navegador->selecionados();
    if (arquivos.isEmpty())
        return;
    // The range is the file count, and the dialog appears only if the import lasts over 500 ms.
    QProgressDialog progresso(QStringLiteral("Adicionando vinhetas..."), QStringLiteral("Cancelar"), 0, arquivos.size(), this);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    // The busy flag is set around the import. It is cleared afterwards even when the import threw,
    // since the catch is above the clearing line.
    fechaAoPerderFoco_->setOcupado(true);
    try {
        // Once Cancel is pressed, the callback returns false and ImportaVinhetas stops after the
        // file in hand.
        dm_.ImportaVinhetas(arquivos, cbMaiusculas->isChecked(), cbcopia->isChecked(), [&progresso](int feitos, int) {
            progresso.setValue(feitos);
            return !progresso.wasCanceled();
        });
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()), this);
    }
    fechaAoPerderFoco_->setOcupado(false);
    // The browser is refreshed because moved files have left their folder.
    Navegador->Atualiza();
}

// --- main window -----------------------------------------------------------------------------

TFrmVinhetas::TFrmVinhetas(TDMVinhetas& dm, tavro::audio::Output* saida, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    setObjectName(QStringLiteral("FrmVinhetas"));
    setWindowTitle(QStringLiteral("Vinhetas - Trilhas - Locuções - Hora Certa"));
    auto* centro = new QWidget(this);
    setCentralWidget(centro);
    auto* raiz = new QVBoxLayout(centro);
    auto* busca = new QFormLayout;
    MEBuscarVinhetas = new QLineEdit(this);
    MEBuscarVinhetas->setObjectName(QStringLiteral("MEBuscarVinhetas"));
    busca->addRow(QStringLiteral("Pesquisa dinâmica: "), MEBuscarVinhetas);
    raiz->addLayout(busca);
    DBGrid1 = new TDBGridCorvel(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new tavro::db::DatasetModel(dm.DataSet_Vinhetas, this);
    modelo_->setColumns(kColunas);
    modelo_->setDisplayLabel(QStringLiteral("VIN_DISPOSITIVO"), QStringLiteral("Spot"));
    modelo_->setDisplayLabel(QStringLiteral("VIN_NOME"), QStringLiteral("Descrição"));
    modelo_->setDisplayLabel(QStringLiteral("VIN_TEMPO"), QStringLiteral("Tempo"));
    modelo_->setDisplayLabel(QStringLiteral("VIN_EXTENSAO"), QStringLiteral("Extensão"));
    // The grid cannot be edited. Changes reach the row only through the boxes below and edita.
    modelo_->setReadOnly(true);
    DBGrid1->setModel(modelo_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DBGrid1, 1);
    auto* edicao = new QFormLayout;
    EdDescricao = new QLineEdit(this);
    EdDescricao->setMaxLength(45);
    EdSpot = new QLineEdit(this);
    // Eight characters matches the eight digits CodigoValido allows.
    EdSpot->setMaxLength(8);
    CBExtensao = new QComboBox(this);
    CBExtensao->addItems({QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("WMA")});
    edicao->addRow(QStringLiteral("Descrição:"), EdDescricao);
    edicao->addRow(QStringLiteral("Spot:"), EdSpot);
    for (QLineEdit* e : {MEBuscarVinhetas, EdDescricao, EdSpot})
        tavro::db::guardStorableText(e); // named by its row's label
    edicao->addRow(QStringLiteral("Extensão:"), CBExtensao);
    raiz->addLayout(edicao);
    // Two rows of five: in one row the ten buttons ask for more than a 1024-pixel screen.
    auto* botoes = new QGridLayout;
    // Each button's place comes from the count already laid out. n = 0 to 4 fill row 0, and n = 6
    // lands at row 1, column 1.
    auto botao = [this, botoes](const QString& t) {
        auto* b = new QPushButton(t, this);
        const int n = botoes->count();
        botoes->addWidget(b, n / 5, n % 5);
        return b;
    };
    BGravar = botao(QStringLiteral("&Gravar"));
    BCancelar = botao(QStringLiteral("&Cancelar"));
    BExcluir = botao(QStringLiteral("&Excluir"));
    BPlay = botao(QStringLiteral("F9"));
    BStop = botao(QStringLiteral("Stop"));
    BAdicionar = botao(QStringLiteral("Adicionar &Vinhetas"));
    BHoraCerta = botao(QStringLiteral("Adicionar &Hora Certa"));
    BAlterarArquivo = botao(QStringLiteral("&Alterar Arquivo de Áudio"));
    BImprimir = botao(QStringLiteral("&Imprimir"));
    BFechar = botao(QStringLiteral("&Fechar"));
    raiz->addLayout(botoes);
    auto* rodape = new QHBoxLayout;
    PMensagem = new QLabel(this);
    PMensagem->setObjectName(QStringLiteral("PMensagem"));
    LTempo = new QLabel(QStringLiteral("00:00"), this);
    rodape->addWidget(PMensagem, 1);
    rodape->addWidget(LTempo);
    raiz->addLayout(rodape);

    AM_Vinheta = new tavro::audio::Deck(QStringLiteral("AM_Vinheta"), saida, this);
    TimerVinheta = new QTimer(this);
    TimerVinheta->setInterval(1000);
    TimerMessage = new QTimer(this);
    TimerMessage->setInterval(200);
    connect(TimerVinheta, &QTimer::timeout, this, &TFrmVinhetas::TimerVinhetaTimer);
    connect(TimerMessage, &QTimer::timeout, this, &TFrmVinhetas::TimerMessageTimer);
    // The length stored is the deck's selectionEnd once the file has opened.
    connect(AM_Vinheta, &tavro::audio::Deck::openComplete, this, [this](quint64) {
        TimerVinheta->start();
        setStatus(QStringLiteral("Executando \"") + nomeTocando_ + QLatin1Char('"'));
        // A failed GravaTempo, such as an edit in progress refused by beforePost, is reported
        // while playback goes on.
        try {
            // The length goes to the row the preview started with, wherever the cursor is now.
            dm_.GravaTempo(codigoTocando_, AM_Vinheta->selectionEnd());
        } catch (const std::exception& e) {
            messages().error(QString::fromUtf8(e.what()), this);
        }
        mostraRegistro();
    });
    connect(AM_Vinheta, &tavro::audio::Deck::openFailed, this,
            [this](quint64, const QString&) { setStatus(QStringLiteral("Arquivo de áudio não encontrado...")); });

    connect(MEBuscarVinhetas, &QLineEdit::textChanged, this, [this](const QString& t) {
        // setText fires textChanged again with the uppercase text, and that second call runs the
        // search. Each keystroke therefore searches once.
        if (t != t.toUpper()) {
            MEBuscarVinhetas->setText(t.toUpper());
            return;
        }
        BuscaChange();
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmVinhetas::OrdenaPor);
    // The grid's data link may have moved the cursor already: the boxes follow the row either way.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (!atual.isValid())
            return;
        // The cursor moves only when the rows differ. mostraRegistro moves the grid only when they
        // differ too, so the two updates settle instead of bouncing.
        if (atual.row() != dm_.DataSet_Vinhetas.recNo())
            dm_.DataSet_Vinhetas.moveTo(atual.row());
        mostraRegistro();
    });
    // Every open, including each search and reopen, redraws the boxes.
    connect(&dm_.DataSet_Vinhetas, &tavro::db::Dataset::afterOpen, this, [this] { mostraRegistro(); });
    // textEdited fires only on typing, so mostraRegistro's setText does not put the row into edit
    // mode.
    connect(EdDescricao, &QLineEdit::textEdited, this, [this](const QString& v) { edita(QStringLiteral("VIN_NOME"), v); });
    connect(EdSpot, &QLineEdit::textEdited, this, [this](const QString& v) { edita(QStringLiteral("VIN_DISPOSITIVO"), v); });
    // activated fires only on a user choice, for the same reason as textEdited above.
    connect(CBExtensao, &QComboBox::activated, this,
            [this] { edita(QStringLiteral("VIN_EXTENSAO"), CBExtensao->currentText()); });
    connect(BGravar, &QPushButton::clicked, this, &TFrmVinhetas::GravarClick);
    connect(BCancelar, &QPushButton::clicked, this, &TFrmVinhetas::CancelarClick);
    connect(BExcluir, &QPushButton::clicked, this, &TFrmVinhetas::ExcluirClick);
    connect(BPlay, &QPushButton::clicked, this, &TFrmVinhetas::Play);
    connect(BStop, &QPushButton::clicked, this, &TFrmVinhetas::Stop);
    connect(BAdicionar, &QPushButton::clicked, this, &TFrmVinhetas::AdicionarVinhetasClick);
    connect(BHoraCerta, &QPushButton::clicked, this, &TFrmVinhetas::HoraCertaClick);
    connect(BAlterarArquivo, &QPushButton::clicked, this, &TFrmVinhetas::AlterarArquivoClick);
    connect(BImprimir, &QPushButton::clicked, this, &TFrmVinhetas::ImprimirClick);
    connect(BFechar, &QPushButton::clicked, this, &QWidget::close);
    auto* play = new QAction(QStringLiteral("Play"), this);
    play->setShortcut(Qt::Key_F9);
    connect(play, &QAction::triggered, this, &TFrmVinhetas::Play);
    auto* sair = new QAction(QStringLiteral("Sair"), this);
    sair->setShortcut(Qt::Key_Escape);
    connect(sair, &QAction::triggered, this, &QWidget::close);
    addAction(play);
    addAction(sair);
    resize(820, 600);
}

void TFrmVinhetas::FormShow()
{
    setStatus(QStringLiteral("Esperando comando..."));
    mostraRegistro();
    TimerMessage->start();
}

void TFrmVinhetas::setStatus(const QString& texto)
{
    status_ = QString(50, QLatin1Char(' ')) + texto;
    rolando_ = status_;
}

// Each tick shows the text and then drops its first character. When nothing but spaces is left, it
// starts over. For "Esperando comando..." (20 characters plus 50 spaces), a cycle is 70 ticks, or
// 14 s.
void TFrmVinhetas::TimerMessageTimer()
{
    PMensagem->setText(rolando_);
    rolando_.remove(0, 1);
    if (rolando_.trimmed().isEmpty())
        rolando_ = status_;
}

void TFrmVinhetas::mostraRegistro()
{
    const tavro::db::Dataset& d = dm_.DataSet_Vinhetas;
    const bool tem = d.isActive() && !d.isEmpty();
    EdDescricao->setText(tem ? d.asString(QStringLiteral("VIN_NOME")) : QString());
    EdSpot->setText(tem ? d.asString(QStringLiteral("VIN_DISPOSITIVO")) : QString());
    // The row's own extension, whatever its case ("wav" is "WAV"); one the list does not hold
    // leaves the box empty rather than showing the previous row's.
    CBExtensao->setCurrentIndex(tem ? CBExtensao->findText(d.asString(QStringLiteral("VIN_EXTENSAO")).trimmed(),
                                                           Qt::MatchFixedString)
                                    : -1);
    // Save and Cancel are enabled only while the row is being edited or inserted.
    const bool editando = tem && d.state() != DatasetState::Browse;
    BGravar->setEnabled(editando);
    BCancelar->setEnabled(editando);
    // Moving the grid fires currentRowChanged. Its handler finds the rows equal and only redraws
    // once more.
    if (tem && DBGrid1->currentIndex().row() != d.recNo())
        DBGrid1->setCurrentIndex(modelo_->index(d.recNo(), 0));
}

// With no current row, typing does nothing. The first keystroke puts the row into edit mode, and
// later ones only set the value.
void TFrmVinhetas::edita(const QString& campo, const QString& valor)
{
    tavro::db::Dataset& d = dm_.DataSet_Vinhetas;
    if (!d.isActive() || d.isEmpty())
        return;
    if (d.state() == DatasetState::Browse)
        d.edit();
    d.setValue(campo, valor);
    BGravar->setEnabled(true);
    BCancelar->setEnabled(true);
}

void TFrmVinhetas::BuscaChange()
{
    tavro::db::Dataset& d = dm_.DataSet_Vinhetas;
    // Typing before the connection is up runs no search.
    if (!dm_.db().isOpen())
        return;
    // Leaving a pending edit asks first. Yes tries to save; GravarClick may be refused, and the
    // row is then back to its stored values. No drops the edit.
    if (d.isActive() && d.state() == DatasetState::Edit) {
        if (messages().confirm(QStringLiteral("Deseja salvar as alterações?"), this))
            GravarClick();
        else
            d.cancel();
    }
    try {
        dm_.Busca(MEBuscarVinhetas->text(), dm_.ordemBusca());
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()), this);
    }
    mostraRegistro();
}

void TFrmVinhetas::OrdenaPor(int coluna)
{
    // A header section outside the four known columns is ignored.
    if (coluna < 0 || coluna >= kColunas.size())
        return;
    tavro::db::Dataset& d = dm_.DataSet_Vinhetas;
    if (d.isActive() && d.state() == DatasetState::Edit) {
        if (messages().confirm(QStringLiteral("Deseja salvar as alterações?"), this))
            GravarClick();
        else
            d.cancel();
    }
    dm_.Busca(MEBuscarVinhetas->text(), kColunas.at(coluna));
    mostraRegistro();
}

void TFrmVinhetas::GravarClick()
{
    tavro::db::Dataset& d = dm_.DataSet_Vinhetas;
    if (!d.isActive() || d.state() == DatasetState::Browse)
        return;
    try {
        // post runs beforePost's checks. On success, the stored code becomes the reference for the
        // next save.
        d.post();
        dm_.DispositivoAtual = d.asString(QStringLiteral("VIN_DISPOSITIVO"));
    } catch (const std::exception&) {
        // refused: the message was shown and the row is back to its stored values
    }
    mostraRegistro();
}

void TFrmVinhetas::CancelarClick()
{
    if (dm_.DataSet_Vinhetas.isActive() && dm_.DataSet_Vinhetas.state() != DatasetState::Browse)
        dm_.DataSet_Vinhetas.cancel();
    mostraRegistro();
}

void TFrmVinhetas::ExcluirClick()
{
    if (dm_.DataSet_Vinhetas.isEmpty())
        return;
    // defaultNo makes No the default for both questions. The second answer only decides whether
    // the file goes too.
    const tavro::app::BoxLook atencao{
        .title = QStringLiteral("Atenção!"), .icon = tavro::app::MessageIcon::None, .defaultNo = true};
    if (!messages().ask(atencao, QStringLiteral("Deseja realmente excluir esta vinheta?"), this))
        return;
    const bool arquivo = messages().ask(atencao, QStringLiteral("Deseja remover o áudio referente a esta vinheta?"), this);
    // Playback stops before the row, and perhaps its file, are removed.
    Stop();
    try {
        dm_.ExcluiAtual(arquivo);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()), this);
    }
    mostraRegistro();
}

void TFrmVinhetas::HoraCertaClick()
{
    try {
        dm_.AdicionaHoraCerta();
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()), this);
    }
    mostraRegistro();
}

void TFrmVinhetas::AlterarArquivoClick()
{
    if (dm_.DataSet_Vinhetas.isEmpty())
        return;
    Stop();
    const std::optional<MediaPath> pasta = dm_.caminhos().commercialFolder();
    tavro::app::FileQuestion q;
    q.kind = tavro::app::FileQuestion::Open;
    q.folder = pasta ? pasta->path : QString();
    // The filter text lists each description with its pattern, separated by "|".
    q.filter = QStringLiteral("Arquivo MP3|*.mp3|Arquivo WAV|*.wav");
    const QString arquivo = tavro::app::fileDialogs().openFile(q, this);
    if (arquivo.isEmpty())
        return;
    // The confirmation defaults to No.
    if (!messages().confirmDefaultNo(QStringLiteral("Confirma a alteração deste arquivo?"), this))
        return;
    bool ok = false;
    try {
        ok = dm_.AlteraArquivo(arquivo);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        messages().error(QStringLiteral("Não foi possível alterar o arquivo desta vinheta!"), this);
    mostraRegistro();
}

void TFrmVinhetas::AdicionarVinhetasClick()
{
    // Any edit in progress is dropped before the import reopens the dataset.
    CancelarClick();
    TFrm_AutoCadVinheta janela(dm_, this);
    janela.exec();
    mostraRegistro();
}

void TFrmVinhetas::Play()
{
    const std::optional<MediaPath> c = dm_.CaminhoVinhetaAtual();
    if (!c || !QFileInfo::exists(c->path)) {
        setStatus(QStringLiteral("Arquivo de áudio não encontrado..."));
        return;
    }
    // The key and name are kept at the start, so the length found on openComplete goes to this row
    // even if the cursor has moved.
    codigoTocando_ = dm_.DataSet_Vinhetas.asInteger(QStringLiteral("VIN_CODIGO"));
    nomeTocando_ = dm_.DataSet_Vinhetas.asString(QStringLiteral("VIN_NOME"));
    // With autoStart set, playback begins as soon as the file has opened.
    AM_Vinheta->setAutoStart(true);
    try {
        AM_Vinheta->setFileName(c->path);
    } catch (const std::exception&) {
        setStatus(QStringLiteral("Arquivo de áudio não encontrado..."));
    }
}

void TFrmVinhetas::TimerVinhetaTimer()
{
    // Remaining time is the rounded end minus the rounded position. Example: end 30.4 and position
    // 12.6 give 30 − 13 = "00:17". Playback stops once the position reaches the rounded duration.
    const long long fim = std::llround(AM_Vinheta->selectionEnd());
    const long long pos = std::llround(AM_Vinheta->currentPosition());
    LTempo->setText(mmss(fim - pos));
    if (pos >= std::llround(AM_Vinheta->duration()))
        Stop();
}

void TFrmVinhetas::Stop()
{
    // stop runs only with a file loaded; clear and the resets always run.
    if (AM_Vinheta->hasFile())
        AM_Vinheta->stop();
    AM_Vinheta->clear();
    TimerVinheta->stop();
    LTempo->setText(QStringLiteral("00:00"));
    setStatus(QStringLiteral("Esperando comando..."));
}

tavro::report::Report RelatorioVinhetas(TDMVinhetas& dm, const QDateTime& agora)
{
    using namespace tavro::report;
    Report r;
    const QString titulo = QStringLiteral("RELATÓRIO DE VINHETAS");
    r.layout.name = QStringLiteral("RP_Vinhetas");
    r.layout.caption = titulo;
    r.layout.title = BandaTitulo(titulo);
    r.layout.title.items.erase(std::remove_if(r.layout.title.items.begin(), r.layout.title.items.end(),
                                              [](const Item& i) { return i.rect.top() == 36 && i.rect.left() == 0; }),
                               r.layout.title.items.end());
    r.layout.pageHeader.height = 7;
    // The header labels and detail fields share x positions 0, 22, 134 and 160 with widths 20,
    // 110, 25 and 30. A 190-wide rule sits at 6.5, inside the 7-high header.
    r.layout.pageHeader.items << label(QRectF(0, 0, 20, 6), QStringLiteral("Spot"), 9, true)
                              << label(QRectF(22, 0, 110, 6), QStringLiteral("Descrição"), 9, true)
                              << label(QRectF(134, 0, 25, 6), QStringLiteral("Duração"), 9, true)
                              << label(QRectF(160, 0, 30, 6), QStringLiteral("Formato"), 9, true) << line(0, 6.5, 190);
    r.layout.detail.height = 5;
    r.layout.detail.items << field(QRectF(0, 0, 20, 5), QStringLiteral("VIN_DISPOSITIVO"), 8)
                          << field(QRectF(22, 0, 110, 5), QStringLiteral("VIN_NOME"), 8)
                          << field(QRectF(134, 0, 25, 5), QStringLiteral("VIN_TEMPO"), 8)
                          << field(QRectF(160, 0, 30, 5), QStringLiteral("VIN_EXTENSAO"), 8);
    r.layout.pageFooter = RodapePagina();
    // Each CSV column's name is the field name itself.
    for (const QString& c : kColunas)
        r.layout.csv << csvField(c, c);
    // The grid's rows in their current order and filter.
    QList<QVariantList> linhas;
    tavro::db::Dataset& d = dm.DataSet_Vinhetas;
    if (d.isActive()) {
        // All rows are fetched before counting, then copied by index in kColunas order.
        d.fetchAll();
        for (int i = 0; i < d.recordCount(); ++i) {
            QVariantList l;
            for (const QString& c : kColunas)
                l << d.valueAt(i, d.fieldIndex(c));
            linhas << l;
        }
    }
    // The lambda holds its own copy of the rows, so the report reads what was gathered here rather
    // than the live dataset.
    r.rows = [linhas] { return std::make_unique<ListRows>(kColunas, linhas); };
    // The company values are read with today's date as both bounds.
    r.values = LeEmpresa(dm.db(), agora.date(), agora.date());
    r.printedAt = agora;
    r.resolveImage = ResolveLogo(dm.pastaPrograma());
    return r;
}

void TFrmVinhetas::ImprimirClick()
{
    // The date comes from the data module's `agora` function rather than the system clock
    // directly.
    tavro::report::preview(RelatorioVinhetas(dm_, dm_.agora()), this);
}
