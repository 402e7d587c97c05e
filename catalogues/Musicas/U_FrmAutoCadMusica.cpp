/*
 * Imports chosen audio files into the song catalogue, taking song, interpreter and composer from
 * the file name in one of nine layouts. TFrm_AutoCadMusica gathers the options and the file
 * selection, and AdicionarClick hands them to ImportaMusicas. ImportaMusicas checks each file,
 * gives it a new five-digit code, tags it, copies or moves it into the drive's songs folder and
 * inserts its row in a transaction. Afterwards the data module's current search is rerun and the
 * failed and refused files are shown in one message.
 */
#include "catalogues/Musicas/U_FrmAutoCadMusica.h"

#include "catalogues/Musicas/Cadastro2.h"
#include "catalogues/Musicas/U_InfAudio.h"
#include "platform/app/Application.h"
#include "platform/app/Messages.h"
#include "platform/db/Charset.h"
#include "platform/db/CharsetGuard.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/Names.h"
#include "platform/media/Probe.h"
#include "shared/NavegadorArquivos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString parte1(const QString& f)
{
    const int i = f.indexOf(QLatin1Char('-'));
    if (i >= 0)
        return f.left(i).trimmed();
    // With no dash, the first 45 characters are taken and their last four (the extension) are cut,
    // so "CANCAO.mp3" gives "CANCAO"; the min keeps strings shorter than four characters from
    // being over-chopped.
    return f.left(45).trimmed().chopped(std::min<qsizetype>(4, f.left(45).trimmed().size()));
}

// Up to 90 characters after the first dash; with no dash, indexOf gives -1 and the whole name is
// returned, which is why parte2 and parte3 test for a dash first.
QString resto(const QString& f)
{
    return f.mid(f.indexOf(QLatin1Char('-')) + 1, 90).trimmed();
}

// "A - B - C.mp3" gives "B"; "A - B.mp3" gives "B" because, with no second dash, the extension's
// four characters are cut instead.
QString parte2(const QString& f)
{
    if (!f.contains(QLatin1Char('-')))
        return {};
    const QString r = resto(f);
    const int i = r.indexOf(QLatin1Char('-'));
    if (i >= 0)
        return r.left(i).trimmed();
    return r.chopped(std::min<qsizetype>(4, r.size())).trimmed();
}

// Only a name with two dashes has a third part: "A - B - C.mp3" gives "C"; the four characters cut
// from the end are the extension.
QString parte3(const QString& f)
{
    if (!f.contains(QLatin1Char('-')))
        return {};
    const QString r = resto(f);
    const int i = r.indexOf(QLatin1Char('-'));
    if (i < 0)
        return {};
    const QString depois = r.mid(i + 1);
    return depois.chopped(std::min<qsizetype>(4, depois.size())).trimmed();
}

} // namespace

// The position of each entry is the index that PartesDoNome and SequenciaChange switch on, so
// reordering it changes how every file name is read.
const QStringList& SequenciasMusica()
{
    static const QStringList s{QStringLiteral("Intérprete - Música"), QStringLiteral("Música - Intérprete"),
                               QStringLiteral("Intérprete - Compositor - Música"),
                               QStringLiteral("Compositor - Intérprete - Música"),
                               QStringLiteral("Música - Intérprete - Compositor"),
                               QStringLiteral("Música - Compositor - Intérprete"), QStringLiteral("Compositor - Música"),
                               QStringLiteral("Música - Compositor"), QStringLiteral("Música")};
    return s;
}

// Parts are taken by position in the file name, and the typed interpreter or composer fills
// whichever field the chosen layout lacks. With sequence 0 and "ROBERTO - CANCAO.mp3", interpreter
// is ROBERTO, song is CANCAO and the composer comes from the form.
PartesMusica PartesDoNome(const QString& f, int sequencia, const QString& interprete, const QString& compositor)
{
    switch (sequencia) {
    case 0: return {parte2(f), parte1(f), compositor};
    case 1: return {parte1(f), parte2(f), compositor};
    case 2: return {parte3(f), parte1(f), parte2(f)};
    case 3: return {parte3(f), parte2(f), parte1(f)};
    case 4: return {parte1(f), parte2(f), parte3(f)};
    case 5: return {parte1(f), parte3(f), parte2(f)};
    case 6: return {parte2(f), interprete, parte1(f)};
    case 7: return {parte1(f), interprete, parte2(f)};
    // Index 8 ("Música") and any other index land here, using the file name as it stands for the
    // song.
    default: return {f, interprete, compositor};
    }
}

