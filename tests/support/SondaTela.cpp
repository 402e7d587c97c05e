// A style plugin loaded into a program that a whole-program test starts (QT_STYLE_OVERRIDE and
// QT_PLUGIN_PATH, set by SondaTela.h): it draws as the default style does, and a few times a
// second writes where the program's named widgets, tabs and rows are on the screen, with their
// texts, to the file named by TAVRO_SONDA. The test reads the file to know where to click with
// xdotool and what a box holds; the program's own code knows nothing of it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSaveFile>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace {

QString retangulo(const QRect& r)
{
    return QStringLiteral("%1\t%2\t%3\t%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString limpo(QString t)
{
    return t.replace(u'\t', u' ').replace(u'\n', QStringLiteral("\\n")).replace(u'\r', u' ');
}

QString textoDe(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return {};
}

// One line a thing: "J" a window (title), "W" a named widget, "T" a tab of a tab bar (named by
// the widget around the bar), "L" a row of a list or grid (its cells' texts joined by "|"), "A"
// an item of a named menu shown now (its text, then 1 or 0 for enabled), "F" the widget with the
// focus. Coordinates are the screen's, of the thing's whole rectangle.
QByteArray mapa()
{
    QStringList l;
    for (QWidget* j : QApplication::topLevelWidgets())
        if (j->isVisible())
            l << QStringLiteral("J\t%1\t%2\t%3").arg(limpo(j->windowTitle()), retangulo(j->frameGeometry()), j->metaObject()->className());
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible() || w->visibleRegion().isEmpty())
            continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            l << QStringLiteral("W\t%1\t%2\t%3\t%4\t%5")
                     .arg(w->objectName(), w->metaObject()->className(), retangulo(r), limpo(textoDe(w)),
                          w->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
        if (auto* barra = qobject_cast<QTabBar*>(w)) {
            const QString dono = barra->parentWidget() ? barra->parentWidget()->objectName() : QString();
            for (int i = 0; i < barra->count(); ++i)
                l << QStringLiteral("T\t%1\t%2\t%3")
                         .arg(dono, limpo(barra->tabText(i)),
                              retangulo(QRect(barra->mapToGlobal(barra->tabRect(i).topLeft()), barra->tabRect(i).size())));
        }
        if (auto* m = qobject_cast<QMenu*>(w); m && !m->objectName().isEmpty())
            for (QAction* a : m->actions())
                if (a->isVisible() && !a->isSeparator() && !m->actionGeometry(a).isEmpty())
                    l << QStringLiteral("A\t%1\t%2\t%3\t%4")
                             .arg(m->objectName(), limpo(a->text()),
                                  retangulo(QRect(m->mapToGlobal(m->actionGeometry(a).topLeft()), m->actionGeometry(a).size())),
                                  a->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !v->objectName().isEmpty() && v->model()) {
            const QAbstractItemModel* m = v->model();
            const QRect vista = v->viewport()->rect();
            for (int row = 0; row < m->rowCount(v->rootIndex()); ++row) {
                QRect linha;
                QStringList celulas;
                for (int col = 0; col < m->columnCount(v->rootIndex()); ++col) {
                    const QModelIndex i = m->index(row, col, v->rootIndex());
                    const QRect c = v->visualRect(i);
                    if (c.isEmpty())
                        continue;
                    linha = linha.united(c);
                    celulas << limpo(i.data().toString());
                }
                linha = linha.intersected(vista);
                if (linha.isEmpty())
                    continue;
                l << QStringLiteral("L\t%1\t%2\t%3\t%4")
                         .arg(v->objectName())
                         .arg(row)
                         .arg(retangulo(QRect(v->viewport()->mapToGlobal(linha.topLeft()), linha.size())), celulas.join(u'|'));
            }
        }
    }
    if (QWidget* f = QApplication::focusWidget())
        l << QStringLiteral("F\t%1").arg(f->objectName());
    return l.join(u'\n').toUtf8() + '\n';
}

} // namespace

class Sonda : public QProxyStyle {
public:
    Sonda() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        const QString arquivo = qEnvironmentVariable("TAVRO_SONDA");
        if (arquivo.isEmpty())
            return;
        auto* t = new QTimer(this);
        t->setInterval(250);
        QObject::connect(t, &QTimer::timeout, this, [arquivo] {
            QSaveFile f(arquivo);
            if (f.open(QIODevice::WriteOnly)) {
                f.write(mapa());
                f.commit();
            }
        });
        t->start();
    }
};

class SondaPlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "SondaTela.json")
public:
    QStyle* create(const QString& chave) override
    {
        return chave.compare(QLatin1String("tavrosonda"), Qt::CaseInsensitive) == 0 ? new Sonda : nullptr;
    }
};

#include "SondaTela.moc"
