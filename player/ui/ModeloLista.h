#pragma once
// A read-only grid model over a dataset: its columns (field, title; an empty field is a column
// the grid's owner draws, such as the icon).
#include "platform/db/DatasetModel.h"

#include <QList>
#include <utility>

inline tavro::db::DatasetModel* ModeloLista(tavro::db::Dataset& ds,
                                            const QList<std::pair<const char*, const char*>>& colunas, QObject* dono)
{
    auto* m = new tavro::db::DatasetModel(ds, dono);
    QStringList campos;
    for (const auto& c : colunas)
        campos << QLatin1String(c.first);
    m->setColumns(campos);
    for (const auto& c : colunas)
        if (*c.first)
            m->setDisplayLabel(QLatin1String(c.first), QString::fromUtf8(c.second));
    m->setReadOnly(true);
    return m;
}