// 42 becomes "00042"; rightJustified does not truncate, so 123456 stays six digits.
QString CodigoMusica(qint64 n)
{
    return QString::number(n).rightJustified(5, QLatin1Char('0'));
}

// Each file ends in exactly one outcome: imported, counted as a duplicate, refused for unstorable
// text, or listed as a failure. An exception from the insert is caught per file; other exceptions
// reach the caller.
ResultadoImportacao ImportaMusicas(TDM& dm, TFrmInfAudio* tag, const QStringList& arquivos, const OpcoesImportacao& op,
                                   const std::function<bool(int, int)>& progresso)
{
    ResultadoImportacao r;
    tavro::db::Database& db = dm.db();
    // ultimo is carried across the whole loop, so every file gets a higher code than the last,
    // even when an earlier file failed after taking its code.
    qint64 ultimo = dm.MaiorCodigo();
    const MediaPaths caminhos = dm.caminhos();
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString origem = arquivos.at(i);
        const QFileInfo info(origem);
        const QString nomeArquivo = info.fileName();
        auto falha = [&] { r.falhas << nomeArquivo; };
        if (info.isFile()) {
            const QString ext = info.suffix().toUpper();
            PartesMusica p = PartesDoNome(nomeArquivo, op.sequencia, op.interprete, op.compositor);
            if (op.maiusculas) {
                p.nome = p.nome.toUpper();
                p.interprete = p.interprete.toUpper();
                p.compositor = p.compositor.toUpper();
            }
            // Columns are 45 characters wide: a longer part is cut as the forms cut it.
            p.nome = p.nome.left(45);
            p.interprete = p.interprete.left(45);
            p.compositor = p.compositor.left(45);
            // The checks run in this order, so a file with unstorable text is refused before it is
            // compared against existing songs, and a duplicate is counted before its extension or
            // audio is examined.
            if (!tavro::db::isStorable(p.nome + p.interprete + p.compositor)) {
                r.recusados << nomeArquivo;
            } else if (dm.MusicaExiste(p.nome, p.interprete)) {
                ++r.duplicados;
            } else if (!tavro::fs::isPlainExtension(ext) || ext.size() > 3) {
                falha();
            } else if (!tavro::media::decodesAsAudio(origem)) {
                // A file the decoder cannot play would air as nothing: no tag, no code, no copy.
                falha();
            } else {
                // A code some row already names is never reused (its file stays as it is).
                QString codigo;
                // Increments before each test, so the first candidate is one above the largest
                // code found when the import started.
                do
                    codigo = CodigoMusica(++ultimo);
                while (dm.CodigoEmUso(codigo));
                const std::optional<MediaPath> pastaAlvo = caminhos.songsFolder(op.drive);
                const std::optional<MediaPath> alvo = caminhos.song(op.drive, codigo, ext);
                // A missing folder or target path from the media paths, or a failed mkdir, leaves
                // ok false and the file is reported as a failure without being touched.
                bool ok = pastaAlvo && alvo;
                if (ok && !QFileInfo::exists(pastaAlvo->path))
                    ok = QDir().mkdir(pastaAlvo->path);
                // The tag is written to the source file before the copy or move, so the stored
                // copy carries it; WMA files and a null tag window skip tagging.
                if (ok && ext != QLatin1String("WMA") && tag) {
                    tag->MostraInformacoes(origem);
                    tag->GravaTagArquivo(origem, p.nome, p.interprete, p.compositor, op.generoNome);
                }
                if (ok)
                    ok = op.manter ? tavro::fs::copyFileWhole(origem, alvo->path) : tavro::fs::moveFileWhole(origem, alvo->path);
                if (ok) {
                    try {
                        tavro::db::Transaction t(db);
                        db.exec(QStringLiteral(
                                    "INSERT INTO TB_MUSICAS (MUS_DISPOSITIVO, MUS_NOME, MUS_INTERPRETE, MUS_NOMECOMPLETO, "
                                    "MUS_COMPOSITOR, MUS_CATEGORIA, GEN_CODIGO, MUS_DRIVE, MUS_EXTENSAO, MUS_TIPO) "
                                    "VALUES (:D, :N, :I, :NC, :C, :CAT, :G, :DR, :E, 'M')"),
                                {{QStringLiteral("D"), codigo},
                                 {QStringLiteral("N"), tavro::db::toStorage(p.nome)},
                                 {QStringLiteral("I"), tavro::db::toStorage(p.interprete)},
                                 {QStringLiteral("NC"), p.nome + QStringLiteral(" - ") + p.interprete},
                                 {QStringLiteral("C"), tavro::db::toStorage(p.compositor)},
                                 {QStringLiteral("CAT"), op.categoria},
                                 {QStringLiteral("G"), op.genero < 0 ? QVariant() : QVariant(op.genero)},
                                 {QStringLiteral("DR"), op.drive},
                                 {QStringLiteral("E"), ext}});
                        t.commit();
                        ++r.importados;
                        r.ultimoCodigo = codigo;
                    } catch (const std::exception&) {
                        // The row did not land: the file goes back where it was.
                        if (op.manter)
                            QFile::remove(alvo->path);
                        else
                            tavro::fs::moveFileWhole(alvo->path, origem);
                        falha();
                    }
                } else {
                    falha();
                }
            }
        } else {
            falha();
        }
        // The callback receives files done and total; returning false stops after the current
        // file, and songs already imported stay in the catalogue.
        if (progresso && !progresso(i + 1, arquivos.size()))
            break;
    }
    return r;
}

