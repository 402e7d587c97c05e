#pragma once
// What the unattended programs (ImportaEmissora, AplicaScripts) need beyond the common start-up:
// running where no display exists, and taking the text of an input file that others wrote (read
// by tavro::text::readExchangeFile).
#include "platform/app/Messages.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Call first in main, before the application object. True when the process has no display
// (no DISPLAY, no WAYLAND_DISPLAY and no platform chosen): the program then runs on the
// offscreen platform and must show its messages through MensagensLote.
bool PreparaSemTela();

// Messages of a program without a display: each one is written to standard error and recorded
// in Erros.log of the program folder; a question is answered "Não" (nobody is there to say yes).
class MensagensLote : public tavro::app::Messages {
public:
    explicit MensagensLote(QString programa) : programa_(std::move(programa)) {}
    void show(tavro::app::MessageKind kind, const QString& text, QWidget* parent) override;
    bool confirm(const QString& text, QWidget* parent = nullptr) override;
    // Nobody can choose: "Cancelar", which changes nothing.
    tavro::app::Answer askYesNoCancel(const QString& text, tavro::app::Answer defaultButton,
                                      QWidget* parent = nullptr) override;

private:
    QString programa_;
};

// The text of such a file in code page 1252; a file that starts with the UTF-8 mark is taken
// as UTF-8 (without the mark) and refused (nullopt) when it is not valid UTF-8, so that no
// character is silently read wrong.
std::optional<QString> TextoArquivoLote(const QByteArray& bytes);
