#include "player/engine/U_HoraCerta.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

using tavro::audio::Deck;
using tavro::audio::DeckOpenError;

THoraCerta::THoraCerta(TEstadoNoAr& noAr, tavro::clock::Clock& relogio, tavro::audio::Output* saida,
                       MediaPaths caminhos, QObject* parent)
    : QObject(parent), Horas(QStringLiteral("Am_Horas"), QStringLiteral("Am_Horas2"), saida, relogio), noAr_(noAr),
      relogio_(relogio), caminhos_(std::move(caminhos))
{
    Horas[1].AoAbrir = [this] { Am_HorasOpenComplete(); };
    Horas[1].AoSeguir = [this] { TimerHorasTimer(); };
    // The minute file armed on the hour file's end started: the hour part ends now.
    Horas.AoIniciarArmado = [this](int) {
        if (TimerHoras()->isActive())
            TimerHorasTimer();
    };
    for (int k : {1, 2}) {
        Deck* d = &Horas[k].deck;
        connect(d, &Deck::stateChange, this, [this, d](quint64 id, int antigo, int novo) {
            if (d == &Am_HorasMinuto())
                Am_HorasStateChange(id, antigo, novo);
        });
    }
}

void THoraCerta::mudou() { emit EstadoMudou(); }

bool THoraCerta::Tocando() const
{
    return Horas[1].deck.state() == Deck::Running || Horas[2].deck.state() == Deck::Running
           || Horas[1].Seguidor->isActive() || estado.MinutoHoraCertaCarregado;
}

QString THoraCerta::diretorio() const
{
    return noAr_.Diretorio;
}

std::optional<MediaPath> THoraCerta::arquivo(const QString& nome) const
{
    const std::optional<MediaPath> p = caminhos_.timeCall(diretorio(), nome);
    if (p && QFile::exists(p->path))
        return p;
    return std::nullopt;
}

std::optional<MediaPath> THoraCerta::minuto(const QString& mm)
    const
{
    for (const char* ext : {".wav", ".mp3"})
        if (auto p = arquivo(QStringLiteral("M") + mm + QLatin1String(ext)))
            return p;
    return std::nullopt;
}

void THoraCerta::SBPlayHoraClick()
{
    emit FocaPFoco();
    // Over a block on air the request only arms the cross: a call already playing (one the block
    // asked for) keeps its state, so that its end still gives the block back.
    if (noAr_.BlocoNoAr) {
        emit MudaEstadoBloco(ModoBloco::HoraCerta);
        noAr_.MensagemStatus = QString(12, u' ') + QStringLiteral("\"Cruzar Hora Certa\"") + QString(11, u' ');
        mudou();
        return;
    }
    estado.MinutoHoraCertaCarregado = false;
    // Past the cross above, a block not idle is the block engine's own call (it clears its on-air
    // flag around it).
    estado.DoBloco = !noAr_.BlocoOcioso;
    const QDateTime agora = relogio_.now();
    estado.HoraAtual = agora.toString(QStringLiteral("HH:mm:ss"));
    // The minute is taken with the hour: the combined file names this minute.
    estado.Hora = estado.HoraAtual.left(2);
    estado.Minuto = estado.HoraAtual.mid(3, 2);
    const QString hh = estado.Hora, mm = estado.Minuto;
    const QStringList nomes{QStringLiteral("H") + hh + QStringLiteral(".wav"),
                            QStringLiteral("H") + hh + QStringLiteral("M") + mm + QStringLiteral(".wav"),
                            QStringLiteral("H") + hh + QStringLiteral(".mp3"),
                            QStringLiteral("H") + hh + QStringLiteral("M") + mm + QStringLiteral(".mp3")};
    Horas.CancelaArme();
    minutoArmado_.clear();
    Horas[1].Seguidor->stop();
    for (int k : {1, 2})
        if (Horas[k].deck.hasFile())
            Horas[k].deck.stop();
    bool tocou = false;
    for (int i = 0; i < nomes.size() && !tocou; ++i) {
        const std::optional<MediaPath> p = arquivo(nomes[i]);
        if (!p)
            continue;
        estado.MinutoHoraCertaIniciado = false;
        estado.HoraCertaArquivoUnico = i % 2 == 1;
        try {
            Horas[1].deck.setVolume(0);
            Horas[1].Carrega(p->path);
        } catch (const DeckOpenError&) {
            estado.HoraCertaArquivoUnico = false;
            continue; // a file that cannot be opened counts as missing
        }
        estado.Arquivo = p->windows;
        tocou = true;
    }
    if (tocou) {
        noAr_.MostraAviso(QStringLiteral("   Executando \"HORA CERTA\"  "), true);
        emit AvancaLinhaArea();
        mudou();
        return;
    }
    estado.Arquivo.clear();
    noAr_.MensagemStatus = QString(11, u' ') + QStringLiteral("Arquivo inexistente!") + QString(11, u' ');
    if (noAr_.BlocoOcioso || !noAr_.HoraCertaDaLista) {
        emit PulaHoraCertaArea();
    } else {
        estado.DoBloco = false;
        emit MudaEstadoBloco(ModoBloco::Corrente);
        emit ContinuaBloco();
        noAr_.HoraCertaDaLista = false;
    }
    mudou();
}

