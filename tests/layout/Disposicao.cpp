#include "Disposicao.h"

#include "platform/app/Legibility.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QTextStream>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace disposicao {

namespace {

QSize telaPedida;
QString estacaoPronta_;

QString nomeDe(const QWidget* w)
{
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? classe : w->objectName() + QLatin1Char('(') + classe + QLatin1Char(')');
}

// Qt's own parts of a control (scroll bar containers, focus frames...) are not controls.
bool interno(const QWidget* w)
{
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

// The contrast ratio the program's own readable colours are worked out by.
double contraste(QRgb a, QRgb b)
{
    return tavro::app::contrastRatio(QColor(a), QColor(b));
}

struct Leitura {
    bool temTexto = false;
    double razao = 21;
    QRgb texto = 0, fundo = 0;
};

// The text drawn in `area` of the window's picture against its background: the background is
// the colour most pixels have, the text what the second pixel that stands out most from it shows
// (one stray pixel is not text). Anti-aliased edges only lower the measure.
Leitura le(const QImage& img, const QRect& area)
{
    Leitura l;
    const QRect r = area & img.rect();
    if (r.width() < 3 || r.height() < 3)
        return l;
    QHash<QRgb, int> conta;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            ++conta[linha[x] | 0xff000000u];
    }
    int maior = 0;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > maior) {
            maior = it.value();
            l.fundo = it.key();
        }
    QList<std::pair<double, QRgb>> destaques;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.key() != l.fundo)
            for (int n = 0; n < std::min(it.value(), 2); ++n)
                destaques.append({contraste(it.key(), l.fundo), it.key()});
    if (destaques.size() < 2)
        return l;
    std::partial_sort(destaques.begin(), destaques.begin() + 2, destaques.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    l.razao = destaques[1].first;
    l.texto = destaques[1].second;
    l.temTexto = l.razao > 1.05;
    return l;
}

QString cor(QRgb c)
{
    return QColor(c).name();
}

void verificaContraste(const QImage& img, const QRect& area, const QWidget* w, const QString& onde, QStringList& falhas)
{
    const Leitura l = le(img, area);
    if (l.temTexto && l.razao < 4.5)
        falhas << QStringLiteral("%1: texto%2 pouco legível, contraste %3:1 (%4 sobre %5)")
                      .arg(nomeDe(w), onde, QString::number(l.razao, 'f', 1), cor(l.texto), cor(l.fundo));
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
    if (l->isEnabled())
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
    if (b->isEnabled())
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
    if (c->isEnabled())
        verificaContraste(img, QRect(c->mapTo(c->window(), campo.topLeft()), campo.size()).adjusted(1, 1, -1, -1), c,
                          QString(), falhas);
}

void verificaGrade(QAbstractItemView* v, const QImage& img, QStringList& falhas)
{
    QAbstractItemModel* m = v->model();
    if (!m)
        return;
    const QRect vista = visivel(v->viewport(), v->window());
    auto* t = qobject_cast<QTableView*>(v);
    if (t && t->horizontalHeader()->isVisible()) {
        QHeaderView* h = t->horizontalHeader();
        const int sobra = t->viewport()->width() - h->length();
        const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const QRect titulos = visivel(h->viewport(), v->window());
        for (int c = 0; c < m->columnCount(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
                continue;
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            const int pede = larguraTexto(h->fontMetrics(), titulo) + margem;
            if (sobra > 0 && !titulo.isEmpty() && h->sectionSize(c) < pede)
                falhas << QStringLiteral("%1: coluna \"%2\" com %3 px, o título pede %4, e sobram %5 px na grade")
                              .arg(nomeDe(v), titulo, QString::number(h->sectionSize(c)), QString::number(pede),
                                   QString::number(sobra));
            if (!titulo.isEmpty() && v->isEnabled()) {
                const QRect secao(h->viewport()->mapTo(v->window(), QPoint(h->sectionViewportPosition(c), 0)),
                                  QSize(h->sectionSize(c), h->height()));
                verificaContraste(img, secao.adjusted(2, 2, -2, -2) & titulos, h,
                                  QStringLiteral(" do título \"%1\"").arg(titulo), falhas);
            }
        }
    }
    if (!v->isEnabled())
        return;
    // The rows shown: the worst cell of the grid.
    Leitura pior;
    QString onde;
    for (int r = 0; r < std::min(m->rowCount(), 12); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (m->data(i, Qt::DisplayRole).toString().trimmed().isEmpty())
                continue;
            const QRect celula = v->visualRect(i);
            if (!celula.isValid())
                continue;
            const QRect a = QRect(v->viewport()->mapTo(v->window(), celula.topLeft()), celula.size())
                                .adjusted(1, 1, -2, -2) & vista;
            const Leitura l = le(img, a);
            if (l.temTexto && l.razao < pior.razao) {
                pior = l;
                onde = QStringLiteral(" da linha %1, coluna %2").arg(r + 1).arg(c + 1);
            }
        }
    if (pior.temTexto && pior.razao < 4.5)
        falhas << QStringLiteral("%1: texto%2 pouco legível, contraste %3:1 (%4 sobre %5)")
                      .arg(nomeDe(v), onde, QString::number(pior.razao, 'f', 1), cor(pior.texto), cor(pior.fundo));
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
        } else {
            ++i;
            continue;
        }
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
    }
    // The offscreen platform takes its screens from a JSON file.
    const QString arquivo = QDir::tempPath() + QStringLiteral("/tela-%1x%2.json").arg(tela.width()).arg(tela.height());
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(&f) << QStringLiteral(R"({"screens":[{"name":"Tela","x":0,"y":0,"width":%1,"height":%2,)"
                                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                               .arg(tela.width())
                               .arg(tela.height());
    }
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(arquivo).toLocal8Bit());
    telaPedida = tela;
    return tela;
}

