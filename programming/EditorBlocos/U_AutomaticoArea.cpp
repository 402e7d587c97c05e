// The work area tab: its grid and buttons, insertion, deletion, moves, renumbering, the order
// question, play lists read into it and saved from it, and the block's song lists (".pms").
#include "programming/EditorBlocos/U_Automatico.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/InputBox.h"
#include "platform/app/Messages.h"
#include "platform/db/Database.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/SaveFile.h"
#include "shared/ListaPms.h"
#include "programming/EditorBlocos/U_ProgAreaAutomatico.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QSqlQuery>
#include <QVBoxLayout>

using tavro::text::Duration;

namespace {

const QString kTituloAbrir = QStringLiteral("Abrir Lista da Programação Musical do Sistema Corvel");
const QString kFiltroAbrir =
    QStringLiteral("Lista da Programação Musical do Sistema Corvel|*.pms|Lista da Area de Trabalho|*.pla");
const int kFiltroPms = 1;
const int kFiltroPla = 2;
const QChar kCR(13);

QString naoEhArea()
{
    return QStringLiteral("O Arquivo escolhido não é uma programação da Área de Trabalho, ") + kCR
           + QStringLiteral("Não será possível abrir o arquivo selecionado");
}

QString ehArea()
{
    return QStringLiteral("O Arquivo escolhido é uma programação da Área de trabalho, ") + kCR
           + QStringLiteral("Não será possível abrir o arquivo selecionado");
}

// A code that does not fit its field would point to another file once cut: refused, named.
// A file the writer could not put in place: its name and why (the old file was kept).
QString NaoGravado(const QString& arquivo, const QString& erro)
{
    return tavro::fs::saveRefused(arquivo, erro);
}

QString codigoLongo(int linha, const QString& codigo, int largura)
{
    return QStringLiteral("O código \"%1\" da linha %2 tem mais de %3 caracteres; a lista não foi gravada.")
        .arg(codigo)
        .arg(linha)
        .arg(largura);
}

} // namespace

QColor CorLinhaArea(const QString& tipo, const QString& nome, const QColor& padrao)
{
    // Only songs ("M") and jingles ("V") take the block's colours; any other kind keeps the pen
    // colour the grid was about to use.
    return tipo == u"V" || tipo == u"M" ? CorLinhaComercial(tipo, nome, padrao) : padrao;
}

// Builds the work area tab: a single-row-select, non-editable grid over DataSetArea, then a bar
// with the five buttons and a read-only running total.
void TFPrincipal::montaArea()
{
    DataSetArea = new TDataSetArea(this);
    auto* l = new QVBoxLayout(TBArea);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    DBGridArea = new TDBGridCorvel(TBArea);
    DBGridArea->setObjectName(QStringLiteral("DBGridArea"));
    DBGridArea->SetOptions(DBGridArea->Options() | TDBGridCorvel::dgRowSelect | TDBGridCorvel::dgAlwaysShowSelection);
    DBGridArea->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridArea->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridArea->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Drops and mouse events arrive at the viewport rather than the grid itself, so the viewport
    // accepts drops and the event filter is installed on both.
    DBGridArea->viewport()->setAcceptDrops(true);
    DBGridArea->setModel(DataSetArea);
    l->addWidget(DBGridArea, 1);

    auto* barra = new QWidget(TBArea);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(2, 1, 2, 1);
    BtnMetal4 = new TBtnMetal_old(QStringLiteral("Abrir"), barra);
    BtnMetal6 = new TBtnMetal_old(QStringLiteral("Inserir"), barra);
    BtnMetal3 = new TBtnMetal_old(QStringLiteral("Excluir"), barra);
    BtnMetal2 = new TBtnMetal_old(QStringLiteral("Gravar"), barra);
    BtnMetal1 = new TBtnMetal_old(QStringLiteral("Calcular"), barra);
    for (TBtnMetal_old* b : {BtnMetal4, BtnMetal6, BtnMetal3, BtnMetal2, BtnMetal1}) {
        b->setMinimumSize(60, 24);
        lb->addWidget(b);
    }
    lb->addStretch(1);
    // Starting at "00:00:00" marks the total as never measured, so insertions and deletions leave
    // it alone until a rescan fills it.
    EdTotalBlocoArea = new QLineEdit(QStringLiteral("00:00:00"), barra);
    EdTotalBlocoArea->setReadOnly(true);
    EdTotalBlocoArea->setMaximumWidth(70);
    lb->addWidget(EdTotalBlocoArea);
    l->addWidget(barra);

    // Abrir, Excluir, Gravar and Calcular reuse handlers that also serve the block tab; Abrir and
    // Gravar check which tab is visible.
    connect(BtnMetal4, &QPushButton::clicked, this, &TFPrincipal::SBAbrirProgramacaoClick);
    connect(BtnMetal6, &QPushButton::clicked, this, &TFPrincipal::BtnMetal6Click);
    connect(BtnMetal3, &QPushButton::clicked, this, &TFPrincipal::SpeedButton3Click);
    connect(BtnMetal2, &QPushButton::clicked, this, &TFPrincipal::SBSalvarProgramacaoClick);
    connect(BtnMetal1, &QPushButton::clicked, this, &TFPrincipal::SBCalculaBlocoClick);
    connect(DBGridArea, &QAbstractItemView::doubleClicked, this, [this] { DBGridAreaDblClick(); });
    DBGridArea->viewport()->installEventFilter(this);
    DBGridArea->installEventFilter(this);
    // The block grid's popup ("Tocar") serves the work area grid too.
    DBGridArea->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridArea, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupComercial->popup(DBGridArea->viewport()->mapToGlobal(p)); });
    DBGridArea->OnDrawColumnCell = [this](TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                                          TDBGridCorvel::TGridDrawState s) {
        // The model row indexes Linhas() directly, so the grid's row order must match the list
        // order of DataSetArea.
        const LinhaArea& linha = DataSetArea->Linhas().at(i.row());
        p.setPen(CorLinhaArea(linha.Are_Tipo, linha.Are_Nome, p.pen().color()));
        g.DefaultDrawColumnCell(p, r, i, s);
    };
    // Without this the grid would skip OnDrawColumnCell and lose the kind colours.
    DBGridArea->SetDefaultDrawing(false);
}

