// The music list saved as and loaded from a play list, the side windows (function keys, last
// songs, performers, external files, about box, file information) and the duration
// calculators' buttons, menu items and totals. The work is the engines'; here it is asked for
// and shown.
#include "player/ui/TavroPlay.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/db/Charset.h"
#include "platform/fs/PathMap.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/FiltroTeclas.h"
#include "player/ui/JanelasLaterais.h"
#include "shared/BtnMetal_old.h"
#include "shared/DBGridCorvel.h"
#include "shared/MediaPaths.h"

#include <QBoxLayout>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The filter uses a "description|pattern" form and is handed to both the save and the open
// question, so both dialogs list only .pla files.
const QString kFiltroPla = QStringLiteral("PlayList Tavro Play|*.pla");

// The box layout that holds `w` directly, below `raiz`.
QBoxLayout* layoutDe(QLayout* raiz, QWidget* w)
{
    // A widget with no layout gives null here, and every caller then skips adding its row of
    // buttons; the widgets it built stay outside any layout.
    if (!raiz)
        return nullptr;
    // indexOf looks only at this layout's direct items. When `w` sits here but the layout is not a
    // box layout (a grid, say), qobject_cast yields null and the search ends without trying deeper
    // layouts.
    if (raiz->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(raiz);
    // Depth first through the nested layouts: widget and spacer items give null from layout() and
    // are skipped, and the first box layout found holding `w` wins.
    for (int i = 0; i < raiz->count(); ++i)
        if (QLayout* filho = raiz->itemAt(i)->layout())
            if (QBoxLayout* l = layoutDe(filho, w))
                return l;
    return nullptr;
}

// A read-only, centred duration box that starts at 00:00:00. Its width fits "000:00:00" plus 16
// pixels, so a total of 100 hours or more still shows whole.
QLineEdit* total(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(QStringLiteral("00:00:00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")) + 16);
    return e;
}

} // namespace

