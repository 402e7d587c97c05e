/*
 * Shows a report in a modal preview window or, when TAVRO_REPORT_TO names a folder, writes its PDF
 * and CSV there with no window. The window renders the report whenever the preview widget asks for
 * pages, and its buttons print through the system dialog or save one file through the platform
 * file dialogs. Failures, whether thrown or returned as error text, end as error messages instead
 * of escaping.
 */
#include "platform/report/Preview.h"

#include "platform/fs/SaveFile.h"
#include "platform/app/Messages.h"
#include "platform/app/FileDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace tavro::report {

namespace {

QString failure(const std::exception& e)
{
    return QStringLiteral("Não foi possível gerar o relatório: ") + QString::fromUtf8(e.what());
}

// Writes <folder>/<layout name>.pdf, then the CSV only if the PDF gave no error; a thrown
// exception or an error string is shown, and either gives false.
bool writeBoth(const Report& report, const QString& folder)
{
    // mkpath's result is unchecked; a folder that cannot be made shows up as the PDF's open error.
    QDir().mkpath(folder);
    QString error;
    try {
        const QString base = QDir(folder).filePath(report.layout.name);
        writePdf(report, base + QStringLiteral(".pdf"), &error);
        if (error.isEmpty())
            writeCsv(report, base + QStringLiteral(".csv"), &error);
    } catch (const std::exception& e) {
        tavro::app::messages().error(failure(e));
        return false;
    }
    if (!error.isEmpty()) {
        tavro::app::messages().error(QStringLiteral("Não foi possível gravar o relatório: ") + error);
        return false;
    }
    return true;
}

} // namespace

PreviewWindow::PreviewWindow(Report report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(report_.layout.caption.isEmpty() ? report_.layout.name : report_.layout.caption);
    resize(900, 700);
    // The printer takes the layout's page size, orientation and margins in millimetres, as
    // writePdf does, so preview and PDF lay out alike.
    printer_->setPageLayout(QPageLayout(report_.layout.pageSize, report_.layout.orientation, report_.layout.margins,
                                        QPageLayout::Millimeter));
    printer_->setDocName(report_.layout.name);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    // Each paint request renders the whole report again into the widget's printer.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paint);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("Imprimir..."), QDialogButtonBox::ActionRole);
    QPushButton* pdf = buttons->addButton(QStringLiteral("Salvar PDF..."), QDialogButtonBox::ActionRole);
    QPushButton* csv = buttons->addButton(QStringLiteral("Salvar CSV..."), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    print->setObjectName(QStringLiteral("BImprimir"));
    pdf->setObjectName(QStringLiteral("BSalvarPdf"));
    csv->setObjectName(QStringLiteral("BSalvarCsv"));
    close->setObjectName(QStringLiteral("BFechar"));
    connect(print, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(pdf, &QPushButton::clicked, this, &PreviewWindow::savePdf);
    connect(csv, &QPushButton::clicked, this, &PreviewWindow::saveCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addWidget(view_, 1);
    box->addWidget(buttons);
}

PreviewWindow::~PreviewWindow() = default;

// Exceptions from render() must not escape a Qt slot, so they become an error message over this
// window.
void PreviewWindow::paint(QPrinter* printer)
{
    try {
        tavro::report::render(report_, *printer);
    } catch (const std::exception& e) {
        tavro::app::messages().error(failure(e), this);
    }
}

void PreviewWindow::print()
{
    // The dialog edits the same printer the preview uses; printing happens only when it is
    // accepted.
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    paint(printer_.get());
}

void PreviewWindow::savePdf()
{
    savePdfAs(report_, this);
}

void PreviewWindow::saveCsv()
{
    const QString path = tavro::app::fileDialogs().saveFile(
        {tavro::app::FileQuestion::Save, QStringLiteral("Salvar CSV"), QString(),
         report_.layout.name + QStringLiteral(".csv"), QStringLiteral("Arquivos CSV (*.csv)|*.csv"), QString()},
        this);
    if (path.isEmpty())
        return;
    QString error;
    try {
        writeCsv(report_, path, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // An error returned by writeCsv and one thrown by it are shown the same way.
    if (!error.isEmpty())
        tavro::app::messages().error(tavro::fs::saveRefused(path, error), this);
}

bool preview(const Report& report, QWidget* parent)
{
    // Any non-empty value is taken as the folder, and the result is writeBoth's.
    const QString to = qEnvironmentVariable("TAVRO_REPORT_TO");
    if (!to.isEmpty())
        return writeBoth(report, to);
    PreviewWindow window(report, parent);
    // Closing the window is not a failure, so this branch always gives true.
    window.exec();
    return true;
}

bool savePdfAs(const Report& report, QWidget* parent, QString* savedTo)
{
    const QString path = tavro::app::fileDialogs().saveFile(
        {tavro::app::FileQuestion::Save, QStringLiteral("Salvar PDF"), QString(),
         report.layout.name + QStringLiteral(".pdf"), QStringLiteral("Arquivos PDF (*.pdf)|*.pdf"), QString()},
        parent);
    if (path.isEmpty())
        return false;
    QString error;
    try {
        writePdf(report, path, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        tavro::app::messages().error(tavro::fs::saveRefused(path, error), parent);
        return false;
    }
    // savedTo changes only on success.
    if (savedTo)
        *savedTo = path;
    return true;
}

} // namespace tavro::report