void TFPrincipal::VinculaAreaTrabalho()
{
    // Before LigaDados dm_ is null; with no program folder the work area keeps whatever file name
    // it had.
    const QString pasta = dm_ ? dm_->PastaPrograma() : QString();
    if (!pasta.isEmpty())
        DataSetArea->SetFileName(QDir(pasta).filePath(QStringLiteral("automatico.xml")));
}

void TFPrincipal::AbreAreaTrabalho()
{
    // Opening and then emptying means each run starts with a blank work area whatever the file
    // last held.
    DataSetArea->Open();
    DataSetArea->EmptyDataSet();
}

void TFPrincipal::FechaAreaTrabalho()
{
    QString erro;
    // Close writes the work area to its file; a failure is reported with the file name and the
    // reason.
    if (!DataSetArea->Close(&erro))
        tavro::app::messages().error(NaoGravado(DataSetArea->FileName(), erro), this);
}

void TFPrincipal::AplicaMusicaArea()
{
    insereArea(true);
}

void TFPrincipal::AplicaVinhetaArea()
{
    insereArea(false);
}

// Inserts the current catalogue row after the work area's current row: with the current row at
// order 3 of 5, AbreEspacoArea(3) is called and the new row takes order 4; with no current row it
// takes order 1.
void TFPrincipal::insereArea(bool musica)
{
    const LinhaArea* atual = DataSetArea->LinhaAtual();
    const int p = atual ? atual->Are_Ordem : 0;
    if (atual && !DataSetArea->AtualEhUltima())
        DataSetArea->AbreEspacoArea(p);
    LinhaArea n;
    if (musica) {
        // Reads the current record of Q_Musicas; songs also carry drive, performer, composer and a
        // code, which stays empty when MUS_CODIGO is null.
        const Dataset& m = dm_->Q_Musicas;
        n.Are_Dispositivo = m.asString(QStringLiteral("MUS_DISPOSITIVO"));
        n.Are_Nome = m.asString(QStringLiteral("MUS_NOMECOMPLETO"));
        n.Are_Tempo = m.asString(QStringLiteral("MUS_TEMPO"));
        n.Are_Extensao = m.asString(QStringLiteral("MUS_EXTENSAO"));
        n.Are_Tipo = m.asString(QStringLiteral("MUS_TIPO"));
        n.Are_Drive = m.asString(QStringLiteral("MUS_DRIVE"));
        n.Are_Interprete = m.asString(QStringLiteral("MUS_INTERPRETE"));
        n.Are_Compositor = m.asString(QStringLiteral("MUS_COMPOSITOR"));
        if (!m.isNull(QStringLiteral("MUS_CODIGO")))
            n.Mus_Codigo = m.asInteger(QStringLiteral("MUS_CODIGO"));
    } else {
        // Jingles fill fewer fields: no drive, performer, composer or song code.
        const Dataset& v = dm_->Q_Vinhetas;
        n.Are_Dispositivo = v.asString(QStringLiteral("VIN_DISPOSITIVO"));
        n.Are_Nome = v.asString(QStringLiteral("VIN_NOME"));
        n.Are_Tempo = v.asString(QStringLiteral("VIN_TEMPO"));
        n.Are_Extensao = v.asString(QStringLiteral("VIN_EXTENSAO"));
        n.Are_Tipo = v.asString(QStringLiteral("VIN_TIPO"));
    }
    n.Are_Ordem = p + 1;
    DataSetArea->Append(n);
    const QString total = EdTotalBlocoArea->text();
    // Only a total already measured is adjusted. Item times are minutes and seconds, so "00:" is
    // prefixed: "00:10:30" plus "03:45" gives "00:14:15". If either fails to parse, the total is
    // unchanged.
    if (!n.Are_Tempo.trimmed().isEmpty() && !total.isEmpty() && total != u"00:00:00") {
        const auto t = Duration::fromHhMmSs(total);
        const auto item = Duration::fromHhMmSs(QStringLiteral("00:") + n.Are_Tempo.trimmed());
        if (t && item)
            EdTotalBlocoArea->setText((*t + *item).toHhMmSs());
    }
}

