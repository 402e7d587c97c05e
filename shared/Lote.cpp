#include "shared/Lote.h"

#include "platform/text/Cp1252.h"
#include "shared/U_Funcoes.h"

#include <QStringDecoder>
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

std::optional<QString> TextoArquivoLote(const QByteArray& bytes)
{
    static const QByteArray marca("\xEF\xBB\xBF", 3);
    if (!bytes.startsWith(marca))
        return tavro::text::fromCp1252(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes.mid(marca.size()));
    if (utf8.hasError())
        return std::nullopt;
    return texto;
}
