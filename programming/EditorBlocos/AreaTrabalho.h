#pragma once
// The work area (DataSetArea): the editor's scratch list of songs and jingles, kept in memory in
// ascending Are_Ordem (ties by the order rows arrived), saved to a private file when it is
// closed and emptied at every start. Each row has a stable id, so a row can be followed while
// the positions of the others change under it.
//
// GUI thread only; the grid shows it as a table model (all fields as columns, in field order)
// with a cursor, linked to the grid as TDBGridCorvel links a model with a cursor: the row the
// grid marks is the current row. The cursor is announced once a change of rows is over (never
// from inside it), and a deletion removes the row that was current when it was asked for.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <optional>

struct LinhaArea {
    int id = 0;                  // stable while the program runs
    QString Are_Dispositivo;
    QString Are_Drive;
    QString Are_Extensao;
    QString Are_Interprete;
    QString Are_Nome;
    QString Are_NomeCompleto;
    QString Are_Tempo;
    QString Are_Tipo;
    int Are_Ordem = 0;
    QString Are_Compositor;
    std::optional<int> Mus_Codigo;
};

class TDataSetArea : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetArea(QObject* parent = nullptr);

    static const QStringList& Campos();

    // The file the area is written to when closed and read from when opened.
    void SetFileName(const QString& arquivo) { arquivo_ = arquivo; }
    const QString& FileName() const { return arquivo_; }
    // Reads the file (a missing or unreadable file gives an empty area); the first row is current.
    void Open();
    // Writes the whole area to its file (atomically); false with `erro` when it could not.
    bool Close(QString* erro = nullptr);
    void EmptyDataSet();

    const QList<LinhaArea>& Linhas() const { return linhas_; }
    int RecordCount() const { return int(linhas_.size()); }
    bool IsEmpty() const { return linhas_.isEmpty(); }
    // The current row's index in order (-1 when empty).
    int Atual() const { return atual_; }
    void SetAtual(int indice);
    const LinhaArea* LinhaAtual() const { return atual_ >= 0 ? &linhas_[atual_] : nullptr; }
    bool AtualEhUltima() const { return atual_ == RecordCount() - 1; }
    int IndicePorId(int id) const;

    // Appends a row (its id is given here); the new row becomes current. Gives its id.
    int Append(LinhaArea linha);
    // From the last row back, adds 1 to Are_Ordem while it is greater than `p`.
    void AbreEspacoArea(int p);
    // Gives the row `id` the position `ordem` and keeps the order; it stays current.
    void SetOrdem(int id, int ordem);
    void SetTempo(int indice, const QString& tempo);
    // Deletes the current row; the next row (or the new last one) becomes current.
    void Delete();
    // Positions 1, 2, 3 ... in the current order.
    void Renumera();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

public slots:
    // The grid moved: the current row follows.
    void setCurrentRow(int linha) { SetAtual(linha); }

signals:
    // The current row moved (code, a new row, a deletion, reading the file): the grid follows.
    void currentRowChanged(int indice);

private:
    // Sorts by position; the row `idAtual` stays current (announced by the caller, once the
    // model's reset is over).
    void ordena(int idAtual);
    QString arquivo_;
    QList<LinhaArea> linhas_;
    int atual_ = -1;
    int proximoId_ = 1;
};
