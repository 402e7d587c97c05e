#include "shared/Lote.h"

#include "shared/U_Funcoes.h"

#include <cstdio>

bool PreparaSemTela()
{
    const bool semTela = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (semTela)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return semTela;
}

void MensagensLote::show(tavro::app::MessageKind kind, const QString& text, QWidget*)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(programa_), text.toUtf8().constData());
    std::fflush(stderr);
    const char* tipo = kind == tavro::app::MessageKind::Error ? "Erro" : "Mensagem";
    GravaErroLog(programa_, QString(), text, programa_, QString::fromLatin1(tipo));
}

bool MensagensLote::confirm(const QString& text, QWidget* parent)
{
    show(tavro::app::MessageKind::Confirm, text + QStringLiteral("\nResposta: Não (sem tela)"), parent);
    return false;
}

tavro::app::Answer MensagensLote::askYesNoCancel(const QString& text, tavro::app::Answer, QWidget* parent)
{
    show(tavro::app::MessageKind::Confirm, text + QStringLiteral("\nResposta: Cancelar (sem tela)"), parent);
    return tavro::app::Answer::Cancel;
}
