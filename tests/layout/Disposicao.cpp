#include "Disposicao.h"

#include "LeituraTexto.h"
#include "VirtualDisplay.h"
#include "platform/app/Application.h"
#include "platform/app/FileDialogs.h"
#include "platform/app/Legibility.h"
#include "platform/app/Messages.h"
#include "platform/db/Database.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/FieldLink.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QListView>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

namespace disposicao {

namespace {

QSize telaPedida;
QString estacaoPronta_;
bool gerenciadorPedido = false;
// The skins this run opens the windows under (empty: every skin the program takes).
QStringList skinsPedidas;
// The window and moment being looked at, for the contrast figures printed on request.
QString olhando;
// The X server the check runs on, for the life of the process.
std::unique_ptr<tavro::test::VirtualDisplay> servidorX;

QString nomeDe(const QWidget* w)
{
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? classe : w->objectName() + QLatin1Char('(') + classe + QLatin1Char(')');
}

// Qt's own parts of a control (scroll bar containers, focus frames...) are not controls.
bool interno(const QWidget* w)
{
    // The file dialog's folder box shows a long path elided in the middle, by Qt's own design.
    if (w->objectName() == QLatin1String("lookInCombo") && qobject_cast<const QFileDialog*>(w->window()))
        return true;
    return w->objectName().startsWith(QLatin1String("qt_")) || w->inherits("QFocusFrame") || w->inherits("QRubberBand") ||
           w->inherits("QSizeGrip") || w->inherits("QComboBoxPrivateContainer");
}

// True when `w` is laid on the moving content of a scrolling area below `janela`: it may lie
// beyond the part shown.
bool emRolagem(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w; p && p != janela; p = p->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    return false;
}

// The part of `w` the window can show: its rectangle in window coordinates cut by every parent.
QRect visivel(const QWidget* w, const QWidget* janela)
{
    QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
    return r & janela->rect();
}

QString semMnemonico(QString t)
{
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

int larguraTexto(const QFontMetrics& fm, const QString& texto)
{
    int w = 0;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(linha));
    return w;
}

using Leitura = tavro::test::LeituraTexto;
using tavro::test::leTexto;

QString cor(QRgb c)
{
    return QColor(c).name();
}

// A window's place as the messages give it: "x,y larguraxaltura".
QString lugar(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The least legible text read under each skin, with where it was read.
struct PiorLeitura {
    Leitura leitura;
    QString onde;
};
QString skinOlhada;
QHash<QString, PiorLeitura> piores;

// A text read: a failure below 4.5:1, the worst of the skin kept, the figure printed for a person
// who wants every one (DISPOSICAO_CONTRASTES set).
void registraLeitura(const Leitura& l, const QWidget* w, const QString& onde, QStringList& falhas)
{
    if (!l.temTexto)
        return;
    const QString quem = nomeDe(w) + onde + (w->isEnabled() ? QString() : QStringLiteral(" (desabilitado)"));
    const QString figura = QStringLiteral("%1:1 (%2 sobre %3)").arg(QString::number(l.razao, 'f', 2), cor(l.texto), cor(l.fundo));
    if (l.razao < 4.5)
        falhas << QStringLiteral("%1: texto%2 pouco legível, contraste %3").arg(nomeDe(w), onde, figura);
    auto pior = piores.find(skinOlhada);
    if (pior == piores.end() || l.razao < pior->leitura.razao)
        piores[skinOlhada] = {l, olhando + QStringLiteral(" | ") + quem};
    static const bool mostra = qEnvironmentVariableIsSet("DISPOSICAO_CONTRASTES");
    if (mostra)
        std::cout << "contraste " << olhando.toStdString() << " | " << quem.toStdString() << ": " << figura.toStdString()
                  << std::endl;
}

void verificaContraste(const QImage& img, const QRect& area, const QWidget* w, const QString& onde, QStringList& falhas)
{
    registraLeitura(leTexto(img, area), w, onde, falhas);
}

// Caption cut: the text wider (or taller) than the room the control gives it.
void verificaTexto(const QWidget* w, const QString& texto, int largura, int altura, const QFontMetrics& fm,
                   QStringList& falhas)
{
    const int pede = larguraTexto(fm, texto);
    if (pede > largura + 1)
        falhas << QStringLiteral("%1: texto \"%2\" cortado: pede %3 px de largura, tem %4")
                      .arg(nomeDe(w), texto.left(60), QString::number(pede), QString::number(largura));
    const int linhas = int(texto.count(QLatin1Char('\n'))) + 1;
    const int alto = fm.height() + (linhas - 1) * fm.lineSpacing();
    if (altura >= 0 && alto > altura + 2)
        falhas << QStringLiteral("%1: texto \"%2\" cortado: pede %3 px de altura, tem %4")
                      .arg(nomeDe(w), texto.left(60), QString::number(alto), QString::number(altura));
}

void verificaRotulo(const QLabel* l, const QRect& naJanela, const QImage& img, QStringList& falhas)
{
    QString texto = l->text();
    if (texto.trimmed().isEmpty() || !l->pixmap().isNull())
        return;
    const QRect c = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0)
        indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const bool rico = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto));
    if (rico) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(l->font());
        doc.setHtml(texto);
        if (l->wordWrap()) {
            doc.setTextWidth(c.width());
            if (doc.size().height() > c.height() + 2)
                falhas << QStringLiteral("%1: texto cortado: pede %2 px de altura, tem %3")
                              .arg(nomeDe(l), QString::number(int(doc.size().height())), QString::number(c.height()));
        } else if (doc.idealWidth() > c.width() - indent + 1) {
            falhas << QStringLiteral("%1: texto \"%2\" cortado: pede %3 px de largura, tem %4")
                          .arg(nomeDe(l), doc.toPlainText().left(60), QString::number(int(doc.idealWidth())),
                               QString::number(c.width() - indent));
        }
    } else {
        if (l->buddy())
            texto = semMnemonico(texto);
        if (l->wordWrap()) {
            const int alto = l->heightForWidth(l->width());
            if (alto > l->height() + 2)
                falhas << QStringLiteral("%1: texto \"%2\" cortado: pede %3 px de altura, tem %4")
                              .arg(nomeDe(l), texto.left(60), QString::number(alto), QString::number(l->height()));
        } else {
            verificaTexto(l, texto, c.width() - indent, c.height(), l->fontMetrics(), falhas);
        }
    }
    verificaContraste(img, naJanela.intersected(QRect(l->mapTo(l->window(), c.topLeft()), c.size())), l, QString(), falhas);
}

void verificaBotao(QAbstractButton* b, const QImage& img, QStringList& falhas)
{
    const QString texto = semMnemonico(b->text());
    if (texto.trimmed().isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement parte;
    if (qobject_cast<QPushButton*>(b))
        parte = QStyle::SE_PushButtonContents;
    else if (qobject_cast<QCheckBox*>(b))
        parte = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        parte = QStyle::SE_RadioButtonContents;
    else
        return;
    QRect c = b->style()->subElementRect(parte, &opt, b);
    if (!c.isValid())
        return;
    int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu())
        icone += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
    verificaTexto(b, texto, c.width() - icone, -1, b->fontMetrics(), falhas);
    verificaContraste(img, QRect(b->mapTo(b->window(), c.topLeft()), c.size()).adjusted(1, 1, -1, -1), b, QString(),
                          falhas);
}

void verificaCaixa(QComboBox* c, const QImage& img, QStringList& falhas)
{
    if (c->isEditable() || c->currentText().isEmpty())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const int icone = c->itemIcon(c->currentIndex()).isNull() ? 0 : c->iconSize().width() + 4;
    verificaTexto(c, c->currentText(), campo.width() - icone, -1, c->fontMetrics(), falhas);
    verificaContraste(img, QRect(c->mapTo(c->window(), campo.topLeft()), campo.size()).adjusted(1, 1, -1, -1), c,
                          QString(), falhas);
}