// Builds the calculators' buttons, total boxes and the scan progress row, puts them into the
// layouts already around the grids, and connects them to Nucleo.Duracoes. The signal connections
// must exist before any calculation is asked for, or its progress and totals never reach the
// screen.
void TfrmPrincipal::LigaListasEJanelas()
{
    // F1 and F6, bound like the window's other keys.
    Ajuda = NovaAcao("Ajuda", QKeySequence(Qt::Key_F1), &TfrmPrincipal::AjudaExecute);
    UltimasTocadas = NovaAcao("UltimasTocadas", QKeySequence(Qt::Key_F6), &TfrmPrincipal::UltimasTocadasExecute);

    // Insert on the music list: the external-file browser.
    DBGridArea->installEventFilter(new FiltroTeclas(DBGridArea, [this](QKeyEvent* e) {
        // Only a bare Insert is taken; Insert with Shift, Ctrl or any other modifier, and every
        // other key, returns false so the event goes on to the grid.
        if (e->key() != Qt::Key_Insert || e->modifiers() != Qt::NoModifier)
            return false;
        InserirArquivoExterno1Click();
        // Returning true consumes the key, so the grid does not also act on the Insert.
        return true;
    }));

    // The music list's calculator, beside its buttons.
    SBCalculaArea = new TBtnMetal_old(PFundoArea);
    SBCalculaArea->setObjectName(QStringLiteral("SBCalculaArea"));
    SBCalculaArea->setText(QStringLiteral("Calc"));
    SBCalculaArea->setToolTip(QStringLiteral("Calcular Área de Trabalho"));
    // EdCalcArea keeps 00:00:00 until the engine sends AreaCalculada.
    EdCalcArea = total(PFundoArea, "EdCalcArea");
    // Empties the list, all but the row on air.
    SBExcluiTodosArea = new TBtnMetal_old(PFundoArea);
    SBExcluiTodosArea->setObjectName(QStringLiteral("SBExcluiTodosArea"));
    SBExcluiTodosArea->setText(QStringLiteral("Limpar"));
    SBExcluiTodosArea->setToolTip(QStringLiteral("Exclui todos os dispositivos..."));
    // The row goes right under DBGridArea in whichever box layout holds it: Limpar on the left, a
    // stretch, then Calc and its total on the right.
    if (QBoxLayout* va = layoutDe(PFundoArea->layout(), DBGridArea)) {
        auto* h = new QHBoxLayout;
        h->addWidget(SBExcluiTodosArea);
        h->addStretch(1);
        h->addWidget(SBCalculaArea);
        h->addWidget(EdCalcArea);
        va->insertLayout(va->indexOf(DBGridArea) + 1, h);
    }
    connect(SBCalculaArea, &QPushButton::clicked, this, &TfrmPrincipal::SBCalculaAreaClick);
    connect(SBExcluiTodosArea, &QPushButton::clicked, this, &TfrmPrincipal::SBExcluiTodosAreaClick);

    // The rundown tab's block calculator, under its block (whose total, EdTotalBloco, the tab
    // already shows).
    SBCalculaBloco = new TBtnMetal_old(TabRoteiro);
    SBCalculaBloco->setObjectName(QStringLiteral("SBCalculaBloco"));
    SBCalculaBloco->setText(QStringLiteral("Calcular Bloco"));
    // Same placement for the rundown: the row with Calcular Bloco goes just under
    // DBGridComercialRoteiro.
    if (QBoxLayout* vc = layoutDe(TabRoteiro->layout(), DBGridComercialRoteiro)) {
        auto* h = new QHBoxLayout;
        h->addWidget(SBCalculaBloco);
        h->addStretch(1);
        vc->insertLayout(vc->indexOf(DBGridComercialRoteiro) + 1, h);
    }
    connect(SBCalculaBloco, &QPushButton::clicked, this, &TfrmPrincipal::SBCalculaBlocoClick);

    // A scan of every catalogue row: "n de N" and its stop button, under the song list.
    PCalculo = new QFrame(PFundoMusicas);
    PCalculo->setObjectName(QStringLiteral("PCalculo"));
    auto* hc = new QHBoxLayout(PCalculo);
    hc->setContentsMargins(0, 0, 0, 0);
    ProgressCalculo = new QProgressBar(PCalculo);
    ProgressCalculo->setObjectName(QStringLiteral("ProgressCalculo"));
    // %v and %m show the value and the maximum, e.g. 37 de 500 when 37 of 500 rows are done.
    ProgressCalculo->setFormat(QStringLiteral("%v de %m"));
    SBPararCalculo = new QPushButton(QStringLiteral("Parar"), PCalculo);
    SBPararCalculo->setObjectName(QStringLiteral("SBPararCalculo"));
    hc->addWidget(ProgressCalculo, 1);
    hc->addWidget(SBPararCalculo);
    // Only a box layout takes the frame at its end; with any other layout the frame stays an
    // unplaced child of PFundoMusicas.
    if (auto* vm = qobject_cast<QBoxLayout*>(PFundoMusicas->layout()))
        vm->addWidget(PCalculo);
    // Hidden until a catalogue scan reports progress over more than one row.
    PCalculo->setVisible(false);

    using L = TCalculoDuracao::Lista;
    TCalculoDuracao& d = Nucleo.Duracoes;
    // The bar follows the catalogue scan that runs (the song list's or the jingle list's).
    auto* emCurso = new L(L::Musicas);
    // emCurso is held on the heap so the three lambdas below share one value: which catalogue list
    // the bar follows. It starts as Musicas and is deleted when this window emits destroyed.
    connect(this, &QObject::destroyed, this, [emCurso] { delete emCurso; });
    // Parar stops the list that last reported progress; before any report that is the song list.
    connect(SBPararCalculo, &QPushButton::clicked, this, [this, emCurso] { Nucleo.Duracoes.Para(*emCurso); });
    connect(&d, &TCalculoDuracao::Progresso, this, [this, emCurso](L lista, int n, int total) {
        // Progress from the area or block calculations is ignored here; those only switch their
        // own buttons off and on.
        if (lista != L::Musicas && lista != L::Vinhetas)
            return;
        *emCurso = lista;
        // emCurso is updated even for a one-row scan, but the bar only appears when total is 2 or
        // more, so a single-row scan leaves it hidden.
        if (total <= 1)
            return;
        PCalculo->setVisible(true);
        ProgressCalculo->setMaximum(total);
        ProgressCalculo->setValue(n);
    });
    // Terminou carries only the list that ended, so both buttons are re-read from the engine each
    // time; a button stays off while its own calculation still runs.
    connect(&d, &TCalculoDuracao::Terminou, this, [this, emCurso](L lista) {
        // The bar hides only when the list it follows ends, so the end of an area or block
        // calculation leaves a running catalogue scan's bar on screen.
        if (lista == *emCurso)
            PCalculo->setVisible(false);
        SBCalculaArea->setEnabled(!Nucleo.Duracoes.Calculando(L::Area));
        SBCalculaBloco->setEnabled(!Nucleo.Duracoes.Calculando(L::Bloco));
    });
    connect(&d, &TCalculoDuracao::AreaCalculada, this, [this](const QString& t) { EdCalcArea->setText(t); });
    // The block name and date sent with the signal are not used. When a block is selected in the
    // rundown, the box shows the BREAK_DURACAO stored for that block at today's midnight; the
    // engine's own total t is shown only when no block is selected.
    connect(&d, &TCalculoDuracao::BlocoCalculado, this, [this](const QString&, const QDate&, const QString& t) {
        // The stored duration of the block on show, "00:00:00" when it has none.
        const QString b = DM1.Q_ComercialRoteiro.param(QStringLiteral("bloco")).toString();
        QString mostrado = t;
        if (!b.isEmpty())
            mostrado = DM1.DB_Corvel
                           .scalar(QStringLiteral("SELECT BREAK_DURACAO FROM TB_BREAK WHERE BREAK_BREAK = :B AND "
                                                  "BREAK_DATA = :D"),
                                   {{QStringLiteral("B"), b}, {QStringLiteral("D"), QDateTime(Agora().date(), QTime(0, 0))}})
                           .toString();
        // A null or blank result falls back to 00:00:00, e.g. when TB_BREAK has no row for that
        // block today.
        EdTotalBloco->setText(mostrado.trimmed().isEmpty() ? QStringLiteral("00:00:00") : mostrado.trimmed());
    });
}