void TFPrincipal::ExcluiItemArea()
{
    const LinhaArea* atual = DataSetArea->LinhaAtual();
    if (!atual)
        return;
    const QString total = EdTotalBlocoArea->text();
    // The same prefixing as on insertion: "00:04:00" less "04:00" would reach zero, so the total
    // stays "00:04:00".
    if (!atual->Are_Tempo.trimmed().isEmpty() && !total.isEmpty() && total != u"00:00:00") {
        const auto t = Duration::fromHhMmSs(total);
        const auto item = Duration::fromHhMmSs(QStringLiteral("00:") + atual->Are_Tempo.trimmed());
        // A total at zero or below would read as "never measured": it stays until a rescan.
        if (t && item && (*t - *item).seconds() > 0)
            EdTotalBlocoArea->setText((*t - *item).toHhMmSs());
    }
    DataSetArea->Delete();
    // Closing writes the deletion to the file at once; Open then reloads the rows without emptying
    // them, unlike AbreAreaTrabalho.
    FechaAreaTrabalho();
    DataSetArea->Open();
}

void TFPrincipal::DBGridAreaKeyDown(int key)
{
    if (key == Qt::Key_Delete)
        ExcluiItemArea();
}

// The grid takes the focus before Renumera rewrites the orders of the rows.
void TFPrincipal::ReordenaArea()
{
    DBGridArea->setFocus();
    DataSetArea->Renumera();
}

void TFPrincipal::DBGridAreaDblClick()
{
    const LinhaArea* atual = DataSetArea->LinhaAtual();
    if (!atual)
        return;
    // The row is captured by id before the question is asked; SetOrdem is then given that id
    // rather than the row pointer.
    const int id = atual->id;
    const auto resposta = tavro::app::inputs().ask(QStringLiteral("Informe a Ordem"), QStringLiteral("Ordem"),
                                                   QString::number(atual->Are_Ordem), this);
    if (!resposta)
        return;
    bool ok = false;
    // Surrounding blanks are ignored, so " 12 " gives 12; any text that is not an integer is
    // refused with a message and the order is unchanged.
    const int ordem = resposta->trimmed().toInt(&ok);
    if (!ok) {
        tavro::app::messages().error(QStringLiteral("\"%1\" não é um número inteiro válido").arg(*resposta), this);
        return;
    }
    DataSetArea->SetOrdem(id, ordem);
}

void TFPrincipal::DBGridAreaDragDrop(const QPoint& pos)
{
    // A drop outside any row leaves the previous current row as the target.
    const QModelIndex i = DBGridArea->indexAt(pos);
    if (i.isValid())
        DataSetArea->SetAtual(i.row());
    // Songs and jingles dropped here go through the same handlers as the apply buttons.
    if (OrigemArraste == u"MUSICAS") {
        SBAplicaMusicasClick();
    } else if (OrigemArraste == u"VINHETAS") {
        SBAplicaVinhetasClick();
    } else if (OrigemArraste == u"AREA") {
        const LinhaArea* alvo = DataSetArea->LinhaAtual();
        if (!alvo || DataSetArea->IndicePorId(CodigoArraste) < 0)
            return;
        const int p = alvo->Are_Ordem;
        if (!DataSetArea->AtualEhUltima())
            DataSetArea->AbreEspacoArea(p);
        DataSetArea->SetOrdem(CodigoArraste, p + 1);
    }
}

