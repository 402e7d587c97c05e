// The window's widgets: the title bar, the seven tabs and the on-air screen, and the layouts
// for 800- and 1024-pixel screens.
#include "player/ui/TavroPlay.h"

#include "player/engine/U_Nucleo.h"

#include "player/ui/FiltroTeclas.h"
#include "platform/app/Legibility.h"
#include "shared/DBGridCorvel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every panel is raised; the default shape draws the styled frame, and NoFrame is asked for where
// the panel only holds a layout.
QFrame* painel(QWidget* parent, const char* nome, QFrame::Shape forma = QFrame::StyledPanel)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(forma);
    p->setFrameShadow(QFrame::Raised);
    return p;
}

// Returns the same pointer with its own type, so a widget is created, named and stored in one
// expression.
template <class W>
W* nomeado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Keeps a panel laid over its parent's other children, just below `acima` and over the columns of
// `coluna` (the block and music lists), leaving the jingles, the time call and the cart wall beside
// it to the announcer: the panel's height is its own and asks nothing of the layout, so the window
// keeps its size however tall the panel grows.
class Sobreposto : public QObject {
public:
    // The filter is a child of the panel, so it is destroyed with it. It watches the parent, the
    // widget above, the column and the panel itself, because any of them moving or resizing
    // changes where the panel must lie.
    Sobreposto(QWidget* painel, QWidget* acima, QWidget* coluna)
        : QObject(painel), painel_(painel), acima_(acima), coluna_(coluna)
    {
        painel->parentWidget()->installEventFilter(this);
        acima->installEventFilter(this);
        coluna->installEventFilter(this);
        painel->installEventFilter(this);
    }

protected:
    // The panel is placed again when it is shown and whenever one of the other three widgets is
    // resized or moved. The panel's own resize and move are not acted on, since posiciona itself
    // sets the panel's geometry and would otherwise be called again by its own change. Every event
    // goes on to its widget.
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        const bool painelAparece = objeto == painel_ && e->type() == QEvent::Show;
        if (painelAparece || (objeto != painel_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move)))
            posiciona();
        return false;
    }

private:
    // The panel's left edge is the column's, mapped into the parent's coordinates. Its top is the
    // first row below the widget above plus the layout's spacing, its width is the column's, and
    // its height is left as it is. For example, a status line ending at row 120 with spacing 3
    // puts the top at 124.
    void posiciona()
    {
        QWidget* pai = painel_->parentWidget();
        const QLayout* l = pai->layout();
        // A layout can report a negative spacing when it leaves the value to the style, so this is
        // clamped to zero; a parent with no layout also counts as zero.
        const int espaco = l ? std::max(0, l->spacing()) : 0;
        const int x = coluna_->mapTo(pai, QPoint(0, 0)).x();
        painel_->setGeometry(x, acima_->geometry().bottom() + 1 + espaco, coluna_->width(), painel_->height());
        painel_->raise();
    }
    QWidget* painel_;
    QWidget* acima_;
    QWidget* coluna_;
};

// Glyphs of the title bar, drawn on a transparent strip of one image.
QImage glifo(char qual)
{
    // Each glyph is a transparent 14 by 14 image drawn with a 2-pixel dark pen: a low line for
    // minimise, a square for restore, a cross for close.
    QImage img(14, 14, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(10, 10, 40), 2));
    switch (qual) {
    case '_': p.drawLine(QPointF(3, 11), QPointF(11, 11)); break;
    case 'o': p.drawRect(QRectF(3, 3, 8, 8)); break;
    case 'x':
        p.drawLine(QPointF(3, 3), QPointF(11, 11));
        p.drawLine(QPointF(11, 3), QPointF(3, 11));
        break;
    // Any other character, such as the '?' of the about button, draws a bold question mark centred
    // in the image.
    default: {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("?"));
    }
    }
    return img;
}

// Every title button is 23 pixels high, the height of the bar, and never takes the focus, so
// clicking it leaves the keyboard with the list that had it.
TBtnMetal_old* botaoTitulo(QWidget* parent, const char* nome, int largura, char qual, const QString& dica)
{
    auto* b = nomeado(new TBtnMetal_old(parent), nome);
    b->setFixedSize(largura, 23);
    b->SetGlyph(glifo(qual));
    b->SetPrimeiraCor(QColor(235, 240, 250));
    b->SetUltimaCor(QColor(120, 140, 180));
    b->SetLarguraDaBorda(1);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(dica);
    return b;
}

// The on-air pictures: a lamp with a caption, in the program's own artwork.
QPixmap lampada(const QColor& cor, const QString& texto, const QColor& corTexto)
{
    // The size, 92 by 28, is the size of the holders the lamps are laid in, so each picture fills
    // its holder exactly.
    QPixmap px(92, 28);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The face shades from light to dark; the small bold words must read on every shade under
    // them: the face is darkened under light words, lightened under dark ones, until they do.
    auto tom = [](const QColor& face, double t) {
        const QColor a = face.lighter(150), b = face.darker(130);
        return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                float(a.blueF() + (b.blueF() - a.blueF()) * t));
    };
    // Text counts as light when it stands out more against black than against white; white words
    // therefore darken the face, black words lighten it.
    const bool claras = tavro::app::contrastRatio(corTexto, Qt::black) > tavro::app::contrastRatio(corTexto, Qt::white);
    QColor face = cor;
    // Each step darkens or lightens the face by 4 percent, and the loop stops as soon as the worse
    // of the two sampled shades reaches the required contrast. After 60 steps the face is used as
    // it stands, even if the contrast was not reached.
    for (int i = 0; i < 60
                    && std::min(tavro::app::contrastRatio(corTexto, tom(face, 0.2)), tavro::app::contrastRatio(corTexto, tom(face, 0.8)))
                           < tavro::app::smoothedTextContrast;
         ++i)
        face = claras ? face.darker(104) : face.lighter(104);
    QLinearGradient g(0, 0, 0, px.height());
    g.setColorAt(0, face.lighter(150));
    g.setColorAt(1, face.darker(130));
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    // The outline is drawn one pixel inside the picture so the 1.5-pixel pen is not cut off at the
    // edges.
    p.drawRoundedRect(QRectF(1, 1, px.width() - 2, px.height() - 2), 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(corTexto);
    p.drawText(px.rect(), Qt::AlignCenter, texto);
    return px;
}

// A small round lamp for the side buttons.
QPixmap led(const QColor& cor)
{
    // A 14 by 14 lamp whose light spot sits up and to the left of the centre and shades darker
    // towards the rim.
    QPixmap px(14, 14);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(5, 5), 8);
    g.setColorAt(0, cor.lighter(170));
    g.setColorAt(1, cor.darker(120));
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.drawEllipse(QRectF(1, 1, 12, 12));
    return px;
}

// The label is placed at the holder's corner by hand, at the picture's size and with no layout.
// Two labels in one holder therefore cover each other exactly, and the one in front is the one
// that shows.
QLabel* imagem(QWidget* parent, const char* nome, const QPixmap& px)
{
    auto* l = nomeado(new QLabel(parent), nome);
    l->setPixmap(px);
    l->setGeometry(0, 0, px.width(), px.height());
    return l;
}

