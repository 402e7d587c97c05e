/*
 * Lays out a Report on paged devices and writes it as PDF or CSV. Renderer reads rows one at a
 * time from a RowSource, compares each with the previous one to close and open group bands, and
 * places title, headers, detail, footers and summary in millimetres, scaling to device pixels when
 * drawing. Items are functions of a Context that looks names up in the current row's fields, then
 * in the report's values. writePdf and writeCsv write through SaveFile and commit only once the
 * whole report is written.
 */
#include "platform/report/Report.h"

#include "platform/db/Database.h"
#include "platform/fs/SaveFile.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <deque>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

#ifndef TAVRO_SUITE_VERSION
#define TAVRO_SUITE_VERSION "1.0.0"
#endif

namespace tavro::report {

// --- rows ---------------------------------------------------------------------------

struct QueryRows::Impl {
    QSqlQuery query;
    QStringList fields;
};

QueryRows::QueryRows(tavro::db::Database& db, const QString& sql, const QVariantMap& params)
    : d_(std::make_unique<Impl>())
{
    // Column names are taken from the query's record right after it runs, before the first next().
    d_->query = db.exec(sql, params);
    const QSqlRecord rec = d_->query.record();
    for (int i = 0; i < rec.count(); ++i)
        d_->fields << rec.fieldName(i);
}

QueryRows::~QueryRows() = default;

bool QueryRows::next()
{
    return d_->query.next();
}

QStringList QueryRows::fieldNames() const
{
    return d_->fields;
}

QVariant QueryRows::value(int column) const
{
    return d_->query.value(column);
}

// --- values -------------------------------------------------------------------------

QString formatValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at exactly midnight is taken as a plain date and prints without a time.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Two decimals with a comma and no thousands separator: 1234.5 gives "1234,50".
        return QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        return v.toString();
    }
}