QString estacaoPronta()
{
    return estacaoPronta_;
}

QString pastaSaida()
{
    static const QString pasta = [] {
        const QString p = QDir::currentPath() + QStringLiteral("/disposicao-%1x%2")
                                                    .arg(telaPedida.width())
                                                    .arg(telaPedida.height());
        QDir().mkpath(p);
        return p;
    }();
    return pasta;
}

QStringList verificaJanela(QWidget& janela, const QRect& tela)
{
    QStringList falhas;
    const QRect g = janela.frameGeometry();
    if (!tela.contains(g))
        falhas << QStringLiteral("%1: janela fora da tela: %2,%3 %4x%5 numa tela de %6x%7")
                      .arg(nomeDe(&janela))
                      .arg(g.x())
                      .arg(g.y())
                      .arg(g.width())
                      .arg(g.height())
                      .arg(tela.width())
                      .arg(tela.height());
    const QImage img = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->window() != &janela || interno(w))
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
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isEnabled() && !e->text().isEmpty() &&
                                                           e->echoMode() == QLineEdit::Normal)
            verificaContraste(img, visto.adjusted(3, 3, -3, -3), e, QString(), falhas);
    }
    falhas.removeDuplicates();
    return falhas;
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
    QStringList pendentes;
    for (const QString& skin : p.skins) {
        if (p.prepara)
            p.prepara(skin);
        abertas = 0;
        for (const Janela& j : p.janelas()) {
            const QString contexto = QStringLiteral("%1 | %2 | skin %3 | tela %4").arg(p.nome, j.nome, skin, nomeTela);
            QString porque;
            QWidget* w = j.abre(porque);
            if (!w) {
                ADD_FAILURE() << contexto.toStdString() << " | não abriu: " << porque.toStdString();
                continue;
            }
            ++abertas;
            if (!w->isVisible())
                w->show();
            assenta();
            const QStringList falhas = verificaJanela(*w, tela) + verificaInteiros(*w, j.inteiros);
            w->grab().save(pasta + QLatin1Char('/') + arquivoSeguro(QStringLiteral("%1-%2-%3.png").arg(nomeTela, skin, j.nome)));
            for (const QString& f : falhas) {
                const std::string linha = (contexto + QStringLiteral(" | ") + f).toStdString();
                if (p.pendentes.contains(j.nome))
                    pendentes << QString::fromStdString(linha);
                else
                    ADD_FAILURE() << linha;
            }
            if (j.fecha) {
                j.fecha(w);
            } else {
                w->close();
                if (!w->parent())
                    delete w;
            }
        }
    }
    for (const QString& f : pendentes)
        std::cout << "pendente (em correção noutra mudança): " << f.toStdString() << std::endl;
    std::cout << p.nome.toStdString() << ": " << abertas << " janelas e diálogos abertos por skin" << std::endl;
    return abertas;
}

} // namespace disposicao