// Clicking a cell selects the whole row; rows are 18 pixels high.
TDBGridCorvel* grade(QWidget* parent, const char* nome)
{
    auto* g = nomeado(new TDBGridCorvel(parent), nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setDefaultSectionSize(18);
    return g;
}

// The counter starts at "00:00", read-only and never focused. Its width is fixed at 96 pixels, and
// the 800-pixel layout later enlarges its font.
QLineEdit* contador(QWidget* parent, const char* nome)
{
    auto* e = nomeado(new QLineEdit(QStringLiteral("00:00"), parent), nome);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(18);
    f.setBold(true);
    e->setFont(f);
    e->setFixedWidth(96);
    return e;
}

// The gauge works in percent, from 0 to 100, with no text drawn on it.
QProgressBar* medidor(QWidget* parent, const char* nome)
{
    auto* g = nomeado(new QProgressBar(parent), nome);
    g->setRange(0, 100);
    g->setValue(0);
    g->setTextVisible(false);
    g->setFixedHeight(12);
    g->setMinimumWidth(30);
    return g;
}

QSlider* deslizante(QWidget* parent, const char* nome)
{
    auto* s = nomeado(new QSlider(Qt::Horizontal, parent), nome);
    s->setRange(0, 100);
    s->setMinimumWidth(30);
    return s;
}

TBtnMetal_old* botao(QWidget* parent, const char* nome, const QString& texto)
{
    auto* b = nomeado(new TBtnMetal_old(texto, parent), nome);
    b->setMinimumHeight(26);
    // The width is the caption's width plus 16 pixels of margin, so a short caption such as "F4"
    // still leaves room around it.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(texto) + 16);
    return b;
}

// A toggle with a lamp: the glyph count is its state (1 lit = on, 2 dark = off). The lamp of
// each count is kept on the button ("Glyph1", "Glyph2") for the window's mirror.
QImage strip(const QPixmap& px, int vezes)
{
    // Lays the given number of copies side by side on a transparent strip; for example, a 14-pixel
    // lamp copied twice gives a strip 28 pixels wide.
    QImage img(px.width() * vezes, px.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (int i = 0; i < vezes; ++i)
        p.drawPixmap(i * px.width(), 0, px);
    return img;
}

// The toggle starts dark, on its two-copy strip, which matches the "Desativado" tip. The extra 34
// pixels of width leave room for the lamp beside the caption.
TBtnMetal_old* alternancia(QWidget* parent, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = nomeado(new TBtnMetal_old(texto, parent), nome);
    b->setProperty("Glyph1", strip(led(QColor(0, 200, 0)), 1));
    b->setProperty("Glyph2", strip(led(QColor(110, 110, 110)), 2));
    b->SetNumGlyphs(2);
    b->SetGlyph(b->property("Glyph2").value<QImage>());
    b->setMinimumHeight(22);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(texto) + 34);
    b->setToolTip(dica);
    return b;
}

// The small pause button: a pause sign while the deck runs (2 glyphs), a play sign when paused
// or idle (1).
QPixmap sinalPausa(bool pausa)
{
    // Two bars when asked for the pause sign, a right-pointing triangle otherwise, both in the
    // same dark blue on a transparent 12 by 12 picture.
    QPixmap px(12, 12);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 60));
    if (pausa) {
        p.drawRect(QRectF(2, 1, 3, 10));
        p.drawRect(QRectF(7, 1, 3, 10));
    } else {
        const QPointF tri[] = {{2, 1}, {11, 6}, {2, 11}};
        p.drawPolygon(tri, 3);
    }
    return px;
}

// The button starts on its one-copy play sign, the state of a deck that is idle, and is fixed at
// 24 by 24.
TBtnMetal_old* pausaPequena(QWidget* parent, const char* nome)
{
    auto* b = nomeado(new TBtnMetal_old(parent), nome);
    b->setProperty("Glyph1", strip(sinalPausa(false), 1));
    b->setProperty("Glyph2", strip(sinalPausa(true), 2));
    b->SetGlyph(b->property("Glyph1").value<QImage>());
    b->setFixedSize(24, 24);
    return b;
}

