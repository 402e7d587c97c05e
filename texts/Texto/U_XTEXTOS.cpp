/*
 * Builds the live-text editor window and carries out its actions: opening, saving and deleting
 * ".cvl" files, and copying the scheduled texts to the announcers' computer. The working folder
 * comes from PastaDoTipo: the kind radio chooses between the two text folders, and Local() chooses
 * between this computer and the on-air share named by TDM::Transmissao. pastaLista_ records the
 * folder the list shows, and clicking and deleting act on that folder. The window title carries
 * the open file's name, which the save dialog reads back. FormShow runs once, on the first show.
 */
#include "texts/Texto/U_XTEXTOS.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/CopyFiles.h"
#include "platform/fs/Names.h"
#include "platform/text/IniFile.h"
#include "shared/BotaoCor.h"
#include "shared/MediaPaths.h"
#include "shared/TextoVivo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using tavro::app::messages;

// Built once on the first call, and returned by reference: the window keeps only a reference in
// variante_, so the static lifetime is needed.
const VarianteEditor& VarianteEditor::Classico()
{
    static const VarianteEditor v{QStringLiteral("TextoClassico"), true,
                                  QStringLiteral("Corvel Nestra - Editor de Texto ao Vivo"),
                                  QStringLiteral("Corvel Nestra - Editor de Textos ao Vivo"),
                                  QStringLiteral("Abrir Texto ao Vivo do Sistema Corvel"),
                                  QStringLiteral("Salvar Texto ao Vivo do Sistema Corvel"),
                                  QStringLiteral("Texto ao Vivo do Sistema Corvel|*.cvl")};
    return v;
}

// classico is false here, so no "98"/"XP" box is built, RB98 stays null and Local() is always
// false.
const VarianteEditor& VarianteEditor::Texto()
{
    static const VarianteEditor v{QStringLiteral("Texto"), false, QStringLiteral("Tavro Play - Editor de Texto ao Vivo"),
                                  QStringLiteral("Tavro Play - Editor de Textos"),
                                  QStringLiteral("Abrir Texto ao Vivo do sistema Tavro Play"),
                                  QStringLiteral("Salvar Texto ao Vivo do sistema Tavro Play"),
                                  QStringLiteral("Texto ao Vivo do sistema Tavro Play|*.cvl")};
    return v;
}

namespace {
// These kind names are also the values TipoEscolhido returns: PastaDoTipo takes kAvulsos to the
// loose-texts folder and any other kind to the texts folder.
const QString kTextos = QStringLiteral("Textos");
const QString kAvulsos = QStringLiteral("Textos Avulsos");

// canonicalFilePath is empty for a path that does not exist, so the cleaned path is used instead;
// "C:/a/../b" missing gives "C:/b". Two spellings of one folder then compare equal in TipoDaPasta.
QString canonica(const QString& pasta)
{
    const QString c = QFileInfo(pasta).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(pasta) : c;
}
} // namespace

