/*
 * A modal editor for one button row, written straight into the main window's shared Q_Botoneira
 * through field bindings. On its first show, FormShow reopens the data and FormActivate puts the
 * row in insert or edit according to ModoEdicao. Gravar checks the description, audio source and
 * shortcut, then posts, closes and rebuilds the wall. Every close passes through done, which
 * cancels a row still in insert or edit. The free functions turn a stored icon path into a local
 * file and a chosen audio file into a description.
 */
#include "player/ui/U_Botao.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/app/ShortcutBox.h"
#include "platform/db/FieldLink.h"
#include "platform/fs/PathMap.h"
#include "platform/skin/Icons.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/TavroPlay.h"
#include "shared/AtalhosFixos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

using tavro::db::DatasetState;

// Returns an empty result for an empty string. It tries the drive map first. Failing that, it
// accepts only an existing absolute file whose canonical path lies under the canonical program
// folder. The added '/' keeps a sibling such as "/opt/tavro2/x" from matching the folder
// "/opt/tavro".
std::optional<QString> ResolveIconeBotao(const QString& pastaPrograma, const QString& guardado)
{
    if (guardado.isEmpty())
        return std::nullopt;
    const tavro::fs::PathMap mapa(pastaPrograma);
    if (auto l = mapa.toLinux(guardado))
        return l;
    // A file of the program folder (the icon library written there) by its own path.
    const QFileInfo f(guardado);
    // canonicalFilePath is empty for a folder that does not exist, which the next test refuses.
    const QString pasta = QFileInfo(pastaPrograma).canonicalFilePath();
    if (f.isAbsolute() && f.exists() && !pasta.isEmpty() && f.canonicalFilePath().startsWith(pasta + u'/'))
        return f.canonicalFilePath();
    return std::nullopt;
}

QString DescricaoDoArquivo(const QString& caminho)
{
    // The later of either separator wins, so both Windows and Unix paths work, and with no
    // separator (−1) the whole string is kept. Example: "C:\Corvel\Efeitos\Abertura.mp3" gives
    // "Abertura", because chop(4) removes four characters whatever they are.
    const int barra = std::max(caminho.lastIndexOf(u'\\'), caminho.lastIndexOf(u'/'));
    QString nome = caminho.mid(barra + 1);
    nome.chop(4);
    return nome;
}

