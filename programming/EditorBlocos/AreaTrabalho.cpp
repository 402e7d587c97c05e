/*
 * TDataSetArea holds LinhaArea rows in a QList, serves them as a table model with one column per
 * Campos entry, and tracks a current row index that it announces through currentRowChanged. Open
 * reads a JSON array from the file, and Close writes the whole list back atomically. Append and
 * SetOrdem re-sort by Are_Ordem and then by id, and find the current row again by its id.
 * AbreEspacoArea, Renumera and SetTempo change values in place and report only the cells that
 * changed.
 */
#include "programming/EditorBlocos/AreaTrabalho.h"

#include "platform/fs/AtomicFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Maps a column to its field in Campos order. Are_Ordem and a present Mus_Codigo become numbers as
// text. An absent Mus_Codigo, or an unknown column, gives an empty string.
QString texto(const LinhaArea& l, int coluna)
{
    switch (coluna) {
    case 0: return l.Are_Dispositivo;
    case 1: return l.Are_Drive;
    case 2: return l.Are_Extensao;
    case 3: return l.Are_Interprete;
    case 4: return l.Are_Nome;
    case 5: return l.Are_NomeCompleto;
    case 6: return l.Are_Tempo;
    case 7: return l.Are_Tipo;
    case 8: return QString::number(l.Are_Ordem);
    case 9: return l.Are_Compositor;
    case 10: return l.Mus_Codigo ? QString::number(*l.Mus_Codigo) : QString();
    default: return {};
    }
}

} // namespace

TDataSetArea::TDataSetArea(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& TDataSetArea::Campos()
{
    // This order fixes both the model's columns and the JSON keys. `texto` and Open's first eight
    // pointers depend on it.
    static const QStringList c = {QStringLiteral("Are_Dispositivo"), QStringLiteral("Are_Drive"),
                                  QStringLiteral("Are_Extensao"),    QStringLiteral("Are_Interprete"),
                                  QStringLiteral("Are_Nome"),        QStringLiteral("Are_NomeCompleto"),
                                  QStringLiteral("Are_Tempo"),       QStringLiteral("Are_Tipo"),
                                  QStringLiteral("Are_Ordem"),       QStringLiteral("Are_Compositor"),
                                  QStringLiteral("Mus_Codigo")};
    return c;
}

void TDataSetArea::Open()
{
    beginResetModel();
    linhas_.clear();
    QFile f(arquivo_);
    // An empty file name or a failed open leaves the area empty. Text that is not a JSON array
    // also yields no rows.
    if (!arquivo_.isEmpty() && f.open(QIODevice::ReadOnly)) {
        const QJsonArray a = QJsonDocument::fromJson(f.readAll()).array();
        for (const QJsonValue& v : a) {
            const QJsonObject o = v.toObject();
            LinhaArea l;
            // Ids continue from `proximoId_` and are never reset, so rows read later never share
            // an id with earlier ones.
            l.id = proximoId_++;
            QString* campos[] = {&l.Are_Dispositivo, &l.Are_Drive, &l.Are_Extensao, &l.Are_Interprete, &l.Are_Nome,
                                 &l.Are_NomeCompleto, &l.Are_Tempo, &l.Are_Tipo};
            // A missing key reads as an empty string, and a missing Are_Ordem reads as 0.
            for (int c = 0; c < 8; ++c)
                *campos[c] = o.value(Campos().at(c)).toString();
            l.Are_Ordem = o.value(QStringLiteral("Are_Ordem")).toInt();
            l.Are_Compositor = o.value(QStringLiteral("Are_Compositor")).toString();
            // Mus_Codigo is set only when the key exists, so an absent code stays absent after a
            // save and a reload.
            if (o.contains(QStringLiteral("Mus_Codigo")))
                l.Mus_Codigo = o.value(QStringLiteral("Mus_Codigo")).toInt();
            linhas_ << l;
        }
    }
    // The stable sort keeps file order among equal positions. Ids were given in file order, so
    // this agrees with `ordena`'s tie rule.
    std::stable_sort(linhas_.begin(), linhas_.end(),
                     [](const LinhaArea& a, const LinhaArea& b) { return a.Are_Ordem < b.Are_Ordem; });
    atual_ = linhas_.isEmpty() ? -1 : 0;
    endResetModel();
    emit currentRowChanged(atual_);
}

bool TDataSetArea::Close(QString* erro)
{
    if (arquivo_.isEmpty())
        return true;
    QJsonArray a;
    for (const LinhaArea& l : linhas_) {
        QJsonObject o;
        // Columns 0 to 9 are written, with position 8 as a number. Mus_Codigo is written only when
        // set, which matches Open's `contains` check.
        for (int c = 0; c < 10; ++c)
            o.insert(Campos().at(c), c == 8 ? QJsonValue(l.Are_Ordem) : QJsonValue(texto(l, c)));
        if (l.Mus_Codigo)
            o.insert(QStringLiteral("Mus_Codigo"), *l.Mus_Codigo);
        a.append(o);
    }
    return tavro::fs::writeFileAtomic(arquivo_, QJsonDocument(a).toJson(QJsonDocument::Compact), erro);
}

void TDataSetArea::EmptyDataSet()
{
    beginResetModel();
    linhas_.clear();
    atual_ = -1;
    endResetModel();
    emit currentRowChanged(atual_);
}

void TDataSetArea::SetAtual(int indice)
{
    // Valid values run from -1 to RecordCount()-1. The same value emits nothing, so the grid's
    // setCurrentRow cannot start a loop.
    if (indice < -1 || indice >= RecordCount() || indice == atual_)
        return;
    atual_ = indice;
    emit currentRowChanged(atual_);
}

int TDataSetArea::IndicePorId(int id) const
{
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].id == id)
            return i;
    return -1;
}