void TFPrincipal::TocaItemArea()
{
    const LinhaArea* a = DataSetArea->LinhaAtual();
    if (!a)
        return;
    // Clearing pedida_ keeps this audition from being taken as a catalogue audition, so no
    // duration is written back.
    pedida_ = {};
    // Like a block row: an audition that changes nothing in the catalogue.
    TocaArquivo(a->Are_Drive, a->Are_Dispositivo, DBGridComercial, a->Are_Tipo, a->Are_Extensao);
}

namespace {

// Where the open dialogs of play lists start: the on-air host's Listas share, as the station
// knows it; the local one when that share is not reachable from here.
QString pastaListasAbrir(const TDM& dm)
{
    // The remote Listas share is built from the CFG_TRANSMISSAO setting and used only when it is a
    // folder that can be seen from this machine.
    const auto remota = MediaPaths::remote(dm.Mapa(), dm.Configuracao(QStringLiteral("CFG_TRANSMISSAO")))
                            .playerSubfolder(QStringLiteral("Listas"));
    if (remota && QFileInfo(remota->path).isDir())
        return remota->path;
    const auto local = dm.Caminhos().playerSubfolder(QStringLiteral("Listas"));
    // If no local Listas folder is configured either, the dialog starts from an empty folder.
    return local ? local->path : QString();
}

} // namespace

// The dialog opens on the .pla filter. When replacing, choosing the .pms filter is refused; when
// appending (Inserir), the chosen filter is not checked.
void TFPrincipal::lePlaArea(bool substitui)
{
    tavro::app::FileQuestion q;
    q.kind = tavro::app::FileQuestion::Open;
    q.caption = kTituloAbrir;
    q.filter = kFiltroAbrir;
    q.folder = pastaListasAbrir(*dm_);
    q.filterIndex = kFiltroPla;
    auto& dialogos = tavro::app::fileDialogs();
    const QString arquivo = dialogos.openFile(q, this);
    if (arquivo.isEmpty())
        return;
    if (substitui && dialogos.chosenFilter() != kFiltroPla) {
        tavro::app::messages().info(naoEhArea(), this);
        return;
    }
    // The whole file is read and checked before the work area changes.
    const LeituraPla r = LeArquivoPla(arquivo, OrdemDasLinhas::Renumerada);
    // A read or check error leaves the work area untouched, because nothing has been emptied or
    // appended yet.
    if (!r.ok()) {
        tavro::app::messages().error(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, r.erro), this);
        return;
    }
    if (substitui)
        DataSetArea->EmptyDataSet();
    // Orders continue from the last row in list order: with a last order of 7, three items become
    // 8, 9 and 10. An empty area starts at 1.
    int ordem = DataSetArea->IsEmpty() ? 0 : DataSetArea->Linhas().last().Are_Ordem;
    for (const ItemPla& i : r.itens) {
        LinhaArea n;
        n.Are_Dispositivo = i.dispositivo;
        n.Are_Drive = i.drive;
        n.Are_Extensao = i.extensao;
        n.Are_Interprete = i.interprete;
        n.Are_Nome = TituloPla(i);
        n.Are_NomeCompleto = i.nomeCompleto;
        n.Are_Ordem = ++ordem;
        n.Are_Tempo = i.tempo;
        n.Are_Tipo = i.tipo;
        n.Are_Compositor = i.compositor;
        n.Mus_Codigo = CodigoMusicaPla(i);
        DataSetArea->Append(n);
    }
}

void TFPrincipal::BtnMetal6Click()
{
    // Inserir appends a list after the existing rows; it does nothing before the data module is
    // bound.
    if (dm_)
        lePlaArea(false);
}

