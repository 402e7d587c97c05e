#pragma once
// What the unattended programs (ImportaEmissora, AplicaScripts) need beyond the common start-up:
// running where no display exists. (The text of the files others write for them is read by
// tavro::text::decodeExchangeText.)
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
