#pragma once
// The pre-listen ("Escuta", cue): the announcer hears the current row of a list on a sound
// card of its own before it goes on air. One deck on one output of its own, opened on the
// device the settings row names in CFG_CUE (-1: the system's default device), with as much
// buffering as CFG_BUFFERS asks; never the on-air output. The chain is file -> pitch (a
// pass-through) -> output, as the deck plays it.
//
// A cue of a file that is missing plays nothing (never the last file heard); a stored index
// that names no device of this machine plays on a null output and leaves a record in
// Erros.log, so the cue can never sound on air by mistake.
//
// The window shows `Tocando()`, the progress (`Progresso` every 500 ms on the clock while it
// plays and no drag holds the slider) and the buffer label. Lives on the player's thread.
#include "platform/audio/Deck.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Where the cue sounds, by the stored index and the machine's output devices.
struct DispositivoEscuta {
    enum class Tipo { Padrao, Indice, Nenhum };
    Tipo tipo = Tipo::Padrao;
    int indice = -1;   // of the device list (Tipo::Indice)
    QString erro;      // why it fell to no device (Tipo::Nenhum)
};
DispositivoEscuta DispositivoDaEscuta(int cue, const QStringList& dispositivos);

// The buffer label: "<total div 1024> Kb", and once a file is loaded (bytesPorSegundo > 0)
// " - <seconds, two decimals, decimal comma> seconds".
QString TextoTamanhoBuffer(int totalBytes, int bytesPorSegundo);

class TPreEscuta : public QObject {
    Q_OBJECT
public:
    // Bytes of one cue buffer.
    static constexpr int BufferSize = 4096;
    // Makes the output the cue sounds on (the station: PortAudio or a null output; tests: an
    // offline output on their clock), asked for `latencia` seconds.
    using FabricaSaida = std::function<std::unique_ptr<tavro::audio::Output>(const DispositivoEscuta&, double latencia)>;

    TPreEscuta(tavro::clock::Clock& relogio, QString pastaPrograma, QObject* parent = nullptr);
    ~TPreEscuta() override;

    void UsaFabrica(FabricaSaida fabrica) { fabrica_ = std::move(fabrica); }

    // ConfiguraPlacas: the device (null: no cue device configured, the cue does nothing) and
    // the number of buffers (1..200); the output is opened anew on that device.
    void Configura(const QVariant& cue, int buffers);
    bool Configurado() const { return configurado_; }
    int DeviceID() const { return deviceId_; }
    int NumBuffers() const { return numBuffers_; }
    // Buffers x BufferSize: set by Configura and by the buffer slider before a save.
    int TotalBuffer = 0;
    QString TamanhoBuffer() const;
    // Bytes a second of the file loaded, as 16-bit samples (0: none loaded).
    int BytesPorSegundo() const { return bytesPorSegundo_; }

    // Plays `arquivo` (a path of this machine) from its start; false, and silence, when there
    // is no cue device, no file or an unreadable one.
    bool Escuta(const QString& arquivo);
    // Closes the output (the cue ends, Parou follows).
    void Para();
    bool Tocando() const { return tocando_; }
    double Posicao() const;
    double Duracao() const;
    // The slider dropped at `segundos`: pause, seek (the queued audio is dropped) and go on.
    void Posiciona(double segundos);
    bool ArrastandoProgresso = false;

    tavro::audio::Deck& AudioFile1() { return *deck_; }
    tavro::audio::Output* Saida() const { return saida_.get(); }
    tavro::clock::Timer* TimerEscuta() const { return timer_; }

signals:
    void Iniciou();                  // WaveOut1Start
    void Parou();                    // WaveOut1Stop
    void Progresso(double segundos); // TimerEscutaTimer

private:
    void terminou();
    tavro::clock::Clock& relogio_;
    tavro::clock::Timer* timer_;
    QString pasta_;
    FabricaSaida fabrica_;
    std::unique_ptr<tavro::audio::Output> saida_;
    std::unique_ptr<tavro::audio::Deck> deck_;
    bool configurado_ = false;
    bool tocando_ = false;
    int deviceId_ = -1;
    int numBuffers_ = 20;
    int bytesPorSegundo_ = 0;
};