// Builds the play-list lines in list order and counts rows from 1. A code longer than 8 characters
// after trimming refuses the whole list, but codes are written untrimmed.
std::optional<QList<ItemPla>> TFPrincipal::ItensArea(QString* erro) const
{
    QList<ItemPla> itens;
    int n = 0;
    for (const LinhaArea& a : DataSetArea->Linhas()) {
        ++n;
        if (a.Are_Dispositivo.trimmed().size() > 8) {
            if (erro)
                *erro = codigoLongo(n, a.Are_Dispositivo.trimmed(), 8);
            return std::nullopt;
        }
        ItemPla i;
        i.dispositivo = a.Are_Dispositivo;
        i.drive = a.Are_Drive;
        i.extensao = a.Are_Extensao;
        i.interprete = a.Are_Interprete;
        i.nome = CampoNomePla(a.Are_Tipo, a.Are_Nome, a.Are_Interprete);
        i.nomeCompleto = a.Are_NomeCompleto;
        // A row with no song code is written as "0".
        i.ordem = QString::number(a.Are_Ordem);
        i.tempo = a.Are_Tempo;
        i.tipo = a.Are_Tipo;
        i.compositor = a.Are_Compositor;
        i.musCodigo = QString::number(a.Mus_Codigo.value_or(0));
        itens << i;
    }
    return itens;
}

// The lines are checked completely before any write starts. The save dialog for the work area
// calls this function to do its writing.
bool TFPrincipal::GravaListaArea(const QString& arquivo)
{
    QString erro;
    const auto itens = ItensArea(&erro);
    if (!itens) {
        tavro::app::messages().error(erro, this);
        return false;
    }
    // The atomic write leaves any existing file as it was when it fails.
    if (!tavro::fs::writeFileAtomic(arquivo, GravaPla(*itens), &erro)) {
        tavro::app::messages().error(NaoGravado(arquivo, erro), this);
        return false;
    }
    return true;
}

void TFPrincipal::SBAbrirProgramacaoClick()
{
    // Both the work area and the block are off limits while a rescan runs.
    if (!dm_ || CalculandoBloco())
        return;
    if (abaAreaVisivel()) {
        lePlaArea(true);
        return;
    }
    // On the block tab, loading a song list needs a block row to exist.
    if (!blocoTemLinha())
        return;
    tavro::app::FileQuestion q;
    q.caption = kTituloAbrir;
    q.filter = kFiltroAbrir;
    const auto pasta = dm_->Caminhos().besideProgram(QStringLiteral("PMusical"));
    q.folder = pasta ? pasta->path : QString();
    q.filterIndex = kFiltroPms;
    auto& dialogos = tavro::app::fileDialogs();
    const QString arquivo = dialogos.openFile(q, this);
    if (arquivo.isEmpty())
        return;
    // Only the .pms filter is accepted here; choosing .pla gets the "is a work area" refusal.
    if (dialogos.chosenFilter() != kFiltroPms) {
        tavro::app::messages().info(ehArea(), this);
        return;
    }
    // The whole file is checked first; the songs and jingles are replaced in one transaction.
    const LeituraPms r = LeArquivoPms(arquivo);
    if (!r.ok()) {
        tavro::app::messages().error(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, r.erro), this);
        return;
    }
    tavro::db::Database& db = dm_->DB_Corvel;
    // Block rows are keyed by the block name and the programming date at midnight.
    const QDateTime dia(DataProgramacao(), QTime(0, 0));
    const QVariantMap chave{{QStringLiteral("B"), BlocoAtual}, {QStringLiteral("D"), dia}};
    {
        tavro::db::Transaction t(db);
        // Only the songs ("M") and jingles ("V") of this block and date are removed; spots and
        // other kinds stay in place.
        db.exec(QStringLiteral("DELETE FROM TB_COMERCIAL WHERE COM_BREAK = :B AND COM_DATA = :D AND COM_TIPO IN ('M', 'V')"),
                chave);
        QSqlQuery ultima = db.exec(QStringLiteral("SELECT COM_ORDEM FROM TB_COMERCIAL WHERE COM_BREAK = :B AND COM_DATA = :D "
                                                  "ORDER BY COM_ORDEM DESC, COM_CODIGO DESC"),
                                   chave);
        // The new items continue after the highest order left, with ties broken by the highest
        // code. If the spots are at 1 to 3, the songs become 4, 5 and so on; a highest order of
        // 3.5 gives 4.5 and 5.5. With no rows left, numbering starts at 1.
        double p = ultima.next() ? ultima.value(0).toDouble() : 0;
        for (const ItemPms& i : r.itens) {
            QVariantMap v = chave;
            // Each inserted row draws a fresh key from the GEN_COMERCIAL generator.
            v.insert(QStringLiteral("K"), db.generatorValue(QStringLiteral("GEN_COMERCIAL")));
            v.insert(QStringLiteral("C"), i.dispositivo);
            v.insert(QStringLiteral("CL"), TituloPms(i));
            v.insert(QStringLiteral("TE"), i.tempo);
            v.insert(QStringLiteral("EX"), i.extensao);
            v.insert(QStringLiteral("O"), ++p);
            v.insert(QStringLiteral("T"), i.tipo);
            v.insert(QStringLiteral("DR"), i.drive);
            v.insert(QStringLiteral("I"), i.interprete);
            v.insert(QStringLiteral("CO"), i.compositor);
            const auto codigo = CodigoMusicaPms(i);
            // A missing song code is stored as a NULL typed as an integer.
            v.insert(QStringLiteral("M"), codigo ? QVariant(*codigo) : QVariant(QMetaType(QMetaType::Int)));
            db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_DATA, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, "
                                   "COM_TEMPO, COM_EXTENSAO, COM_ORDEM, COM_TIPO, COM_DRIVE, COM_INTERPRETE, COM_COMPOSITOR, "
                                   "MUS_CODIGO) VALUES (:K, :D, :B, :C, :CL, :TE, :EX, :O, :T, :DR, :I, :CO, :M)"),
                    v);
        }
        t.commit();
    }
    // The block grid is reloaded so it shows the replaced songs and jingles.
    carregaItensBloco();
}