void THoraCerta::Am_HorasOpenComplete()
{
    if (!estado.MinutoHoraCertaCarregado)
        Horas[1].Seguidor->start();
    mudou();
}

void THoraCerta::TimerHorasTimer()
{
    TDeckSeguido& h = Horas[1];
    if (!estado.MinutoHoraCertaIniciado && !estado.HoraCertaArquivoUnico && minutoArmado_.isEmpty()
        && !Horas.DeckArmado() && Horas.UltimoTickAntes(1, 0.0)) {
        // The minute file is armed on the hour file's end, with the minute of that moment.
        const Deck& d = h.deck;
        const qint64 restaMs = (d.lengthFrames() - d.positionFrames()) * 1000 / std::max(1, d.sampleRate());
        const QString mm = relogio_.now().addMSecs(restaMs).toString(QStringLiteral("mm"));
        if (const std::optional<MediaPath> p = minuto(mm)) {
            Horas[2].deck.setVolume(0);
            if (Horas.Arma(1, p->path, 0, QString(), 0.0))
                minutoArmado_ = p->path;
        }
    }
    // The hour part ends at the end of its file (position at or past its length, or stopped).
    const bool fim = !h.deck.hasFile() || Horas.PassouMix(1, 0.0) || h.deck.state() == Deck::Stopped;
    if (!fim)
        return;
    estado.HoraAtual = relogio_.now().toString(QStringLiteral("HH:mm:ss"));
    if (!estado.MinutoHoraCertaIniciado && !estado.HoraCertaArquivoUnico) {
        estado.MinutoHoraCertaIniciado = true;
        h.Seguidor->stop();
        estado.Minuto = estado.HoraAtual.mid(3, 2);
        bool carregou = false;
        if (!minutoArmado_.isEmpty() && Horas.Adota(2, minutoArmado_, 0)) {
            carregou = true;
            // The minute of the file armed (the end of the hour file fell in it).
            estado.Minuto = QFileInfo(minutoArmado_).completeBaseName().mid(1, 2);
        } else {
            Horas.CancelaArme();
            if (const std::optional<MediaPath> p = minuto(estado.Minuto)) {
                try {
                    Horas[2].deck.setVolume(0);
                    Horas[2].Carrega(p->path);
                    carregou = true;
                } catch (const DeckOpenError&) {
                }
            }
        }
        minutoArmado_.clear();
        if (h.deck.hasFile() && !carregou)
            h.deck.stop();
        if (carregou) {
            estado.MinutoHoraCertaCarregado = true;
            mudou();
            return;
        }
        // No minute file: the call ends here and what asked for it goes on (no dead air).
        noAr_.NoAr = false;
        estado.Arquivo.clear();
        retoma(false);
        mudou();
        return;
    }
    if (estado.HoraCertaArquivoUnico) {
        h.Seguidor->stop();
        estado.HoraCertaArquivoUnico = false;
        noAr_.NoAr = false;
        estado.Arquivo.clear();
        retoma(true);
    }
    mudou();
}

void THoraCerta::Am_HorasStateChange(quint64 loadId, int, int novo)
{
    if (loadId != Am_HorasMinuto().loadId() || novo != Deck::Stopped || !estado.MinutoHoraCertaCarregado)
        return;
    estado.MinutoHoraCertaCarregado = false;
    noAr_.NoAr = false;
    estado.Arquivo.clear();
    retoma(false);
    mudou();
}

// Gives the block or the list back. `variante`: after the combined file (else after the minute).
void THoraCerta::retoma(bool variante)
{
    // The block on air continues after its own call only: one started while the call of the
    // music list (or of the jingle list) played has its first item on air already. Its own call
    // continues it also when the announcer started the music list over the call (which took the
    // list's mark of a call standing for a row): given to the list, the block stood silent.
    if (std::exchange(estado.DoBloco, false) && noAr_.BlocoNoAr) {
        emit MudaEstadoBloco(ModoBloco::Corrente);
        noAr_.HoraCertaDaLista = false;
        emit ContinuaBloco();
        return;
    }
    emit RetomaArea(variante);
}