// Every widget is parented to the window or to a group box. With TextoClassico, "98" is checked
// first, so that program starts working locally.
TF_TextoVivo::TF_TextoVivo(const VarianteEditor& variante, TDM& dm, const tavro::fs::PathMap& mapa,
                           const QStringList& argumentos, QWidget* parent)
    : QWidget(parent, Qt::Window), variante_(variante), dm_(dm), mapa_(mapa), argumentos_(argumentos)
{
    setObjectName(QStringLiteral("F_TextoVivo"));
    setWindowTitle(variante_.prefixo);
    resize(760, 520);

    PTexto = new QGroupBox(QStringLiteral("Texto para Edição"), this);
    RE_Textos = new QPlainTextEdit(PTexto);
    RE_Textos->setObjectName(QStringLiteral("RE_Textos"));
    RE_Textos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(PTexto))->addWidget(RE_Textos);

    PLista = new QGroupBox(QStringLiteral("Textos"), this);
    ListaTexto = new QListWidget(PLista);
    ListaTexto->setObjectName(QStringLiteral("ListaTexto"));
    // The Delete key on the list is caught in eventFilter, which calls ListaTextoKeyDown.
    ListaTexto->installEventFilter(this);
    connect(ListaTexto, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListaTextoClick(); });
    (new QVBoxLayout(PLista))->addWidget(ListaTexto);

    RGTipoTexto = new QGroupBox(QStringLiteral(" Tipo de Texto: "), this);
    RBAoVivo = new QRadioButton(QStringLiteral("Ao Vivo"), RGTipoTexto);
    RBAoVivo->setObjectName(QStringLiteral("RBAoVivo"));
    RBAvulso = new QRadioButton(QStringLiteral("Avulso"), RGTipoTexto);
    RBAvulso->setObjectName(QStringLiteral("RBAvulso"));
    RBAoVivo->setChecked(true);
    auto* lt = new QVBoxLayout(RGTipoTexto);
    lt->addWidget(RBAoVivo);
    lt->addWidget(RBAvulso);

    auto* lado = new QVBoxLayout;
    lado->addWidget(RGTipoTexto);
    if (variante_.classico) {
        RGWindows = new QGroupBox(QStringLiteral("Windows: "), this);
        RB98 = new QRadioButton(QStringLiteral("98"), RGWindows);
        RB98->setObjectName(QStringLiteral("RB98"));
        RBXP = new QRadioButton(QStringLiteral("XP"), RGWindows);
        RBXP->setObjectName(QStringLiteral("RBXP"));
        RB98->setChecked(true);
        auto* lw = new QVBoxLayout(RGWindows);
        lw->addWidget(RB98);
        lw->addWidget(RBXP);
        lado->addWidget(RGWindows);
    }
    auto* cores = new QGroupBox(QStringLiteral(" Cores: "), this);
    // Each colour button repaints the whole memo through its callback: the front one the font, the
    // back one the background.
    dxfCorFrente = new BotaoCor(QString(), [this](const QColor& c) { PintaFonte(RE_Textos, c); }, cores);
    dxfCorFrente->setObjectName(QStringLiteral("dxfCorFrente"));
    dxfCorFrente->setToolTip(QStringLiteral("Cor da Frente (Fonte)"));
    dxfCorFundo = new BotaoCor(QString(), [this](const QColor& c) { PintaFundo(RE_Textos, c); }, cores);
    dxfCorFundo->setObjectName(QStringLiteral("dxfCorFundo"));
    dxfCorFundo->setToolTip(QStringLiteral("Cor do Fundo (Background)"));
    auto* lc = new QHBoxLayout(cores);
    lc->addWidget(dxfCorFrente);
    lc->addWidget(dxfCorFundo);
    lado->addWidget(cores);
    lado->addStretch();

    // The tooltip is always `dica`. The caption is `dica` in TextoClassico or when `legenda` is
    // empty, otherwise `legenda`: in Texto, Salvar shows "Gravar", and Fechar shows "Fechar" in
    // both programs.
    auto acao = [this](const char* nome, const QString& dica, const QString& legenda) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setText(variante_.classico || legenda.isEmpty() ? dica : legenda);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    SBSalvarTexto = acao("SBSalvarTexto", QStringLiteral("Salvar"), QStringLiteral("Gravar"));
    SBAbrirTexto = acao("SBAbrirTexto", QStringLiteral("Abrir"), QStringLiteral("Abrir"));
    SBNovoTexto = acao("SBNovoTexto", QStringLiteral("Novo"), QStringLiteral("Novo"));
    SB_Fechar = acao("SB_Fechar", QStringLiteral("Fechar"), QString());
    SBCopiaTexto = acao("SBCopiaTexto",
                        QStringLiteral("Copiar Textos ao Vivo e Textos Avulsos para máquina dos Locutores"),
                        QStringLiteral("Enviar para estúdio auxiliar"));
    // Replaces the long tooltip text the lambda put on the caption with a short one.
    if (variante_.classico)
        SBCopiaTexto->setText(QStringLiteral("Copiar"));
    connect(SBSalvarTexto, &QToolButton::clicked, this, &TF_TextoVivo::SBSalvarTextoClick);
    connect(SBAbrirTexto, &QToolButton::clicked, this, &TF_TextoVivo::SBAbrirTextoClick);
    connect(SBNovoTexto, &QToolButton::clicked, this, &TF_TextoVivo::SBNovoTextoClick);
    connect(SB_Fechar, &QToolButton::clicked, this, &TF_TextoVivo::SB_FecharClick);
    connect(SBCopiaTexto, &QToolButton::clicked, this, &TF_TextoVivo::SBCopiaTextoClick);
    auto* barra = new QHBoxLayout;
    for (QToolButton* b : {SBNovoTexto, SBAbrirTexto, SBSalvarTexto, SBCopiaTexto})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(SB_Fechar);

    // The toolbar spans all three columns of row 0. Stretches of 3 and 1 give the memo three
    // quarters of any extra width and the list one quarter, and the side column keeps its own
    // size.
    auto* g = new QGridLayout(this);
    g->addLayout(barra, 0, 0, 1, 3);
    g->addWidget(PTexto, 1, 0);
    g->addWidget(PLista, 1, 1);
    g->addLayout(lado, 1, 2);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 1);
}

