#pragma once

#include <QImage>
#include <QList>
#include <QObject>

// A list of images of one size shared by several controls (buttons, grids).
// Controls that point to a list hold a QPointer and drop it when the list is destroyed.
class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject* parent = nullptr) : QObject(parent) {}

    int Count() const { return FImagens.size(); }
    int Add(const QImage& imagem)
    {
        FImagens.append(imagem);
        emit Change();
        return FImagens.size() - 1;
    }
    void Replace(int indice, const QImage& imagem)
    {
        if (indice < 0 || indice >= FImagens.size())
            return;
        FImagens[indice] = imagem;
        emit Change();
    }
    void Clear()
    {
        FImagens.clear();
        emit Change();
    }
    // The image at `indice`, or a null image when the index is out of range.
    QImage Imagem(int indice) const
    {
        return (indice >= 0 && indice < FImagens.size()) ? FImagens.at(indice) : QImage();
    }

signals:
    void Change();

private:
    QList<QImage> FImagens;
};