// A column the header sizes itself: stretched, to its contents, or the last one it stretches.
bool dadaAoCabecalho(const QHeaderView* h, int c)
{
    if (h->sectionResizeMode(c) == QHeaderView::Stretch || h->sectionResizeMode(c) == QHeaderView::ResizeToContents)
        return true;
    if (!h->stretchLastSection())
        return false;
    for (int v = h->count() - 1; v >= 0; --v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            return h->logicalIndex(v) == c;
    return false;
}

// The width column `c`'s title takes as the suite's grid measures it: raised, 2 px in with 3 of
// shadow and 1 spare; else the style's margins.
int tituloNaGrade(const QTableView* t, int c)
{
    const QHeaderView* h = t->horizontalHeader();
    const int margem = t->property("Linhas3D").toBool() ? 6 : 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    return h->fontMetrics().horizontalAdvance(t->model()->headerData(c, Qt::Horizontal).toString()) + margem;
}

// The width a column of a grid that tells the widths its window's code gave (the suite's grid:
// "LargurasDadas") may not go below while the grid has the room for every column at its given
// width (a column given none, or one the header sizes itself, at its title): the given widths
// where there is that room, none where there is not (empty list: the grid tells none).
QList<int> largurasGarantidas(const QTableView* t)
{
    const QList<int> dadas = t->property("LargurasDadas").value<QList<int>>();
    const QHeaderView* h = t->horizontalHeader();
    const QAbstractItemModel* m = t->model();
    if (dadas.isEmpty() || !m || !h->isVisible())
        return {};
    QList<int> piso(h->count(), 0);
    int pedem = 0;
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
            continue;
        const int titulo = tituloNaGrade(t, c);
        if (dadaAoCabecalho(h, c)) {
            pedem += titulo;
            continue;
        }
        pedem += std::max(dadas.value(c), titulo);
        piso[c] = dadas.value(c);
    }
    if (pedem > t->viewport()->width())
        piso.fill(0);
    return piso;
}

// The grids whose columns were held to their given widths, each with its widths the first time
// it was looked at in a window ("Nome" 270/270: given / shown), printed at the end.
QStringList gradesLarguras;
QSet<QString> gradesLargurasVistas;

// A column its window's code gives a width is at least that wide while the grid has the room for
// every column at its given width; where it lacks that room, columns give way, but none while
// the row leaves room at its right or another column holds more than its texts, its title and
// its own given width ask (`pede`: what each column's texts in view ask).
void verificaLargurasDadas(QTableView* t, const QList<int>& pede, QStringList& falhas)
{
    const QList<int> dadas = t->property("LargurasDadas").value<QList<int>>();
    const QList<int> garantidas = largurasGarantidas(t);
    QHeaderView* h = t->horizontalHeader();
    QAbstractItemModel* m = t->model();
    if (garantidas.isEmpty())
        return;
    const int sala = t->viewport()->width();
    const int livre = std::max(0, sala - h->length());
    // What each column holds beyond what it asks (a few pixels of measure aside).
    QList<int> folga(h->count(), 0);
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) == 0 || dadaAoCabecalho(h, c))
            continue;
        const int mais = h->sectionSize(c) - std::max({pede.value(c), tituloNaGrade(t, c), int(dadas.value(c))});
        if (mais > 2)
            folga[c] = mais;
    }
    QStringList larguras;
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) == 0 || dadas.value(c) <= 0 || dadaAoCabecalho(h, c))
            continue;
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        larguras << QStringLiteral("\"%1\" %2/%3").arg(titulo).arg(dadas[c]).arg(h->sectionSize(c));
        if (h->sectionSize(c) >= dadas[c])
            continue;
        int outras = 0;
        for (int o = 0; o < h->count(); ++o)
            if (o != c)
                outras += folga[o];
        const QString falha = QStringLiteral("%1: coluna \"%2\" com %3 px, a janela lhe dá %4, ")
                                  .arg(nomeDe(t), titulo)
                                  .arg(h->sectionSize(c))
                                  .arg(dadas[c]);
        if (garantidas[c] > 0)
            falhas << falha + QStringLiteral("e a grade tem %1 px, sala para todas as colunas nas larguras dadas").arg(sala);
        else if (livre > 1 || outras > 0)
            falhas << falha + QStringLiteral("e sobram %1 px à direita da última coluna e %2 px nas outras colunas")
                                  .arg(livre)
                                  .arg(outras);
    }
    const QString chave = QStringLiteral("%1 | %2").arg(olhando.section(QStringLiteral(" | "), 0, 1), nomeDe(t));
    if (!larguras.isEmpty() && !gradesLargurasVistas.contains(chave)) {
        gradesLargurasVistas.insert(chave);
        gradesLarguras << QStringLiteral("%1 | %2: %3 (grade de %4 px)")
                              .arg(olhando, nomeDe(t), larguras.join(QStringLiteral(", ")))
                              .arg(sala);
    }
}

// Cells cut beside spare room: a column whose shown text (or title) does not fit while the
// other columns, or the empty end of the list, have the room it lacks.
// Returns the room the grid has for a column that wants more: its empty width and what the
// columns can give down to their texts and titles.
int verificaColunas(QAbstractItemView* v, QHeaderView* h, QStringList& falhas)
{
    QAbstractItemModel* m = v->model();
    if (!m || !h || !h->isVisible())
        return 0;
    const QModelIndex raiz = v->rootIndex();
    const int colunas = m->columnCount(raiz);
    const auto* arvore = qobject_cast<QTreeView*>(v);
    // A cell's text stands a few pixels in from either side, after its icon.
    const int margem = 4;
    QList<int> pede(colunas, 0);
    QList<QString> exemplo(colunas);
    for (int c = 0; c < colunas; ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
            continue;
        for (int r = 0; r < std::min(m->rowCount(raiz), 40); ++r) {
            const QModelIndex i = m->index(r, c, raiz);
            const QRect celula = v->visualRect(i);
            if (!celula.isValid() || !celula.intersects(v->viewport()->rect()))
                continue;
            const QString texto = m->data(i, Qt::DisplayRole).toString();
            if (texto.isEmpty())
                continue;
            QFont fonte = v->font();
            if (const QVariant f = m->data(i, Qt::FontRole); f.canConvert<QFont>())
                fonte = f.value<QFont>();
            int largura = larguraTexto(QFontMetrics(fonte), texto) + margem;
            if (!m->data(i, Qt::DecorationRole).isNull())
                largura += v->iconSize().isValid() ? v->iconSize().width() + 4
                                                   : v->style()->pixelMetric(QStyle::PM_SmallIconSize) + 4;
            if (arvore && c == h->logicalIndex(0))
                largura += arvore->indentation() * (arvore->rootIsDecorated() ? 1 : 0);
            if (largura > pede[c]) {
                pede[c] = largura;
                exemplo[c] = texto;
            }
        }
    }
    // The room the other columns can give: down to their texts, never below their titles (a
    // column narrowed past its title is a fault of its own), nor below the widths their window
    // gives them while the grid has the room for those.
    const QList<int> garantidas = qobject_cast<QTableView*>(v) ? largurasGarantidas(qobject_cast<QTableView*>(v)) : QList<int>();
    int sobra = std::max(0, v->viewport()->width() - h->length());
    for (int c = 0; c < colunas; ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        const int piso = std::max({pede[c], titulo.isEmpty() ? 0 : larguraTexto(h->fontMetrics(), titulo) + margem,
                                   int(garantidas.value(c))});
        if (piso > 0)
            sobra += std::max(0, h->sectionSize(c) - piso);
    }
    for (int c = 0; c < colunas; ++c) {
        const int falta = pede[c] - h->sectionSize(c);
        if (falta > 1 && sobra >= falta)
            falhas << QStringLiteral("%1: coluna \"%2\" corta \"%3\": pede %4 px, tem %5, e sobram %6 px nas outras")
                          .arg(nomeDe(v), m->headerData(c, Qt::Horizontal).toString(), exemplo[c].left(60))
                          .arg(pede[c])
                          .arg(h->sectionSize(c))
                          .arg(sobra);
    }
    if (auto* t = qobject_cast<QTableView*>(v))
        verificaLargurasDadas(t, pede, falhas);
    return sobra;
}

