#pragma once
// The start-up and the messages of the unattended programs (the break-list importers Breaks and
// MontadorBreaks, ImportaEmissora, AplicaScripts). They run from the station's shell or from
// cron: without a display they run offscreen and nothing waits for a user. (The text of the
// files others write for them is read by tavro::text::decodeExchangeText.)
#include "platform/app/Application.h"
#include "platform/app/Messages.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Call first in main, before the application object. True when the process has no display
// (no DISPLAY, no WAYLAND_DISPLAY and no platform chosen): the program then runs on the
// offscreen platform and must show its messages through MensagensLote.
bool PreparaSemTela();

// How an unattended program reports.
enum class FormaLote {
    // ImportaEmissora, AplicaScripts: with a display the boxes as in every program; without one
    // each message goes to standard error ("<program>: <text>") and to Erros.log (kind "Erro" or
    // "Mensagem"), and a question is answered "Não" ("Cancelar" for three choices), recorded so.
    SemTela,
    // The break-list importers: every message goes to Erros.log (user "Lote", kind
    // "Importação") and to standard error; with a display also to the box, without one the
    // console's answers (TAVRO_AUTO_ANSWER, else "Não").
    Importador,
};

class MensagensLote : public tavro::app::Messages {
public:
    explicit MensagensLote(QString programa, FormaLote forma = FormaLote::SemTela, bool semTela = true)
        : programa_(std::move(programa)), forma_(forma), semTela_(semTela)
    {
    }
    void show(tavro::app::MessageKind kind, const QString& text, QWidget* parent) override;
    bool confirm(const QString& text, QWidget* parent = nullptr) override;
    tavro::app::Answer askYesNoCancel(const QString& text, tavro::app::Answer defaultButton,
                                      QWidget* parent = nullptr) override;

private:
    QString programa_;
    FormaLote forma_;
    bool semTela_;
    tavro::app::ConsoleMessages console_;
    tavro::app::BoxMessages caixas_;
};

// The start of an unattended program, for the life of main: the display checked (offscreen
// without one), the database engine prepared, the application object with the program's title,
// and its messages installed (FormaLote::SemTela: only when there is no display).
class ProgramaLote {
public:
    ProgramaLote(int& argc, char** argv, const QString& programa, const QString& titulo, FormaLote forma);
    ~ProgramaLote();

    tavro::app::Application& app() { return *app_; }
    bool semTela() const { return semTela_; }
    // 128 + the signal when a stop signal (SIGTERM, SIGINT, SIGHUP) ended the program, else `codigo`.
    static int CodigoSaida(int codigo);
    // Shows the program's small window centred, runs until it closes, and gives CodigoSaida of
    // what `codigo` says then.
    int Executa(QWidget& janela, const std::function<int()>& codigo);

private:
    bool semTela_;
    std::unique_ptr<tavro::app::Application> app_;
    std::unique_ptr<MensagensLote> mensagens_;
    std::unique_ptr<tavro::app::ScopedMessages> instaladas_;
};