void TFPrincipal::SBSalvarProgramacaoClick()
{
    if (!dm_ || CalculandoBloco())
        return;
    if (abaAreaVisivel()) {
        // On the work area tab, nothing happens when the area is empty or the database is closed;
        // otherwise the save dialog is shown.
        if (DataSetArea->IsEmpty() || !dm_->DB_Corvel.isOpen())
            return;
        TFrmProgAreaAutomatico dialogo(*dm_, relogio_, [this](const QString& f) { return GravaListaArea(f); }, this);
        dialogo.exec();
        return;
    }
    if (!blocoTemLinha())
        return;
    QList<ItemPms> itens;
    Dataset& c = dm_->Q_Comercial;
    // Only song and jingle rows are saved. The row number in an error message counts every row of
    // the block, so a song after two spots is reported as row 3.
    for (int r = 0; r < c.recordCount(); ++r) {
        auto campo = [&](const char* nome) { return c.valueAt(r, c.fieldIndex(QString::fromLatin1(nome))); };
        const QString tipo = campo("COM_TIPO").toString();
        if (tipo != u"M" && tipo != u"V")
            continue;
        ItemPms i;
        i.dispositivo = campo("COM_DISPOSITIVO").toString().trimmed();
        // A code too wide for the first .pms field stops the save before any file is chosen.
        if (i.dispositivo.size() > kLargurasPms[0]) {
            tavro::app::messages().error(codigoLongo(r + 1, i.dispositivo, kLargurasPms[0]), this);
            return;
        }
        i.interprete = campo("COM_INTERPRETE").toString();
        i.titulo = CampoNomePla(tipo, campo("COM_CLIENTE").toString(), i.interprete);
        i.tempo = campo("COM_TEMPO").toString();
        i.extensao = campo("COM_EXTENSAO").toString();
        i.tipo = tipo;
        i.drive = campo("COM_DRIVE").toString();
        i.compositor = campo("COM_COMPOSITOR").toString();
        const QVariant m = campo("MUS_CODIGO");
        // A null song code is written as "0", matching the work area lists.
        i.musCodigo = m.isNull() ? QStringLiteral("0") : QString::number(m.toInt());
        itens << i;
    }
    tavro::app::FileQuestion q;
    q.kind = tavro::app::FileQuestion::Save;
    q.caption = TFrmProgAreaAutomatico::kTituloSalvar;
    q.filter = TFrmProgAreaAutomatico::kFiltroSalvar;
    const auto pasta = dm_->Caminhos().besideProgram(QStringLiteral("PMusical"));
    q.folder = pasta ? pasta->path : QString();
    q.filterIndex = kFiltroPms;
    q.defaultSuffix = QStringLiteral("pms");
    const QString arquivo = tavro::app::fileDialogs().saveFile(q, this);
    // An empty name means the dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!tavro::fs::writeFileAtomic(arquivo, GravaPms(itens), &erro))
        tavro::app::messages().error(NaoGravado(arquivo, erro), this);
}