void verificaGrade(QAbstractItemView* v, const QImage& img, QStringList& falhas)
{
    QAbstractItemModel* m = v->model();
    if (!m)
        return;
    const QRect vista = visivel(v->viewport(), v->window());
    auto* t = qobject_cast<QTableView*>(v);
    auto* arvore = qobject_cast<QTreeView*>(v);
    QHeaderView* h = t ? t->horizontalHeader() : arvore ? arvore->header() : nullptr;
    const int sobra = h ? verificaColunas(v, h, falhas) : 0;
    if (h && h->isVisible()) {
        const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const QRect titulos = visivel(h->viewport(), v->window());
        for (int c = 0; c < m->columnCount(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
                continue;
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            // A raised title the grid draws itself stands 2 px in, with 3 px of shadow at its right.
            const int pede = larguraTexto(h->fontMetrics(), titulo) + (v->property("Linhas3D").toBool() ? 5 : margem);
            // A title the grid cuts while it has the room for it.
            if (t && !titulo.isEmpty() && h->sectionSize(c) < pede && sobra >= pede - h->sectionSize(c))
                falhas << QStringLiteral("%1: coluna \"%2\" com %3 px, o título pede %4, e sobram %5 px na grade")
                              .arg(nomeDe(v), titulo, QString::number(h->sectionSize(c)), QString::number(pede),
                                   QString::number(sobra));
            if (!titulo.isEmpty() && v->isEnabled()) {
                const QRect secao(h->viewport()->mapTo(v->window(), QPoint(h->sectionViewportPosition(c), 0)),
                                  QSize(h->sectionSize(c), h->height()));
                // Inside the raised edges the grids draw three pixels wide.
                verificaContraste(img, secao.adjusted(3, 3, -3, -3) & titulos, h,
                                  QStringLiteral(" do título \"%1\"").arg(titulo), falhas);
            }
        }
    }
    if (!v->isEnabled())
        return;
    // The rows shown (of the folder or branch the view shows): the worst cell of the grid.
    Leitura pior;
    QString onde;
    const QModelIndex raiz = v->rootIndex();
    for (int r = 0; r < std::min(m->rowCount(raiz), 12); ++r)
        for (int c = 0; c < m->columnCount(raiz); ++c) {
            const QModelIndex i = m->index(r, c, raiz);
            if (m->data(i, Qt::DisplayRole).toString().trimmed().isEmpty())
                continue;
            const QRect celula = v->visualRect(i);
            if (!celula.isValid())
                continue;
            const QRect a = QRect(v->viewport()->mapTo(v->window(), celula.topLeft()), celula.size())
                                .adjusted(1, 1, -2, -2) & vista;
            // A row the view shows only a sliver of shows no text to read.
            if (a.height() < v->fontMetrics().height() - 2)
                continue;
            const Leitura l = leTexto(img, a);
            if (l.temTexto && l.razao < pior.razao) {
                pior = l;
                onde = QStringLiteral(" da linha %1, coluna %2").arg(r + 1).arg(c + 1);
            }
        }
    registraLeitura(pior, v, onde, falhas);
}

// A message box breaks a line only where its text breaks it, while the box can still grow
// on the screen.
void verificaQuebras(QMessageBox& caixa, const QRect& tela, QStringList& falhas)
{
    const auto* rotulo = caixa.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!rotulo || caixa.frameGeometry().width() >= tela.width())
        return;
    for (const QString& linha : rotulo->text().split(QLatin1Char('\n'))) {
        // At the fraction of a pixel the text is laid out at: 471.3 pixels do not fit in 471.
        const int pede = int(std::ceil(QFontMetricsF(rotulo->font()).horizontalAdvance(linha)));
        if (pede > rotulo->contentsRect().width())
            falhas << QStringLiteral("%1: a linha \"%2\" quebra onde o texto não quebra: pede %3 px, tem %4, "
                                     "numa caixa de %5 px numa tela de %6")
                          .arg(nomeDe(&caixa), linha.left(60))
                          .arg(pede)
                          .arg(rotulo->contentsRect().width())
                          .arg(caixa.frameGeometry().width())
                          .arg(tela.width());
    }
}

// A file dialog writes its dates as the program's locale reads them.
void verificaDatas(QFileDialog& dialogo, QStringList& falhas)
{
    auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista || !lista->model() || !lista->isVisible())
        return;
    const QAbstractItemModel* m = lista->model();
    for (int r = 0; r < std::min(m->rowCount(lista->rootIndex()), 40); ++r) {
        const QString data = m->index(r, 3, lista->rootIndex()).data().toString();
        if (!data.isEmpty() && !QLocale().toDateTime(data, QLocale::ShortFormat).isValid() &&
            !QLocale().toDateTime(data, QLocale::LongFormat).isValid()) {
            falhas << QStringLiteral("%1: data \"%2\" fora do idioma do programa (%3)")
                          .arg(nomeDe(lista), data, QLocale().name());
            return;
        }
    }
}

// The layout settles: pending layout requests and polish handled, and nothing else run (no
// timer of the program fires while it is looked at).
void assenta()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::Polish);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

QString arquivoSeguro(QString s)
{
    static const QRegularExpression ruim(QStringLiteral("[^A-Za-z0-9À-ÿ_.-]+"));
    return s.replace(ruim, QStringLiteral("_"));
}

} // namespace

QSize preparaTela(int& argc, char** argv)
{
    QSize tela(1024, 768);
    for (int i = 1; i < argc;) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--tela="))) {
            const QStringList p = a.mid(7).split(QLatin1Char('x'));
            if (p.size() == 2)
                tela = QSize(p[0].toInt(), p[1].toInt());
        } else if (a.startsWith(QLatin1String("--estacao="))) {
            estacaoPronta_ = a.mid(10);
        } else if (a.startsWith(QLatin1String("--skins="))) {
            skinsPedidas = a.mid(8).split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (a == QLatin1String("--gerenciador")) {
            gerenciadorPedido = true;
        } else {
            ++i;
            continue;
        }
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
    }
    // A real X server of that size, with the fonts the station has: what it paints is what a
    // person sees. Without one, the offscreen platform with one screen of that size.
    servidorX = std::make_unique<tavro::test::VirtualDisplay>(
        tela.width(), tela.height(),
        gerenciadorPedido ? tavro::test::VirtualDisplay::Gerenciador::Com : tavro::test::VirtualDisplay::Gerenciador::Sem);
    if (servidorX->ok()) {
        qputenv("DISPLAY", servidorX->name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        std::cerr << "sem servidor X virtual" << (gerenciadorPedido ? " com gerenciador de janelas" : "")
                  << ": a verificação roda fora da tela" << std::endl;
        gerenciadorPedido = false;
        servidorX.reset();
        const QString arquivo = QDir::tempPath() + QStringLiteral("/tela-%1x%2.json").arg(tela.width()).arg(tela.height());
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream(&f) << QStringLiteral(R"({"screens":[{"name":"Tela","x":0,"y":0,"width":%1,"height":%2,)"
                                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                                   .arg(tela.width())
                                   .arg(tela.height());
        }
        qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(arquivo).toLocal8Bit());
    }
    telaPedida = tela;
    return tela;
}

QString estacaoPronta()
{
    return estacaoPronta_;
}

bool comGerenciador()
{
    return gerenciadorPedido;
}

QString pastaSaida()
{
    static const QString pasta = [] {
        const QString p = QDir::currentPath() + QStringLiteral("/disposicao-%1x%2%3")
                                                    .arg(telaPedida.width())
                                                    .arg(telaPedida.height())
                                                    .arg(gerenciadorPedido ? QStringLiteral("-gerenciador") : QString());
        QDir().mkpath(p);
        return p;
    }();
    return pasta;
}

