#pragma once
// The start-up picture shown while the player connects and opens its lists.
#include <QWidget>

class TFSplash : public QWidget {
public:
    explicit TFSplash(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent*) override;
};