// A row of deck buttons; a null entry is the stretch between the left and the right group.
// A small button of a pane (enlarge, catalogue), never taking the focus from the block's keys.
TBtnMetal_old* pequeno(QWidget* parent, const char* nome, const QString& texto, const QString& dica)
{
    // The fixed width of 22 pixels replaces the text-based minimum that botao set, so the button
    // stays square-ish whatever its caption.
    TBtnMetal_old* b = botao(parent, nome, texto);
    b->setToolTip(dica);
    b->setFixedWidth(22);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TBtnMetal_old* expansor(QWidget* parent, const char* nome, const QString& dica)
{
    // The caption is the up-down arrow character.
    return pequeno(parent, nome, QStringLiteral("\u2195"), dica);
}

// The row is returned without a parent and belongs to the layout it is added to. A null entry
// becomes a stretch of factor 1; for example, the toggles, a null and then the deck's buttons
// leave the toggles at the left and push the deck's buttons to the right.
QHBoxLayout* linhaBotoes(const QList<QWidget*>& botoes)
{
    auto* h = new QHBoxLayout;
    h->setContentsMargins(2, 0, 2, 0);
    h->setSpacing(2);
    for (QWidget* b : botoes) {
        if (b)
            h->addWidget(b);
        else
            h->addStretch(1);
    }
    return h;
}

// The bar under a list: gauge (and slider) over the counter and its +/- panel.
QWidget* barraDeck(QWidget* parent, QProgressBar* gauge, QSlider* slider, QLineEdit* cont, TPainelSinal* sinal,
                   const QList<QWidget*>& botoes)
{
    // The gauge, and the slider under it when one is given, form a column that takes all the free
    // width; the extra buttons, the counter and the signal panel keep their own widths at the
    // right.
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(2, 2, 2, 2);
    auto* v = new QVBoxLayout;
    v->setSpacing(1);
    v->addWidget(gauge);
    if (slider)
        v->addWidget(slider);
    h->addLayout(v, 1);
    for (QWidget* b : botoes)
        h->addWidget(b);
    h->addWidget(cont);
    // The signal panel takes the counter's natural height, so the two line up side by side, and is
    // 20 pixels wide.
    sinal->setFixedSize(20, cont->sizeHint().height());
    h->addWidget(sinal);
    return w;
}

QLineEdit* somenteLeitura(QWidget* parent, const char* nome)
{
    auto* e = nomeado(new QLineEdit(parent), nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* titulo(QWidget* parent, const QString& texto)
{
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The profile combo sits on its panel by hand, 45 pixels narrower than it. The panel's width is
// known only once the wall shows and its layout has run, so the combo follows every resize of
// the panel: a width taken while the wall was hidden left it with no width at all.
void perfilSegueOPainel(QWidget* painel, QWidget* combo)
{
    // The filter is a child of the panel, so it is destroyed with it. It lets every event through,
    // and the width is clamped to zero for a panel narrower than 45 pixels.
    painel->installEventFilter(new FiltroEventos(painel, [painel, combo](QEvent* e) {
        if (e->type() == QEvent::Resize)
            combo->setFixedWidth(std::max(0, painel->width() - 45));
        return false;
    }));
}

} // namespace

tavro::clock::Timer* TfrmPrincipal::NovoTimer(const char* nome, int intervalo)
{
    // The timers come from the nucleus's clock and are children of the window; each is only named
    // and given its interval here, not started.
    tavro::clock::Timer* t = Nucleo.Relogio.createTimer(this);
    t->setObjectName(QString::fromLatin1(nome));
    t->setInterval(intervalo);
    return t;
}

// The window's own timers; the decks' followers, fades and the notice's 4 s are the engines'.
void TfrmPrincipal::CriaTimers()
{
    // The status line steps every 50 ms; the lamps of the toggles blink every 500 ms once their
    // timer is started.
    TimerMessage = NovoTimer("TimerMessage", 50);
    TimerLoopGlyps = NovoTimer("TimerLoopGlyps", 500);
    connect(TimerMessage, &tavro::clock::Timer::timeout, this, &TfrmPrincipal::TimerMessageTimer);
    connect(TimerLoopGlyps, &tavro::clock::Timer::timeout, this, &TfrmPrincipal::TimerLoopGlypsTimer);
    // Only the status line runs from the start.
    TimerMessage->start();
}

QWidget* TfrmPrincipal::CriaBarraTitulo()
{
    // The bar is built with no parent; the central layout that receives it in CriaControles gives
    // it one.
    ToolBar1 = painel(nullptr, "ToolBar1", QFrame::NoFrame);
    ToolBar1->setFixedHeight(23);
    ToolBar1->setAutoFillBackground(true);
    QPalette pal = ToolBar1->palette();
    pal.setColor(QPalette::Window, QColor(120, 140, 180));
    ToolBar1->setPalette(pal);
    auto* h = new QHBoxLayout(ToolBar1);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    // The about button is square, 23 by 23, and its '?' falls to the glyph's default case.
    YusoftGradientButton1 = botaoTitulo(ToolBar1, "YusoftGradientButton1", 23, '?', QStringLiteral("Sobre"));
    // The title keeps a fixed width, and the stretch added after it pushes the three window
    // buttons to the right edge.
    Barra = nomeado(new TBarraTitulo(QStringLiteral("Tavro Play (Locução)"), ToolBar1), "Barra");
    Barra->setFixedSize(LarguraBarraEstreita, 23);
    Barra->SetPrimeiraCor(QColor(70, 90, 160));
    Barra->SetUltimaCor(QColor(10, 20, 70));
    Barra->SetLarguraDaBorda(1);
    Barra->setFocusPolicy(Qt::NoFocus);
    QFont fb(QStringLiteral("DejaVu Sans"));
    fb.setPointSize(9);
    fb.setBold(true);
    Barra->setFont(fb);
    QPalette pb = Barra->palette();
    pb.setColor(QPalette::ButtonText, Qt::white);
    Barra->setPalette(pb);
    BMinimizar = botaoTitulo(ToolBar1, "BMinimizar", 24, '_', QStringLiteral("Minimizar"));
    BRestaurar = botaoTitulo(ToolBar1, "BRestaurar", 24, 'o', QStringLiteral("Restaurar"));
    BFechar = botaoTitulo(ToolBar1, "BFechar", 24, 'x', QStringLiteral("Fechar"));
    h->addWidget(YusoftGradientButton1);
    h->addWidget(Barra);
    h->addStretch(1);
    h->addWidget(BMinimizar);
    h->addWidget(BRestaurar);
    h->addWidget(BFechar);

    connect(YusoftGradientButton1, &QPushButton::clicked, this, &TfrmPrincipal::YusoftGradientButton1Click);
    // A double click on the title does the same as the restore button.
    connect(Barra, &TBarraTitulo::DuploClique, this, &TfrmPrincipal::BRestaurarClick);
    connect(BMinimizar, &QPushButton::clicked, this, &TfrmPrincipal::BMinimizarClick);
    connect(BRestaurar, &QPushButton::clicked, this, &TfrmPrincipal::BRestaurarClick);
    connect(BFechar, &QPushButton::clicked, this, &TfrmPrincipal::BFecharClick);
    return ToolBar1;
}

QWidget* TfrmPrincipal::CriaAbaExecucao()
{
    // The tab is built with no parent; PageControl1 takes it when it is added as a tab.
    auto* aba = nomeado(new QWidget, "TabExecucao");
    auto* v = new QVBoxLayout(aba);
    v->setContentsMargins(3, 3, 3, 3);
    v->setSpacing(3);

    // Top strip: date, clock, on-air lamp and animations.
    auto* topo = new QHBoxLayout;
    auto* pData = painel(aba, "PData");
    auto* hd = new QHBoxLayout(pData);
    hd->setContentsMargins(3, 1, 2, 1);
    hd->setSpacing(2);
    MEDataExtenso = nomeado(new TPainelClicavel(pData), "MEDataExtenso");
    MEDataExtenso->setCursor(Qt::PointingHandCursor);
    QFont fd(QStringLiteral("DejaVu Sans"));
    fd.setPointSize(8);
    fd.setBold(true);
    MEDataExtenso->setFont(fd);
    MEDataExtenso->setMinimumWidth(120);
    BCalendarioDatas = botao(pData, "BCalendarioDatas", QStringLiteral("..."));
    BCalendarioDatas->setFixedWidth(26);
    BCalendarioDatas->setToolTip(QStringLiteral("Datas comemorativas"));
    hd->addWidget(MEDataExtenso, 1);
    hd->addWidget(BCalendarioDatas);
    connect(MEDataExtenso, &TPainelClicavel::Clique, this, &TfrmPrincipal::MEDataExtensoClick);
    connect(BCalendarioDatas, &QPushButton::clicked, this, &TfrmPrincipal::MEDataExtensoClick);

    PRelogio = painel(aba, "PRelogio");
    auto* hr = new QHBoxLayout(PRelogio);
    hr->setContentsMargins(3, 0, 3, 0);
    dxfClock4 = nomeado(new TRelogioDigital(PRelogio), "dxfClock4");
    QFont fr(QStringLiteral("DejaVu Sans Mono"));
    fr.setPointSize(16);
    fr.setBold(true);
    dxfClock4->setFont(fr);
    hr->addWidget(dxfClock4);

    PNoAr = painel(aba, "PNoAr");
    auto* hn = new QHBoxLayout(PNoAr);
    hn->setContentsMargins(3, 2, 3, 2);
    hn->setSpacing(3);
    // Each pair of pictures lies one over the other; the one in front shows.
    auto* pLampada = nomeado(new QWidget(PNoAr), "PLampada");
    pLampada->setFixedSize(92, 28);
    ImageOn = imagem(pLampada, "ImageOn", lampada(QColor(220, 0, 0), QStringLiteral("NO AR"), Qt::white));
    ImageOff = imagem(pLampada, "ImageOff", lampada(QColor(90, 90, 90), QStringLiteral("FORA DO AR"), QColor(200, 200, 200)));
    auto* pModo = nomeado(new QWidget(PNoAr), "PModo");
    pModo->setFixedSize(92, 28);
    ImageAutomatico = imagem(pModo, "ImageAutomatico", lampada(QColor(0, 120, 200), QStringLiteral("AUTOMÁTICO"), Qt::white));
    ImageManual = imagem(pModo, "ImageManual", lampada(QColor(230, 170, 0), QStringLiteral("MANUAL"), Qt::black));
    hn->addWidget(pLampada);
    hn->addWidget(pModo);
    // The four speakers are created on the on-air panel and then moved into their own panel
    // further down, so they can be swapped as a group.
    AnimaSpeaker1 = nomeado(new TAnimate(TAnimate::Clipe::Speaker, PNoAr), "AnimaSpeaker1");
    AnimaSpeaker2 = nomeado(new TAnimate(TAnimate::Clipe::Speaker, PNoAr), "AnimaSpeaker2");
    AnimaSpeaker3 = nomeado(new TAnimate(TAnimate::Clipe::Speaker, PNoAr), "AnimaSpeaker3");
    AnimaSpeaker4 = nomeado(new TAnimate(TAnimate::Clipe::Speaker, PNoAr), "AnimaSpeaker4");
    Animate9 = nomeado(new TAnimate(TAnimate::Clipe::Progresso, PNoAr), "Animate9");
    Animate9->SetStopFrame(10);
    Animate9->setFixedSize(Animate9->sizeHint());
    hn->addWidget(Animate9);
    // The speakers, or in their place the spectrum (CriaEspectro).
    PSpeaker = painel(PNoAr, "PSpeaker", QFrame::NoFrame);
    auto* hs = new QHBoxLayout(PSpeaker);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->setSpacing(3);
    for (TAnimate* a : {AnimaSpeaker1, AnimaSpeaker2, AnimaSpeaker3, AnimaSpeaker4}) {
        a->setParent(PSpeaker);
        a->SetStopFrame(2);
        a->setFixedSize(a->sizeHint());
        hs->addWidget(a);
    }
    hn->addWidget(PSpeaker);

    // The neutral panel that takes the focus away from the lists.
    PFoco = painel(aba, "PFoco", QFrame::NoFrame);
    // One pixel square and able to take the keyboard focus: giving it the focus leaves no list
    // focused, and it is all but invisible.
    PFoco->setFixedSize(1, 1);
    PFoco->setFocusPolicy(Qt::StrongFocus);
    topo->addWidget(PFoco);
    topo->addWidget(pData, 1);
    topo->addWidget(PRelogio);
    topo->addWidget(PNoAr);
    v->addLayout(topo);

    // The status line and, over it for 4 s, the message panel.
    auto* linha = new QGridLayout;
    ImageMensagem1 = nomeado(new TLetreiro(aba), "ImageMensagem1");
    // The status line is two font lines high, each with 5 pixels of margin; for example, a font 15
    // pixels high gives 40. The ignored horizontal policy keeps a long text from widening the
    // window.
    ImageMensagem1->setFixedHeight(2 * (QFontMetrics(FonteLetreiro()).height() + 5));
    ImageMensagem1->setMinimumWidth(200);
    ImageMensagem1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PMensagem2 = nomeado(new QLabel(aba), "PMensagem2");
    PMensagem2->setAlignment(Qt::AlignCenter);
    PMensagem2->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 200); color: rgb(128, 0, 0); "
                                             "font-weight: bold; border: 1px solid black;"));
    PMensagem2->setVisible(false);
    linha->addWidget(ImageMensagem1, 0, 0);
    // The message sits in the same grid cell as the status line, centred over it, and stays hidden
    // until it is shown.
    linha->addWidget(PMensagem2, 0, 0, Qt::AlignCenter);
    v->addLayout(linha);

    // The complement panel: it opens downwards over the lists while a read-out text waits, inside
    // the window (outside the tab's layout, which would make the window taller to hold it).
    PanelRabicho = painel(aba, "PanelRabicho");
    auto* vr = new QVBoxLayout(PanelRabicho);
    vr->setContentsMargins(3, 3, 3, 3);
    TextoRabicho = nomeado(new QTextEdit(PanelRabicho), "TextoRabicho");
    TextoRabicho->setReadOnly(true);
    TextoRabicho->setFocusPolicy(Qt::NoFocus);
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(16);
        f.setBold(true);
        TextoRabicho->setFont(f);
    }
    vr->addWidget(TextoRabicho);
    // The panel starts hidden and with no height; Sobreposto keeps whatever height it is given, so
    // it is the code that opens the panel that sets how tall it is.
    PanelRabicho->setFixedHeight(0);
    PanelRabicho->setVisible(false);

    // Body: block and music list on the left, catalogues and cart wall on the right.
    auto* corpo = new QSplitter(Qt::Horizontal, aba);
    corpo->setObjectName(QStringLiteral("SplitterExecucao"));
    auto* esquerda = new QWidget(corpo);
    // Lays the complement panel just under the status line and over the left column only, so the
    // catalogues and the cart wall on the right stay uncovered.
    new Sobreposto(PanelRabicho, ImageMensagem1, esquerda);
    auto* ve = new QVBoxLayout(esquerda);
    ve->setContentsMargins(0, 0, 0, 0);

    PFundoComercial = painel(esquerda, "PFundoComercial");
    auto* vc = new QVBoxLayout(PFundoComercial);
    vc->setContentsMargins(2, 2, 2, 2);
    PBloco = painel(PFundoComercial, "PBloco", QFrame::NoFrame);
    auto* hb = new QHBoxLayout(PBloco);
    hb->setContentsMargins(0, 0, 0, 0);
    auto* vlb = new QVBoxLayout;
    vlb->addWidget(titulo(PBloco, QStringLiteral("Blocos")));
    LBBreak = nomeado(new QListView(PBloco), "LBBreak");
    // The block list is fixed at 70 pixels wide; the block's grid beside it takes the rest of the
    // width.
    LBBreak->setFixedWidth(70);
    vlb->addWidget(LBBreak);
    hb->addLayout(vlb);
    auto* vgc = new QVBoxLayout;
    vgc->addWidget(titulo(PBloco, QStringLiteral("Bloco")));
    DBGridComercial = grade(PBloco, "DBGridComercial");
    vgc->addWidget(DBGridComercial);
    hb->addLayout(vgc, 1);
    vc->addWidget(PBloco, 1);

    // The block's programme, announcer and total time, and the busy animation of an import.
    auto* pInfo = painel(PFundoComercial, "PInfoBloco", QFrame::NoFrame);
    auto* hi = new QHBoxLayout(pInfo);
    hi->setContentsMargins(0, 0, 0, 0);
    hi->setSpacing(3);
    DBEditPrograma = somenteLeitura(pInfo, "DBEditPrograma");
    DBEditLocutor = somenteLeitura(pInfo, "DBEditLocutor");
    EdTempoTotal = somenteLeitura(pInfo, "EdTempoTotal");
    EdTempoTotal->setText(QStringLiteral("00:00:00"));
    EdTempoTotal->setAlignment(Qt::AlignCenter);
    // The width fits "00:00:00" in the field's font plus 16 pixels for the frame and padding.
    EdTempoTotal->setFixedWidth(EdTempoTotal->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
    EdTempoTotal->setToolTip(QStringLiteral("Tempo total do bloco"));
    AnimaComercial = nomeado(new TAnimate(TAnimate::Clipe::Progresso, pInfo), "AnimaComercial");
    AnimaComercial->setFixedSize(AnimaComercial->sizeHint());
    AnimaComercial->setVisible(false);
    hi->addWidget(new QLabel(QStringLiteral("Programa:"), pInfo));
    hi->addWidget(DBEditPrograma, 1);
    hi->addWidget(new QLabel(QStringLiteral("Locutor:"), pInfo));
    hi->addWidget(DBEditLocutor, 1);
    hi->addWidget(AnimaComercial);
    hi->addWidget(new QLabel(QStringLiteral("Total:"), pInfo));
    hi->addWidget(EdTempoTotal);
    // State kept in hidden edits and buttons clicked from code only.
    DBEditDiretorio = somenteLeitura(pInfo, "DBEditDiretorio");
    EditBreak = somenteLeitura(pInfo, "EditBreak");
    EdPriorBreak = somenteLeitura(pInfo, "EdPriorBreak");
    SBPlayComercial2 = botao(pInfo, "SBPlayComercial2", QString());
    BAtivaBreak = botao(pInfo, "BAtivaBreak", QStringLiteral("AtivaBreak"));
    // Hidden widgets keep their place in the layout but take no room in it.
    for (QWidget* oculto : std::initializer_list<QWidget*>{DBEditDiretorio, EditBreak, EdPriorBreak, SBPlayComercial2, BAtivaBreak})
        oculto->setVisible(false);
    vc->addWidget(pInfo);

    ProgressComercial = medidor(PFundoComercial, "ProgressComercial");
    MEComercial = contador(PFundoComercial, "MEComercial");
    PStatusTempoComercial = nomeado(new TPainelSinal(PFundoComercial), "PStatusTempoComercial");
    SBPlayComercial = botao(PFundoComercial, "SBPlayComercial", QStringLiteral("Play"));
    SBPlayComercial->setToolTip(QStringLiteral("Executa Play List"));
    SBPausaComercial = botao(PFundoComercial, "SBPausaComercial", QStringLiteral("Pausa"));
    SBPausaComercial->setToolTip(QStringLiteral("Coloca em modo de Pausa..."));
    SBStopComercial = botao(PFundoComercial, "SBStopComercial", QStringLiteral("Stop"));
    SBStopComercial->setToolTip(QStringLiteral("Interrompe Play List..."));
    SBLoopComercial = botao(PFundoComercial, "SBLoopComercial", QStringLiteral("Loop"));
    SBExpandirComercial = expansor(PFundoComercial, "SBExpandirComercial", QStringLiteral("Maximixar/Minimizar o Play List..."));
    // The block's buttons never take the focus: the space bar and Enter stay the block's keys.
    for (TBtnMetal_old* b : {SBPlayComercial, SBPausaComercial, SBStopComercial, SBLoopComercial})
        b->setFocusPolicy(Qt::NoFocus);
    // The block's bar has no slider: only the gauge sits over the counter.
    vc->addWidget(barraDeck(PFundoComercial, ProgressComercial, nullptr, MEComercial, PStatusTempoComercial,
                            {SBPlayComercial, SBPausaComercial, SBStopComercial, SBLoopComercial, SBExpandirComercial}));

    PFundoBloco = painel(esquerda, "PFundoBloco");
    auto* vb = new QVBoxLayout(PFundoBloco);
    vb->setContentsMargins(2, 2, 2, 2);
    PFundoArea = painel(PFundoBloco, "PFundoArea", QFrame::NoFrame);
    auto* va = new QVBoxLayout(PFundoArea);
    va->setContentsMargins(0, 0, 0, 0);
    va->addWidget(titulo(PFundoArea, QStringLiteral("Área de Trabalho")));
    DBGridArea = grade(PFundoArea, "DBGridArea");
    va->addWidget(DBGridArea, 1);
    // The row of the list's buttons: the shuffle and repeat toggles (lamp lit = on), then the deck's.
    SBShuffle = alternancia(PFundoArea, "SBShuffle", QStringLiteral("Shuffle"), QStringLiteral("Shuffle - Desativado"));
    SBRepeat = alternancia(PFundoArea, "SBRepeat", QStringLiteral("Repeat"), QStringLiteral("Repeat - Desativado"));
    SBPlayArea = botao(PFundoArea, "SBPlayArea", QStringLiteral("F4"));
    SBPlayArea->setToolTip(QStringLiteral("Executa a Área de Trabalho..."));
    SBStopArea = botao(PFundoArea, "SBStopArea", QStringLiteral("Stop"));
    SBStopArea->setToolTip(QStringLiteral("Interrompe a Área de Trabalho..."));
    SBFadeOutArea = botao(PFundoArea, "SBFadeOutArea", QStringLiteral("Fade"));
    SBFadeOutArea->setToolTip(QStringLiteral("Interrompe a Área de Trabalho (Fade Out)..."));
    SBMixaArea = botao(PFundoArea, "SBMixaArea", QStringLiteral("Mix"));
    SBMixaArea->setToolTip(QStringLiteral("Mixar"));
    SBLoopArea = botao(PFundoArea, "SBLoopArea", QStringLiteral("Loop"));
    SBExpandirArea = expansor(PFundoArea, "SBExpandirArea", QStringLiteral("Maximixar/Minimizar a Área de Trabalho..."));
    va->addLayout(linhaBotoes({SBShuffle, SBRepeat, nullptr, SBPlayArea, SBStopArea, SBFadeOutArea, SBMixaArea, SBLoopArea,
                               SBExpandirArea}));
    ProgressArea1 = medidor(PFundoArea, "ProgressArea1");
    TBProgressArea = deslizante(PFundoArea, "TBProgressArea");
    MEArea = contador(PFundoArea, "MEArea");
    PStatusTempoArea = nomeado(new TPainelSinal(PFundoArea), "PStatusTempoArea");
    SBPausePequeno = pausaPequena(PFundoArea, "SBPausePequeno");
    // The work area's bar has both the gauge and the slider, with the small pause button before
    // the counter.
    va->addWidget(barraDeck(PFundoArea, ProgressArea1, TBProgressArea, MEArea, PStatusTempoArea, {SBPausePequeno}));
    vb->addWidget(PFundoArea);
    // The block pane and the work area share the left column's height equally.
    ve->addWidget(PFundoComercial, 1);
    ve->addWidget(PFundoBloco, 1);

    auto* direita = new QWidget(corpo);
    auto* vd = new QVBoxLayout(direita);
    vd->setContentsMargins(0, 0, 0, 0);
    PFundoMusicas = painel(direita, "PFundoMusicas");
    auto* vm = new QVBoxLayout(PFundoMusicas);
    vm->setContentsMargins(2, 2, 2, 2);
    PLocalizaMusicasOculto = painel(PFundoMusicas, "PLocalizaMusicasOculto", QFrame::NoFrame);
    auto* hl = new QHBoxLayout(PLocalizaMusicasOculto);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(titulo(PLocalizaMusicasOculto, QStringLiteral("Músicas")));
    hl->addStretch(1);
    hl->addWidget(new QLabel(QStringLiteral("Gênero:"), PLocalizaMusicasOculto));
    DBLGenero = nomeado(new TDBLookupCombo(PLocalizaMusicasOculto), "DBLGenero");
    DBLGeneroInterprete = nomeado(new TDBLookupCombo(PLocalizaMusicasOculto), "DBLGeneroInterprete");
    DBLGenero->setMinimumWidth(120);
    DBLGeneroInterprete->setVisible(false);
    hl->addWidget(DBLGenero);
    hl->addWidget(DBLGeneroInterprete);
    // The catalogue's button beside its list's title: new songs are added where they are listed.
    BMusicas = pequeno(PLocalizaMusicasOculto, "BMusicas", QStringLiteral("+"), QStringLiteral("Adicionar Novas Músicas"));
    hl->addWidget(BMusicas);
    BtnMetal_old1 = expansor(PLocalizaMusicasOculto, "BtnMetal_old1", QStringLiteral("Maximizar/Minimizar Músicas..."));
    hl->addWidget(BtnMetal_old1);
    vm->addWidget(PLocalizaMusicasOculto);
    DBGridMusicas = grade(PFundoMusicas, "DBGridMusicas");
    vm->addWidget(DBGridMusicas, 1);
    ProgressMusica = medidor(PFundoMusicas, "ProgressMusica");
    TBProgressMusica = deslizante(PFundoMusicas, "TBProgressMusica");
    MEMusica = contador(PFundoMusicas, "MEMusica");
    PStatusTempoMusica = nomeado(new TPainelSinal(PFundoMusicas), "PStatusTempoMusica");
    SBPausePequenoMusica = pausaPequena(PFundoMusicas, "SBPausePequenoMusica");
    SBPlayMusica = botao(PFundoMusicas, "SBPlayMusica", QStringLiteral("F10"));
    SBPlayMusica->setToolTip(QStringLiteral("Executar Música selecionada..."));
    SBStopMusica = botao(PFundoMusicas, "SBStopMusica", QStringLiteral("Stop"));
    SBStopMusica->setToolTip(QStringLiteral("Interrompe a música selecionada..."));
    SBFadeOutMusica = botao(PFundoMusicas, "SBFadeOutMusica", QStringLiteral("Fade"));
    SBFadeOutMusica->setToolTip(QStringLiteral("Interrompe a música selecionada (Fade Out)..."));
    SBExpandirMusica = expansor(PFundoMusicas, "SBExpandirMusica", QStringLiteral("Maximizar/Minimizar Músicas..."));
    vm->addLayout(linhaBotoes({nullptr, SBPlayMusica, SBStopMusica, SBFadeOutMusica, SBExpandirMusica}));
    vm->addWidget(barraDeck(PFundoMusicas, ProgressMusica, TBProgressMusica, MEMusica, PStatusTempoMusica,
                            {SBPausePequenoMusica}));

    PFundoVinhetas = painel(direita, "PFundoVinhetas");
    auto* vv = new QVBoxLayout(PFundoVinhetas);
    vv->setContentsMargins(2, 2, 2, 2);
    auto* hv = new QHBoxLayout;
    hv->addWidget(titulo(PFundoVinhetas, QStringLiteral("Vinhetas")));
    hv->addStretch(1);
    BVinhetas = pequeno(PFundoVinhetas, "BVinhetas", QStringLiteral("+"), QStringLiteral("Adicionar Novas Vinhetas"));
    hv->addWidget(BVinhetas);
    vv->addLayout(hv);
    DBGridVinhetas = grade(PFundoVinhetas, "DBGridVinhetas");
    vv->addWidget(DBGridVinhetas, 1);
    ProgressVinheta = medidor(PFundoVinhetas, "ProgressVinheta");
    MEVinheta = contador(PFundoVinhetas, "MEVinheta");
    PStatusTempoVinheta = nomeado(new TPainelSinal(PFundoVinhetas), "PStatusTempoVinheta");
    SBLoopVinhetas = botao(PFundoVinhetas, "SBLoopVinhetas", QStringLiteral("Loop"));
    SBLoopVinhetas->SetMargin(8);
    SBPlayVinhetas = botao(PFundoVinhetas, "SBPlayVinhetas", QStringLiteral("F9"));
    SBPlayVinhetas->setToolTip(QStringLiteral("Executar Vinheta selecionada..."));
    SBStopVinhetas = botao(PFundoVinhetas, "SBStopVinhetas", QStringLiteral("Stop"));
    SBStopVinhetas->setToolTip(QStringLiteral("Interrompe a vinheta selecionada..."));
    SBPlayVinhetaComercial = botao(PFundoVinhetas, "SBPlayVinhetaComercial", QStringLiteral("Cruza"));
    SBPlayVinhetaComercial->setToolTip(QStringLiteral("Executa a vinheta selecionada e dispara o bloco do Play List..."));
    SBExpadirVinheta = expansor(PFundoVinhetas, "SBExpadirVinheta", QStringLiteral("Maximixar/Minimizar Vinhetas..."));
    vv->addLayout(linhaBotoes({nullptr, SBPlayVinhetas, SBStopVinhetas, SBPlayVinhetaComercial, SBExpadirVinheta}));
    vv->addWidget(barraDeck(PFundoVinhetas, ProgressVinheta, nullptr, MEVinheta, PStatusTempoVinheta, {SBLoopVinhetas}));

    // The deck buttons never take the focus: the space bar and Enter stay the block's keys.
    for (TBtnMetal_old* b : {SBShuffle, SBRepeat, SBPausePequeno, SBPlayArea, SBStopArea, SBFadeOutArea, SBMixaArea,
                             SBLoopArea, SBPausePequenoMusica, SBPlayMusica, SBStopMusica, SBFadeOutMusica,
                             SBPlayVinhetas, SBStopVinhetas, SBLoopVinhetas, SBPlayVinhetaComercial})
        b->setFocusPolicy(Qt::NoFocus);

    // Side buttons and the cart wall.
    auto* lateral = new QHBoxLayout;
    SBBotoes = botao(direita, "SBBotoes", QStringLiteral("Botões"));
    BTextos = botao(direita, "BTextos", QStringLiteral("Textos ao Vivo"));
    BTextos->setMinimumWidth(BTextos->minimumWidth() + 20);  // room for its lamp
    SBSat = nomeado(new QToolButton(direita), "SBSat");
    SBSat->setText(QStringLiteral("Satélite"));
    SBSat->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Holders of the pictures the buttons above take (never shown).
    SBSat2 = nomeado(new QToolButton(direita), "SBSat2");
    SBSat2->setVisible(false);
    BTextos2 = nomeado(new QToolButton(direita), "BTextos2");
    BTextos2->setVisible(false);
    {
        // Each hidden holder keeps the lit lamp under the Active mode and the dark one under
        // another mode: Normal for the satellite and Selected for the live texts. Whatever reads
        // these icons must ask for the same mode each holder used.
        QIcon sat;
        sat.addPixmap(led(QColor(0, 200, 0)), QIcon::Active);
        sat.addPixmap(led(QColor(110, 110, 110)), QIcon::Normal);
        SBSat2->setIcon(sat);
        QIcon textos;
        textos.addPixmap(led(QColor(0, 200, 0)), QIcon::Active);
        textos.addPixmap(led(QColor(110, 110, 110)), QIcon::Selected);
        BTextos2->setIcon(textos);
    }
    SBPlayHora = botao(direita, "SBPlayHora", QStringLiteral("Hora Certa"));
    SBPlayHora->setToolTip(QStringLiteral("Hora Certa"));
    lateral->addWidget(SBPlayHora);
    lateral->addWidget(SBBotoes);
    lateral->addWidget(BTextos);
    lateral->addWidget(SBSat);
    // The listener requests' button, shown when their window exists.
    BOuvintes = botao(direita, "BOuvintes", QStringLiteral("Ouvintes"));
    BOuvintes->setVisible(false);
    lateral->addWidget(BOuvintes);
    lateral->addStretch(1);

    // Like the deck buttons, the time call never takes the focus away from the block's keys.
    SBPlayHora->setFocusPolicy(Qt::NoFocus);

    PanelBotoneira = painel(direita, "PanelBotoneira");
    auto* vbt = new QVBoxLayout(PanelBotoneira);
    vbt->setContentsMargins(2, 2, 2, 2);
    // The profile panel heads the cart wall, with its buttons' row left empty here, and the
    // stretch below keeps it at the top.
    PPerfil = painel(PanelBotoneira, "PPerfil");
    // The profile combo on top, the two profile buttons (half the panel each) in a row under it:
    // beside the combo they took the whole row and left the combo no width.
    auto* vp = new QVBoxLayout(PPerfil);
    vp->setContentsMargins(2, 2, 2, 2);
    vp->setSpacing(2);
    auto* hp = new QHBoxLayout;
    hp->setObjectName(QStringLiteral("LinhaBotoesPerfil"));
    PPerfilBotao = painel(PPerfil, "PPerfilBotao", QFrame::NoFrame);
    PPerfilBotao->setMinimumHeight(24);
    CBPerfil = nomeado(new TDBLookupCombo(PPerfilBotao), "CBPerfil");
    CBPerfil->move(0, 0);
    // The combo is placed at the panel's corner by hand, not by a layout, so its width comes only
    // from this resize follower.
    perfilSegueOPainel(PPerfilBotao, CBPerfil);
    vp->addWidget(PPerfilBotao);
    vp->addLayout(hp);
    vbt->addWidget(PPerfil);
    vbt->addStretch(1);
    // The wall shows when both panes are hidden.
    PanelBotoneira->setVisible(false);

    // Songs and jingles share the right column 3 to 2. A hidden pane takes no room, so when both
    // are hidden the wall, with stretch 5, has the column to itself.
    vd->addWidget(PFundoMusicas, 3);
    vd->addWidget(PFundoVinhetas, 2);
    vd->addWidget(PanelBotoneira, 5);
    vd->addLayout(lateral);

    corpo->addWidget(esquerda);
    corpo->addWidget(direita);
    // Both halves of the splitter grow alike, so they start equal and keep that share when the
    // window changes size.
    corpo->setStretchFactor(0, 1);
    corpo->setStretchFactor(1, 1);
    v->addWidget(corpo, 1);
    return aba;
}