namespace {

// A window's outermost pixels read 3:1 on its face: its edge shows on a window of its colour.
void verificaBeira(const QWidget& janela, const QImage& img, QStringList& falhas)
{
    if (img.width() <= 2 || img.height() <= 2)
        return;
    const QColor face = janela.palette().color(janela.backgroundRole());
    int fracos = 0, todos = 0;
    QRgb pior = face.rgb();
    const auto le = [&](int x, int y) {
        const QRgb c = img.pixel(x, y);
        ++todos;
        if (tavro::app::contrastRatio(QColor(c), face) < 2.9) {
            ++fracos;
            pior = c;
        }
    };
    for (int x = 0; x < img.width(); ++x) {
        le(x, 0);
        le(x, img.height() - 1);
    }
    for (int y = 1; y < img.height() - 1; ++y) {
        le(0, y);
        le(img.width() - 1, y);
    }
    if (fracos * 5 > todos)
        falhas << QStringLiteral("%1: janela sem borda que se veja: %2 de %3 pontos da beira lêem menos de 3:1 "
                                 "sobre a face %4 (por exemplo %5)")
                      .arg(nomeDe(&janela))
                      .arg(fracos)
                      .arg(todos)
                      .arg(face.name(), cor(pior));
}

// The pop-ups a window opens lie over it with no window manager's frame, ever: a combo box's
// list, a date's calendar and a menu each show an edge.
void verificaSuspensas(QWidget& janela, QStringList& falhas)
{
    const auto le = [&](QWidget* suspensa, const QString& qual) {
        if (!suspensa || !suspensa->isVisible())
            return;
        QStringList f;
        verificaBeira(*suspensa, suspensa->grab().toImage().convertToFormat(QImage::Format_RGB32), f);
        for (const QString& linha : f)
            falhas << qual + QStringLiteral(": ") + linha;
    };
    for (QComboBox* c : janela.findChildren<QComboBox*>())
        if (c->isVisible() && c->isEnabled() && c->count() > 0 && c->window() == &janela) {
            c->showPopup();
            QCoreApplication::processEvents();
            le(c->view()->window(), QStringLiteral("lista de %1").arg(nomeDe(c)));
            c->hidePopup();
            break;
        }
    for (QDateTimeEdit* d : janela.findChildren<QDateTimeEdit*>())
        if (d->isVisible() && d->isEnabled() && d->calendarPopup() && d->window() == &janela) {
            QWidget* calendario = d->calendarWidget()->window();
            calendario->move(d->mapToGlobal(QPoint(0, d->height())));
            calendario->show();
            QCoreApplication::processEvents();
            le(calendario, QStringLiteral("calendário de %1").arg(nomeDe(d)));
            calendario->hide();
            break;
        }
    QMenu menu(&janela);
    menu.addAction(QStringLiteral("Abrir"));
    menu.addAction(QStringLiteral("Fechar"))->setEnabled(false);
    menu.popup(janela.mapToGlobal(janela.rect().center()));
    QCoreApplication::processEvents();
    le(&menu, QStringLiteral("menu"));
    menu.hide();
}

} // namespace

namespace {

// A frameless window that does not take its screen gets no frame from a window manager either:
// its own edge is all that shows it on what lies beneath, under every skin.
bool semBordaDeNinguem(const QWidget& janela)
{
    // A main window keeps its own layout to its edge, as it does without a manager.
    if (janela.windowType() == Qt::Window && !janela.parentWidget())
        return false;
    return (janela.windowFlags() & Qt::FramelessWindowHint) && !janela.isMaximized() && !janela.isFullScreen();
}

} // namespace

QStringList verificaJanela(QWidget& janela, const QRect& tela)
{
    QStringList falhas;
    const QRect g = janela.frameGeometry();
    const QRect area = janela.screen() ? janela.screen()->availableGeometry() : tela;
    // The window it belongs to, when that one is shown.
    const QWidget* dono = janela.parentWidget() ? janela.parentWidget()->window() : nullptr;
    if (dono && !dono->isVisible())
        dono = nullptr;
    // Without a window manager, and not maximised: placed by the program alone, with no frame.
    const bool semMoldura = !gerenciadorPedido && !janela.isMaximized() && !janela.isFullScreen();
    if (!tela.contains(g))
        falhas << QStringLiteral("%1: janela fora da tela: %2 numa tela de %3x%4")
                      .arg(nomeDe(&janela), lugar(g))
                      .arg(tela.width())
                      .arg(tela.height());
    // A maximised window takes the screen's whole available area, with a window manager or without.
    if (janela.isMaximized() && (g.width() < area.width() - 2 || g.height() < area.height() - 2))
        falhas << QStringLiteral("%1: janela maximizada com %2x%3 em %4,%5, a área da tela é %6x%7")
                      .arg(nomeDe(&janela))
                      .arg(g.width())
                      .arg(g.height())
                      .arg(g.x())
                      .arg(g.y())
                      .arg(area.width())
                      .arg(area.height());
    // A dialog opens over the window it belongs to.
    if (qobject_cast<QDialog*>(&janela) && dono && !dono->frameGeometry().contains(g.center()))
        falhas << QStringLiteral("%1: diálogo longe da sua janela: centro em %2,%3, a janela ocupa %4")
                      .arg(nomeDe(&janela))
                      .arg(g.center().x())
                      .arg(g.center().y())
                      .arg(lugar(dono->frameGeometry()));
    // Without a window manager nothing places a window but the program: one it left unplaced
    // stands at the screen's corner, over the window beneath. Every window that is not maximised
    // opens centred on the window it belongs to, or on the screen.
    if (semMoldura) {
        QRect alvo(QPoint(), g.size());
        alvo.moveCenter(dono ? (dono->frameGeometry() & area).center() : area.center());
        alvo.moveLeft(std::max(area.left(), std::min(alvo.left(), area.right() + 1 - alvo.width())));
        alvo.moveTop(std::max(area.top(), std::min(alvo.top(), area.bottom() + 1 - alvo.height())));
        if ((alvo.center() - g.center()).manhattanLength() > 2)
            falhas << QStringLiteral("%1: janela fora do centro %2: está em %3, o centro a põe em %4,%5")
                          .arg(nomeDe(&janela), dono ? QStringLiteral("da sua janela") : QStringLiteral("da tela"),
                               lugar(g))
                          .arg(alvo.x())
                          .arg(alvo.y());
    }
    const QImage img = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Without a window manager a window that is not maximised has an edge of its own, seen
    // against a window of its colour beneath (a box over its program).
    if ((semMoldura && !(janela.windowFlags() & Qt::FramelessWindowHint)) || semBordaDeNinguem(janela))
        verificaBeira(janela, img, falhas);
    verificaSuspensas(janela, falhas);
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->window() != &janela)
            continue;
        // The tabs' titles (their bar is Qt's own part of the tab widget).
        if (auto* barra = qobject_cast<QTabBar*>(w)) {
            const QRect vista = visivel(barra, &janela);
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isTabVisible(i) && !barra->tabText(i).isEmpty())
                    verificaContraste(img,
                                      QRect(barra->mapTo(&janela, barra->tabRect(i).topLeft()), barra->tabRect(i).size())
                                              .adjusted(3, 3, -3, -3) & vista,
                                      barra, QStringLiteral(" da aba \"%1\"").arg(semMnemonico(barra->tabText(i))), falhas);
        }
        if (interno(w))
            continue;
        const bool rola = emRolagem(w, &janela);
        if (w->width() <= 0 || w->height() <= 0) {
            falhas << QStringLiteral("%1: sem tamanho (%2x%3)").arg(nomeDe(w)).arg(w->width()).arg(w->height());
            continue;
        }
        const QRect todo(w->mapTo(&janela, QPoint(0, 0)), w->size());
        const QRect visto = visivel(w, &janela);
        if (!rola && (todo.width() - visto.width() > 2 || todo.height() - visto.height() > 2))
            falhas << QStringLiteral("%1: fora da janela: ocupa %2,%3 %4x%5, mostra %6x%7")
                          .arg(nomeDe(w))
                          .arg(todo.x())
                          .arg(todo.y())
                          .arg(todo.width())
                          .arg(todo.height())
                          .arg(visto.width())
                          .arg(visto.height());
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) {
            if (!qobject_cast<QLineEdit*>(w->parentWidget()) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) && w->width() < w->minimumSizeHint().width())
                falhas << QStringLiteral("%1: caixa apertada: %2 px de largura, pede ao menos %3")
                              .arg(nomeDe(w))
                              .arg(w->width())
                              .arg(w->minimumSizeHint().width());
        }
        if (auto* l = qobject_cast<QLabel*>(w))
            verificaRotulo(l, visto, img, falhas);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            verificaBotao(b, img, falhas);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            verificaCaixa(c, img, falhas);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w))
            verificaGrade(v, img, falhas);
        else if (auto* gb = qobject_cast<QGroupBox*>(w); gb && !gb->title().isEmpty()) {
            const int pede = larguraTexto(gb->fontMetrics(), semMnemonico(gb->title())) + 12 +
                             (gb->isCheckable() ? gb->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4 : 0);
            if (pede > gb->width())
                falhas << QStringLiteral("%1: título \"%2\" cortado: pede %3 px, tem %4")
                              .arg(nomeDe(gb), gb->title())
                              .arg(pede)
                              .arg(gb->width());
            QStyleOptionGroupBox opt;
            opt.initFrom(gb);
            opt.text = gb->title();
            opt.subControls = QStyle::SC_GroupBoxLabel;
            const QRect titulo = gb->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, gb);
            if (titulo.isValid())
                verificaContraste(img, QRect(gb->mapTo(&janela, titulo.topLeft()), titulo.size()) & visto, gb,
                                  QStringLiteral(" do título"), falhas);
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
            // Plain and rich text boxes: the text shown in their viewport.
            const auto* area = static_cast<QAbstractScrollArea*>(w);
            verificaContraste(img, visivel(area->viewport(), &janela).adjusted(2, 2, -2, -2), w, QString(), falhas);
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty() && e->echoMode() == QLineEdit::Normal)
            verificaContraste(img, visto.adjusted(3, 3, -3, -3), e, QString(), falhas);
        else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w); sb && !sb->text().isEmpty()) {
            // Its text is in a box of Qt's own inside it.
            if (auto* campo = sb->findChild<QLineEdit*>())
                verificaContraste(img, visivel(campo, &janela).adjusted(2, 2, -2, -2), sb, QString(), falhas);
        }
    }
    if (auto* caixa = qobject_cast<QMessageBox*>(&janela))
        verificaQuebras(*caixa, tela, falhas);
    if (auto* dialogo = qobject_cast<QFileDialog*>(&janela))
        verificaDatas(*dialogo, falhas);
    falhas.removeDuplicates();
    return falhas;
}

