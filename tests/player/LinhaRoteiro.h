#pragma once
// One line of a block rundown file as the traffic system writes it: each field at its column.
#include <QString>

inline QString linhaRoteiro(const QString& bloco, const QString& codigo, const QString& titulo, const QString& tipo,
                            const QString& ordem)
{
    QString l(240, QLatin1Char(' '));
    auto put = [&](int col, int len, const QString& v) { l.replace(col - 1, len, v.leftJustified(len, QLatin1Char(' '), true)); };
    put(1, 5, bloco);
    put(13, 11, codigo);
    put(27, 45, titulo);
    put(89, 3, QStringLiteral("mp3"));
    put(132, 1, tipo);
    put(136, 8, ordem);
    put(144, 10, QStringLiteral("CT1"));
    put(156, 45, QStringLiteral("Cliente ") + codigo);
    put(218, 5, QStringLiteral("00:30"));
    return l;
}
