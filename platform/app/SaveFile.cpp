/*
 * Gets the save path from TAVRO_SAVE_AS when it is set, else from the save dialog, and gives it
 * the suggested name's extension when it has none.
 */
#include "platform/app/SaveFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tavro::app {

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter)
{
    QString chosen;
    if (qEnvironmentVariableIsSet("TAVRO_SAVE_AS")) {
        chosen = qEnvironmentVariable("TAVRO_SAVE_AS");
        if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
            chosen = QDir(chosen).filePath(QFileInfo(suggestedName).fileName());
    } else {
        chosen = QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
    }
    if (chosen.isEmpty())
        return {};
    const QString suffix = QFileInfo(suggestedName).suffix();
    // With a suggested "relatorio.pdf", a chosen "/tmp/saida" becomes "/tmp/saida.pdf"; a
    // suggested name without a suffix adds nothing.
    if (!suffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + suffix;
    return chosen;
}

} // namespace tavro::app