namespace {

// Every tab a person can open, in turn, tabs within tabs too: the window checked with each page
// shown. The tab shown first is shown again at the end.
void percorreAbas(QWidget& janela, const std::function<void(const QString& aba)>& verifica, QSet<QTabWidget*>& vistas,
                  const QString& caminho)
{
    QList<QTabWidget*> abas;
    for (QTabWidget* t : janela.findChildren<QTabWidget*>())
        if (t->isVisible() && t->window() == &janela && !vistas.contains(t))
            abas << t;
    for (QTabWidget* t : abas) {
        vistas.insert(t);
        const int antes = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == antes || !t->isTabEnabled(i) || !t->isTabVisible(i))
                continue;
            t->setCurrentIndex(i);
            assenta();
            const QString aba = caminho + semMnemonico(t->tabText(i)).trimmed();
            verifica(aba);
            percorreAbas(janela, verifica, vistas, aba + QStringLiteral(" > "));
        }
        t->setCurrentIndex(antes);
        assenta();
    }
}

// Waits (a few seconds at most) for the window manager to frame the window and, when it was
// shown maximised, to size it; the events it sends handled.
void esperaGerenciador(QWidget& w)
{
    QElapsedTimer t;
    t.start();
    const auto pronto = [&] {
        if (!(w.windowFlags() & Qt::FramelessWindowHint) && w.frameGeometry() == w.geometry())
            return false; // not framed yet
        if (!w.isMaximized())
            return true;
        const QRect area = w.screen() ? w.screen()->availableGeometry() : QRect();
        return w.frameGeometry().width() >= area.width() - 2 && w.frameGeometry().height() >= area.height() - 2;
    };
    while (t.elapsed() < 3000 && !pronto())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The program keeps a framed window's frame on the screen a moment after the frame comes.
    const QRect area = w.screen() ? w.screen()->availableGeometry() : QRect();
    while (t.elapsed() < 3000 && !area.contains(w.frameGeometry()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    assenta();
}

} // namespace

QWidget* caixaDaMensagem(const std::function<void()>& acao, QString& porque)
{
    tavro::app::RecordedMessages mensagens;
    mensagens.defaultAnswer = false;
    {
        tavro::app::ScopedMessages escopo(mensagens);
        acao();
    }
    if (mensagens.shown.isEmpty()) {
        porque = QStringLiteral("nenhuma mensagem foi mostrada");
        return nullptr;
    }
    const auto& m = mensagens.shown.last();
    QMessageBox* caixa = tavro::app::messageBox(m.look, m.kind, m.text);
    caixa->show();
    return caixa;
}

namespace {

// The question a file dialog the program made itself and runs modally asks (Qt's filters back in
// the Windows form the suite's questions take).
tavro::app::FileQuestion perguntaDe(const QFileDialog& d)
{
    tavro::app::FileQuestion q;
    q.kind = d.acceptMode() == QFileDialog::AcceptSave      ? tavro::app::FileQuestion::Save
             : d.fileMode() == QFileDialog::ExistingFiles ? tavro::app::FileQuestion::OpenMany
                                                          : tavro::app::FileQuestion::Open;
    q.caption = d.windowTitle();
    q.folder = d.directory().absolutePath();
    q.defaultSuffix = d.defaultSuffix();
    static const QRegularExpression filtro(QStringLiteral("^(.*) \\(([^)]*)\\)$"));
    QStringList partes;
    for (const QString& f : d.nameFilters()) {
        const auto m = filtro.match(f);
        partes << (m.hasMatch() ? m.captured(1) + QLatin1Char('|') + m.captured(2).split(QLatin1Char(' ')).join(QLatin1Char(';'))
                                : f + QLatin1Char('|') + f);
    }
    q.filter = partes.join(QLatin1Char('|'));
    return q;
}

} // namespace

QWidget* dialogoDoArquivo(const std::function<void()>& acao, QString& porque)
{
    tavro::app::RecordedFileDialogs dialogos;
    // A dialog the program makes itself and runs modally is read and cancelled as it comes up.
    std::optional<tavro::app::FileQuestion> propria;
    QWidget* dono = nullptr;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            propria = perguntaDe(*d);
            dono = d->parentWidget();
            d->reject();
        }
    });
    vigia.start();
    {
        tavro::app::ScopedFileDialogs escopo(dialogos);
        acao();
    }
    vigia.stop();
    if (dialogos.asked.isEmpty() && !propria) {
        porque = QStringLiteral("nenhum arquivo foi pedido");
        return nullptr;
    }
    const tavro::app::FileQuestion q = propria ? *propria : dialogos.asked.last();
    QFileDialog* d = tavro::app::fileDialog(q, dono);
    if (dono)
        d->setAttribute(Qt::WA_DeleteOnClose);
    tavro::app::centerOnPrimaryScreen(*d);
    d->show();
    // The list of files is read in the background: the dialog is looked at once it shows them.
    if (auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && (!lista->model() || lista->model()->rowCount(lista->rootIndex()) == 0))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!lista->model() || lista->model()->rowCount(lista->rootIndex()) == 0) {
            porque = QStringLiteral("a pasta %1 não mostrou arquivos").arg(q.folder);
            delete d;
            return nullptr;
        }
    }
    return d;
}

namespace {

// ---------------------------------------------------------------- data-aware grids entered

// The grids entered, for the closing list: "<window> | <grid> (<dataset>): what was done".
QStringList gradesEntradas;

using tavro::db::Dataset;
using tavro::db::DatasetModel;

// The one enabled button nearest `grade` whose caption (or tip) `padrao` matches: looked for
// under the grid's parent, then under each parent above it up to the window; none when the
// nearest place holding one holds two (which of them acts on the grid is not known).
QAbstractButton* botaoDaGrade(QAbstractItemView* grade, const QRegularExpression& padrao)
{
    for (QWidget* p = grade->parentWidget(); p; p = p == grade->window() ? nullptr : p->parentWidget()) {
        QList<QAbstractButton*> achados;
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->window() == grade->window() && !qobject_cast<QCheckBox*>(b)
                && !qobject_cast<QRadioButton*>(b)
                && (padrao.match(semMnemonico(b->text()).trimmed()).hasMatch() || padrao.match(b->toolTip()).hasMatch()))
                achados << b;
        if (achados.size() > 1)
            return nullptr;
        if (achados.size() == 1) {
            // Where the button lies beside another data-aware grid, which of them it acts on is
            // not known (EditorBlocos' "Excluir" serves its block, not the catalogues beside it).
            for (QAbstractItemView* outra : p->findChildren<QAbstractItemView*>())
                if (outra != grade && outra->isVisible() && qobject_cast<DatasetModel*>(outra->model()))
                    return nullptr;
            return achados.first();
        }
    }
    return nullptr;
}