// ------------------------------------------------------------------------- play lists

void TfrmPrincipal::SalvarLista1Click()
{
    // Asks for a .pla name in the program's Listas folder and has the list engine write it; a
    // cancelled dialog gives an empty name and nothing is written.
    tavro::app::FileQuestion q;
    q.kind = tavro::app::FileQuestion::Save;
    q.caption = QStringLiteral("Salvar PlayList Tavro Play");
    q.filter = kFiltroPla;
    q.folder = QDir(PastaPrograma).filePath(QStringLiteral("Listas"));
    q.defaultSuffix = QStringLiteral("pla");
    q.confirmOverwrite = false;
    const QString arquivo = tavro::app::fileDialogs().saveFile(q, this);
    if (arquivo.isEmpty())
        return;
    // GravaLista answers with an empty string on success and an error text otherwise, which is
    // shown unchanged.
    const QString erro = Nucleo.Lista.GravaLista(arquivo);
    if (!erro.isEmpty())
        tavro::app::messages().error(erro, this);
}

void TfrmPrincipal::AbrirLista1Click()
{
    // Unless CFG_MUSICAS is exactly S, the request is ignored with no message.
    if (Configuracao(QStringLiteral("CFG_MUSICAS")) != u"S")
        return;
    tavro::app::FileQuestion q;
    q.kind = tavro::app::FileQuestion::Open;
    q.caption = QStringLiteral("Abrir PlayList Tavro Play");
    q.filter = kFiltroPla;
    q.folder = QDir(PastaPrograma).filePath(QStringLiteral("Listas"));
    const QString arquivo = tavro::app::fileDialogs().openFile(q, this);
    if (arquivo.isEmpty())
        return;
    // Same error rule as saving: an empty string from LeLista means the list was read.
    const QString erro = Nucleo.Lista.LeLista(arquivo);
    if (!erro.isEmpty())
        tavro::app::messages().error(erro, this);
    // The screen is refreshed even after an error, so whatever the engine now holds is what is
    // shown.
    AtualizaTela();
}

// ------------------------------------------------------------------------- side windows