// q_ is a reference to the main window's Q_Botoneira, so the dialog moves that shared cursor.
// vinhetas_ is the dialog's own lookup query on DB_Corvel.
TFrmBotoes::TFrmBotoes(TfrmPrincipal& principal, const QString& modo, QWidget* parent)
    : QDialog(parent), ModoEdicao(modo), principal_(principal), q_(principal.DM1.Q_Botoneira),
      vinhetas_(principal.DM1.DB_Corvel, QStringLiteral("Q_VinhetasEditor"))
{
    setObjectName(QStringLiteral("FrmBotoes"));
    setWindowTitle(QStringLiteral("Propriedades do Botão"));
    setModal(true);
    auto* g = new QGridLayout(this);
    ImagemIcone = new QLabel(this);
    ImagemIcone->setObjectName(QStringLiteral("ImagemIcone"));
    ImagemIcone->setFixedSize(50, 50);
    ImagemIcone->setFrameShape(QFrame::Box);
    ImagemIcone->setAlignment(Qt::AlignCenter);
    BAlteraIcone = new QPushButton(QStringLiteral("Alterar ícone"), this);
    g->addWidget(ImagemIcone, 0, 0, 2, 1);
    g->addWidget(BAlteraIcone, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição do botão: "), this), 0, 1);
    EdDescricao = new QLineEdit(this);
    EdDescricao->setObjectName(QStringLiteral("EdDescricao"));
    g->addWidget(EdDescricao, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tecla de Atalho: "), this), 1, 1);
    EdHotKey = new tavro::app::ShortcutBox(this);
    EdHotKey->setObjectName(QStringLiteral("EdHotKey"));
    g->addWidget(EdHotKey, 1, 2, 1, 2);
    auto* origem = new QGroupBox(QStringLiteral("Origem do áudio: "), this);
    auto* ho = new QHBoxLayout(origem);
    RBVinhetas = new QRadioButton(QStringLiteral("Vinhetas"), origem);
    RBExterno = new QRadioButton(QStringLiteral("Arquivo externo"), origem);
    RBVinhetas->setChecked(true);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(RBVinhetas);
    grupo->addButton(RBExterno);
    ho->addWidget(RBVinhetas);
    ho->addWidget(RBExterno);
    g->addWidget(origem, 2, 1, 1, 3);
    CBVinheta = new QComboBox(this);
    CBVinheta->setObjectName(QStringLiteral("CBVinheta"));
    CBVinheta->setMaxVisibleItems(6);
    EdArquivo = new QLineEdit(this);
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    BitBtn1 = new QPushButton(QStringLiteral("..."), this);
    BitBtn1->setFixedWidth(30);
    g->addWidget(CBVinheta, 3, 1, 1, 3);
    g->addWidget(EdArquivo, 4, 1, 1, 2);
    g->addWidget(BitBtn1, 4, 3);
    CBLoop = new QCheckBox(QStringLiteral("Executar em Loop"), this);
    g->addWidget(CBLoop, 5, 1, 1, 3);
    auto* hb = new QHBoxLayout;
    BNovo = new QPushButton(QStringLiteral("&Novo"), this);
    BNovo->hide();
    BGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    BFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // With autoDefault off, Enter in a field does not press Gravar or Fechar.
    BGravar->setAutoDefault(false);
    BFechar->setAutoDefault(false);
    hb->addStretch(1);
    hb->addWidget(BNovo);
    hb->addWidget(BGravar);
    hb->addWidget(BFechar);
    g->addLayout(hb, 6, 0, 1, 4);

    vinhetas_.setSql({QStringLiteral("Select Vin_Codigo, Vin_Nome from TB_Vinhetas")});
    // The 45-character limit matches the left(45) applied when a file is chosen.
    tavro::db::bindField(q_, QStringLiteral("BT_DESCRICAO"), EdDescricao, 45);
    tavro::db::bindField(q_, QStringLiteral("BT_ARQUIVO"), EdArquivo, 250);
    tavro::db::bindField(q_, QStringLiteral("BT_LOOP"), CBLoop);
    tavro::db::bindLookup(q_, QStringLiteral("VIN_CODIGO"), CBVinheta, vinhetas_, QStringLiteral("VIN_CODIGO"),
                          QStringLiteral("VIN_NOME"));

    connect(RBVinhetas, &QRadioButton::clicked, this, &TFrmBotoes::RGExternoClick);
    connect(RBExterno, &QRadioButton::clicked, this, &TFrmBotoes::RGExternoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmBotoes::BitBtn1Click);
    connect(BAlteraIcone, &QPushButton::clicked, this, &TFrmBotoes::BAlteraIconeClick);
    connect(BNovo, &QPushButton::clicked, this, &TFrmBotoes::BNovoClick);
    connect(BGravar, &QPushButton::clicked, this, [this] { BGravarClick(); });
    connect(BFechar, &QPushButton::clicked, this, &TFrmBotoes::BFecharClick);
    RGExternoClick();
}

TFrmBotoes::~TFrmBotoes() = default;

void TFrmBotoes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // showEvent fires on every show; ativado_ limits FormShow and FormActivate to the first one.
    if (!ativado_) {
        ativado_ = true;
        FormShow();
        FormActivate();
    }
}

void TFrmBotoes::FormShow()
{
    // In insert mode Q_Botoneira is reopened and fully fetched, so BNovoClick's last() reaches the
    // real end before appending.
    if (ModoEdicao == QLatin1String("Inserir")) {
        q_.close();
        q_.open();
        q_.fetchAll();
    }
    vinhetas_.close();
    vinhetas_.open();
    vinhetas_.fetchAll();
    // The shortcut box is filled only from a non-empty BT_ATALHO; otherwise it keeps what it held.
    if (q_.isActive() && !q_.isEmpty() && !q_.asString(QStringLiteral("BT_ATALHO")).isEmpty())
        EdHotKey->setShortcutText(q_.asString(QStringLiteral("BT_ATALHO")));
}

void TFrmBotoes::FormActivate()
{
    const QString biblioteca = tavro::skin::iconLibraryPath(principal_.PastaPrograma);
    if (ModoEdicao == QLatin1String("Inserir")) {
        BNovoClick();
    } else if (ModoEdicao == QLatin1String("Alterar")) {
        q_.edit();
        MostraIconeBotao(q_.asString(QStringLiteral("BT_ARQUIVOICONE")), q_.asInteger(QStringLiteral("BT_INDEXICONE")));
        // Only "E" selects an external file; any other BT_TIPO leaves the Vinhetas default.
        if (q_.asString(QStringLiteral("BT_TIPO")) == QLatin1String("E"))
            RBExterno->setChecked(true);
        RGExternoClick();
    } else if (ModoEdicao == QLatin1String("Criar")) {
        RBExterno->setChecked(true);
        RGExternoClick();
        MostraIconeBotao(biblioteca, tavro::skin::kDefaultButtonIcon);
        EdDescricao->setFocus();
    }
}

void TFrmBotoes::BNovoClick()
{
    q_.last();
    q_.append();
    EdHotKey->clearKey();
    MostraIconeBotao(tavro::skin::iconLibraryPath(principal_.PastaPrograma), tavro::skin::kDefaultButtonIcon);
    EdDescricao->setFocus();
}

void TFrmBotoes::RGExternoClick()
{
    const bool externo = RBExterno->isChecked();
    CBVinheta->setVisible(!externo);
    EdArquivo->setVisible(externo);
    BitBtn1->setVisible(externo);
}

void TFrmBotoes::BitBtn1Click()
{
    QString escolhido;
    if (EscolheArquivo) {
        escolhido = EscolheArquivo();
    } else {
        const tavro::fs::PathMap mapa(principal_.PastaPrograma);
        // Starts in the local mapping of the Windows effects folder, or in the home folder when
        // the map has none.
        const QString inicio = mapa.toLinux(QStringLiteral("C:\\Corvel\\Efeitos")).value_or(QDir::homePath());
        tavro::app::FileQuestion q;
        q.folder = inicio;
        q.filter = QStringLiteral("MP3|*.mp3|WAV|*.wav");
        const std::unique_ptr<QFileDialog> d(tavro::app::fileDialog(q, this));
        if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
            escolhido = d->selectedFiles().first();
        // Kept in its Windows form when it lies under a drive: the wall resolves only those.
        if (!escolhido.isEmpty())
            escolhido = mapa.toWindows(escolhido).value_or(escolhido);
    }
    if (escolhido.isEmpty())
        return;
    // Edit is needed only from Browse; in Insert or Edit the values can be set directly.
    if (q_.state() == DatasetState::Browse)
        q_.edit();
    q_.setValue(QStringLiteral("BT_ARQUIVO"), escolhido);
    // Choosing a file overwrites the description with its name, cut to the field's 45 characters.
    q_.setValue(QStringLiteral("BT_DESCRICAO"), DescricaoDoArquivo(escolhido).left(45));
}

void TFrmBotoes::BAlteraIconeClick()
{
    const QString biblioteca = tavro::skin::iconLibraryPath(principal_.PastaPrograma);
    const int indice = EscolheIcone ? EscolheIcone(biblioteca, IndiceIcone)
                                    : tavro::skin::IconPicker::pick(biblioteca, IndiceIcone, this);
    // −1 (cancel) keeps the current icon.
    if (indice != -1)
        MostraIconeBotao(biblioteca, indice);
}

void TFrmBotoes::MostraIconeBotao(const QString& arquivo, int indice)
{
    // The choice is stored even when no picture can be drawn, and is written by BGravarClick.
    ArquivoIcone = arquivo;
    IndiceIcone = indice;
    const auto caminho = ResolveIconeBotao(principal_.PastaPrograma, arquivo);
    const QImage img = caminho ? tavro::skin::extractIcon(*caminho, indice, 32) : QImage();
    // An icon file without the chosen icon draws nothing and keeps the choice.
    if (!img.isNull())
        ImagemIcone->setPixmap(QPixmap::fromImage(img));
}

bool TFrmBotoes::AtalhoEmUso(const QString& atalho)
{
    // Searches only the current profile and excludes this row by its code. A new row with a null
    // code uses −1, so every existing row of the profile is compared.
    QSqlQuery q = principal_.DM1.DB_Corvel.exec(
        QStringLiteral("Select BT_Atalho from TB_Botoneira where BT_Atalho = :Atalho and PBO_Codigo = :Perfil and "
                       "BT_Codigo <> :Codigo"),
        QVariantMap{{QStringLiteral("Atalho"), atalho},
                    {QStringLiteral("Perfil"), principal_.PerfilAtual()},
                    {QStringLiteral("Codigo"),
                     q_.isNull(QStringLiteral("BT_CODIGO")) ? -1 : q_.asInteger(QStringLiteral("BT_CODIGO"))}});
    return q.next();
}

bool TFrmBotoes::BGravarClick()
{
    auto& msgs = tavro::app::messages();
    // Returns false so each check can `return recusa(...)`. It also sets GravacaoRecusada and
    // keeps the row editable.
    const auto recusa = [&](const QString& texto) {
        msgs.info(texto, this);
        GravacaoRecusada = true;
        // The row stays in edit with what was typed; the shortcut box takes the focus.
        if (q_.state() == DatasetState::Browse)
            q_.edit();
        EdHotKey->setFocus();
        return false;
    };
    // Puts the row in edit so the setValue calls below are accepted.
    if (q_.state() == DatasetState::Inactive || q_.state() == DatasetState::Browse)
        q_.edit();
    // 1-3.
    if (EdDescricao->text().trimmed().isEmpty())
        return recusa(QStringLiteral("É necessário informar uma descrição para o Botão"));
    if (RBVinhetas->isChecked() && q_.isNull(QStringLiteral("VIN_CODIGO")))
        return recusa(QStringLiteral("É necessário informar a vinheta"));
    if (RBExterno->isChecked() && EdArquivo->text().trimmed().isEmpty())
        return recusa(QStringLiteral("É necessário informar o arquivo externo"));
    // 4.
    GravacaoRecusada = false;
    const QString atalho = EdHotKey->shortcutText();
    q_.setValue(QStringLiteral("BT_TIPO"), RBExterno->isChecked() ? QStringLiteral("E") : QStringLiteral("V"));
    // Only an unchecked box is written here; when checked, BT_LOOP keeps whatever its binding
    // holds.
    if (!CBLoop->isChecked())
        q_.setValue(QStringLiteral("BT_LOOP"), QStringLiteral("N"));
    q_.setValue(QStringLiteral("BT_ARQUIVOICONE"), ArquivoIcone);
    q_.setValue(QStringLiteral("BT_INDEXICONE"), IndiceIcone);
    q_.setValue(QStringLiteral("PBO_CODIGO"), principal_.PerfilAtual());
    q_.setValue(QStringLiteral("USU_CODIGO"), 0);
    q_.setValue(QStringLiteral("BT_ATALHO"), atalho);
    // 5-7.
    if (const auto m = tavro::shared::recusaTeclaDoSistema(atalho))
        return recusa(*m);
    // An empty shortcut skips the profile lookup. Order: system key first, then another button of
    // the profile, then a lone character.
    if (!atalho.isEmpty() && AtalhoEmUso(atalho))
        return recusa(tavro::shared::mensagemAtalhoNoPerfil(atalho));
    if (const auto m = tavro::shared::recusaCaracterSozinho(atalho))
        return recusa(*m);
    // 8.
    q_.post();
    // accept() runs done() after post(), when the state is no longer Insert or Edit, so the saved
    // row is not cancelled. The wall is rebuilt after the dialog closes.
    accept();
    principal_.MontaBotoneira();
    return true;
}

void TFrmBotoes::BFecharClick()
{
    reject();
}

// Fechar, Esc and accept all pass here. A row still in insert or edit is cancelled, undoing typed
// values and any appended row.
void TFrmBotoes::done(int r)
{
    // Closing without a save leaves the table as it was.
    if (q_.state() == DatasetState::Edit || q_.state() == DatasetState::Insert)
        q_.cancel();
    QDialog::done(r);
}