// The boxes of `janela` bound to `ds` that do not show its current record: "<box> mostra ...".
QStringList caixasForaDoRegistro(QWidget& janela, Dataset& ds)
{
    QStringList r;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        const QString campo = w->property(tavro::db::BoundFieldProperty).toString();
        if (campo.isEmpty() || w->property(tavro::db::BoundDatasetProperty).value<QObject*>() != &ds || !w->isVisible()
            || !ds.hasField(campo))
            continue;
        const QVariant valor = ds.value(campo);
        const QString texto = ds.asString(campo);
        QString mostra;
        bool certo = true;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->inputMask().isEmpty())
                continue; // masked boxes show the value in their own form
            mostra = e->text();
            certo = mostra == texto;
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            mostra = t->toPlainText();
            certo = mostra == texto;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            mostra = c->currentText();
            if (c->count() > 0 && c->itemData(0).isValid()) // a lookup: the item of the record's key
                certo = valor.isNull() ? c->currentIndex() < 0 : c->currentData().toString() == valor.toString();
            else
                certo = c->isEditable() ? mostra == texto : c->currentIndex() == c->findText(texto);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            mostra = b->isChecked() ? QStringLiteral("marcada") : QStringLiteral("desmarcada");
            certo = b->isChecked() == (texto == QLatin1String("S"));
        } else {
            continue;
        }
        if (!certo)
            r << QStringLiteral("%1 (campo %2) mostra \"%3\", o registro tem \"%4\"").arg(nomeDe(w), campo, mostra, texto);
    }
    return r;
}

// Runs `acao` as a person would press a button: a question answered "Sim", a window it opens
// modally closed as it comes up. Returns the messages shown.
QStringList respondendoSim(const std::function<void()>& acao)
{
    tavro::app::RecordedMessages mensagens;
    mensagens.defaultAnswer = true;
    QTimer vigia;
    vigia.setInterval(50);
    QWidget* antes = QApplication::activeModalWidget();
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget(); m && m != antes)
            m->close();
    });
    vigia.start();
    {
        tavro::app::ScopedMessages escopo(mensagens);
        acao();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    return mensagens.texts();
}

// A row's key, when its dataset writes to one table by one key; invalid otherwise.
QVariant chaveDaLinha(Dataset& ds, int linha)
{
    if (ds.updateTable().isEmpty() || ds.keyFields().size() != 1 || !ds.hasField(ds.keyFields().first()))
        return {};
    return ds.valueAt(linha, ds.fieldIndex(ds.keyFields().first()));
}

// The row of `ds`'s table whose key is `chave`, read from the database ("campo=valor" each);
// empty when the table holds no such row.
QStringList linhaNaBase(Dataset& ds, const QVariant& chave)
{
    Dataset q(ds.database());
    q.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(ds.updateTable(), ds.keyFields().first()));
    q.setParam(QStringLiteral("K"), chave);
    q.open();
    QStringList r;
    if (!q.isEmpty())
        for (const QString& f : q.fieldNames())
            r << f + QLatin1Char('=') + q.asString(f);
    return r;
}

// Every data-aware grid of `janela` shown now and not entered before: its second and last rows
// clicked, each the current record with the window's boxes showing it; on the second row the
// window's edit (a bound text box typed into, "Gravar") and on the last its delete ("Excluir",
// the question answered "Sim") act on that row, read back from the database. The faults found;
// what was done goes to the closing list.
QStringList entraNasGrades(QWidget& janela, QList<QPointer<QAbstractItemView>>& entradas)
{
    QStringList falhas;
    for (QAbstractItemView* v : janela.findChildren<QAbstractItemView*>()) {
        auto* m = qobject_cast<DatasetModel*>(v->model());
        if (!m || qobject_cast<QHeaderView*>(v) || !v->isVisible() || !v->isEnabled() || v->window() != &janela
            || entradas.contains(v))
            continue;
        Dataset& ds = m->dataset();
        if (!ds.isActive())
            continue;
        entradas << v;
        while (m->canFetchMore({}))
            m->fetchMore({});
        const int linhas = m->rowCount();
        const QString nome = QStringLiteral("%1 (%2)").arg(nomeDe(v), ds.name());
        if (linhas < 2) {
            gradesEntradas << QStringLiteral("%1 | %2: %3 linha(s), não entrada").arg(olhando, nome).arg(linhas);
            continue;
        }
        QStringList feito;
        const auto falha = [&](const QString& f) { falhas << QStringLiteral("%1: %2").arg(nome, f); };
        const auto entra = [&](int linha) {
            if (!clicaLinha(v, linha)) {
                falha(QStringLiteral("a linha %1 não se deixa clicar").arg(linha + 1));
                return false;
            }
            if (ds.recNo() != linha) {
                falha(QStringLiteral("linha %1 clicada, o registro atual é o da linha %2").arg(linha + 1).arg(ds.recNo() + 1));
                return false;
            }
            for (const QString& c : caixasForaDoRegistro(janela, ds))
                falha(QStringLiteral("linha %1 clicada: %2").arg(linha + 1).arg(c));
            return true;
        };
        if (!entra(1))
            continue;
        feito << QStringLiteral("linha 2");
        // The window's edit over the second row: a bound text box typed into, then "Gravar".
        QLineEdit* caixa = nullptr;
        for (QLineEdit* e : janela.findChildren<QLineEdit*>()) {
            const QString campo = e->property(tavro::db::BoundFieldProperty).toString();
            if (!campo.isEmpty() && e->property(tavro::db::BoundDatasetProperty).value<QObject*>() == &ds && e->isVisible()
                && e->isEnabled() && !e->isReadOnly() && e->inputMask().isEmpty() && e->text().size() < e->maxLength()
                && ds.value(campo).typeId() == QMetaType::QString) {
                caixa = e;
                break;
            }
        }
        QAbstractButton* gravar = botaoDaGrade(v, QRegularExpression(QStringLiteral("^(Gravar|Salvar)$")));
        const QVariant chave2 = chaveDaLinha(ds, 1);
        if (caixa && gravar && chave2.isValid()) {
            const QString campo = caixa->property(tavro::db::BoundFieldProperty).toString();
            const QString novo = caixa->text() + QStringLiteral("Z");
            QAbstractButton* alterar = botaoDaGrade(v, QRegularExpression(QStringLiteral("^(Alterar|Editar)$")));
            const QStringList ditas = respondendoSim([&] {
                if (alterar)
                    alterar->click();
                caixa->setFocus();
                caixa->end(false);
                QTest::keyClicks(caixa, QStringLiteral("Z"));
                gravar->click();
            });
            const QString lido = linhaNaBase(ds, chave2).filter(QRegularExpression(QStringLiteral("^%1=").arg(campo))).value(0).section(u'=', 1);
            if (lido != novo)
                falha(QStringLiteral("\"%1\" na linha 2: %2 gravou \"%3\" e a base tem \"%4\"%5")
                          .arg(semMnemonico(gravar->text()), nomeDe(caixa), novo, lido,
                               ditas.isEmpty() ? QString() : QStringLiteral(" (mensagens: %1)").arg(ditas.join(QStringLiteral(" / ")))));
            feito << QStringLiteral("edição por %1 e \"%2\"").arg(nomeDe(caixa), semMnemonico(gravar->text()));
        }
        // The window's delete over the last row.
        const int ultima = m->rowCount() - 1;
        if (ultima < 1 || !entra(ultima)) {
            gradesEntradas << QStringLiteral("%1 | %2: %3").arg(olhando, nome, feito.join(QStringLiteral(", ")));
            continue;
        }
        feito << QStringLiteral("última linha (%1)").arg(ultima + 1);
        QAbstractButton* excluir =
            botaoDaGrade(v, QRegularExpression(QStringLiteral("^(Excluir|Apagar|Remover)\\b"), QRegularExpression::CaseInsensitiveOption));
        const QVariant chaveUltima = chaveDaLinha(ds, ultima);
        if (excluir && chaveUltima.isValid()) {
            // It acts on the last row (which leaves the table, or is marked as a dismissed request
            // is) and on no other.
            const QVariant chavePrimeira = chaveDaLinha(ds, 0);
            const QStringList ultimaAntes = linhaNaBase(ds, chaveUltima), primeiraAntes = linhaNaBase(ds, chavePrimeira);
            const QStringList ditas = respondendoSim([&] { excluir->click(); });
            const QStringList ultimaDepois = linhaNaBase(ds, chaveUltima), primeiraDepois = linhaNaBase(ds, chavePrimeira);
            if (ultimaDepois == ultimaAntes || primeiraDepois != primeiraAntes)
                falha(QStringLiteral("\"%1\" na última linha (%2 = %3): ela %4 na base e a primeira %5%6")
                          .arg(semMnemonico(excluir->text()), ds.keyFields().first(), chaveUltima.toString(),
                               ultimaDepois == ultimaAntes ? QStringLiteral("ficou como estava") : QStringLiteral("mudou"),
                               primeiraDepois == primeiraAntes ? QStringLiteral("ficou") : QStringLiteral("mudou"),
                               ditas.isEmpty() ? QString() : QStringLiteral(" (mensagens: %1)").arg(ditas.join(QStringLiteral(" / ")))));
            feito << QStringLiteral("exclusão por \"%1\"").arg(semMnemonico(excluir->text()));
        }
        gradesEntradas << QStringLiteral("%1 | %2: %3").arg(olhando, nome, feito.join(QStringLiteral(", ")));
    }
    return falhas;
}