namespace {
// Opens `janela` (kept in `onde`), disabling `acao` while it is open.
void abre(QPointer<QWidget>& onde, TJanelaLateral* janela, QAction* acao)
{
    // The QPointer is set before Mostra, so a later call already sees the window as open; QPointer
    // turns null by itself once the window object is deleted.
    onde = janela;
    if (acao) {
        acao->setEnabled(false);
        // The action is re-enabled when the window emits fechada; the action is the connection's
        // context, so the link goes away if the action is deleted first.
        QObject::connect(janela, &TJanelaLateral::fechada, acao, [acao] { acao->setEnabled(true); });
    }
    janela->Mostra();
}
} // namespace

// F1 opens the help and F6 the last songs; while one is open its action is off and its key
// reaches the window, which closes. In a pause they only ask to turn the controls back on.
void TfrmPrincipal::AjudaExecute()
{
    // F_F1 is the pointer alterna tests to tell whether the help window is open.
    alterna(F_F1, [this] { return new TF_F1(this); }, Ajuda);
}

void TfrmPrincipal::UltimasTocadasExecute()
{
    alterna(Frm10UltimasMus, [this] { return new TFrm10UltimasMus(this, DM1.TB_Tocadas); }, UltimasTocadas);
}

// The open check comes first, so a second press always closes an open window, even when
// AcaoPermitida would refuse; only opening depends on it.
void TfrmPrincipal::alterna(QPointer<QWidget>& janela, const std::function<TJanelaLateral*()>& cria, QAction* acao)
{
    if (janela) {
        janela->close();
        return;
    }
    if (!AcaoPermitida())
        return;
    // cria runs only here, so no window is built when the action is refused.
    abre(janela, cria(), acao);
}

// The about box is rebuilt on every call: an open one is closed first, and no action is disabled,
// so it can be asked for again at any time.
void TfrmPrincipal::MostraSobre()
{
    if (Frm_Sobre)
        Frm_Sobre->close();
    abre(Frm_Sobre, new TFrm_Sobre(this, ModoExclusivo()), nullptr);
}

void TfrmPrincipal::Intrpretes1Click()
{
    // An open performer window is brought forward instead of a second one being made; while it is
    // open BarraEspaco is disabled.
    if (FrmInterpretes) {
        FrmInterpretes->raise();
        FrmInterpretes->activateWindow();
        return;
    }
    abre(FrmInterpretes,
         new TFrmInterpretes(this, DM1.DB_Corvel, [this](const QString& i) { ConfirmaInterprete(i); }), BarraEspaco);
}

void TfrmPrincipal::ConfirmaInterprete(const QString& interprete)
{
    CategoriaFiltro = QStringLiteral("TODAS");
    DM1.CategoriaFiltro = CategoriaFiltro;
    DM1.GeneroFiltro = QStringLiteral("<TODOS>");
    CodigoGeneroFiltro = 0;
    DM1.CodigoGeneroFiltro = 0;
    Todos1->setChecked(true);
    // The category items are unchecked one by one here; marca creates no group that would do it.
    for (QAction* a : {FlashBack1, MidiBack1, Nova1})
        a->setChecked(false);
    // The same name already in the box: the search runs again all the same, so the list
    // follows the filters just reset.
    if (MEBuscarMusicas1->text() == interprete)
        MEBuscarMusicas1Change(interprete);
    else
        MEBuscarMusicas1->setText(interprete);
}

// Same CFG_MUSICAS rule as opening a list; an open browser is brought forward instead of being
// duplicated.
void TfrmPrincipal::InserirArquivoExterno1Click()
{
    if (Configuracao(QStringLiteral("CFG_MUSICAS")) != u"S")
        return;
    if (Frm_AbrirMusica) {
        Frm_AbrirMusica->raise();
        Frm_AbrirMusica->activateWindow();
        return;
    }
    // The browser hands the chosen local paths back through the callback into
    // InsereArquivosExternos.
    abre(Frm_AbrirMusica,
         new TFrm_AbrirMusica(this, tavro::fs::PathMap(PastaPrograma), [this](const QStringList& arquivos) { InsereArquivosExternos(arquivos); }),
         nullptr);
}

