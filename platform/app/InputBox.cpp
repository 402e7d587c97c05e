/*
 * Sends every one-line question to the installed Inputs, the Qt box unless a test replaces it; the
 * box yields to TAVRO_INPUT_ANSWER, the recorded inputs answer from their list.
 */
#include "platform/app/InputBox.h"

#include <QInputDialog>

namespace tavro::app {

namespace {
Inputs* g_inputs = nullptr;
}

std::optional<QString> BoxInputs::ask(const QString& title, const QString& prompt, const QString& proposal,
                                      QWidget* parent)
{
    if (qEnvironmentVariableIsSet("TAVRO_INPUT_ANSWER"))
        return qEnvironmentVariable("TAVRO_INPUT_ANSWER");
    bool ok = false;
    const QString t = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, proposal, &ok);
    return ok ? std::optional<QString>(t) : std::nullopt;
}

std::optional<QString> RecordedInputs::ask(const QString& title, const QString& prompt, const QString& proposal,
                                           QWidget*)
{
    asked.append({title, prompt, proposal});
    // A listed answer may itself be nullopt, read by callers as a cancel; an empty list gives the
    // proposal.
    return answers.isEmpty() ? std::optional<QString>(proposal) : answers.takeFirst();
}

Inputs& inputs()
{
    static BoxInputs boxes;
    return g_inputs ? *g_inputs : boxes;
}

void setInputs(Inputs* i) { g_inputs = i; }

} // namespace tavro::app