QWidget* TfrmPrincipal::CriaAbaRoteiro()
{
    // The rundown tab has three columns: today's blocks, the chosen block's rundown, and the song
    // and jingle catalogues with their genre filter.
    auto* aba = nomeado(new QWidget, "TabRoteiro");
    auto* h = new QHBoxLayout(aba);
    auto* ve = new QVBoxLayout;
    ve->addWidget(titulo(aba, QStringLiteral("Blocos do dia")));
    LBBreakRoteiro = nomeado(new QListView(aba), "LBBreakRoteiro");
    // The block list is fixed at 110 pixels; CriaControles sets its minimum height once the tabs
    // exist.
    LBBreakRoteiro->setFixedWidth(110);
    ve->addWidget(LBBreakRoteiro, 1);
    // Busy while a block picked here imports its rundown file.
    AnimaComercialRoteiro = nomeado(new TAnimate(TAnimate::Clipe::Progresso, aba), "AnimaComercialRoteiro");
    AnimaComercialRoteiro->setFixedSize(AnimaComercialRoteiro->sizeHint());
    AnimaComercialRoteiro->setVisible(false);
    ve->addWidget(AnimaComercialRoteiro);
    h->addLayout(ve);
    auto* vc = new QVBoxLayout;
    vc->addWidget(titulo(aba, QStringLiteral("Roteiro do bloco")));
    DBGridComercialRoteiro = grade(aba, "DBGridComercialRoteiro");
    vc->addWidget(DBGridComercialRoteiro, 1);
    h->addLayout(vc, 1);
    auto* vd = new QVBoxLayout;
    auto* hg = new QHBoxLayout;
    hg->addWidget(titulo(aba, QStringLiteral("Músicas")));
    hg->addStretch(1);
    DBLGeneroRoteiro = nomeado(new TDBLookupCombo(aba), "DBLGeneroRoteiro");
    DBLGeneroRoteiro->setFixedWidth(150);
    hg->addWidget(DBLGeneroRoteiro);
    vd->addLayout(hg);
    DBGridMusicasRoteiro = grade(aba, "DBGridMusicasRoteiro");
    vd->addWidget(DBGridMusicasRoteiro, 1);
    PAplicarMusica = painel(aba, "PAplicarMusica");
    auto* ha = new QHBoxLayout(PAplicarMusica);
    SBAplicarMusicas = botao(PAplicarMusica, "SBAplicarMusicas", QStringLiteral("Aplicar"));
    ha->addWidget(SBAplicarMusicas);
    // The apply panel starts hidden, under the song grid.
    PAplicarMusica->setVisible(false);
    vd->addWidget(PAplicarMusica);
    vd->addWidget(titulo(aba, QStringLiteral("Vinhetas")));
    DBGridVinhetasRoteiro = grade(aba, "DBGridVinhetasRoteiro");
    vd->addWidget(DBGridVinhetasRoteiro, 1);
    h->addLayout(vd, 1);
    return aba;
}