// The file navigator gets twice the stretch of the options column, and both checkboxes start
// checked.
TFrm_AutoCadMusica::TFrm_AutoCadMusica(TDM& dm, TFrmInfAudio* tag, QWidget* parent)
    : QDialog(parent), dm_(dm), tag_(tag)
{
    setObjectName(QStringLiteral("Frm_AutoCadMusica"));
    setWindowTitle(QStringLiteral("Adicionar Músicas"));
    auto* raiz = new QHBoxLayout(this);
    Navegador = new TNavegadorArquivos(dm.mapa(), this);
    raiz->addWidget(Navegador, 2);
    auto* form = new QFormLayout;
    CBSequencia = new QComboBox(this);
    CBSequencia->addItems(SequenciasMusica());
    EdInterprete = new QLineEdit(this);
    EdCompositor = new QLineEdit(this);
    tavro::db::guardStorableText(EdInterprete, QStringLiteral("Intérprete"));
    tavro::db::guardStorableText(EdCompositor, QStringLiteral("Compositor"));
    CBCategoria = new QComboBox(this);
    CBCategoria->addItems(CategoriasMusica());
    CBGenero = new QComboBox(this);
    CBDrive = new QComboBox(this);
    CBDrive->addItems(DrivesMusica());
    cbMaiusculas = new QCheckBox(QStringLiteral("Padrão em Letras Maiúsculas"), this);
    cbMaiusculas->setChecked(true);
    cbmanter = new QCheckBox(QStringLiteral("Manter arquivo original"), this);
    cbmanter->setChecked(true);
    form->addRow(QStringLiteral("Sequência:"), CBSequencia);
    form->addRow(QStringLiteral("Intérprete:"), EdInterprete);
    form->addRow(QStringLiteral("Compositor:"), EdCompositor);
    form->addRow(QStringLiteral("Categoria:"), CBCategoria);
    form->addRow(QStringLiteral("Gênero:"), CBGenero);
    form->addRow(QStringLiteral("Drive:"), CBDrive);
    form->addRow(cbMaiusculas);
    form->addRow(cbmanter);
    BAdicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    BFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BAdicionar);
    botoes->addWidget(BFechar);
    auto* direita = new QVBoxLayout;
    direita->addLayout(form);
    direita->addLayout(botoes);
    raiz->addLayout(direita, 1);

    // Genres of the data module; "<TODOS>" chosen at start.
    tavro::db::Dataset& g = dm.Q_Genero;
    if (g.isActive()) {
        for (int i = 0; i < g.recordCount(); ++i)
            CBGenero->addItem(g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_NOME"))).toString(),
                              g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_CODIGO"))));
    }
    // Selects the entries by their text, which only works if the genre dataset and category list
    // contain them.
    CBGenero->setCurrentText(QStringLiteral("<TODOS>"));
    CBCategoria->setCurrentText(QStringLiteral("TODAS"));
    // Only the interpreter field is uppercased here, and it happens whenever either checkbox is
    // clicked.
    auto maiusculas = [this] {
        EdInterprete->setText(cbMaiusculas->isChecked() ? EdInterprete->text().toUpper() : EdInterprete->text());
    };
    connect(cbMaiusculas, &QCheckBox::clicked, this, maiusculas);
    connect(cbmanter, &QCheckBox::clicked, this, maiusculas);
    // Qt does not emit textEdited for setText, so rewriting the text here does not recurse; the
    // comparison skips text that is already uppercase.
    connect(EdInterprete, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (cbMaiusculas->isChecked() && t != t.toUpper())
            EdInterprete->setText(t.toUpper());
    });
    connect(EdCompositor, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (cbMaiusculas->isChecked() && t != t.toUpper())
            EdCompositor->setText(t.toUpper());
    });
    connect(CBSequencia, &QComboBox::currentIndexChanged, this, &TFrm_AutoCadMusica::SequenciaChange);
    connect(BAdicionar, &QPushButton::clicked, this, &TFrm_AutoCadMusica::AdicionarClick);
    connect(BFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* expandir = new QAction(QStringLiteral("Expandir"), this);
    expandir->setShortcut(Qt::Key_F5);
    connect(expandir, &QAction::triggered, Navegador, &TNavegadorArquivos::AlternaPastas);
    addAction(expandir);

    // Starts on drive C and opens its songs folder only when that folder exists.
    const std::optional<MediaPath> musicas = dm.caminhos().songsFolder(QStringLiteral("C:"));
    Navegador->MudaDrive(QLatin1Char('C'));
    if (musicas && QFileInfo(musicas->path).isDir())
        Navegador->MudaPasta(musicas->path);
    // The combo already sits at index 0, so currentIndexChanged never fires for it and the fields
    // must be enabled by hand.
    SequenciaChange(0);
    tavro::app::fitToScreen(*this);
    // Marked busy during an import and cleared again on both the success and exception paths.
    fechaAoPerderFoco_ = new FechaAoPerderFoco(this);
}

