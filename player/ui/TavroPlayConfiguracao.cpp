// The tab "&Configuração": the sub-tabs "Bloco", "Mixagens", "Modo de Operação", "Pausas" (its
// editor is TavroPlayPausas.cpp) and "Geral" over the one settings row, the side panel with the
// permissions (shown, never edited here), the search order and the jingle highlight; and the
// window's buttons that act by the settings: the live texts, the commercials list, the genre
// lookups and the song list's columns. The saves themselves are the engine's (U_Configuracao).
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/FieldLink.h"
#include "platform/mixerline/MixerLine.h"
#include "player/engine/U_Configuracao.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/EditorRegistro.h"
#include "player/ui/TavroPlay.h"
#include "player/ui/TavroPlayPausas.h"
#include "shared/DBGridCorvel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using tavro::db::DatasetState;

namespace {

// Sets the Qt object name and returns the same pointer with its own type, so a widget can be
// built, named and stored in one expression; several widgets below take a column name as their
// object name this way.
template <class W>
W* nome(W* w, const char* n)
{
    w->setObjectName(QLatin1String(n));
    return w;
}

// Builds a push button whose caption is read as UTF-8, so accented captions such as "Restaurar
// Padrões" come out right; the button is parented to pai and named n.
QPushButton* botao(QWidget* pai, const char* n, const char* texto)
{
    return nome(new QPushButton(QString::fromUtf8(texto), pai), n);
}

// True only while the dataset holds an unposted change (Edit or Insert); any other state, closed
// included, gives false, so callers post or cancel only when there is something to post or cancel.
bool editando(const Dataset& ds) { return ds.state() == DatasetState::Edit || ds.state() == DatasetState::Insert; }

// "S"/"N" check boxes of the settings row, put into edit at the first click.
QCheckBox* marca(Dataset& cfg, QWidget* pai, const char* coluna, const char* texto)
{
    // The box's object name is the column it is bound to, so each permission or option box can be
    // told apart by the column it writes.
    auto* c = nome(new QCheckBox(QString::fromUtf8(texto), pai), coluna);
    tavro::db::bindField(cfg, QLatin1String(coluna), c, true);
    return c;
}

// A radio group bound to the row; the buttons are named by their values.
QButtonGroup* radios(Dataset& ds, QWidget* pai, QBoxLayout* l, const char* coluna,
                     const QList<std::pair<const char*, const char*>>& opcoes, bool autoEdit)
{
    // Ids are handed out 0, 1, 2… in the order of opcoes, and valores is filled in that same
    // order, so id i stands for valores[i]; with CFG_MODO {"A","M"}, button 0 is "CFG_MODO_A" for
    // A and button 1 is "CFG_MODO_M" for M.
    auto* g = new QButtonGroup(pai);
    g->setObjectName(QLatin1String(coluna));
    QStringList valores;
    int id = 0;
    for (const auto& [valor, texto] : opcoes) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), pai);
        r->setObjectName(QLatin1String(coluna) + u'_' + QLatin1String(valor));
        g->addButton(r, id++);
        l->addWidget(r);
        valores << QLatin1String(valor);
    }
    // autoEdit is passed through: true lets a click put the row into edit, false leaves it to the
    // caller to have the record in edit first.
    tavro::db::bindField(ds, QLatin1String(coluna), g, valores, autoEdit);
    return g;
}

// The live-text button's picture: pressed while the texts are hidden, else the hover one.
void mostraBotaoTextos(TBtnMetal_old* b, QToolButton* figuras, bool ocultos)
{
    // The pictures are held by another tool button's icon: its Selected mode gives the
    // hidden-texts picture, its Active mode the other one, each taken at 14×14 and turned into an
    // image for the metal button.
    b->SetGlyph(figuras->icon().pixmap(QSize(14, 14), ocultos ? QIcon::Selected : QIcon::Active).toImage());
}

} // namespace

// The order is the three mix boxes, then the three fade boxes; index i of this list is read and
// written through kCamposMixagem[i], so it must stay in step with the name table in
// MontaAbaConfiguracao and with BarrasMixagem.
QList<QLineEdit*> TfrmPrincipal::CaixasMixagem() const
{
    return {MEMixaComerciais, MEMixaMusicas, MEMixaVinhetas, MEFadeComercial, MEFadeMusica, MEFadeVinheta};
}

// Same order as CaixasMixagem, so entry i here is the slider that moves with box i.
QList<QSlider*> TfrmPrincipal::BarrasMixagem() const
{
    return {TrackBarComerciais, TrackBarMusicas, TrackBarVinhetas, TBFadeComercial, TBFadeMusica, TBFadeVinheta};
}

