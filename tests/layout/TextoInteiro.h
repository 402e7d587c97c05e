#pragma once
// What a window must show whole, control by control: the layout check measures captions and
// titles; these expectations measure the data a control shows: a label's text within what its
// parents show of it, a box's text, a grid column's title and cells in view (in the part of the
// column the grid shows, with no sideways scroll), a list's entries in view. Each is named by the
// control's object name and, for a grid, by the column's title (empty: every column).
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace disposicao {

struct Inteiro {
    QString controle;
    QString coluna = {};
    // A grid with more columns than its width holds, scrolled sideways by design: the column is
    // read in its own section, wherever the scroll stands.
    bool rola = false;
};

namespace detalhe {

inline QString cortado(const QString& controle, const QString& texto, int pede, int tem)
{
    return QStringLiteral("%1: \"%2\" cortado: pede %3 px, tem %4").arg(controle, texto.left(60)).arg(pede).arg(tem);
}

// The room a box gives its text: its contents less the frame and the 2 pixels a side the box
// keeps.
inline int larguraUtil(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 4;
}

inline void confereCaixa(const QLineEdit* e, QStringList& falhas)
{
    const QString texto = e->displayText();
    const int pede = e->fontMetrics().horizontalAdvance(texto);
    const int tem = larguraUtil(e);
    if (!texto.trimmed().isEmpty() && pede > tem + 1)
        falhas << cortado(e->objectName(), texto, pede, tem);
}

// A label is laid on panels that may be narrower than it: what shows of it is what they show.
inline void confereRotulo(const QLabel* l, QStringList& falhas)
{
    QRect r(l->mapTo(l->window(), QPoint(0, 0)), l->size());
    for (const QWidget* p = l->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        r &= QRect(p->mapTo(l->window(), QPoint(0, 0)), p->size());
    const QString texto = l->text();
    const int pede = l->fontMetrics().horizontalAdvance(texto);
    const int tem = std::min(r.width(), l->contentsRect().width());
    if (!texto.trimmed().isEmpty() && pede > tem + 1)
        falhas << cortado(l->objectName(), texto, pede, tem);
}

inline void confereGrade(const QTableView* t, const QString& coluna, bool rola, QStringList& falhas)
{
    const QAbstractItemModel* m = t->model();
    if (!m)
        return;
    const QHeaderView* h = t->horizontalHeader();
    const QFontMetrics fm(t->font());
    const int primeira = std::max(0, t->rowAt(0));
    bool achou = coluna.isEmpty();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        if (h->isSectionHidden(c) || (!coluna.isEmpty() && titulo != coluna))
            continue;
        achou = true;
        const QString onde = QStringLiteral("%1, coluna \"%2\"").arg(t->objectName(), titulo);
        // The column as the grid shows it unscrolled: what lies past the viewport needs a
        // sideways scroll to be read.
        // A grid that scrolls sideways by design shows the column in its own section.
        const int tem = rola ? h->sectionSize(c) : std::min(h->sectionSize(c), t->viewport()->width() - h->sectionPosition(c));
        // The title, drawn a few pixels in from either edge (a raised one 2 pixels in, 3 of
        // shadow at the right).
        if (h->isVisible() && !titulo.trimmed().isEmpty()) {
            const int pede = h->fontMetrics().horizontalAdvance(titulo) + 6;
            if (pede > tem + 1)
                falhas << cortado(onde + QStringLiteral(", título"), titulo, pede, std::max(0, tem));
        }
        for (int r = primeira; r < std::min(m->rowCount(), primeira + 12); ++r) {
            const QString texto = m->index(r, c).data(Qt::DisplayRole).toString();
            const int pede = fm.horizontalAdvance(texto) + 5;
            if (!texto.trimmed().isEmpty() && pede > tem + 1) {
                falhas << cortado(onde, texto, pede, std::max(0, tem));
                break;
            }
        }
    }
    if (!achou)
        falhas << QStringLiteral("%1: sem a coluna \"%2\"").arg(t->objectName(), coluna);
}

inline void confereLista(const QListView* l, QStringList& falhas)
{
    const QAbstractItemModel* m = l->model();
    if (!m)
        return;
    const QFontMetrics fm(l->font());
    const int tem = l->viewport()->width() - 2 * l->spacing();
    for (int r = 0; r < std::min(m->rowCount(), 12); ++r) {
        const QModelIndex i = m->index(r, l->modelColumn());
        const QString texto = i.data(Qt::DisplayRole).toString();
        const int icone = i.data(Qt::DecorationRole).isNull() ? 0 : l->iconSize().width() + 4;
        const int pede = fm.horizontalAdvance(texto) + icone + 6;
        if (!texto.trimmed().isEmpty() && pede > tem + 1) {
            falhas << cortado(l->objectName(), texto, pede, tem);
            return;
        }
    }
}

} // namespace detalhe

// The faults of `janela` against `esperados`: each control missing, hidden or showing its
// data cut.
inline QStringList verificaInteiros(QWidget& janela, const QList<Inteiro>& esperados)
{
    QStringList falhas;
    for (const Inteiro& e : esperados) {
        auto* w = janela.findChild<QWidget*>(e.controle);
        if (!w || !w->isVisible()) {
            falhas << QStringLiteral("%1: não está à vista").arg(e.controle);
            continue;
        }
        if (auto* rotulo = qobject_cast<QLabel*>(w))
            detalhe::confereRotulo(rotulo, falhas);
        else if (auto* caixa = qobject_cast<QLineEdit*>(w))
            detalhe::confereCaixa(caixa, falhas);
        else if (auto* t = qobject_cast<QTableView*>(w))
            detalhe::confereGrade(t, e.coluna, e.rola, falhas);
        else if (auto* l = qobject_cast<QListView*>(w))
            detalhe::confereLista(l, falhas);
        else
            falhas << QStringLiteral("%1: controle sem medida (%2)").arg(e.controle, QLatin1String(w->metaObject()->className()));
    }
    return falhas;
}

} // namespace disposicao