// A date box is typed over as the masked boxes beside it are: from Home the whole date, from a
// click into a part that part alone, the digits taken as they come. Each box once per window;
// its date is given back after.
QStringList digitaDatas(QWidget& janela, QSet<QDateTimeEdit*>& digitadas)
{
    QStringList falhas;
    for (QDateTimeEdit* d : janela.findChildren<QDateTimeEdit*>()) {
        if (!d->isVisible() || !d->isEnabled() || d->isReadOnly() || d->window() != &janela || digitadas.contains(d) ||
            !(d->displayedSections() & QDateTimeEdit::DaySection))
            continue;
        digitadas.insert(d);
        auto* campo = d->findChild<QLineEdit*>();
        if (!campo)
            continue;
        const QDate antes = d->date();
        // The first of the month next (or last, at the end of its range), then its month changed.
        QDate inteira = antes.addMonths(1);
        if (inteira > d->maximumDate())
            inteira = antes.addMonths(-1);
        inteira = QDate(inteira.year(), inteira.month(), 1);
        const QDate parte = QDate(inteira.year(), inteira.month() == 12 ? 11 : inteira.month() + 1, 1);
        const struct {
            int onde; // the character clicked (0: Home)
            QString teclas;
            QDate espera;
            QString como;
        } casos[] = {
            {0, inteira.toString(QStringLiteral("ddMMyyyy")), inteira, QStringLiteral("a data inteira a partir de Home")},
            {3, parte.toString(QStringLiteral("MM")), parte, QStringLiteral("o mês, clicado")},
        };
        for (const auto& c : casos) {
            if (c.espera < d->minimumDate() || c.espera > d->maximumDate())
                continue;
            d->setFocus();
            // On the left of the character clicked: the cursor goes before it.
            const QFontMetrics fm(campo->font());
            const QPoint ponto(campo->contentsRect().left() + campo->textMargins().left() + 2 +
                                   fm.horizontalAdvance(campo->text().left(c.onde)) + 1,
                               campo->height() / 2);
            campo->setCursorPosition(campo->text().size());
            QTest::mouseClick(campo, Qt::LeftButton, {}, ponto);
            if (c.onde == 0)
                QTest::keyClick(d, Qt::Key_Home);
            QTest::keyClicks(d, c.teclas);
            if (d->date() != c.espera)
                falhas << QStringLiteral("%1: digitado \"%2\" sobre %3, a caixa mostra \"%4\" e tem a data %5, não %6")
                              .arg(nomeDe(d), c.teclas, c.como, campo->text(),
                                   d->date().toString(QStringLiteral("dd/MM/yyyy")),
                                   c.espera.toString(QStringLiteral("dd/MM/yyyy")));
        }
        d->setDate(antes);
    }
    return falhas;
}

// With a window manager, a box the program shows comes above every window of its own that stays
// on top. The box (of `kind` and `text`, owned by `parent`) is shown over the windows that stay on
// top now, and the window manager's stacking order read until it stands above them all. The
// events run meanwhile, and the program may close or delete any of those windows (the player's
// side windows close as the box takes the focus): each is held by a guarded pointer, its X window
// id read before, and one that closed is left out.
QStringList caixaSobreJanelas(tavro::app::MessageKind kind, const QString& text, QWidget* parent)
{
    if (!comGerenciador() || !servidorX)
        return {};
    struct Acima {
        QPointer<QWidget> janela;
        quint64 id;
        QString nome;
    };
    QList<Acima> acima;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && (t->windowFlags() & Qt::WindowStaysOnTopHint) && t->internalWinId())
            acima.append({t, quint64(t->internalWinId()), nomeDe(t)});
    if (acima.isEmpty())
        return {};
    QPointer<QMessageBox> caixa(tavro::app::messageBox({}, kind, text, parent));
    caixa->show();
    const quint64 idCaixa = caixa->internalWinId();
    const auto abertas = [&] {
        QList<Acima> l;
        for (const Acima& a : acima)
            if (a.janela && a.janela->isVisible())
                l << a;
        return l;
    };
    QList<quint64> pilha;
    const auto sobreTodas = [&] {
        for (const Acima& a : abertas())
            if (!pilha.contains(a.id) || pilha.indexOf(idCaixa) < pilha.indexOf(a.id))
                return false;
        return pilha.contains(idCaixa);
    };
    QElapsedTimer t;
    t.start();
    for (pilha = servidorX->empilhadas(); !sobreTodas() && t.elapsed() < 5000 && caixa; pilha = servidorX->empilhadas())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QStringList falhas;
    if (!caixa)
        return falhas; // deleted with its owner
    for (const Acima& a : abertas())
        if (pilha.contains(a.id) && pilha.indexOf(idCaixa) < pilha.indexOf(a.id))
            falhas << QStringLiteral("%1: a mensagem \"%2\" abre atrás desta janela, que fica sempre por cima "
                                     "(posições %3 e %4 na pilha das janelas)")
                          .arg(a.nome, text)
                          .arg(pilha.indexOf(idCaixa))
                          .arg(pilha.indexOf(a.id));
    delete caixa;
    return falhas;
}

// The program's own box, checked as it shows; a fault named with the window being looked at.
void mostraSobreJanelas(tavro::app::MessageKind kind, const QString& text, QWidget* parent)
{
    for (const QString& f : caixaSobreJanelas(kind, text, parent))
        ADD_FAILURE() << (olhando + QStringLiteral(" | ") + f).toStdString();
}

} // namespace

bool clicaLinha(QAbstractItemView* v, int linha)
{
    QAbstractItemModel* m = v->model();
    int coluna = 0;
    if (auto* l = qobject_cast<QListView*>(v))
        coluna = l->modelColumn();
    else if (auto* t = qobject_cast<QTableView*>(v))
        for (int i = 0; i < m->columnCount(); ++i)
            if (const int c = t->horizontalHeader()->logicalIndex(i); !t->isColumnHidden(c) && t->columnWidth(c) > 0) {
                coluna = c;
                break;
            }
    const QModelIndex i = m->index(linha, coluna);
    v->scrollTo(i);
    assenta();
    const QRect r = v->visualRect(i);
    if (!r.isValid() || !v->viewport()->rect().contains(r.center()))
        return false;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    // The data layer finds a view the event loop's turn after it gets the model.
    for (int n = 0; n < 3; ++n)
        QCoreApplication::processEvents();
    return true;
}

