#pragma once
// What the on-air window reads of a deck: its length and position for the counters, and
// whether it is playing, for the close question. The engines' decks are seen through this face
// (DeckDeAudio); a deck known only by a state set from outside is a DeckParado.
#include "platform/audio/Deck.h"

#include <QString>

class DeckDoPlayer {
public:
    virtual ~DeckDoPlayer() = default;
    virtual QString Nome() const = 0;
    // Length in seconds; 0 (or less, or not a number) when no file is held or it is unknown.
    virtual double SelectionEnd() const = 0;
    // Position in seconds.
    virtual double CurrentPosition() const = 0;
    // True while the deck is running (paused and stopped are not playing).
    virtual bool Tocando() const = 0;
};

// A deck known only by its state, set from outside.
class DeckParado : public DeckDoPlayer {
public:
    explicit DeckParado(QString nome) : nome_(std::move(nome)) {}
    QString Nome() const override { return nome_; }
    double SelectionEnd() const override { return duracao; }
    double CurrentPosition() const override { return posicao; }
    bool Tocando() const override { return tocando; }

    double duracao = 0;
    double posicao = 0;
    bool tocando = false;

private:
    QString nome_;
};

// An audio engine deck seen by the window: its real length, position and run state.
class DeckDeAudio : public DeckDoPlayer {
public:
    explicit DeckDeAudio(const tavro::audio::Deck& deck) : deck_(deck) {}
    QString Nome() const override { return deck_.name(); }
    double SelectionEnd() const override { return deck_.hasFile() ? deck_.selectionEnd() : 0; }
    double CurrentPosition() const override { return deck_.hasFile() ? deck_.currentPosition() : 0; }
    bool Tocando() const override { return deck_.hasFile() && deck_.state() == tavro::audio::Deck::Running; }

private:
    const tavro::audio::Deck& deck_;
};