void TDataSetArea::ordena(int idAtual)
{
    // Ties keep the order in which the rows arrived (their ids).
    std::sort(linhas_.begin(), linhas_.end(), [](const LinhaArea& a, const LinhaArea& b) {
        // std::sort is not stable. The id tie-break makes the order total, and ids are unique.
        return a.Are_Ordem != b.Are_Ordem ? a.Are_Ordem < b.Are_Ordem : a.id < b.id;
    });
    // Gives -1 when the id is not found.
    atual_ = IndicePorId(idAtual);
}

int TDataSetArea::Append(LinhaArea linha)
{
    beginResetModel();
    // Any id the caller put in `linha` is replaced.
    linha.id = proximoId_++;
    linhas_ << linha;
    ordena(linha.id);
    endResetModel();
    emit currentRowChanged(atual_);
    return linha.id;
}

void TDataSetArea::AbreEspacoArea(int p)
{
    // Relies on the sorted order and stops at the first row whose position is p or less. Example:
    // positions 1,2,3,4 with p = 2 become 1,2,4,5, which frees position 3 without re-sorting.
    for (qsizetype i = linhas_.size() - 1; i >= 0 && linhas_[i].Are_Ordem > p; --i)
        ++linhas_[i].Are_Ordem;
    if (!linhas_.isEmpty())
        emit dataChanged(index(0, 8), index(RecordCount() - 1, 8));
}

void TDataSetArea::SetOrdem(int id, int ordem)
{
    const int i = IndicePorId(id);
    // An unknown id changes nothing and emits nothing.
    if (i < 0)
        return;
    beginResetModel();
    linhas_[i].Are_Ordem = ordem;
    // The moved row may land at a different index, so it is found again by id.
    ordena(id);
    endResetModel();
    emit currentRowChanged(atual_);
}

void TDataSetArea::SetTempo(int indice, const QString& tempo)
{
    // An index out of range is ignored. Only column 6 is reported as changed.
    if (indice < 0 || indice >= RecordCount())
        return;
    linhas_[indice].Are_Tempo = tempo;
    emit dataChanged(index(indice, 6), index(indice, 6));
}

void TDataSetArea::Delete()
{
    // The row is taken before the views hear of the removal: a view moves its own current row
    // off the row going away, and that must not change which row goes.
    const int linha = atual_;
    if (linha < 0)
        return;
    beginRemoveRows({}, linha, linha);
    linhas_.removeAt(linha);
    endRemoveRows();
    // Example with three rows: deleting index 0 makes the old second row current at 0. Deleting
    // index 2 gives min(2, 1) = 1. Deleting the only row gives -1.
    atual_ = std::min(linha, RecordCount() - 1);
    emit currentRowChanged(atual_);
}

void TDataSetArea::Renumera()
{
    // Positions follow the current index order, so the order stays the same while tied positions
    // become distinct.
    for (int i = 0; i < linhas_.size(); ++i)
        linhas_[i].Are_Ordem = i + 1;
    if (!linhas_.isEmpty())
        emit dataChanged(index(0, 8), index(RecordCount() - 1, 8));
}

int TDataSetArea::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RecordCount();
}

int TDataSetArea::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Campos().size());
}

QVariant TDataSetArea::data(const QModelIndex& i, int role) const
{
    // Only display and edit roles give data. A row out of range gives an empty value.
    if (!i.isValid() || i.row() >= RecordCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return texto(linhas_[i.row()], i.column());
}

QVariant TDataSetArea::headerData(int section, Qt::Orientation o, int role) const
{
    // Horizontal headers are the field names themselves.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Campos().size())
        return Campos().at(section);
    return QAbstractTableModel::headerData(section, o, role);
}