void TF_TextoVivo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Showing the window again after a hide or minimise must not reset the list or reload the
    // argument.
    if (mostrado_)
        return;
    mostrado_ = true;
    FormShow();
}

// --- places ---------------------------------------------------------------------------

QString TF_TextoVivo::TipoEscolhido() const
{
    return RBAvulso->isChecked() ? kAvulsos : kTextos;
}

bool TF_TextoVivo::Local() const
{
    // RB98 is null in Texto, so this check keeps that program off the local path.
    return variante_.classico && RB98 && RB98->isChecked();
}

std::optional<TF_TextoVivo::Pasta> TF_TextoVivo::PastaDoTipo(const QString& tipo, bool local) const
{
    std::optional<MediaPaths> lugar;
    if (local) {
        // A local folder does not depend on the database. Only the share path needs
        // CFG_TRANSMISSAO.
        lugar = MediaPaths::local(mapa_);
    } else {
        const QString host = dm_.Transmissao();
        // A host name that isPlainHost refuses gives no folder, and the callers report this as the
        // on-air computer not being configured.
        if (!tavro::fs::isPlainHost(host))
            return std::nullopt;
        lugar = MediaPaths::remote(mapa_, host);
    }
    // Either folder can be absent from MediaPaths. `windows` is kept for messages and `path` for
    // file access.
    const auto p = tipo == kAvulsos ? lugar->looseTextsFolder() : lugar->textsFolder();
    if (!p)
        return std::nullopt;
    return Pasta{p->windows, p->path};
}

QString TF_TextoVivo::TipoDaPasta(const QString& pasta, bool* naRede) const
{
    const QString alvo = canonica(pasta);
    // Four tries, in this order: local Textos, local Avulsos, share Textos, share Avulsos. The
    // first match wins, and `naRede` is true only for a share match. Each share try asks TDM for
    // the host again.
    for (bool local : {true, false})
        for (const QString& tipo : {kTextos, kAvulsos})
            if (const auto p = PastaDoTipo(tipo, local); p && canonica(p->path) == alvo) {
                if (naRede)
                    *naRede = !local;
                return tipo;
            }
    return QString();
}