QString formatDate(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Any type is converted to a date, so a date-time loses its time even when it is not midnight.
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString suiteLabel()
{
    return QStringLiteral("Tavro Play ") + QStringLiteral(TAVRO_SUITE_VERSION);
}

QVariant Context::value(const QString& name) const
{
    // Row fields win over report values of the same name; both lookups ignore case, and an unknown
    // name gives an invalid QVariant, which text() turns into empty text.
    if (fields_ && row_) {
        for (qsizetype i = 0; i < fields_->size(); ++i)
            if (fields_->at(i).compare(name, Qt::CaseInsensitive) == 0)
                return row_->value(i);
    }
    if (values_) {
        for (auto it = values_->cbegin(); it != values_->cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
    }
    return {};
}

QString Context::text(const QString& name) const
{
    return formatValue(value(name));
}

// --- builders -----------------------------------------------------------------------

Item computed(const QRectF& mm, TextFn fn, double points, bool bold, Qt::Alignment align)
{
    Item i;
    i.rect = mm;
    i.text = std::move(fn);
    i.points = points;
    i.bold = bold;
    i.align = align;
    return i;
}

Item label(const QRectF& mm, const QString& text, double points, bool bold, Qt::Alignment align)
{
    return computed(mm, [text](const Context&) { return text; }, points, bold, align);
}

Item field(const QRectF& mm, const QString& name, double points, bool bold, Qt::Alignment align)
{
    return computed(mm, [name](const Context& c) { return c.text(name); }, points, bold, align);
}

Item image(const QRectF& mm, TextFn fileName)
{
    Item i;
    i.kind = Item::Kind::Image;
    i.rect = mm;
    i.text = std::move(fileName);
    return i;
}

Item line(double x1, double y, double x2)
{
    Item i;
    i.kind = Item::Kind::Line;
    // Stored as a zero-height rect from x1 to x2 at y; draw() strokes its top edge.
    i.rect = QRectF(x1, y, x2 - x1, 0);
    return i;
}

CsvColumn csvField(const QString& heading, const QString& name)
{
    return {heading, [name](const Context& c) { return c.text(name); }};
}

CsvColumn csvDate(const QString& heading, const QString& name)
{
    return {heading, [name](const Context& c) { return formatDate(c.value(name)); }};
}

// --- rendering ----------------------------------------------------------------------

namespace {

bool isImageFile(const QString& path)
{
    static const QStringList kinds = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp"), QStringLiteral("gif")};
    const QFileInfo fi(path);
    return fi.isFile() && kinds.contains(fi.suffix().toLower());
}

QString defaultResolve(const QString& name)
{
    // Without resolveImage, only absolute paths with no backslash are used; other names give no
    // image.
    return QFileInfo(name).isAbsolute() && !name.contains(QLatin1Char('\\')) ? name : QString();
}

QPageLayout pageLayoutOf(const Layout& l)
{
    return QPageLayout(l.pageSize, l.orientation, l.margins, QPageLayout::Millimeter);
}

} // namespace

class Renderer {
public:
    Renderer(const Report& r, QPagedPaintDevice& device, QPainter& painter) : r_(r), l_(r.layout), dev_(device), p_(painter)
    {
        // k_ converts millimetres to device pixels: at 300 dpi, 1 mm is 300 / 25.4, about 11.8
        // pixels.
        const QPageLayout pl = device.pageLayout();
        const double dpi = device.logicalDpiX();
        k_ = dpi / 25.4;
        // width_ and height_ are the area inside the margins; y_ counts down from its top in
        // millimetres.
        const QRectF paint = pl.paintRect(QPageLayout::Millimeter);
        width_ = paint.width();
        height_ = paint.height();
        ctx_.values_ = &r.values;
        ctx_.printedAt_ = r.printedAt;
        ctx_.groupCounts_ = QList<int>(l_.groups.size(), 0);
    }

    RenderStats run()
    {
        // With no row source an empty list is used, so title, page header, summary and footer
        // still appear.
        std::unique_ptr<RowSource> src = r_.rows ? r_.rows() : std::make_unique<ListRows>(QStringList{}, QList<QVariantList>{});
        fields_ = src->fieldNames();
        ctx_.fields_ = &fields_;
        const qsizetype levels = l_.groups.size();
        QVariantList cur, prev;
        bool have = read(*src, cur);
        bool hasPrev = false;
        int col = 0;
        // With across above 1, each detail is offset by its column number times the page width
        // divided by across.
        const double colWidth = l_.across > 1 ? width_ / l_.across : 0;

        // The first page's title and header see the first row, or none when there are no rows.
        startPage(have ? &cur : nullptr, true);
        while (have) {
            // changed is the outermost level whose keys differ from the previous row; levels means
            // none differ, and 0 for the first row opens every header. With groups region and
            // city, a row changing only city gives 1.
            qsizetype changed = hasPrev ? levels : 0;
            for (qsizetype i = 0; hasPrev && i < levels; ++i)
                if (!sameKeys(l_.groups.at(i), prev, cur)) {
                    changed = i;
                    break;
                }
            if (hasPrev && changed < levels) {
                // An unfinished column line ends first; footers then close from the innermost
                // changed level outwards, seeing the previous row.
                col = endLine(col);
                for (qsizetype lvl = levels - 1; lvl >= changed; --lvl)
                    place(l_.groups.at(lvl).footer, &prev, &cur);
            }
            for (qsizetype lvl = changed; lvl < levels; ++lvl) {
                const Band& h = l_.groups.at(lvl).header;
                // A keepTogether group that would overflow moves to a new page, only if the page
                // already has content and the group fits on a fresh one.
                if (l_.groups.at(lvl).keepTogether && y_ > pageTop_) {
                    const double needed = groupHeight(*src, lvl, cur);
                    if (y_ + needed > limit() && pageTop_ + needed <= limit())
                        newPage(hasPrev ? &prev : nullptr, &cur);
                }
                // Keep a group header with its first detail line.
                if (y_ + h.height + l_.detail.height > limit() && y_ > pageTop_)
                    newPage(hasPrev ? &prev : nullptr, &cur);
                for (qsizetype k = lvl; k < levels; ++k)
                    ctx_.groupCounts_[k] = 0;
                place(h, &cur, &cur);
            }
            // Detail breaks the page only at the start of a column line, so one line's columns
            // share a page.
            if (col == 0 && y_ + l_.detail.height > limit() && y_ > pageTop_)
                newPage(hasPrev ? &prev : nullptr, &cur);
            // Counters rise before drawing, so a count on a group's first detail line shows 1.
            for (int& n : ctx_.groupCounts_)
                ++n;
            ++ctx_.reportCount_;
            ++stats_.records;
            draw(l_.detail, &cur, col * colWidth);
            if (l_.across > 1) {
                if (++col == l_.across)
                    col = endLine(col);
            } else {
                y_ += l_.detail.height;
            }
            // The swap reuses the old buffer for the next read; rows read ahead by groupHeight are
            // handed out first.
            std::swap(prev, cur);
            hasPrev = true;
            have = read(*src, cur);
        }
        // After the last row, every group closes innermost first, then the summary and the last
        // page's footer follow, all seeing the last row.
        endLine(col);
        const QVariantList* last = hasPrev ? &prev : nullptr;
        for (qsizetype lvl = levels - 1; hasPrev && lvl >= 0; --lvl)
            place(l_.groups.at(lvl).footer, last, last);
        place(l_.summary, last, last);
        drawFooter(last);
        stats_.pages = ctx_.page_;
        return stats_;
    }

private:
    // The height of the group at `level` that starts with `first`, reading ahead as needed;
    // past a page it stops (such a group cannot be kept on one page anyway).
    double groupHeight(RowSource& src, qsizetype level, const QVariantList& first)
    {
        const qsizetype levels = l_.groups.size();
        // h starts with every header and footer from this level inward plus one detail, then grows
        // per read-ahead row until the group key changes, rows run out, or h passes a page. Each
        // detail adds its height divided by across; an inner key change adds that level's and
        // inner headers and footers again.
        const double page = limit() - pageTop_;
        const double across = l_.across > 1 ? 1.0 / l_.across : 1.0;
        double h = 0;
        for (qsizetype k = level; k < levels; ++k)
            h += l_.groups.at(k).header.height + l_.groups.at(k).footer.height;
        h += l_.detail.height * across;
        const QVariantList* before = &first;
        // Rows read here stay in ahead_, so read() later returns them in order and none is lost.
        for (qsizetype i = 0; h <= page; ++i) {
            if (i == qsizetype(ahead_.size())) {
                QVariantList row;
                if (!readSource(src, row))
                    break;
                ahead_.push_back(std::move(row));
            }
            const QVariantList& row = ahead_.at(std::size_t(i));
            if (!sameKeys(l_.groups.at(level), first, row))
                break;
            for (qsizetype k = level + 1; k < levels; ++k)
                if (!sameKeys(l_.groups.at(k), *before, row)) {
                    for (qsizetype j = k; j < levels; ++j)
                        h += l_.groups.at(j).header.height + l_.groups.at(j).footer.height;
                    break;
                }
            h += l_.detail.height * across;
            before = &row;
        }
        return h;
    }

    bool read(RowSource& src, QVariantList& row)
    {
        if (!ahead_.empty()) {
            row = std::move(ahead_.front());
            ahead_.pop_front();
            return true;
        }
        return readSource(src, row);
    }

    bool readSource(RowSource& src, QVariantList& row)
    {
        if (!src.next())
            return false;
        // Each row is sized to the field count, so row[i] matches fields_[i] for Context lookups.
        row.resize(fields_.size());
        for (qsizetype i = 0; i < fields_.size(); ++i)
            row[i] = src.value(static_cast<int>(i));
        return true;
    }

    bool sameKeys(const Group& g, const QVariantList& a, const QVariantList& b)
    {
        // A computed key and key fields must both agree. The key function reads through ctx_.row_,
        // pointed at each row in turn.
        if (g.key) {
            ctx_.row_ = &a;
            const QString ka = g.key(ctx_);
            ctx_.row_ = &b;
            if (ka != g.key(ctx_))
                return false;
        }
        for (const QString& key : g.keyFields) {
            qsizetype i = -1;
            for (qsizetype k = 0; k < fields_.size() && i < 0; ++k)
                if (fields_.at(k).compare(key, Qt::CaseInsensitive) == 0)
                    i = k;
            // A key field missing from the columns is ignored, not counted as a difference.
            if (i >= 0 && !(a.value(i) == b.value(i)))
                return false;
        }
        return true;
    }

    double limit() const { return height_ - l_.pageFooter.height; }

    int endLine(int col)
    {
        // Only a column line with something drawn on it moves y_ down.
        if (col > 0)
            y_ += l_.detail.height;
        return 0;
    }

    // A band that does not fit goes to the next page.
    void place(const Band& b, const QVariantList* row, const QVariantList* nextRow)
    {
        if (!b.present())
            return;
        // At a page's top the check is skipped, so a band taller than the page is drawn anyway
        // instead of breaking the page again.
        if (y_ + b.height > limit() && y_ > pageTop_)
            newPage(row, nextRow);
        draw(b, row, 0);
        y_ += b.height;
    }

    void startPage(const QVariantList* row, bool first)
    {
        // The page number rises before the header is drawn, so header fields see the new page.
        ++ctx_.page_;
        y_ = 0;
        if (first && l_.title.present()) {
            draw(l_.title, row, 0);
            y_ += l_.title.height;
        }
        if (l_.pageHeader.present()) {
            draw(l_.pageHeader, row, 0);
            y_ += l_.pageHeader.height;
        }
        // y_ equal to pageTop_ means the page has no body content yet, which the overflow checks
        // test.
        pageTop_ = y_;
    }

    void drawFooter(const QVariantList* row)
    {
        if (!l_.pageFooter.present())
            return;
        const double keep = y_;
        y_ = height_ - l_.pageFooter.height;
        draw(l_.pageFooter, row, 0);
        y_ = keep;
    }

    void newPage(const QVariantList* lastRow, const QVariantList* nextRow)
    {
        drawFooter(lastRow);
        // The old page's footer is drawn with its last row before the device moves on; the new
        // page's header sees the next row.
        dev_.newPage();
        startPage(nextRow, false);
    }

    QRectF px(const QRectF& mm, double dx) const
    {
        return QRectF((mm.x() + dx) * k_, (mm.y() + y_) * k_, mm.width() * k_, mm.height() * k_);
    }

    void draw(const Band& b, const QVariantList* row, double dx)
    {
        ctx_.row_ = row;
        for (const Item& it : b.items) {
            switch (it.kind) {
            case Item::Kind::Line: {
                p_.setPen(QPen(it.color, 0.3 * k_));
                const QRectF r = px(it.rect, dx);
                p_.drawLine(r.topLeft(), r.topRight());
                break;
            }
            case Item::Kind::Image: {
                const QImage& img = imageFor(it.text ? it.text(ctx_) : QString());
                if (!img.isNull()) {
                    const QRectF r = px(it.rect, dx);
                    // Images scale to fit their rect keeping proportions, anchored at its top-left
                    // corner.
                    const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    p_.drawImage(QRectF(r.topLeft(), s), img);
                }
                break;
            }
            case Item::Kind::Text: {
                const QRectF r = px(it.rect, dx);
                if (it.background.isValid())
                    p_.fillRect(r, it.background);
                // Text is always drawn in DejaVu Sans on one line, clipped to its rect; save and
                // restore keep the clip from reaching later items.
                QFont f(QStringLiteral("DejaVu Sans"));
                f.setPointSizeF(it.points);
                f.setBold(it.bold);
                p_.setFont(f);
                p_.setPen(it.color);
                p_.save();
                p_.setClipRect(r);
                p_.drawText(r, static_cast<int>(it.align) | Qt::TextSingleLine, it.text ? it.text(ctx_) : QString());
                p_.restore();
                break;
            }
            }
        }
    }

    const QImage& imageFor(const QString& name)
    {
        // Images are cached by name for the whole run, failures as null images, so each name is
        // read once.
        auto it = images_.find(name);
        if (it != images_.end())
            return *it;
        QImage img;
        if (!name.trimmed().isEmpty()) {
            const QString path = r_.resolveImage ? r_.resolveImage(name) : defaultResolve(name);
            if (!path.isEmpty() && isImageFile(path)) {
                QImageReader reader(path);
                img = reader.read();
            }
        }
        return *images_.insert(name, img);
    }

    const Report& r_;
    const Layout& l_;
    QPagedPaintDevice& dev_;
    QPainter& p_;
    double k_ = 1;
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
    double pageTop_ = 0;
    QStringList fields_;
    Context ctx_;
    QHash<QString, QImage> images_;
    std::deque<QVariantList> ahead_;   // rows read ahead to measure a group kept together
    RenderStats stats_;
};

RenderStats render(const Report& report, QPagedPaintDevice& device)
{
    // The layout is set before painting so the Renderer reads the right paint area from the
    // device.
    device.setPageLayout(pageLayoutOf(report.layout));
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Não foi possível iniciar a impressão.");
    Renderer r(report, device, painter);
    const RenderStats s = r.run();
    painter.end();
    return s;
}

RenderStats writePdf(const Report& report, const QString& path, QString* error)
{
    // On an open or commit failure, error gets the file's message and empty stats are returned.
    tavro::fs::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    RenderStats s;
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(300);
        pdf.setTitle(report.layout.caption);
        pdf.setCreator(suiteLabel());
        pdf.setPageLayout(pageLayoutOf(report.layout));
        s = render(report, pdf);
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return s;
}

namespace {

QString csvCell(const QString& s)
{
    // Cells with ';', a quote or a line break are quoted with inner quotes doubled: a"b;c becomes
    // "a""b;c".
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n'))
        || s.contains(QLatin1Char('\r'))) {
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }
    return s;
}

} // namespace

int writeCsv(const Report& report, const QString& path, QString* error)
{
    tavro::fs::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return -1;
    }
    file.write("\xEF\xBB\xBF");
    QStringList cells;
    for (const CsvColumn& c : report.layout.csv)
        cells << csvCell(c.heading);
    // The heading row is always written, even with no rows; cells join with ';' and lines end with
    // CR LF.
    file.write((cells.join(QLatin1Char(';')) + QStringLiteral("\r\n")).toUtf8());
    int n = 0;
    // Rows come straight from the source, without Renderer, so groups play no part; reportCount_
    // counts from 1.
    if (report.rows) {
        std::unique_ptr<RowSource> src = report.rows();
        const QStringList fields = src->fieldNames();
        QVariantList row(fields.size());
        Context ctx;
        ctx.fields_ = &fields;
        ctx.row_ = &row;
        ctx.values_ = &report.values;
        ctx.printedAt_ = report.printedAt;
        while (src->next()) {
            for (qsizetype i = 0; i < fields.size(); ++i)
                row[i] = src->value(static_cast<int>(i));
            ++n;
            ctx.reportCount_ = n;
            cells.clear();
            for (const CsvColumn& c : report.layout.csv)
                cells << csvCell(c.value ? c.value(ctx) : QString());
            file.write((cells.join(QLatin1Char(';')) + QStringLiteral("\r\n")).toUtf8());
        }
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return -1;
    }
    // The number of data rows, or -1 when the file could not be opened or committed.
    return n;
}

} // namespace tavro::report