// Composer is typed only for the layouts without a composer part (0, 1, 8), and interpreter only
// for those without an interpreter part (6 to 8), matching where PartesDoNome reads the form.
void TFrm_AutoCadMusica::SequenciaChange(int item)
{
    EdCompositor->setEnabled(item == 0 || item == 1 || item == 8);
    EdInterprete->setEnabled(item >= 6);
}

OpcoesImportacao TFrm_AutoCadMusica::opcoes() const
{
    OpcoesImportacao op;
    op.sequencia = CBSequencia->currentIndex();
    op.interprete = EdInterprete->text();
    op.compositor = EdCompositor->text();
    op.categoria = CBCategoria->currentText();
    // A genre entry without data gives -1, which ImportaMusicas stores as a null GEN_CODIGO.
    op.genero = CBGenero->currentData().isValid() ? CBGenero->currentData().toInt() : -1;
    op.generoNome = CBGenero->currentText();
    op.drive = CBDrive->currentText();
    op.maiusculas = cbMaiusculas->isChecked();
    op.manter = cbmanter->isChecked();
    return op;
}

void TFrm_AutoCadMusica::AdicionarClick()
{
    const QStringList arquivos = Navegador->selecionados();
    if (arquivos.isEmpty())
        return;
    fechaAoPerderFoco_->setOcupado(true);
    // Window-modal, so only this dialog is blocked, and it appears only if the import runs longer
    // than 500 ms.
    QProgressDialog progresso(QStringLiteral("Adicionando músicas..."), QStringLiteral("Cancelar"), 0, arquivos.size(), this);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResultadoImportacao r;
    try {
        // opcoes() is read once, so the form's state at the click applies to every file in the
        // batch.
        r = ImportaMusicas(dm_, tag_, arquivos, opcoes(), [&progresso](int feitos, int) {
            progresso.setValue(feitos);
            return !progresso.wasCanceled();
        });
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        fechaAoPerderFoco_->setOcupado(false);
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    fechaAoPerderFoco_->setOcupado(false);
    // Reruns the current search so new rows appear, moves to the last record and refreshes the
    // navigator so moved files disappear from it.
    dm_.Busca(dm_.buscaAtual());
    dm_.DataSet_Musicas.last();
    Navegador->Atualiza();
    QStringList resumo;
    // Duplicates are counted in the result but are not part of this message.
    if (!r.falhas.isEmpty())
        resumo << QStringLiteral("Não foi possível adicionar os arquivos:\n") + r.falhas.join(QLatin1Char('\n'));
    if (!r.recusados.isEmpty())
        resumo << tavro::db::unstorableFilesMessage(r.recusados);
    if (!resumo.isEmpty())
        tavro::app::messages().error(resumo.join(QStringLiteral("\n\n")), this);
}
