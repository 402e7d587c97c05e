#pragma once
// The one-line question of every program ("Informe a Ordem"), answerable by tests the way
// messages are: a test installs RecordedInputs; a whole program run by a test answers with
//   TAVRO_INPUT_ANSWER=<text>   no box is shown, every question gets <text>
// GUI thread only.
#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace tavro::app {

class Inputs {
public:
    virtual ~Inputs() = default;
    // The text typed (the proposal when left alone), or nullopt when cancelled.
    virtual std::optional<QString> ask(const QString& title, const QString& prompt, const QString& proposal,
                                       QWidget* parent) = 0;
};

// A box with the title, the prompt, a line holding the proposal, "OK" and "Cancelar".
class BoxInputs : public Inputs {
public:
    std::optional<QString> ask(const QString& title, const QString& prompt, const QString& proposal,
                               QWidget* parent) override;
};

// Records the questions and answers from a list; with none left, the proposal.
class RecordedInputs : public Inputs {
public:
    struct Question {
        QString title, prompt, proposal;
    };
    QList<Question> asked;
    QList<std::optional<QString>> answers;
    std::optional<QString> ask(const QString& title, const QString& prompt, const QString& proposal,
                               QWidget* parent) override;
};

// The installed inputs (the boxes unless replaced); nullptr restores them.
Inputs& inputs();
void setInputs(Inputs* i);

} // namespace tavro::app
