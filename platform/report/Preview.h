#pragma once
// Showing a report to the user: a preview window over QPrintPreviewWidget with "Imprimir..."
// (the system's print dialog, to CUPS), "Salvar PDF...", "Salvar CSV..." and "Fechar"; and the
// direct "save as PDF" that some programs offer.
//
// For tests and unattended runs: with TAVRO_REPORT_TO=<folder> no window is shown, and
// preview() writes <folder>/<layout name>.pdf and <folder>/<layout name>.csv instead. The save
// questions go through platform/app's file dialogs (answered by TAVRO_SAVE_AS or a test's
// recorded dialogs).
// GUI thread only.
#include "platform/report/Report.h"

#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;

namespace tavro::report {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Report report, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const Report& report() const { return report_; }
    void print();
    void savePdf();
    void saveCsv();

private:
    void paint(QPrinter* printer);
    Report report_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_ = nullptr;
};

// Shows the report (modal) or, under TAVRO_REPORT_TO, writes its PDF and CSV. Failures are
// shown as error messages; gives false after one.
bool preview(const Report& report, QWidget* parent = nullptr);

// Asks for a PDF file name (suggesting <layout name>.pdf) and writes the report there. False
// when cancelled or failed (the failure is shown).
bool savePdfAs(const Report& report, QWidget* parent = nullptr, QString* savedTo = nullptr);

} // namespace tavro::report