void TfrmPrincipal::InsereArquivosExternos(const QStringList& arquivos)
{
    // Each chosen path is paired as (Windows form, local path); paths PathMap cannot map are
    // dropped without any message.
    const tavro::fs::PathMap mapa(PastaPrograma);
    QList<std::pair<QString, QString>> itens;
    for (const QString& a : arquivos)
        // Only files on the station's drives: the stored form is the Windows one.
        if (const std::optional<QString> w = mapa.toWindows(a))
            itens.append({*w, a});
    // The new rows are placed relative to the current row's ARE_CODIGO, or 0 when the list is
    // closed or empty.
    const int atual = DM1.Q_Area.isActive() && !DM1.Q_Area.isEmpty() ? DM1.Q_Area.asInteger(QStringLiteral("ARE_CODIGO")) : 0;
    const TEdicaoListas::ArquivosInseridos r = Nucleo.Edicao.InsereArquivosExternos(itens, atual);
    // The cursor goes to the last code inserted, or stays on the old row when nothing went in.
    ReposicionaArea(r.codigos.isEmpty() ? atual : r.codigos.last());
    // One warning for each path that was too long, then one warning for all the files the database
    // refused.
    for (const QString& longo : r.longos)
        tavro::app::messages().warning(
            QStringLiteral("O arquivo %1 não foi inserido: o caminho passa de 250 caracteres.").arg(longo), this);
    if (!r.recusados.isEmpty())
        tavro::app::messages().warning(tavro::db::unstorableFilesMessage(r.recusados), this);
}

// ------------------------------------------------------------------------- file information

QString TfrmPrincipal::CaminhoItem(const QString& lista) const
{
    // Builds the local path of the named list's current row from its drive, device and extension
    // fields. An unknown list name, a closed or empty dataset, or a row that MediaPaths cannot
    // resolve gives an empty string.
    const MediaPaths caminhos = MediaPaths::local(tavro::fs::PathMap(PastaPrograma));
    auto ou = [](const std::optional<MediaPath>& p) { return p ? p->path : QString(); };
    // Every field is trimmed before use, so padded values still match the type letters below.
    auto campo = [](const Dataset& ds, const char* nome) { return ds.asString(QString::fromLatin1(nome)).trimmed(); };
    auto pronto = [](const Dataset& ds) { return ds.isActive() && !ds.isEmpty(); };
    if (lista == u"MUSICAS" && pronto(DM1.Q_Musicas)) {
        const Dataset& d = DM1.Q_Musicas;
        return ou(caminhos.song(campo(d, "MUS_DRIVE"), campo(d, "MUS_DISPOSITIVO"), campo(d, "MUS_EXTENSAO")));
    }
    if (lista == u"VINHETAS" && pronto(DM1.Q_Vinhetas)) {
        const Dataset& d = DM1.Q_Vinhetas;
        return ou(caminhos.commercial(campo(d, "VIN_DISPOSITIVO"), campo(d, "VIN_EXTENSAO")));
    }
    if (lista == u"AREA" && pronto(DM1.Q_Area)) {
        const Dataset& d = DM1.Q_Area;
        const QString tipo = campo(d, "ARE_TIPO");
        // Area rows are songs (M), commercials (V) or external files (E). An E row stores a full
        // Windows name that is mapped back to a local path; any other type gives an empty string.
        if (tipo == u"M")
            return ou(caminhos.song(campo(d, "ARE_DRIVE"), campo(d, "ARE_DISPOSITIVO"), campo(d, "ARE_EXTENSAO")));
        if (tipo == u"V")
            return ou(caminhos.commercial(campo(d, "ARE_DISPOSITIVO"), campo(d, "ARE_EXTENSAO")));
        if (tipo == u"E")
            return tavro::fs::PathMap(PastaPrograma).toLinux(campo(d, "ARE_NOMECOMPLETO")).value_or(QString());
        return {};
    }
    if (lista == u"COMERCIAL" && pronto(DM1.Q_Comercial)) {
        const Dataset& d = DM1.Q_Comercial;
        // A commercial row of type M is looked up as a song; every other type is looked up as a
        // commercial.
        if (campo(d, "COM_TIPO") == u"M")
            return ou(caminhos.song(campo(d, "COM_DRIVE"), campo(d, "COM_DISPOSITIVO"), campo(d, "COM_EXTENSAO")));
        return ou(caminhos.commercial(campo(d, "COM_DISPOSITIVO"), campo(d, "COM_EXTENSAO")));
    }
    return {};
}