QWidget* TfrmPrincipal::CriaAbaPerfilVinhetas()
{
    // Two equal columns: the jingle catalogue on the left and the profile's jingles on the right.
    auto* aba = nomeado(new QWidget, "TabPerfilVinhetas");
    auto* h = new QHBoxLayout(aba);
    auto* ve = new QVBoxLayout;
    ve->addWidget(titulo(aba, QStringLiteral("Vinhetas")));
    DBGridVinhetasPerfil = grade(aba, "DBGridVinhetasPerfil");
    ve->addWidget(DBGridVinhetasPerfil, 1);
    auto* vd = new QVBoxLayout;
    vd->addWidget(titulo(aba, QStringLiteral("Perfil de Vinhetas")));
    DBGridPerfilVinhetas = grade(aba, "DBGridPerfilVinhetas");
    vd->addWidget(DBGridPerfilVinhetas, 1);
    h->addLayout(ve, 1);
    h->addLayout(vd, 1);
    return aba;
}

QWidget* TfrmPrincipal::CriaAbaTextosAvulsos()
{
    // The loose texts: the folder's list and the chosen text (editable on screen, never
    // saved), each with its colour buttons on a panel of its own.
    auto* aba = nomeado(new QWidget, "TabTextosAvulsos");
    // The list sits in the left column under its title, and the text spans both upper rows of the
    // right column. The two colour panels take the bottom row, one under each column. Only the
    // middle row and the right column grow.
    auto* g = new QGridLayout(aba);
    g->addWidget(titulo(aba, QStringLiteral("Textos")), 0, 0);
    ListTextoAvulso = nomeado(new QListWidget(aba), "ListTextoAvulso");
    ListTextoAvulso->setFixedWidth(220);
    g->addWidget(ListTextoAvulso, 1, 0);
    RE_Textos = nomeado(new QTextEdit(aba), "RE_Textos");
    RE_Textos->setAcceptRichText(false);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(14);
    RE_Textos->setFont(f);
    g->addWidget(RE_Textos, 0, 1, 2, 1);
    Panel40 = painel(aba, "Panel40");
    Panel41 = painel(aba, "Panel41");
    g->addWidget(Panel40, 2, 0);
    g->addWidget(Panel41, 2, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(1, 1);
    return aba;
}

// Unlike the other tab builders, this one returns nothing; it stores the tab in TabTexto, which
// CriaControles then adds.
void TfrmPrincipal::CriaAbaTexto()
{
    // Today's blocks and the live texts of the chosen one beside the live text shown: its
    // title and its lines, read aloud by the announcer.
    TabTexto = nomeado(new QWidget, "TabTexto");
    auto* h = new QHBoxLayout(TabTexto);
    auto* ve = new QVBoxLayout;
    LBBreakTexto = nomeado(new QListView(TabTexto), "LBBreakTexto");
    LBBreakTexto->setFixedWidth(110);
    DBGridTextos = grade(TabTexto, "DBGridTextos");
    // The texts' grid has the same fixed width as the block list above it, so the two form one
    // narrow column.
    DBGridTextos->setFixedWidth(110);
    AnimaTexto = nomeado(new TAnimate(TAnimate::Clipe::Progresso, TabTexto), "AnimaTexto");
    AnimaTexto->setFixedSize(AnimaTexto->sizeHint());
    AnimaTexto->setVisible(false);
    ve->addWidget(LBBreakTexto, 1);
    ve->addWidget(DBGridTextos, 2);
    ve->addWidget(AnimaTexto);
    h->addLayout(ve);
    auto* v = new QVBoxLayout;
    ME_TituloTexto = somenteLeitura(TabTexto, "ME_TituloTexto");
    QFont ft(QStringLiteral("DejaVu Sans"));
    ft.setPointSize(14);
    ft.setBold(true);
    // The title shows in capitals, whatever case the row gives it.
    ft.setCapitalization(QFont::AllUppercase);
    ME_TituloTexto->setFont(ft);
    Textos = nomeado(new QTextEdit(TabTexto), "Textos");
    Textos->setReadOnly(true);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(16);
    Textos->setFont(f);
    v->addWidget(ME_TituloTexto);
    v->addWidget(Textos, 1);
    h->addLayout(v, 1);
}

QWidget* TfrmPrincipal::CriaAbaConfiguracao()
{
    auto* aba = nomeado(new QWidget, "TabConfiguracao");
    auto* v = new QVBoxLayout(aba);
    // Pausas and TabModoOperacao are built here with no parent; MontaAbaConfiguracao gives them
    // their place.
    PageConfiguracao = nomeado(new QTabWidget(aba), "PageConfiguracao");
    TabGeral = nomeado(new QWidget, "TabGeral");
    auto* g = new QGridLayout(TabGeral);
    g->addWidget(new QLabel(QStringLiteral("Visual:"), TabGeral), 0, 0);
    cbSkin = nomeado(new QComboBox(TabGeral), "cbSkin");
    cbSkin->setMinimumWidth(180);
    g->addWidget(cbSkin, 0, 1);
    // The stretch of the third column and of the second row keeps the label and its combo at the
    // top left.
    g->setColumnStretch(2, 1);
    g->setRowStretch(1, 1);
    // The two pause lists side by side above the editor: beside it they would have a few
    // letters of width on a 1024-pixel screen.
    Pausas = nomeado(new QWidget, "Pausas");
    auto* vp = new QVBoxLayout(Pausas);
    auto* hp = new QHBoxLayout;
    DBGridRelacaoPausas = grade(Pausas, "DBGridRelacaoPausas");
    DBGridPausas = grade(Pausas, "DBGridPausas");
    hp->addWidget(DBGridRelacaoPausas, 1);
    hp->addWidget(DBGridPausas, 1);
    vp->addLayout(hp, 1);
    TabModoOperacao = nomeado(new QWidget, "TabModoOperacao");
    auto* vm = new QVBoxLayout(TabModoOperacao);
    DBGridProgAuto = grade(TabModoOperacao, "DBGridProgAuto");
    vm->addWidget(DBGridProgAuto, 1);
    // The other sub-tabs, the side panel and the order of the tabs: TavroPlayConfiguracao.cpp.
    MontaAbaConfiguracao(aba, v);
    return aba;
}

void TfrmPrincipal::CriaControles()
{
    // The title bar sits above the tabs in one column, with no margins or spacing between them.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PCentral"));
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(CriaBarraTitulo());
    ToolBar1->setParent(central);

    PageControl1 = nomeado(new QTabWidget(central), "PageControl1");
    // Each tab is built before the tabs are added, because addTab needs the widget. TabMusical
    // gets an empty vertical layout before CriaAbaMusical runs.
    TabExecucao = CriaAbaExecucao();
    TabRoteiro = CriaAbaRoteiro();
    TabPerfilVinhetas = CriaAbaPerfilVinhetas();
    TabMusical = nomeado(new QWidget, "TabMusical");
    new QVBoxLayout(TabMusical);
    CriaAbaMusical();
    CriaAbaTexto();
    TabTextosAvulsos = CriaAbaTextosAvulsos();
    TabConfiguracao = CriaAbaConfiguracao();
    // The order here is the order of the tabs on screen; the letter after each ampersand is its
    // Alt shortcut.
    PageControl1->addTab(TabExecucao, QStringLiteral("&Execução"));
    PageControl1->addTab(TabRoteiro, QStringLiteral("&Roteiro"));
    PageControl1->addTab(TabPerfilVinhetas, QStringLiteral("Perfil de &Vinhetas"));
    PageControl1->addTab(TabMusical, QStringLiteral("&Programação Musical"));
    PageControl1->addTab(TabTexto, QStringLiteral("&Texto ao Vivo"));
    PageControl1->addTab(TabTextosAvulsos, QStringLiteral("Textos &Avulsos"));
    PageControl1->addTab(TabConfiguracao, QStringLiteral("&Configuração"));
    v->addWidget(PageControl1, 1);
    setCentralWidget(central);

    // The block list of the rundown tab shows seven rows.
    const int linha = LBBreakRoteiro->fontMetrics().height() + 2;
    LBBreakRoteiro->setMinimumHeight(7 * linha + 2 * LBBreakRoteiro->frameWidth());
}

void TfrmPrincipal::AplicaLayout()
{
    // The 800-pixel layout only enlarges the four counters' font and places the window, then
    // leaves before any of the 1024-pixel sizes below.
    if (Layout() == LayoutTela::Tela800) {
        for (QLineEdit* c : {MEArea, MEComercial, MEVinheta, MEMusica}) {
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setPointSize(22);
            c->setFont(f);
        }
        // The start-up moves a maximised window to the left edge anyway.
        if (!isMaximized())
            move(100, y());
        return;
    }
    // A window that is maximised or full screen keeps its size; only a normal window is set to
    // 1024 by 768.
    if (!isMaximized() && !isFullScreen())
        resize(1024, 768);
    // These two widths are used both in the table and as the ceding widths below, so the two
    // always agree.
    constexpr int kLarguraMusicas = 367;
    constexpr int kLarguraVinhetas = 325;
    struct Coluna {
        TDBGridCorvel* grade;
        int coluna;
        int largura;
    };
    // Each entry names a grid, the index of the column to size and its width in pixels.
    const Coluna colunas[] = {
        {DBGridArea, 1, 367},           {DBGridComercial, 2, 320},       {DBGridVinhetas, 2, kLarguraVinhetas},
        {DBGridMusicas, 1, kLarguraMusicas},        {DBGridMusicasRoteiro, 0, 352},  {DBGridVinhetasRoteiro, 1, 310},
        {DBGridComercialRoteiro, 1, 333}, {DBGridVinhetasPerfil, 1, 309}, {DBGridPerfilVinhetas, 1, 345},
    };
    // Each grid's font drops to 8 points before its column width is set.
    for (const Coluna& c : colunas) {
        QFont f = c.grade->font();
        f.setPointSize(8);
        c.grade->setFont(f);
        c.grade->setColumnWidth(c.coluna, c.largura);
    }
    // Where the grid is narrower than these widths allow, the wide column gives up what the
    // others need to show without a sideways scroll.
    DBGridMusicas->SetLarguraCedente(1, kLarguraMusicas);
    DBGridVinhetas->SetLarguraCedente(2, kLarguraVinhetas);
    DBGridPausas->SetLarguraCedente(0, 470);
    DBGridRelacaoPausas->SetLarguraCedente(2, 350);
    // The automatic-mode grid gets four columns of 134 pixels, 536 in all.
    for (int i = 0; i < 4; ++i)
        DBGridProgAuto->setColumnWidth(i, 134);
    QFont fr = dxfClock4->font();
    fr.setPointSize(19);
    dxfClock4->setFont(fr);
    QFont fl = LBBreakRoteiro->font();
    fl.setPointSize(15);
    LBBreakRoteiro->setFont(fl);
    // The apply panel is 234 pixels high, and its only button is sized from it.
    PAplicarMusica->setFixedHeight(234);
    // The button fills the panel: one pixel taller than it, and below the layout's margins, it
    // showed cut at its foot.
    PAplicarMusica->layout()->setContentsMargins(0, 0, 0, 0);
    // With the margins at zero, the button takes the panel's whole inner height: the 234 pixels
    // less the frame.
    SBAplicarMusicas->setFixedHeight(PAplicarMusica->contentsRect().height());
    // Panels "move down": their contents start lower.
    for (auto [p, d] : {std::pair<QFrame*, int>{PRelogio, 11}, {PLocalizaMusicasOculto, 10}}) {
        QMargins m = p->contentsMargins();
        m.setTop(m.top() + d);
        p->setContentsMargins(m);
    }
    // The song pane is held at 340 pixels high, whatever share the column's stretch would give it.
    PFundoMusicas->setFixedHeight(340);
    // The genre combo of the rundown tab, fixed at 150 pixels when it was built, becomes 160.
    DBLGeneroRoteiro->setFixedWidth(DBLGeneroRoteiro->width() + 10);
}