// Builds every widget of the configuration tab and wires it to the settings row. It adds into
// TabModoOperacao's vertical layout and TabGeral's grid layout by casting the layouts those tabs
// already have. It moves the existing DBGridProgAuto into a group box. It must run before
// MontaEscuta, which it calls last and which places BComercial.
void TfrmPrincipal::MontaAbaConfiguracao(QWidget* aba, QBoxLayout* layout)
{
    // The one settings row: every check box, radio group and combo bound below reads and writes
    // this dataset.
    Dataset& cfg = DM1.TB_Configuracao;

    // --- "Bloco" -------------------------------------------------------------------------
    TabBloco = nome(new QWidget, "TabBloco");
    auto* vb = new QVBoxLayout(TabBloco);
    GroupBox3 = nome(new QGroupBox(QStringLiteral(" Posicionamento: "), TabBloco), "GroupBox3");
    auto* v3 = new QVBoxLayout(GroupBox3);
    v3->addWidget(marca(cfg, GroupBox3, "CFG_BLOCOAUTOFIM", "Posicionar automaticamente ao final de cada Bloco"));
    v3->addWidget(marca(cfg, GroupBox3, "CFG_BLOCOAUTOHORARIO", "Posicionar automaticamente no horário"));
    vb->addWidget(GroupBox3);
    GroupBox5 = nome(new QGroupBox(QStringLiteral(" Bloqueio: "), TabBloco), "GroupBox5");
    auto* f5 = new QFormLayout(GroupBox5);
    f5->addRow(marca(cfg, GroupBox5, "CFG_BLOQUEIOMANUAL", "Bloquear o disparo manual fora do horário"));
    f5->addRow(marca(cfg, GroupBox5, "CFG_BLOQUEIOSAT", "Bloquear o disparo via satélite fora do horário"));
    EdTempoAntes = nome(new QSpinBox(GroupBox5), "EdTempoAntes");
    EdTempoDepois = nome(new QSpinBox(GroupBox5), "EdTempoDepois");
    // Both minute fields accept 0 to 59; they are not bound to the row, so TabConfiguracaoShow
    // fills them and BGravarBlocoClick saves them.
    for (QSpinBox* s : {EdTempoAntes, EdTempoDepois})
        s->setRange(0, 59);
    f5->addRow(QStringLiteral("Minutos antes:"), EdTempoAntes);
    f5->addRow(QStringLiteral("Minutos depois:"), EdTempoDepois);
    vb->addWidget(GroupBox5);
    BGravarBloco = botao(TabBloco, "BGravarBloco", "Gravar");
    connect(BGravarBloco, &QPushButton::clicked, this, &TfrmPrincipal::BGravarBlocoClick);
    vb->addWidget(BGravarBloco, 0, Qt::AlignRight);
    vb->addStretch(1);

    // --- "Mixagens" ----------------------------------------------------------------------
    TabMixagens = nome(new QWidget, "TabMixagens");
    auto* vx = new QVBoxLayout(TabMixagens);
    GroupBox4 = nome(new QGroupBox(QStringLiteral(" Mixagens: "), TabMixagens), "GroupBox4");
    GroupBox9 = nome(new QGroupBox(QStringLiteral(" Fade-Out: "), TabMixagens), "GroupBox9");
    // Each row holds the box name, the slider name and the label; rows 0–2 go into the mixes group
    // and rows 3–5 into the fade-out group, in the order kCamposMixagem uses.
    const char* const nomesCaixas[6][3] = {
        {"MEMixaComerciais", "TrackBarComerciais", "Comerciais:"}, {"MEMixaMusicas", "TrackBarMusicas", "Músicas:"},
        {"MEMixaVinhetas", "TrackBarVinhetas", "Vinhetas:"},       {"MEFadeComercial", "TBFadeComercial", "Fade-Out para comerciais:"},
        {"MEFadeMusica", "TBFadeMusica", "Fade-Out para músicas:"}, {"MEFadeVinheta", "TBFadeVinheta", "Fade-Out para vinhetas:"}};
    // Pointers to the member fields, so the loop can store each widget it creates in its field.
    QLineEdit** caixas[6] = {&MEMixaComerciais, &MEMixaMusicas, &MEMixaVinhetas, &MEFadeComercial, &MEFadeMusica, &MEFadeVinheta};
    QSlider** barras[6] = {&TrackBarComerciais, &TrackBarMusicas, &TrackBarVinhetas, &TBFadeComercial, &TBFadeMusica, &TBFadeVinheta};
    auto* g4 = new QGridLayout(GroupBox4);
    auto* g9 = new QGridLayout(GroupBox9);
    // One key filter per kind, shared by its mix box and its fade box: digits only (backspace
    // and the editing keys are not characters, so they pass).
    const auto* soDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i = 0; i < 6; ++i) {
        // The first three go to the mixes group and the rest to the fade-out group; the row inside
        // each grid is i % 3, so i = 4 (music fade-out) lands in the fade-out grid at row 1.
        QGroupBox* grupo = i < 3 ? GroupBox4 : GroupBox9;
        QGridLayout* g = i < 3 ? g4 : g9;
        auto* caixa = nome(new QLineEdit(grupo), nomesCaixas[i][0]);
        // QLineEdit does not take ownership of a validator, which is why the one shared validator
        // is parented to the window and outlives the boxes.
        caixa->setValidator(soDigitos);
        caixa->setMaximumWidth(70);
        auto* barra = nome(new QSlider(Qt::Horizontal, grupo), nomesCaixas[i][1]);
        // Each slider's top comes from its own field description; steps, page steps and ticks are
        // all 100.
        barra->setRange(0, kCamposMixagem[size_t(i)].maximo);
        barra->setSingleStep(100);
        barra->setPageStep(100);
        barra->setTickInterval(100);
        barra->setTickPosition(QSlider::TicksBelow);
        g->addWidget(new QLabel(QString::fromUtf8(nomesCaixas[i][2]), grupo), i % 3, 0);
        g->addWidget(caixa, i % 3, 1);
        g->addWidget(barra, i % 3, 2);
        // Box and bar in step: the bar writes its position, the box moves the bar (0 when empty).
        // The bar moves the box only when the announcer moves the bar: the box's own changes
        // move the bar silently, so a box above the bar's maximum keeps what was typed.
        connect(barra, &QSlider::valueChanged, caixa, [caixa](int v) {
            // The box is rewritten only when its text differs from the position, so a slider
            // change to the number the box already shows leaves the box alone.
            if (caixa->text() != QString::number(v))
                caixa->setText(QString::number(v));
        });
        connect(caixa, &QLineEdit::textChanged, barra, [barra](const QString& t) {
            const QSignalBlocker b(barra);
            // The blocker lasts only for this handler, so the slider's valueChanged does not echo
            // back into the box; a typed 12000 on a slider whose top is 10000 puts the slider at
            // 10000 and leaves "12000" in the box.
            barra->setValue(t.trimmed().isEmpty() ? 0 : std::min(t.toInt(), barra->maximum()));
        });
        *caixas[i] = caixa;
        *barras[i] = barra;
    }
    vx->addWidget(GroupBox4);
    vx->addWidget(GroupBox9);
    auto* hx = new QHBoxLayout;
    // "Restaurar Padrões" writes each field's default into the boxes and then saves through the
    // same path as "Gravar".
    BPadraoMixagem = botao(TabMixagens, "BPadraoMixagem", "Restaurar Padrões");
    BGravarMixagens = botao(TabMixagens, "BGravarMixagens", "Gravar");
    connect(BPadraoMixagem, &QPushButton::clicked, this, &TfrmPrincipal::BPadraoMixagemClick);
    connect(BGravarMixagens, &QPushButton::clicked, this, &TfrmPrincipal::BGravarMixagensClick);
    hx->addStretch(1);
    hx->addWidget(BPadraoMixagem);
    hx->addWidget(BGravarMixagens);
    vx->addLayout(hx);
    vx->addStretch(1);

    // --- "Modo de Operação" -------------------------------------------------------------
    auto* vm = qobject_cast<QVBoxLayout*>(TabModoOperacao->layout());
    GBModo = nome(new QGroupBox(QStringLiteral(" Modo de Operação: "), TabModoOperacao), "GBModo");
    auto* hm = new QHBoxLayout(GBModo);
    // Bound with autoEdit true: a click on either button can put the settings row into edit.
    QButtonGroup* modo = radios(cfg, GBModo, hm, "CFG_MODO", {{"A", "Automático"}, {"M", "Manual"}}, true);
    // Button 0 is the "A" (automatic) choice and button 1 the "M" (manual) one, as radios numbers
    // them in the order given.
    RBAutomatico = qobject_cast<QRadioButton*>(modo->button(0));
    RBManual = qobject_cast<QRadioButton*>(modo->button(1));
    // A click only enables or disables the automatic-programming group; the mode is saved when
    // focus leaves GBModo (GBModoExit, through the focusChanged handler below).
    connect(modo, &QButtonGroup::idClicked, this, [this] { GBModoChange(); });
    vm->insertWidget(0, GBModo);
    GBAutomatico = nome(new QGroupBox(QStringLiteral(" Programação Automática: "), TabModoOperacao), "GBAutomatico");
    auto* va = new QVBoxLayout(GBAutomatico);
    // The grid is taken out of the tab's own layout and reparented into the group, where it gets
    // stretch 1 so it takes the spare height.
    vm->removeWidget(DBGridProgAuto);
    DBGridProgAuto->setParent(GBAutomatico);
    va->addWidget(DBGridProgAuto, 1);
    {
        // The grid's model is read-only and shows four columns of Q_ProgAuto with their headers; a
        // record is edited only through the masked fields in PFundoAutomatico.
        auto* m = new tavro::db::DatasetModel(DM1.Q_ProgAuto, this);
        m->setColumns({QStringLiteral("PRA_DATAINICIAL"), QStringLiteral("PRA_DATAFINAL"), QStringLiteral("PRA_HORAINICIAL"),
                       QStringLiteral("PRA_HORAFINAL")});
        m->setDisplayLabel(QStringLiteral("PRA_DATAINICIAL"), QStringLiteral("Iniciar em: "));
        m->setDisplayLabel(QStringLiteral("PRA_DATAFINAL"), QStringLiteral("Terminar em:"));
        m->setDisplayLabel(QStringLiteral("PRA_HORAINICIAL"), QStringLiteral("Bloco das: "));
        m->setDisplayLabel(QStringLiteral("PRA_HORAFINAL"), QStringLiteral("às:"));
        m->setReadOnly(true);
        DBGridProgAuto->setModel(m);
    }
    auto* hb = new QHBoxLayout;
    BInserirModoOperacao = botao(GBAutomatico, "BInserirModoOperacao", "Inserir");
    BAlterarModoOperacao = botao(GBAutomatico, "BAlterarModoOperacao", "Alterar");
    BCancelarModoOperacaos = botao(GBAutomatico, "BCancelarModoOperacaos", "Cancelar");
    BExcluirModoOperacao = botao(GBAutomatico, "BExcluirModoOperacao", "Excluir");
    BGravarModoOperacao = botao(GBAutomatico, "BGravarModoOperacao", "Gravar");
    connect(BInserirModoOperacao, &QPushButton::clicked, this, &TfrmPrincipal::BInserirModoOperacaoClick);
    connect(BAlterarModoOperacao, &QPushButton::clicked, this, &TfrmPrincipal::BAlterarModoOperacaoClick);
    connect(BCancelarModoOperacaos, &QPushButton::clicked, this, &TfrmPrincipal::BCancelarModoOperacaosClick);
    connect(BExcluirModoOperacao, &QPushButton::clicked, this, &TfrmPrincipal::BExcluirModoOperacaoClick);
    connect(BGravarModoOperacao, &QPushButton::clicked, this, &TfrmPrincipal::BGravarModoOperacaoClick);
    for (QPushButton* b : {BInserirModoOperacao, BAlterarModoOperacao, BCancelarModoOperacaos, BExcluirModoOperacao,
                           BGravarModoOperacao})
        hb->addWidget(b);
    va->addLayout(hb);
    PFundoAutomatico = nome(new QWidget(GBAutomatico), "PFundoAutomatico");
    auto* fa = new QFormLayout(PFundoAutomatico);
    Dataset& pa = DM1.Q_ProgAuto;
    MEDataInicial = nome(new QLineEdit(PFundoAutomatico), "MEDataInicial");
    // Input masks: "99/99/9999" for the dates and "99:99" for the times, so only digits go into
    // the slots.
    tavro::db::bindMaskedField(pa, QStringLiteral("PRA_DATAINICIAL"), MEDataInicial, QStringLiteral("99/99/9999"));
    MEHoraInicial = nome(new QLineEdit(PFundoAutomatico), "MEHoraInicial");
    tavro::db::bindMaskedField(pa, QStringLiteral("PRA_HORAINICIAL"), MEHoraInicial, QStringLiteral("99:99"));
    MEDataFinal = nome(new QLineEdit(PFundoAutomatico), "MEDataFinal");
    tavro::db::bindMaskedField(pa, QStringLiteral("PRA_DATAFINAL"), MEDataFinal, QStringLiteral("99/99/9999"));
    MEHoraFinal = nome(new QLineEdit(PFundoAutomatico), "MEHoraFinal");
    tavro::db::bindMaskedField(pa, QStringLiteral("PRA_HORAFINAL"), MEHoraFinal, QStringLiteral("99:99"));
    fa->addRow(QStringLiteral("Iniciar em:"), MEDataInicial);
    fa->addRow(QStringLiteral("Bloco das:"), MEHoraInicial);
    fa->addRow(QStringLiteral("Terminar em:"), MEDataFinal);
    fa->addRow(QStringLiteral("às:"), MEHoraFinal);
    auto* playArea = nome(new QCheckBox(QStringLiteral("Executar músicas na Área de Trabalho"), PFundoAutomatico), "PRA_PLAYAREA");
    // Unlike marca, this binding is not given the true argument.
    tavro::db::bindField(pa, QStringLiteral("PRA_PLAYAREA"), playArea);
    fa->addRow(playArea);
    auto* operador = new QWidget(PFundoAutomatico);
    // autoEdit false: these radios change the record only once Inserir or Alterar has put it into
    // edit.
    radios(pa, operador, new QHBoxLayout(operador), "PRA_OPERADOR", {{"C", "Com Operador"}, {"S", "Sem Operador"}}, false);
    fa->addRow(operador);
    va->addWidget(PFundoAutomatico);
    // The edit fields start disabled; Inserir enables them, and a successful Gravar disables them
    // again.
    PFundoAutomatico->setEnabled(false);
    EditorRegistro{pa, PFundoAutomatico, MEDataInicial}.Acompanha();
    vm->addWidget(GBAutomatico, 1);

    // --- "Geral" ------------------------------------------------------------------------
    auto* gg = qobject_cast<QGridLayout*>(TabGeral->layout());
    auto* geral = new QWidget(TabGeral);
    auto* vg = new QVBoxLayout(geral);
    vg->setContentsMargins(0, 0, 0, 0);
    GBPlacas = nome(new QGroupBox(QStringLiteral(" Placas de Som: "), geral), "GBPlacas");
    auto* fp = new QFormLayout(GBPlacas);
    CUECombo = nome(new QComboBox(GBPlacas), "CUECombo");
    ExternoCombo = nome(new QComboBox(GBPlacas), "ExternoCombo");
    fp->addRow(QStringLiteral("Placa de Som para Escuta (CUE)"), CUECombo);
    fp->addRow(QStringLiteral("Placa de Som para Dispositivos Externos"), ExternoCombo);
    auto* buffers = new QWidget(GBPlacas);
    auto* hbuf = new QHBoxLayout(buffers);
    hbuf->setContentsMargins(0, 0, 0, 0);
    sliderBufferSize = nome(new QSlider(Qt::Horizontal, buffers), "sliderBufferSize");
    spinBufferSize = nome(new QSpinBox(buffers), "spinBufferSize");
    // Both buffer controls run from 1 to 200 and start at 100; each object is cast to find out
    // which kind it is.
    for (auto* w : std::initializer_list<QObject*>{sliderBufferSize, spinBufferSize}) {
        if (auto* s = qobject_cast<QSlider*>(w))
            s->setRange(1, 200), s->setValue(100);
        if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setRange(1, 200), s->setValue(100);
    }
    // The label keeps this text only until MostraTamanhoBuffer replaces it with the pre-listen's
    // own size text.
    labelBufferSize = nome(new QLabel(QStringLiteral("128 Kb"), buffers), "labelBufferSize");
    hbuf->addWidget(sliderBufferSize, 1);
    hbuf->addWidget(spinBufferSize);
    hbuf->addWidget(labelBufferSize);
    // Both controls go to one handler, which is told which of the two moved, so it copies that
    // value to the other.
    connect(sliderBufferSize, &QSlider::valueChanged, this, [this] { sliderBufferSizeChange(sliderBufferSize); });
    connect(spinBufferSize, &QSpinBox::valueChanged, this, [this] { sliderBufferSizeChange(spinBufferSize); });
    fp->addRow(QStringLiteral("Buffers: "), buffers);
    vg->addWidget(GBPlacas);
    GBBotoes = nome(new QGroupBox(QStringLiteral(" Botões: "), geral), "GBBotoes");
    auto* vbt = new QVBoxLayout(GBBotoes);
    CBExpandeBotao = marca(cfg, GBBotoes, "CFG_EXPANDEBOTAO", "Utilizar botões na área de trabalho extendida");
    vbt->addWidget(CBExpandeBotao);
    vg->addWidget(GBBotoes);
    GBSatelite = nome(new QGroupBox(QStringLiteral(" Satélite: "), geral), "GBSatelite");
    auto* fs = new QFormLayout(GBSatelite);
    // Each satellite combo is named after its column; textActivated fires only on a choice made by
    // the user, not on a change made in code.
    auto combo = [&](const char* coluna, const QStringList& itens) {
        auto* c = nome(new QComboBox(GBSatelite), coluna);
        c->addItems(itens);
        // The row goes into edit before the link stores the choice.
        connect(c, &QComboBox::textActivated, this, [this] { EditaConfiguracao(DM1.TB_Configuracao); });
        // The binding is made after the connect above, and Qt runs a signal's slots in the order
        // they were connected.
        tavro::db::bindField(cfg, QLatin1String(coluna), c);
        return c;
    };
    fs->addRow(QStringLiteral("Porta de Comunicação: "),
               combo("CFG_SATPORT", {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
                                     QStringLiteral("COM5"), QStringLiteral("JOYSTICK")}));
    fs->addRow(QStringLiteral("Linha do Mixer:"),
               combo("CFG_LINHA", {QStringLiteral("ENTRADA"), QStringLiteral("MICROFONE"), QStringLiteral("AUXILIAR")}));
    fs->addRow(marca(cfg, GBSatelite, "CFG_FECHARLINHA", "Fechar linha de Mixer no início do bloco comercial"));
    fs->addRow(marca(cfg, GBSatelite, "CFG_ABRIRLINHA", "Abrir linha de Mixer no final do bloco comercial"));
    fs->addRow(marca(cfg, GBSatelite, "CFG_BLOCOPREFERENCIA", "Bloco em execução tem a preferência"));
    auto* opSat = new QWidget(GBSatelite);
    // The satellite operator choice is bound with autoEdit true, like the mode.
    radios(cfg, opSat, new QHBoxLayout(opSat), "CFG_OPERADORSAT", {{"C", "Com Operador"}, {"S", "Sem Operador"}}, true);
    fs->addRow(opSat);
    vg->addWidget(GBSatelite);
    BGravarPlacas = botao(geral, "BGravarPlacas", "Gravar");
    connect(BGravarPlacas, &QPushButton::clicked, this, &TfrmPrincipal::BGravarPlacasClick);
    vg->addWidget(BGravarPlacas, 0, Qt::AlignRight);
    gg->addWidget(geral, 1, 0, 1, 3);
    gg->setRowStretch(1, 0);
    gg->setRowStretch(2, 1);

    // The page order is Bloco, Mixagens, Modo de Operação, Pausas, Geral; the Pausas page is added
    // as a widget the window already holds.
    PageConfiguracao->addTab(TabBloco, QStringLiteral("Bloco"));
    PageConfiguracao->addTab(TabMixagens, QStringLiteral("Mixagens"));
    PageConfiguracao->addTab(TabModoOperacao, QStringLiteral("Modo de Operação"));
    PageConfiguracao->addTab(Pausas, QStringLiteral("Pausas"));
    PageConfiguracao->addTab(TabGeral, QStringLiteral("Geral"));

    // --- the side panel -----------------------------------------------------------------
    PainelLateral = nome(new QWidget(aba), "PainelLateral");
    auto* vl = new QVBoxLayout(PainelLateral);
    GBPermissoes = nome(new QGroupBox(QStringLiteral(" Permissões do Locutor: "), PainelLateral), "GBPermissoes");
    auto* vp = new QVBoxLayout(GBPermissoes);
    const char* const permissoes[][2] = {
        {"CFG_PERMISSAOMIXAGEM", "Configurações de Mixagem"},
        {"CFG_PERMISSAOOPERACAO", "Config. de  Modo de Operação"},
        {"CFG_PERMISSAOTEXTOS", "Ignorar Textos ao Vivo"},
        {"CFG_PERMISSAOCOMERCIAL", "Excluir Comerciais"},
        {"CFG_MUSICAS", "Executar músicas não programadas"},
        {"CFG_PERMISSAOBLOCO", "Configurações de Bloco"},
        {"CFG_PERMISSAOPAUSAS", "Configurações de Pausas"},
        {"CFG_PERMISSAOORDEMCOMERCIAL", "Alterar a ordem dos Comerciais"},
        {"CFG_PERMISSAOMIXACOMERCIAL", "Interromper Comerciais"},
        {"CFG_PERMISSAOADDMUSICA", "Adicionar novas músicas"},
        {"CFG_PERMISSAOADDVINHETA", "Adicionar novas vinhetas"},
        {"CFG_PERMISSAOADDMATERIAL", "Adicionar comerciais"},
    };
    // One disabled check box per permission column; each box shows what the row holds.
    for (const auto& p : permissoes)
        vp->addWidget(marca(cfg, GBPermissoes, p[0], p[1]));
    // The whole group is disabled, so the permissions are shown but cannot be clicked here.
    GBPermissoes->setEnabled(false);
    vl->addWidget(GBPermissoes);
    GBGerais = nome(new QGroupBox(QStringLiteral(" Configurações Gerais: "), PainelLateral), "GBGerais");
    auto* vge = new QVBoxLayout(GBGerais);
    vge->addWidget(marca(cfg, GBGerais, "CFG_EXCLUSIVO", "Exclusividade ao Sistema"));
    vge->addWidget(marca(cfg, GBGerais, "CFG_AVANCOMANUAL", "Avanço manual da Área de trabalho"));
    // The general options are shown the same way: visible but not clickable.
    GBGerais->setEnabled(false);
    vl->addWidget(GBGerais);
    DBRadioGroup1 = nome(new QGroupBox(QStringLiteral(" Ordem de Busca (Musicas): "), PainelLateral), "DBRadioGroup1");
    // Search order "I", "M" or "F"; the choice is posted when focus leaves the group
    // (DBRadioGroup1Exit), which also updates ModoBuscaMusica.
    radios(cfg, DBRadioGroup1, new QHBoxLayout(DBRadioGroup1), "CFG_BUSCAMUSICA",
           {{"I", "Início"}, {"M", "Meio"}, {"F", "Fim"}}, true);
    vl->addWidget(DBRadioGroup1);
    // This box is saved when focus leaves it (DBCheckBox4Exit).
    DBCheckBox4 = marca(cfg, PainelLateral, "CFG_ABAIXAVOLUME", "Destacar Vinheta ao sobrepor");
    vl->addWidget(DBCheckBox4);
    vl->addStretch(1);

    // The tab scrolls rather than widen the window (the 800-pixel layout must still fit).
    auto* conteudo = nome(new QWidget, "ConteudoConfiguracao");
    auto* h = new QHBoxLayout(conteudo);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(PageConfiguracao, 1);
    h->addWidget(PainelLateral);
    // The scroll area resizes its content with itself, so the content only scrolls when the area
    // is smaller than the content's minimum size.
    auto* rolagem = nome(new QScrollArea(aba), "RolagemConfiguracao");
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(conteudo);
    // The tab's own background under the side panel, as under the sub-tabs: a skin paints the
    // tab, not the scrolling area, and its light texts stood on the area's light grey.
    rolagem->viewport()->setAutoFillBackground(false);
    conteudo->setAutoFillBackground(false);
    layout->addWidget(rolagem);

    // Entering and leaving the groups that post on leave; the window editor's grid cancels.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // A null widget counts as outside, and isAncestorOf is false for the group itself, so only
        // a move of focus between the group's children and anything else counts; moving between
        // RBAutomatico and RBManual calls neither GBModoEnter nor GBModoExit.
        auto dentro = [](QWidget* grupo, QWidget* w) { return w && grupo->isAncestorOf(w); };
        if (dentro(GBModo, agora) && !dentro(GBModo, antes))
            GBModoEnter();
        if (dentro(GBModo, antes) && !dentro(GBModo, agora))
            GBModoExit();
        if (dentro(DBRadioGroup1, agora) && !dentro(DBRadioGroup1, antes))
            DBRadioGroup1Enter();
        if (dentro(DBRadioGroup1, antes) && !dentro(DBRadioGroup1, agora))
            DBRadioGroup1Exit();
        // The check box has no children, so it is compared directly rather than with dentro.
        if (antes == DBCheckBox4 && agora != DBCheckBox4)
            DBCheckBox4Exit();
        if (agora == DBGridProgAuto && antes != DBGridProgAuto)
            DBGridProgAutoEnter();
        // Entering any of the three genre combos disables BarraEspaco and leaving it enables it
        // again.
        for (TDBLookupCombo* g : {DBLGenero, DBLGeneroInterprete, DBLGeneroRoteiro}) {
            if (agora == g && antes != g)
                DBLGeneroEnter();
            if (antes == g && agora != g)
                DBLGeneroExit();
        }
    });
    // TabConfiguracaoShow runs each time the configuration page becomes the current page, so
    // permissions and values are read again on every visit.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabConfiguracao)
            TabConfiguracaoShow();
        else if (PageControl1->currentWidget() == TabTexto)
            TabTextoShow();
    });

    // The window's buttons that act by the settings.
    BComercial = new TBtnMetal_old(QStringLiteral("Comerciais"), PFundoVinhetas);
    BComercial->setObjectName(QStringLiteral("BComercial"));
    BComercial->setMinimumHeight(26);
    // No focus, so a click does not take focus from a field and start the leave handlers above.
    BComercial->setFocusPolicy(Qt::NoFocus);
    // Shrinks before the panes beside would have to.
    BComercial->setMinimumWidth(24);
    // Placed with the cue button (MontaEscuta).
    connect(BComercial, &TBtnMetal_old::clicked, this, &TfrmPrincipal::BComercialClick);
    connect(BTextos, &TBtnMetal_old::clicked, this, &TfrmPrincipal::BTextosClick);
    // A small button beside the genre box (its name in the hint): the title row keeps its width.
    BAtualizaGenero = new TBtnMetal_old(QStringLiteral("↻"), PLocalizaMusicasOculto);
    BAtualizaGenero->setFixedWidth(22);
    BAtualizaGenero->setObjectName(QStringLiteral("BAtualizaGenero"));
    BAtualizaGenero->setToolTip(QStringLiteral("Atualizar Gêneros"));
    BAtualizaGenero->setFocusPolicy(Qt::NoFocus);
    // If DBLGeneroInterprete is not found, indexOf gives -1 and the button goes first; if the
    // panel's layout is not horizontal, the button is not placed.
    if (auto* hl = qobject_cast<QHBoxLayout*>(PLocalizaMusicasOculto->layout()))
        hl->insertWidget(hl->indexOf(DBLGeneroInterprete) + 1, BAtualizaGenero);
    connect(BAtualizaGenero, &TBtnMetal_old::clicked, this, &TfrmPrincipal::BAtualizaGeneroClick);
    for (TDBLookupCombo* g : {DBLGenero, DBLGeneroInterprete, DBLGeneroRoteiro}) {
        // activated fires only on a choice by the user; moving focus to PFoco afterwards leaves
        // the combo, which runs DBLGeneroExit through the focusChanged handler and enables
        // BarraEspaco again.
        connect(g, &QComboBox::activated, this, [this, g] {
            SelecionaGenero(g);
            PFoco->setFocus();
        });
    }
    // The genre combos are filled from what Q_Genero holds now; MontaEscuta places BComercial, so
    // it has to come after the button is created.
    PreencheGeneros();
    MontaEscuta();
}