void TfrmPrincipal::InformacoesMidia(const QString& lista)
{
    // ListaAtiva keeps the list last asked about, which the music programme tab's menu reuses.
    ListaAtiva = lista;
    // A list name not matched here passes a null dataset to the viewer.
    Dataset* ds = lista == u"MUSICAS"     ? &DM1.Q_Musicas
                  : lista == u"VINHETAS"  ? &DM1.Q_Vinhetas
                  : lista == u"AREA"      ? &DM1.Q_Area
                  : lista == u"COMERCIAL" ? &DM1.Q_Comercial
                                          : nullptr;
    // The path goes in as a function, so it is worked out when the viewer calls it, from whichever
    // row is current at that moment.
    auto* janela = new TFrmInfAudio(this, ds, [this, lista] { return CaminhoItem(lista); });
    janela->Mostra();
}

// ------------------------------------------------------------------------- duration calculators

void TfrmPrincipal::SBCalculaBlocoClick()
{
    // Focus moves to the rundown grid first, even when there turns out to be nothing to calculate.
    DBGridComercialRoteiro->setFocus();
    const Dataset& r = DM1.Q_ComercialRoteiro;
    if (!r.isActive() || r.isEmpty())
        return;
    const BlocoLista b = BlocoLista::De(r);
    // A row without a block name asks for nothing.
    if (b.bloco.isEmpty())
        return;
    EdPriorBreak->clear();
    // When CalculaBloco returns false the button stays on; otherwise it waits for Terminou to
    // re-enable it.
    if (Nucleo.Duracoes.CalculaBloco(b.bloco, b.data))
        SBCalculaBloco->setEnabled(false);
}

void TfrmPrincipal::SBCalculaAreaClick()
{
    FocaGrade(PFundoArea, DBGridArea);
    // Same rule as the block: the button goes off only when CalculaArea accepts the request.
    if (Nucleo.Duracoes.CalculaArea())
        SBCalculaArea->setEnabled(false);
}

void TfrmPrincipal::Calcular1Click()
{
    // The menu item runs exactly what the Calc button runs.
    SBCalculaAreaClick();
}

namespace {
// The jingle list reads the open profile's table (the order items read the catalogue even
// while a profile is open): its lengths belong there.
bool ListaDoPerfil(const Dataset& vinhetas)
{
    // The table name is sought anywhere in the dataset's SQL, its lines joined with spaces and
    // case ignored.
    return vinhetas.sql().join(QLatin1Char(' ')).contains(QLatin1String("TB_PERFILVINHETAS"), Qt::CaseInsensitive);
}
} // namespace

void TfrmPrincipal::AbrirSelecionada(const QString& lista)
{
    // Any list name other than MUSICAS is treated as the jingle list.
    const bool musicas = lista == u"MUSICAS";
    const Dataset& d = musicas ? DM1.Q_Musicas : DM1.Q_Vinhetas;
    if (!d.isActive() || d.isEmpty())
        return;
    // Only the current row's code is sent, as a one-element list.
    const int codigo = d.asInteger(musicas ? QStringLiteral("MUS_CODIGO") : QStringLiteral("VIN_CODIGO"));
    if (musicas)
        Nucleo.Duracoes.CalculaMusicas({codigo});
    else
        Nucleo.Duracoes.CalculaVinhetas({codigo}, ListaDoPerfil(d));
}

void TfrmPrincipal::AbrirTodas(const QString& lista)
{
    const bool musicas = lista == u"MUSICAS";
    Dataset& d = musicas ? DM1.Q_Musicas : DM1.Q_Vinhetas;
    if (!d.isActive() || d.isEmpty())
        return;
    // Every row the list shows, in its order (the search and filters hold); the list keeps its row.
    const int coluna = d.fieldIndex(musicas ? QStringLiteral("MUS_CODIGO") : QStringLiteral("VIN_CODIGO"));
    QList<int> codigos;
    const int n = d.recordCount();
    codigos.reserve(n);
    for (int r = 0; r < n; ++r)
        codigos << d.valueAt(r, coluna).toInt();
    if (musicas)
        Nucleo.Duracoes.CalculaMusicas(codigos);
    else
        Nucleo.Duracoes.CalculaVinhetas(codigos, ListaDoPerfil(d));
}