void TF_TextoVivo::MostraLista(const QString& pasta)
{
    // The list is built from whatever folder is passed here. A missing folder gives an empty list.
    // Sorting ignores case, so "b.cvl" follows "A.cvl".
    pastaLista_ = pasta;
    ListaTexto->clear();
    ListaTexto->addItems(QDir(pasta).entryList({QStringLiteral("*.cvl")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TF_TextoVivo::Legenda(const QString& arquivo)
{
    // For example, "Tavro Play - Editor de Textos - a.cvl". SBSalvarTextoClick cuts the name back
    // out of this title.
    setWindowTitle(arquivo.isEmpty() ? variante_.prefixo : variante_.prefixo + QStringLiteral(" - ") + arquivo);
}

void TF_TextoVivo::Carrega(const QString& caminho)
{
    QString erro;
    // On failure the memo keeps its old text and only the error is shown.
    if (const auto texto = LeTextoVivo(caminho, &erro))
        RE_Textos->setPlainText(*texto);
    else
        messages().error(QStringLiteral("Não foi possível abrir o texto %1: %2").arg(caminho, erro), this);
}

// --- actions --------------------------------------------------------------------------

void TF_TextoVivo::FormShow()
{
    // The first list is the working directory, whatever the kind radios say.
    MostraLista(QDir::currentPath());
    if (argumentos_.isEmpty())
        return;
    const QString dado = argumentos_.first();
    // The first argument is used as given when mapa_ cannot resolve it.
    const QString caminho = mapa_.resolveFree(dado).value_or(dado);
    Legenda(QFileInfo(caminho).fileName());
    // A file that is not there (or whose name came with bytes that are not UTF-8, and so names
    // no file) is said so: the memo stays empty under the name given, to be saved as a new text.
    Carrega(caminho);
}

void TF_TextoVivo::SBNovoTextoClick()
{
    Legenda(QString());
    RE_Textos->clear();
    RE_Textos->setFocus();
    // The listed folder does not change; the list is only refreshed.
    MostraLista(pastaLista_);
}

void TF_TextoVivo::SBAbrirTextoClick()
{
    // PastaTexto is set even when no folder is found below.
    PastaTexto = TipoEscolhido();
    const auto pasta = PastaDoTipo(PastaTexto, Local());
    if (!pasta) {
        messages().error(QStringLiteral("O computador do ar (CFG_TRANSMISSAO) não está configurado."), this);
        return;
    }
    // The list moves to the kind's folder before the dialog opens. A file picked elsewhere in the
    // dialog is still loaded, but the list stays on this folder.
    MostraLista(pasta->path);
    tavro::app::FileQuestion q;
    q.kind = tavro::app::FileQuestion::Open;
    q.caption = variante_.tituloAbrir;
    q.folder = pasta->path;
    q.filter = variante_.filtro;
    q.defaultSuffix = QStringLiteral("cvl");
    const QString escolhido = tavro::app::fileDialogs().openFile(q, this);
    if (escolhido.isEmpty())
        return;
    Legenda(QFileInfo(escolhido).fileName());
    Carrega(escolhido);
    MostraLista(pastaLista_);
}

void TF_TextoVivo::SBSalvarTextoClick()
{
    const QString tipo = TipoEscolhido();
    const auto pasta = PastaDoTipo(tipo, Local());
    if (!pasta) {
        messages().error(QStringLiteral("O computador do ar (CFG_TRANSMISSAO) não está configurado."), this);
        return;
    }
    tavro::app::FileQuestion q;
    q.kind = tavro::app::FileQuestion::Save;
    q.caption = variante_.tituloSalvar;
    q.folder = pasta->path;
    const QString legenda = windowTitle();
    const QString prefixo = variante_.prefixo + QStringLiteral(" - ");
    // With the title "Tavro Play - Editor de Textos - a.cvl" the suggested name is "a.cvl". The
    // bare prefix has no " - " after it, so a new text gets no suggested name.
    q.fileName = legenda.startsWith(prefixo) ? legenda.mid(prefixo.size()).trimmed() : QString();
    q.filter = variante_.filtro;
    q.defaultSuffix = QStringLiteral("cvl");
    // The replacement question is the editor's own, below: the dialog does not ask it first.
    q.confirmOverwrite = false;
    const QString escolhido = tavro::app::fileDialogs().saveFile(q, this);
    if (escolhido.isEmpty())
        return;
    MostraLista(pastaLista_);
    // ArquivoTexto is set before the confirmation, so it keeps the chosen name even when the user
    // declines and nothing is written.
    ArquivoTexto = escolhido;
    if (QFileInfo::exists(ArquivoTexto)
        && !messages().confirmTitled(QStringLiteral("Confirmar substituição de arquivo"),
                                     QStringLiteral("Este arquivo já existe, deseja substituir?"), this))
        return;
    // The kind comes from the radio at save time, not from the folder the dialog ended in, so the
    // share copy goes to that kind's share folder.
    SalvarTexto(tipo);
    Legenda(QFileInfo(ArquivoTexto).fileName());
    MostraLista(pastaLista_);
}

void TF_TextoVivo::SalvarTexto(const QString& tipo)
{
    QString erro;
    // A failed local write stops here, and no share copy is tried.
    if (!GravaTextoVivo(ArquivoTexto, RE_Textos->toPlainText(), &erro)) {
        messages().error(QStringLiteral("Não foi possível gravar o texto %1: %2").arg(ArquivoTexto, erro), this);
        return;
    }
    // With "XP" or in Texto, the file was saved straight to the share, so nothing is copied.
    if (!Local())
        return;
    // "98": the on-air computer's copy, in the share folder of the kind being saved.
    const auto rede = PastaDoTipo(tipo, false);
    const QString nome = QFileInfo(ArquivoTexto).fileName();
    // The copy is tried only into an existing share folder. The message names the share path or,
    // when there is none, CFG_TRANSMISSAO.
    if (!rede || !QFileInfo(rede->path).isDir() || !tavro::fs::copyFileWhole(ArquivoTexto, QDir(rede->path).filePath(nome), &erro))
        messages().error(QStringLiteral("O texto foi gravado neste computador, mas não foi copiado para o computador do ar "
                                        "(%1). O locutor lerá o texto antigo até que a cópia seja feita.")
                             .arg(rede ? rede->windows + QLatin1Char('\\') + nome : QStringLiteral("CFG_TRANSMISSAO")),
                         this);
}

void TF_TextoVivo::SB_FecharClick()
{
    close();
}

void TF_TextoVivo::ListaTextoClick()
{
    QListWidgetItem* item = ListaTexto->currentItem();
    if (!item)
        return;
    Legenda(item->text());
    // The path joins the listed folder with the item text, so the list must not have moved since
    // it was filled.
    Carrega(QDir(pastaLista_).filePath(item->text()));
}

void TF_TextoVivo::ListaTextoKeyDown()
{
    QListWidgetItem* item = ListaTexto->currentItem();
    if (!item || !messages().confirm(QStringLiteral("Deseja excluir o Arquivo?"), this))
        return;
    const QString nome = item->text();
    // Only a file listed in one of the two text folders, and its share copy in the same kind
    // of folder: never a file elsewhere.
    bool naRede = false;
    // The listed folder must be one of the four text folders, and the name must pass isPlainName,
    // before anything is removed.
    const QString tipo = TipoDaPasta(pastaLista_, &naRede);
    if (tipo.isEmpty() || !tavro::fs::isPlainName(nome)) {
        messages().error(QStringLiteral("O arquivo %1 não está numa pasta de textos; nada foi excluído.").arg(nome), this);
        return;
    }
    // The share copy is removed first, and only when working locally and the list shows a local
    // folder. A failure to remove it is not reported.
    if (Local() && !naRede)
        if (const auto rede = PastaDoTipo(tipo, false))
            if (const auto copia = tavro::fs::PathMap::lookup(rede->path, {nome}); copia && QFileInfo(*copia).isFile())
                QFile::remove(*copia);
    // The list is refreshed and the title cleared even when the removal fails.
    if (!QFile::remove(QDir(pastaLista_).filePath(nome)))
        messages().error(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(nome), this);
    MostraLista(pastaLista_);
    Legenda(QString());
}

void TF_TextoVivo::SBCopiaTextoClick()
{
    // The announcers' computer is read from Tavro.ini in the program folder on each click, so
    // edits to the file take effect without a restart.
    const QString estudio = tavro::text::IniFile::load(QDir(mapa_.programFolder()).filePath(QStringLiteral("Tavro.ini")))
                                .value(QStringLiteral("TextosAoVivo"), QStringLiteral("ComputadorLocutores"))
                                .trimmed();
    if (estudio.isEmpty() || !tavro::fs::isPlainHost(estudio)) {
        messages().warning(QStringLiteral("O computador dos locutores não está configurado. Informe o nome dele em "
                                          "Tavro.ini, seção [TextosAoVivo], chave ComputadorLocutores."),
                           this);
        return;
    }
    // The source is always the on-air share's Textos folder, never the local folder or Textos
    // Avulsos, even with "98".
    const auto origem = PastaDoTipo(kTextos, false);
    if (!origem) {
        messages().error(QStringLiteral("O computador do ar (CFG_TRANSMISSAO) não está configurado."), this);
        return;
    }
    const auto destino = MediaPaths::remote(mapa_, estudio).textsFolder();
    // The share itself must be there: a missing share is never made as a local folder.
    if (!destino || !QFileInfo(QFileInfo(destino->path).absolutePath()).isDir()) {
        messages().error(QStringLiteral("O computador dos locutores (\\\\%1\\C) não está acessível.").arg(estudio), this);
        return;
    }
    // A range of 0 to 0 shows a busy bar until the first progress report arrives.
    QProgressDialog progresso(QStringLiteral("Copiando os textos ao vivo..."), QStringLiteral("Cancelar"), 0, 0, this);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    const tavro::fs::MaskCopyResult r = tavro::fs::copyMatching(
        origem->path, QStringLiteral("*.cvl"), destino->path,
        [this](const QString& nome) {
            // Yes replaces the file, No skips it, and Cancel, or any other answer, stops the whole
            // copy.
            switch (messages().askYesNoCancel(
                QStringLiteral("O arquivo \"%1\" já existe no computador dos locutores. Deseja substituí-lo?").arg(nome),
                tavro::app::Answer::Yes, this)) {
            case tavro::app::Answer::Yes: return tavro::fs::OverwriteChoice::Replace;
            case tavro::app::Answer::No: return tavro::fs::OverwriteChoice::Skip;
            case tavro::app::Answer::Cancel: break;
            }
            return tavro::fs::OverwriteChoice::Stop;
        },
        [&progresso](const tavro::fs::CopyProgress& p) {
            // Keeping the maximum at 1 or more avoids a busy bar at the end: a total of 0 gives a
            // range of 0 to 1.
            progresso.setMaximum(std::max(1, p.total));
            progresso.setValue(p.done);
            progresso.setLabelText(p.name.isEmpty() ? QStringLiteral("Textos copiados.")
                                                    : QStringLiteral("Copiando %1...").arg(p.name));
            // Events are processed so the dialog repaints and Cancel can be pressed. Returning
            // false asks copyMatching to stop.
            QApplication::processEvents();
            return !progresso.wasCanceled();
        });
    // The dialog is closed before any error is shown, so the message is not hidden behind it.
    progresso.reset();
    if (!r.error.isEmpty())
        messages().error(r.error, this);
}

bool TF_TextoVivo::eventFilter(QObject* alvo, QEvent* evento)
{
    // Only Delete on the list is consumed. Every other event goes on to QWidget.
    if (alvo == ListaTexto && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        ListaTextoKeyDown();
        return true;
    }
    return QWidget::eventFilter(alvo, evento);
}
