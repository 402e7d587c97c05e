#pragma once
// Small controls of the on-air window: the caption bar, the counters' +/- panels, a clickable
// panel, the frame animations, the clock face and the key-valued lookup combos.
#include "player/ui/TavroPlayRotinas.h"
#include "shared/BtnMetal_old.h"

#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

// The caption bar of the title bar: a metal button that also reports double-clicks.
class TBarraTitulo : public TBtnMetal_old {
    Q_OBJECT
public:
    using TBtnMetal_old::TBtnMetal_old;
signals:
    void DuploClique();
protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The panel beside a deck counter: lowered with "-" (the counter shows the time left, the
// initial state) or raised with "+" (the time played). Clicking it emits Clique.
class TPainelSinal : public QLabel {
    Q_OBJECT
public:
    explicit TPainelSinal(QWidget* parent = nullptr);
    bool Elevado() const { return elevado_; }
    void SetElevado(bool elevado);
    void Alterna() { SetElevado(!elevado_); }
signals:
    void Clique();
protected:
    void mousePressEvent(QMouseEvent* event) override;
private:
    bool elevado_ = false;
};

// A panel that reports clicks (the date in words).
class TPainelClicavel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Clique();
protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A looping picture strip stepped by hand, frame by frame (frames counted from 1). The
// station's clips are the program's own artwork, drawn here.
class TAnimate : public QWidget {
    Q_OBJECT
public:
    enum class Clipe { Speaker, Progresso };
    explicit TAnimate(Clipe clipe, QWidget* parent = nullptr);

    int FrameCount() const { return frameCount_; }
    int StartFrame() const { return startFrame_; }
    void SetStartFrame(int frame);   // shows that frame
    int StopFrame() const { return stopFrame_; }
    void SetStopFrame(int frame) { stopFrame_ = frame; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Clipe clipe_;
    int frameCount_;
    int startFrame_ = 1;
    int stopFrame_;
};

// The digital clock face ("HH:mm:ss"). Its size follows its font only, so that the change of a
// second repaints the face and never lays the window out again.
class TRelogioDigital : public QLabel {
    Q_OBJECT
public:
    explicit TRelogioDigital(QWidget* parent = nullptr);
    void Mostra(const QTime& hora);
protected:
    void changeEvent(QEvent* event) override;
};

// The dot-matrix status line. The text is drawn into dots once; each tick paints the window of
// it that shows, and only when that window moved or the text changed.
class TLetreiro : public QWidget {
    Q_OBJECT
public:
    explicit TLetreiro(QWidget* parent = nullptr);
    // Shows `texto` scrolled by `posicao` and returns the step after this tick (MontaLetreiro).
    int Mostra(const QString& texto, int posicao, int passo);
    // The frame on show, as MontaLetreiro draws it for this control's width.
    QImage Quadro() const;
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    QString texto_;
    FaixaLetreiro faixa_;
    int posicao_ = 0;
};

// A combo whose entries carry key values (a lookup list): KeyValue selects by key.
class TDBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    QVariant KeyValue() const { return keyValue_; }
    // Selects the entry with that key when there is one; the key is kept either way.
    void SetKeyValue(const QVariant& key);
private:
    QVariant keyValue_;
};