// Reloads the settings row and turns each group on by its permission. Anything but "N" enables
// mixes, block, and operation, an empty value included, while the pauses registry needs exactly
// "S"; so an empty CFG_PERMISSAOPAUSAS disables pauses but leaves mixes enabled. The mix boxes and
// minute fields are filled from the row again, which drops unsaved typing.
void TfrmPrincipal::TabConfiguracaoShow()
{
    Dataset& cfg = DM1.TB_Configuracao;
    // With the row closed, nothing is read or enabled, and the widgets keep their current state.
    if (!cfg.isActive())
        return;
    cfg.refresh();
    auto valor = [&](const char* c) { return ValorConfiguracao(cfg, c); };
    GroupBox4->setEnabled(valor("CFG_PERMISSAOMIXAGEM") != u"N");
    const bool bloco = valor("CFG_PERMISSAOBLOCO") != u"N";
    GroupBox3->setEnabled(bloco);
    GroupBox5->setEnabled(bloco);
    const bool operacao = valor("CFG_PERMISSAOOPERACAO") != u"N";
    GBModo->setEnabled(operacao);
    // The automatic-programming group needs both the operation permission and mode "A".
    GBAutomatico->setEnabled(operacao && valor("CFG_MODO") == u"A");
    // The pauses group is found by its title text, so the title here must match the one used where
    // that page is built.
    for (QGroupBox* g : Pausas->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral(" Cadastro de Pausas: "))
            g->setEnabled(valor("CFG_PERMISSAOPAUSAS") == u"S");
    const QList<QLineEdit*> caixas = CaixasMixagem();
    // Setting each box's text also moves its slider silently through the box's textChanged
    // handler.
    for (int i = 0; i < caixas.size(); ++i)
        caixas[i]->setText(QString::number(cfg.asInteger(QLatin1String(kCamposMixagem[size_t(i)].coluna))));
    EdTempoAntes->setValue(cfg.asInteger(QStringLiteral("CFG_TEMPOANTES")));
    EdTempoDepois->setValue(cfg.asInteger(QStringLiteral("CFG_TEMPODEPOIS")));
}