void MensagensSobreJanelas::show(tavro::app::MessageKind kind, const QString& text, QWidget* parent)
{
    mostraSobreJanelas(kind, text, parent);
    RecordedMessages::show(kind, text, parent);
}

tavro::app::Answer MensagensSobreJanelas::askYesNoCancel(const QString& text, tavro::app::Answer defaultButton,
                                                         QWidget* parent)
{
    mostraSobreJanelas(tavro::app::MessageKind::Confirm, text, parent);
    return RecordedMessages::askYesNoCancel(text, defaultButton, parent);
}

void MensagensSobreJanelas::tell(const tavro::app::BoxLook& look, tavro::app::MessageKind kind, const QString& text,
                                 QWidget* parent)
{
    mostraSobreJanelas(kind, text, parent);
    RecordedMessages::tell(look, kind, text, parent);
}

bool MensagensSobreJanelas::ask(const tavro::app::BoxLook& look, const QString& text, QWidget* parent)
{
    mostraSobreJanelas(tavro::app::MessageKind::Confirm, text, parent);
    return RecordedMessages::ask(look, text, parent);
}

int verificaPrograma(const Programa& p)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect tela = screen->geometry();
    const QString nomeTela = QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height());
    const QString pasta = pastaSaida() + QLatin1Char('/') + arquivoSeguro(p.nome);
    QDir().mkpath(pasta);
    std::cout << "Imagens das janelas de " << p.nome.toStdString() << " em " << pasta.toStdString() << std::endl;
    int abertas = 0;
    int paginas = 0;
    piores.clear();
    // The skins asked for, in the order asked (each live change goes to the next of them), else
    // every skin the program takes.
    QStringList ordem;
    if (p.skins.size() > 1)
        for (const QString& skin : skinsPedidas)
            if (p.skins.contains(skin) && !ordem.contains(skin))
                ordem << skin;
    if (ordem.isEmpty())
        ordem = p.skins;
    const QStringList& trocas = ordem.size() > 1 ? ordem : p.skins;
    for (int s = 0; s < ordem.size(); ++s) {
        const QString& skin = ordem[s];
        skinOlhada = skin;
        if (p.prepara)
            p.prepara(skin);
        abertas = 0;
        paginas = 0;
        // The data-aware grids entered under the first skin, each once.
        QList<QPointer<QAbstractItemView>> grades;
        for (const Janela& j : p.janelas()) {
            const QString contexto = QStringLiteral("%1 | %2 | skin %3 | tela %4 | %5 gerenciador de janelas")
                                         .arg(p.nome, j.nome, skin, nomeTela,
                                              comGerenciador() ? QStringLiteral("com") : QStringLiteral("sem"));
            QString porque;
            olhando = contexto; // a message the window shows as it opens is named with it
            QWidget* w = j.abre(porque);
            if (!w) {
                ADD_FAILURE() << contexto.toStdString() << " | não abriu: " << porque.toStdString();
                continue;
            }
            ++abertas;
            // A window that closes itself as it loses the focus (the player's side windows, when a
            // box comes up) is not deleted as it closes while it is checked, but once its check
            // ends; one the program deletes anyway is not closed here.
            const QPointer<QWidget> viva(w);
            const bool apagaAoFechar = w->testAttribute(Qt::WA_DeleteOnClose);
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            if (!w->isVisible())
                w->show();
            assenta();
            // A window manager frames, places and maximises the window once it is mapped;
            // without one, a box that sized itself as it showed is placed again at once.
            if (comGerenciador())
                esperaGerenciador(*w);
            else
                for (int i = 0; i < 2; ++i)
                    QCoreApplication::processEvents();
            // Each fault once for the window, named with the tab and moment it first showed at.
            QSet<QString> vistas;

            const auto verifica = [&](const QString& aba) {
                olhando = aba.isEmpty() ? contexto : contexto + QStringLiteral(" | ") + aba;
                // The controls whose data must show whole are checked as the window opens.
                QStringList falhas =
                    verificaJanela(*w, tela) + (aba.isEmpty() ? verificaInteiros(*w, j.inteiros) : QStringList());
                // Then, the window looked at as it showed, its grids entered.
                if (s == 0)
                    falhas += entraNasGrades(*w, grades);
                const QString nome = aba.isEmpty() ? j.nome : j.nome + QStringLiteral(" - ") + aba;
                w->grab().save(pasta + QLatin1Char('/') +
                               arquivoSeguro(QStringLiteral("%1-%2-%3.png").arg(nomeTela, skin, nome)));
                for (const QString& f : falhas) {
                    if (vistas.contains(f))
                        continue;
                    vistas.insert(f);
                    const std::string linha =
                        (contexto + (aba.isEmpty() ? QString() : QStringLiteral(" | ") + aba) + QStringLiteral(" | ") + f)
                            .toStdString();
                    ADD_FAILURE() << linha;
                }
            };
            verifica(QString());
            // Typed over as the window first opens.
            QSet<QDateTimeEdit*> digitadas;
            const auto digita = [&] { return digitaDatas(*w, digitadas); };
            for (const QString& f : digita())
                ADD_FAILURE() << (contexto + QStringLiteral(" | ") + f).toStdString();
            QSet<QTabWidget*> abas;
            percorreAbas(
                *w,
                [&](const QString& aba) {
                    ++paginas;
                    verifica(QStringLiteral("aba ") + aba);
                    for (const QString& f : digita())
                        ADD_FAILURE() << (contexto + QStringLiteral(" | aba ") + aba + QStringLiteral(" | ") + f).toStdString();
                },
                abas, QString());
            // The minute's refresh, with the window open.
            if (p.minuto && w->isVisible()) {
                p.minuto();
                assenta();
                verifica(QStringLiteral("após um minuto"));
            }
            // A live skin change to the next skin, and back.
            if (p.trocaSkin && trocas.size() > 1 && w->isVisible()) {
                const QString outra = trocas[(trocas.indexOf(skin) + 1) % trocas.size()];
                p.trocaSkin(outra);
                assenta();
                skinOlhada = outra;
                verifica(QStringLiteral("após trocar a skin para %1").arg(outra));
                p.trocaSkin(skin);
                assenta();
                skinOlhada = skin;
                verifica(QStringLiteral("após voltar à skin %1").arg(skin));
            }
            // Last, a message of the program above every window of its own that stays on top.
            for (const QString& f : caixaSobreJanelas(tavro::app::MessageKind::Info,
                                                      QStringLiteral("Não há atualizações disponíveis!"), nullptr))
                ADD_FAILURE() << (contexto + QStringLiteral(" | ") + f).toStdString();
            if (!viva)
                continue;
            if (apagaAoFechar && !w->isVisible()) {
                delete w; // closed by itself meanwhile
                continue;
            }
            w->setAttribute(Qt::WA_DeleteOnClose, apagaAoFechar);
            if (j.fecha) {
                j.fecha(w);
            } else {
                w->close();
                if (!w->parent())
                    delete w;
            }
        }
    }
    for (const QString& skin : p.skins)
        if (const auto pior = piores.constFind(skin); pior != piores.cend())
            std::cout << p.nome.toStdString() << ": pior contraste sob a skin " << skin.toStdString() << ": "
                      << QString::number(pior->leitura.razao, 'f', 2).toStdString() << ":1 ("
                      << cor(pior->leitura.texto).toStdString() << " sobre " << cor(pior->leitura.fundo).toStdString()
                      << "), em " << pior->onde.toStdString() << std::endl;
    for (const QString& g : std::as_const(gradesEntradas))
        std::cout << "grade de dados: " << g.toStdString() << std::endl;
    gradesEntradas.clear();
    for (const QString& g : std::as_const(gradesLarguras))
        std::cout << "larguras dadas: " << g.toStdString() << std::endl;
    gradesLarguras.clear();
    gradesLargurasVistas.clear();
    std::cout << p.nome.toStdString() << ": " << abertas << " janelas e diálogos abertos por skin, e " << paginas
              << " abas além das primeiras" << std::endl;
    return abertas;
}

} // namespace disposicao
