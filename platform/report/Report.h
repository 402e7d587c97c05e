#pragma once
// Reports built in code, as bands, rendered to any paint device (a printer, a PDF file, the
// preview) and to CSV.
//
// Contract
// - A Layout describes the page (A4 portrait unless changed, margins in mm) and its bands:
//   title (first page only), page header, group headers and footers (outermost group first),
//   the detail, the summary (after the last row) and the page footer. Every measure is in mm,
//   relative to the band's top left corner; fonts are DejaVu Sans in points.
// - A band holds items: texts (fixed, a field, or computed from the Context), images (a file
//   named by a function, resolved through platform/fs, images only, skipped when missing or
//   unreadable) and lines.
// - The detail prints one record per band, or with `across` > 1 puts N records side by side in
//   equal columns, then goes down a line (the hours of a proof of airing).
// - Rows come from a RowSource, read once, forward only: the renderer keeps the row being
//   printed and the one before it (for group footers), never the whole result. A render that
//   must run again (the preview repaints) asks the Report's factory for a fresh source.
// - Counters: the Context counts detail records per group (since its header) and per report
//   (so far), and knows the page number and the printing time (given by the caller, from its
//   platform/clock clock).
// - A group header and its first detail line are kept together; a band that does not fit in
//   what is left above the page footer goes to a new page, where the page header is printed
//   again. A group marked `keepTogether` starts on a new page when the whole group (its
//   header, inner groups, details and footer) does not fit in what is left but fits on an
//   empty page; to measure it the renderer reads ahead at most one page of rows.
// - CSV: the layout's csv columns, one line per detail record, ";" separated, UTF-8 with a BOM,
//   dates as "dd/MM/yyyy" (with " HH:mm:ss" when they carry a time).
// Everything here runs on the GUI thread (fonts and images need the application object).
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QIODevice;

namespace tavro::db {
class Database;
}

namespace tavro::report {

// Rows of a report, read forward only.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Moves to the next row; false when there is none.
    virtual bool next() = 0;
    virtual QStringList fieldNames() const = 0;
    virtual QVariant value(int column) const = 0;
};

// A statement run on the station database (named parameters bound, never pasted in).
class QueryRows : public RowSource {
public:
    QueryRows(tavro::db::Database& db, const QString& sql, const QVariantMap& params = {});
    ~QueryRows() override;
    bool next() override;
    QStringList fieldNames() const override;
    QVariant value(int column) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Rows held in memory (small lists, tests).
class ListRows : public RowSource {
public:
    ListRows(QStringList fields, QList<QVariantList> rows) : fields_(std::move(fields)), rows_(std::move(rows)) {}
    bool next() override { return ++pos_ < rows_.size(); }
    QStringList fieldNames() const override { return fields_; }
    QVariant value(int column) const override { return rows_.at(pos_).value(column); }

private:
    QStringList fields_;
    QList<QVariantList> rows_;
    qsizetype pos_ = -1;
};

struct Report;

// What an item sees while it is printed.
class Context {
public:
    // A field of the row the band belongs to (a group footer sees the group's last row), else a
    // value of the Report (`values`); invalid when neither has it. Names ignore case.
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;   // value() formatted as the CSV formats it
    int pageNumber() const { return page_; }
    QDateTime printedAt() const { return printedAt_; }
    // Detail records counted in the group at `level` (0 = outermost) since its header.
    int groupCount(int level) const { return level >= 0 && level < groupCounts_.size() ? groupCounts_.at(level) : 0; }
    // Detail records printed so far in the whole report.
    int reportCount() const { return reportCount_; }

private:
    friend class Renderer;
    friend int writeCsv(const Report& report, const QString& path, QString* error);
    const QStringList* fields_ = nullptr;
    const QVariantList* row_ = nullptr;
    const QVariantMap* values_ = nullptr;
    int page_ = 0;
    QDateTime printedAt_;
    QList<int> groupCounts_;
    int reportCount_ = 0;
};

using TextFn = std::function<QString(const Context&)>;

struct Item {
    enum class Kind { Text, Image, Line };
    Kind kind = Kind::Text;
    QRectF rect;                     // mm within the band (a detail column when across > 1)
    TextFn text;                     // Text: what to print; Image: the file name (Windows or Linux form)
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    double points = 9;
    bool bold = false;
    QColor color = Qt::black;
    QColor background;               // invalid: none
};

// Item builders.
Item label(const QRectF& mm, const QString& text, double points = 9, bool bold = false,
           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
Item field(const QRectF& mm, const QString& name, double points = 9, bool bold = false,
           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
Item computed(const QRectF& mm, TextFn fn, double points = 9, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
Item image(const QRectF& mm, TextFn fileName);
Item line(double x1, double y, double x2);   // a horizontal rule, mm

struct Band {
    double height = 0;               // mm; 0 = the band is absent
    QList<Item> items;
    bool present() const { return height > 0; }
};

struct Group {
    QStringList keyFields;           // a new group starts when any of them changes
    TextFn key;                      // or when this text of the row changes (a date without its time)
    Band header;
    Band footer;
    bool keepTogether = false;       // the whole group on one page when it fits on one
};

struct CsvColumn {
    QString heading;
    TextFn value;
};
CsvColumn csvField(const QString& heading, const QString& name);
// A date-time field by its day alone ("dd/MM/yyyy"), as a report that groups by day prints it.
CsvColumn csvDate(const QString& heading, const QString& name);

struct Layout {
    QString name;                    // file base name of its PDF and CSV ("RP_IrrData")
    QString caption;                 // window and PDF document title
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};   // mm
    Band title;
    Band pageHeader;
    QList<Group> groups;
    Band detail;
    int across = 1;
    Band summary;
    Band pageFooter;
    QList<CsvColumn> csv;
};

// A layout with its data: a fresh row source per render, values for the header fields.
struct Report {
    Layout layout;
    std::function<std::unique_ptr<RowSource>()> rows;
    QVariantMap values;
    QDateTime printedAt;
    // Turns an image name into a local file; by default an absolute local path is taken as it
    // is and anything else is skipped. Programs resolve Windows paths with platform/fs.
    std::function<QString(const QString&)> resolveImage;
};

struct RenderStats {
    int pages = 0;
    int records = 0;
};

// Paints the report on `device` (a QPrinter, a QPdfWriter). Throws tavro::db::DatabaseError
// (or std::runtime_error) when the rows cannot be read.
RenderStats render(const Report& report, QPagedPaintDevice& device);
// Writes an A4 PDF with DejaVu Sans embedded (written beside, then renamed over the file).
RenderStats writePdf(const Report& report, const QString& path, QString* error = nullptr);
// Writes the CSV (written beside, then renamed over the file). Gives the number of records.
int writeCsv(const Report& report, const QString& path, QString* error = nullptr);

// A value as the CSV and the printed fields show it: dates "dd/MM/yyyy" (plus " HH:mm:ss"
// when the time is not midnight), numbers with a decimal comma, text as it is.
QString formatValue(const QVariant& v);
// The day of a date or date-time value, "dd/MM/yyyy" (empty when there is none).
QString formatDate(const QVariant& v);

// The suite's name and version for report footers ("Tavro Play 1.0.0").
QString suiteLabel();

} // namespace tavro::report