// Focus goes to PFoco first, so any leave handler tied to the focused field runs before the save.
// The six raw texts are handed to GravaMixagens; an error text it returns and an exception it
// throws are both shown in a message box, and an empty text means the save went through.
void TfrmPrincipal::BGravarMixagensClick()
{
    PFoco->setFocus();
    TextosMixagem textos;
    const QList<QLineEdit*> caixas = CaixasMixagem();
    for (int i = 0; i < caixas.size(); ++i)
        textos[size_t(i)] = caixas[i]->text();
    try {
        const QString erro = GravaMixagens(DM1.TB_Configuracao, textos);
        if (!erro.isEmpty())
            tavro::app::messages().error(erro, this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
    }
}

// The defaults are put into the boxes as text (which also moves the sliders) and saved at once, so
// a failed save leaves the defaults shown but not stored.
void TfrmPrincipal::BPadraoMixagemClick()
{
    const QList<QLineEdit*> caixas = CaixasMixagem();
    for (int i = 0; i < caixas.size(); ++i)
        caixas[i]->setText(QLatin1String(kCamposMixagem[size_t(i)].padrao));
    BGravarMixagensClick();
}

// The minutes are passed as decimal text; like the mixes, an error text or an exception is shown
// in a message box.
void TfrmPrincipal::BGravarBlocoClick()
{
    PFoco->setFocus();
    try {
        const QString erro =
            GravaBloco(DM1.TB_Configuracao, QString::number(EdTempoAntes->value()), QString::number(EdTempoDepois->value()));
        if (!erro.isEmpty())
            tavro::app::messages().error(erro, this);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
    }
}

// The row goes into edit as soon as focus enters the mode group, so a radio click can change it.
void TfrmPrincipal::GBModoEnter() { EditaConfiguracao(DM1.TB_Configuracao); }

// Only enables or disables the automatic group; nothing is saved here.
void TfrmPrincipal::GBModoChange() { GBAutomatico->setEnabled(RBAutomatico->isChecked()); }

// Saves the settings row when focus leaves the mode group. A save error is shown, and the manual
// switch below still runs after it. Choosing manual takes the on-air engine out of automatic and
// signals the change; choosing automatic does not start it here.
void TfrmPrincipal::GBModoExit()
{
    try {
        GravaConfiguracao(DM1.TB_Configuracao);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
    }
    if (RBManual->isChecked()) {
        Nucleo.NoAr.SetAutomatico(false);
        emit Nucleo.EstadoMudou();
    }
}

// A pending insert or edit is dropped first, so append starts from a clean record; a new record
// starts with play area "S" and operator "S".
void TfrmPrincipal::BInserirModoOperacaoClick()
{
    Dataset& q = DM1.Q_ProgAuto;
    if (editando(q))
        q.cancel();
    q.append();
    q.setValue(QStringLiteral("PRA_PLAYAREA"), QStringLiteral("S"));
    q.setValue(QStringLiteral("PRA_OPERADOR"), QStringLiteral("S"));
    PFundoAutomatico->setEnabled(true); // after the cancel, which turns it off
    MEDataInicial->setFocus();
}

void TfrmPrincipal::BAlterarModoOperacaoClick() { EditorRegistro{DM1.Q_ProgAuto, PFundoAutomatico, MEDataInicial}.Altera(); }

void TfrmPrincipal::BCancelarModoOperacaosClick() { EditorRegistro{DM1.Q_ProgAuto, PFundoAutomatico, MEDataInicial}.Cancela(); }

// Entering the grid drops any unsaved change to the record being edited.
void TfrmPrincipal::DBGridProgAutoEnter() { BCancelarModoOperacaosClick(); }

void TfrmPrincipal::BExcluirModoOperacaoClick()
{
    EditorRegistro{DM1.Q_ProgAuto, PFundoAutomatico, MEDataInicial}.Exclui(this);
}

// Does nothing unless a record is being inserted or edited. In manual mode the engine leaves
// automatic and the dates are not checked; in automatic mode each date and time is validated, then
// the window is checked against today's date, and the first failure stops the save. The settings
// row is saved before the record, so if the record's post fails the mode is already stored.
// Closing and reopening reloads the grid; on failure the fields stay enabled so the entry can be
// corrected.
void TfrmPrincipal::BGravarModoOperacaoClick()
{
    Dataset& q = DM1.Q_ProgAuto;
    if (!editando(q))
        return;
    auto& mensagens = tavro::app::messages();
    if (RBManual->isChecked()) {
        Nucleo.NoAr.SetAutomatico(false);
        emit Nucleo.EstadoMudou();
    } else {
        if (!ValidaData(MEDataInicial->text(), this) || !ValidaData(MEDataFinal->text(), this)
            || !ValidaHora(MEHoraInicial->text(), this) || !ValidaHora(MEHoraFinal->text(), this))
            return;
        const QString erro = ErroJanelaAutomatica(MEDataInicial->text(), MEHoraInicial->text(), MEDataFinal->text(),
                                                  MEHoraFinal->text(), Agora().date());
        if (!erro.isEmpty()) {
            mensagens.error(erro, this);
            return;
        }
    }
    try {
        EditaConfiguracao(DM1.TB_Configuracao);
        GravaConfiguracao(DM1.TB_Configuracao);
        // An empty operator is stored as "S", the same value a new record starts with.
        if (q.isNull(QStringLiteral("PRA_OPERADOR")))
            q.setValue(QStringLiteral("PRA_OPERADOR"), QStringLiteral("S"));
        q.post();
        q.applyUpdates();
        q.close();
        q.open();
    } catch (const std::exception& e) {
        mensagens.error(QString::fromStdString(e.what()), this);
        return;
    }
    PFundoAutomatico->setEnabled(false);
}

// Applies the expanded-buttons choice, then stores the sound cards and buffer count. With "S" and
// no FrmBotoneira child, the separate window is opened at 801 or 1025 wide, depending on whether
// Barra is narrower than 704; otherwise the window is hidden and the profile combo is reset.
// ConfiguraPlacas runs only after a successful save, so it rebuilds the combos from what was
// stored.
void TfrmPrincipal::BGravarPlacasClick()
{
    Dataset& cfg = DM1.TB_Configuracao;
    PFoco->setFocus();
    try {
        EditaConfiguracao(cfg);
        auto* janela = findChild<QWidget*>(QStringLiteral("FrmBotoneira"));
        if (cfg.asString(QStringLiteral("CFG_EXPANDEBOTAO")) != u"S") {
            if (janela)
                janela->hide();
            SBBotoes->setEnabled(true);
            Dataset& perfis = DM1.Q_PerfilBotoes;
            if (perfis.isActive() && !perfis.isEmpty())
                CBPerfil->SetKeyValue(perfis.value(perfis.fieldNames().value(0)));
            // The profile combo is 45 pixels narrower than its panel, and never below 0.
            CBPerfil->setFixedWidth(std::max(0, PPerfilBotao->width() - 45));
        } else if (!janela) {
            // The button is clicked only while its caption offers to hide the buttons.
            if (SBBotoes->text() == QStringLiteral("Ocultar Botões"))
                SBBotoes->click();
            AbreJanelaBotoneira(Barra->width() < 704 ? 801 : 1025);
            SBBotoes->setEnabled(false);
        }
        MontaBotoneira();
        // A stored device this machine does not list shows no entry and is kept as it was.
        if (CUECombo->currentIndex() >= 0)
            cfg.setValue(QStringLiteral("CFG_CUE"), CUECombo->currentIndex() - 1);
        // The external input is stored by the card's own number (the default: -1).
        const int externo = ExternoCombo->currentIndex();
        cfg.setValue(QStringLiteral("CFG_PLACADISPEXTERNO"),
                     externo > 0 ? ExternoCombo->itemData(externo).toInt() : -1);
        // The slider value is stored; the spin box always holds the same value.
        cfg.setValue(QStringLiteral("CFG_BUFFERS"), sliderBufferSize->value());
        GravaConfiguracao(cfg);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
        return;
    }
    ConfiguraPlacas();
}

// The row goes into edit when focus enters the search-order group.
void TfrmPrincipal::DBRadioGroup1Enter() { EditaConfiguracao(DM1.TB_Configuracao); }

// Posts only if the row is in edit, then copies the stored search order into ModoBuscaMusica and
// reloads the row; an error is shown and the copy is skipped.
void TfrmPrincipal::DBRadioGroup1Exit()
{
    Dataset& cfg = DM1.TB_Configuracao;
    try {
        if (editando(cfg))
            cfg.post();
        ModoBuscaMusica = ValorConfiguracao(cfg, "CFG_BUSCAMUSICA");
        cfg.refresh();
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
    }
}

// Saves the highlight option as soon as focus leaves its check box.
void TfrmPrincipal::DBCheckBox4Exit()
{
    try {
        EditaConfiguracao(DM1.TB_Configuracao);
        GravaConfiguracao(DM1.TB_Configuracao);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
    }
}

// Acts only when the live-text permission is exactly "S". AlternaTextosAoVivo returns the new
// hidden flag, and "S" shows the hidden-texts picture. The block's items are filtered again only
// when the toggle succeeds.
void TfrmPrincipal::BTextosClick()
{
    Dataset& cfg = DM1.TB_Configuracao;
    if (ValorConfiguracao(cfg, "CFG_PERMISSAOTEXTOS") != u"S")
        return;
    try {
        mostraBotaoTextos(BTextos, BTextos2, AlternaTextosAoVivo(cfg) == u"S");
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
        return;
    }
    FiltraTextosBloco();
}

// At start-up, the live-text button shows whether the texts are hidden.
void TfrmPrincipal::AplicaVisibilidadeTextos()
{
    // Either button may not exist yet at start-up; then the picture is left as it is.
    if (BTextos && BTextos2)
        mostraBotaoTextos(BTextos, BTextos2, ValorConfiguracao(DM1.TB_Configuracao, "CFG_OCULTATEXTO") == u"S");
}

// Reloads the current block's items only when the engine's block is idle, the live-text permission
// is "S", a commercial row with a non-empty COM_BREAK is current, and Q_Break2 has a row. The
// items are loaded without texts when CFG_OCULTATEXTO is "S", and with all items otherwise.
void TfrmPrincipal::FiltraTextosBloco()
{
    Dataset& q = DM1.Q_Comercial;
    const Dataset& cfg = DM1.TB_Configuracao;
    if (!Nucleo.NoAr.BlocoOcioso || ValorConfiguracao(cfg, "CFG_PERMISSAOTEXTOS") != u"S" || !q.isActive() || q.isEmpty()
        || q.asString(QStringLiteral("COM_BREAK")).isEmpty() || !DM1.Q_Break2.isActive() || DM1.Q_Break2.isEmpty())
        return;
    // The block's name is a bound value (it comes from the traffic system's files).
    Nucleo.Blocos.CarregaItensBloco(q, DM1.Q_Break2.asString(QStringLiteral("BREAK_BREAK")),
                                    ValorConfiguracao(cfg, "CFG_OCULTATEXTO") == u"S" ? FiltroTextos::SemTextos
                                                                                   : FiltroTextos::Todos);
}

void TfrmPrincipal::BComercialClick()
{
    // Only "S" allows adding; empty or any other value shows the no-permission message.
    if (ValorConfiguracao(DM1.TB_Configuracao, "CFG_PERMISSAOADDMATERIAL") != u"S") {
        tavro::app::messages().error(kMsgSemPermissaoComercial, this);
        return;
    }
    AdicionarComercial1Click();
}

// For each of the three genre combos, the current key is kept, the list is rebuilt from the rows
// Q_Genero has fetched so far, and the key is set back; with signals blocked, this raises no
// activated event. If the query is closed, the combos end up empty.
void TfrmPrincipal::PreencheGeneros()
{
    Dataset& g = DM1.Q_Genero;
    for (TDBLookupCombo* c : {DBLGenero, DBLGeneroInterprete, DBLGeneroRoteiro}) {
        const QSignalBlocker b(c);
        const QVariant chave = c->KeyValue();
        c->clear();
        if (g.isActive())
            for (int i = 0; i < g.fetchedCount(); ++i)
                c->addItem(g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_NOME"))).toString(),
                           g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_CODIGO"))));
        c->SetKeyValue(chave);
    }
}

// An empty selection changes nothing. The chosen code (toInt, so a non-number gives 0) and name go
// into both the window and DM1. The song search runs again only when a category filter is set, and
// the other two combos are moved to the same code silently.
void TfrmPrincipal::SelecionaGenero(TDBLookupCombo* origem)
{
    if (origem->currentIndex() < 0)
        return;
    const QVariant codigo = origem->currentData();
    CodigoGeneroFiltro = codigo.toInt();
    DM1.CodigoGeneroFiltro = CodigoGeneroFiltro;
    DM1.GeneroFiltro = origem->currentText();
    if (!CategoriaFiltro.isEmpty())
        MEBuscarMusicas1Change(MEBuscarMusicas1->text());
    for (TDBLookupCombo* c : {DBLGenero, DBLGeneroInterprete, DBLGeneroRoteiro}) {
        const QSignalBlocker b(c);
        c->SetKeyValue(codigo);
    }
}

// Reopening and fetching every row makes fetchedCount cover the whole genre table before the
// combos are refilled.
void TfrmPrincipal::BAtualizaGeneroClick()
{
    Dataset& g = DM1.Q_Genero;
    g.close();
    g.open();
    g.fetchAll();
    PreencheGeneros();
}

// BarraEspaco stays disabled while a genre combo has focus; entering the text tab enables it
// again.
void TfrmPrincipal::DBLGeneroEnter() { BarraEspaco->setEnabled(false); }
void TfrmPrincipal::DBLGeneroExit() { BarraEspaco->setEnabled(true); }
void TfrmPrincipal::TabTextoShow() { BarraEspaco->setEnabled(true); }

// --- devices -------------------------------------------------------------------------------

void TfrmPrincipal::DefinePlacaDevice(int dispositivo) { PlacaDevice = dispositivo; }

// Applies the stored cue device and buffer count to the pre-listen and refills both device combos.
// With no row or a null column, the buffers default to 20 and the external device to -1. The
// buffer controls take the count the pre-listen reports after Configura, not the stored value. The
// cue combo selects DeviceID+1, so -1 selects the default entry; a device past the listed ones
// (DeviceID 5 with three names, count 4) selects nothing.
void TfrmPrincipal::ConfiguraPlacas()
{
    const Dataset& cfg = DM1.TB_Configuracao;
    const bool linha = cfg.isActive() && !cfg.isEmpty();
    TPreEscuta& escuta = Nucleo.PreEscuta;
    const QVariant cue = linha ? cfg.value(QStringLiteral("CFG_CUE")) : QVariant();
    const int buffers = linha && !cfg.isNull(QStringLiteral("CFG_BUFFERS")) ? cfg.asInteger(QStringLiteral("CFG_BUFFERS")) : 20;
    escuta.Configura(cue, buffers);
    MostraTamanhoBuffer();
    DefinePlacaDevice(linha && !cfg.isNull(QStringLiteral("CFG_PLACADISPEXTERNO"))
                          ? cfg.asInteger(QStringLiteral("CFG_PLACADISPEXTERNO"))
                          : -1);
    {
        // Both controls are blocked, so setting them here does not run sliderBufferSizeChange.
        const QSignalBlocker a(sliderBufferSize), b(spinBufferSize);
        sliderBufferSize->setValue(escuta.NumBuffers());
        spinBufferSize->setValue(escuta.NumBuffers());
    }
    const QString padrao = QStringLiteral("Padrão do sistema");
    CUECombo->clear();
    CUECombo->addItem(padrao);
    CUECombo->addItems(tavro::audio::Output::deviceNames());
    ExternoCombo->clear();
    // The default entry carries -1, the value findData looks for when no external card is stored.
    ExternoCombo->addItem(padrao, -1);
    // The mixers of the machine by their own names, each kept with the card's number.
    if (auto* mixer = Nucleo.Linha())
        for (const tavro::mixerline::Card& c : mixer->cards())
            ExternoCombo->addItem(c.name.isEmpty() ? c.id : c.name, c.index);
    CUECombo->setCurrentIndex(escuta.DeviceID() + 1 < CUECombo->count() ? escuta.DeviceID() + 1 : -1);
    const int externo = ExternoCombo->findData(PlacaDevice);
    // A stored card not in the list falls back to the default entry.
    ExternoCombo->setCurrentIndex(externo >= 0 ? externo : 0);
}

// The label shows the text the pre-listen gives for its buffer size.
void TfrmPrincipal::MostraTamanhoBuffer() { labelBufferSize->setText(Nucleo.PreEscuta.TamanhoBuffer()); }

// Copies the moved control's value to the other with signals blocked, so the two do not call each
// other back. It sets the pre-listen's total to BufferSize times the count (100 buffers give 100 ×
// BufferSize), without saving; BGravarPlacasClick stores the count.
void TfrmPrincipal::sliderBufferSizeChange(QObject* origem)
{
    const QSignalBlocker a(sliderBufferSize), b(spinBufferSize);
    if (origem == sliderBufferSize)
        spinBufferSize->setValue(sliderBufferSize->value());
    else
        sliderBufferSize->setValue(spinBufferSize->value());
    Nucleo.PreEscuta.TotalBuffer = TPreEscuta::BufferSize * sliderBufferSize->value();
    MostraTamanhoBuffer();
}

// --- the song list's columns ----------------------------------------------------------------

void TfrmPrincipal::ArrumaColunasMusicas()
{
    // Columns 2 to 4 are hidden; columns 0 and 1 are left as they were.
    for (int c = 2; c <= 4; ++c)
        DBGridMusicas->setColumnHidden(c, true);
}

// Shows a set of columns 1–4 by layout number and hides the rest of them; column 0 is never
// touched. Layout 2 shows columns 3 and 4 at half width each: with LarguraColunaMusica 300, both
// are 150. An odd width loses one pixel to the integer halving. Layout 1 sets no widths, and any
// number outside 1–4 changes nothing.
void TfrmPrincipal::ExibirColunas(int disposicao)
{
    // The icon and the duration never change; half and full width are of LarguraColunaMusica.
    const int metade = LarguraColunaMusica / 2;
    // Every column from 1 to 4 not in visiveis is hidden, so each case lists only the columns it
    // shows.
    auto mostra = [this](std::initializer_list<int> visiveis) {
        for (int c = 1; c <= 4; ++c)
            DBGridMusicas->setColumnHidden(c, std::find(visiveis.begin(), visiveis.end(), c) == visiveis.end());
    };
    auto largura = [this](int c, int l) { DBGridMusicas->setColumnWidth(c, l); };
    switch (disposicao) {
    case 1:
        mostra({1});
        break;
    case 2:
        mostra({3, 4});
        largura(3, metade);
        largura(4, metade);
        break;
    case 3:
        mostra({2, 3});
        largura(2, metade);
        largura(3, metade);
        break;
    case 4:
        mostra({3});
        largura(3, LarguraColunaMusica);
        break;
    default:
        break;
    }
}
