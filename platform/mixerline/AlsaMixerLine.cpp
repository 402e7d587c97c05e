/*
 * Mutes and unmutes one named mixer element of an ALSA card. MixerSettings::load picks the card
 * ("hw:N" from an index, overridden by the ini's Mixer/Placa key) and each line's element name.
 * The constructor opens, attaches, registers and loads the mixer, keeping the handle only when
 * every step succeeds; otherwise error_ names the card and the failing step. select() must succeed
 * before setMuted() or isMuted() act, and the element is looked up by name on each call.
 */
#include "platform/mixerline/AlsaMixerLine.h"

#include "platform/text/IniFile.h"

#include <QDir>

#include <alsa/asoundlib.h>

namespace tavro::mixerline {

namespace {

snd_mixer_t* handle(void* p)
{
    return static_cast<snd_mixer_t*>(p);
}

QString alsaError(const char* step, int rc)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(snd_strerror(rc)));
}

} // namespace

MixerSettings MixerSettings::load(const QString& programFolder, int cardIndex)
{
    MixerSettings s;
    // A negative index leaves s.card as MixerSettings starts it; a non-empty ini value wins over
    // both.
    if (cardIndex >= 0)
        s.card = QStringLiteral("hw:%1").arg(cardIndex);
    const auto ini = text::IniFile::load(QDir(programFolder).filePath(QStringLiteral("Tavro.ini")));
    const QString section = QStringLiteral("Mixer");
    const QString card = ini.value(section, QStringLiteral("Placa")).trimmed();
    if (!card.isEmpty())
        s.card = card;
    // Each line's ini key is lineName(line); an empty value keeps the default element name.
    for (Line line : {Line::Entrada, Line::Microfone, Line::Auxiliar}) {
        const QString name = ini.value(section, lineName(line)).trimmed();
        if (!name.isEmpty())
            s.elements[int(line)] = name;
    }
    return s;
}

AlsaMixerLine::AlsaMixerLine(MixerSettings settings) : settings_(std::move(settings))
{
    snd_mixer_t* m = nullptr;
    int rc = snd_mixer_open(&m, 0);
    if (rc < 0) {
        error_ = alsaError("snd_mixer_open", rc);
        return;
    }
    const QByteArray card = settings_.card.toLocal8Bit();
    // Each step runs only if the one before succeeded, so `rc` holds the first failure.
    if ((rc = snd_mixer_attach(m, card.constData())) < 0)
        error_ = alsaError("snd_mixer_attach", rc);
    else if ((rc = snd_mixer_selem_register(m, nullptr, nullptr)) < 0)
        error_ = alsaError("snd_mixer_selem_register", rc);
    else if ((rc = snd_mixer_load(m)) < 0)
        error_ = alsaError("snd_mixer_load", rc);
    // On failure the handle is closed and never stored, so element() finds nothing later.
    if (rc < 0) {
        error_ = settings_.card + QStringLiteral(" - ") + error_;
        snd_mixer_close(m);
        return;
    }
    mixer_ = m;
}

AlsaMixerLine::~AlsaMixerLine()
{
    if (mixer_)
        snd_mixer_close(handle(mixer_));
}

QList<Card> AlsaMixerLine::systemCards()
{
    QList<Card> list;
    int index = -1;
    // snd_card_next moves `index` to the next card and sets it to -1 when none are left.
    while (snd_card_next(&index) == 0 && index >= 0) {
        Card c;
        c.index = index;
        char* text = nullptr;
        // ALSA allocates the name; it is freed with free() once copied.
        if (snd_card_get_name(index, &text) == 0 && text) {
            c.id = QString::fromLocal8Bit(text);
            free(text);
        }
        text = nullptr;
        if (snd_card_get_longname(index, &text) == 0 && text) {
            c.name = QString::fromLocal8Bit(text);
            free(text);
        }
        // Without a long name the short id is shown.
        if (c.name.isEmpty())
            c.name = c.id;
        list << c;
    }
    return list;
}

void* AlsaMixerLine::element(Line line) const
{
    if (!mixer_)
        return nullptr;
    snd_mixer_selem_id_t* id = nullptr;
    // The id is allocated on this call's stack; the element is found by name at index 0.
    snd_mixer_selem_id_alloca(&id);
    const QByteArray name = settings_.elements[int(line)].toLocal8Bit();
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, name.constData());
    return snd_mixer_find_selem(handle(mixer_), id);
}

bool AlsaMixerLine::select(Line line)
{
    auto* e = static_cast<snd_mixer_elem_t*>(element(line));
    // A line whose element has neither a playback nor a capture switch cannot be selected, and the
    // earlier selection stays.
    if (!e || (!snd_mixer_selem_has_playback_switch(e) && !snd_mixer_selem_has_capture_switch(e)))
        return false;
    selected_ = line;
    return true;
}

bool AlsaMixerLine::setMuted(bool muted)
{
    if (!selected_)
        return false;
    auto* e = static_cast<snd_mixer_elem_t*>(element(*selected_));
    if (!e)
        return false;
    const int on = muted ? 0 : 1;
    // The playback switch is preferred over capture and is set on all channels; 0 mutes.
    if (snd_mixer_selem_has_playback_switch(e))
        return snd_mixer_selem_set_playback_switch_all(e, on) == 0;
    if (snd_mixer_selem_has_capture_switch(e))
        return snd_mixer_selem_set_capture_switch_all(e, on) == 0;
    return false;
}

std::optional<bool> AlsaMixerLine::isMuted() const
{
    if (!selected_)
        return std::nullopt;
    // Another program (or the desktop's mixer) may have switched it since.
    snd_mixer_handle_events(handle(mixer_));
    auto* e = static_cast<snd_mixer_elem_t*>(element(*selected_));
    if (!e)
        return std::nullopt;
    int on = 0;
    if (snd_mixer_selem_has_playback_switch(e)) {
        // Only the front-left channel is read, standing for the whole element.
        if (snd_mixer_selem_get_playback_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &on) < 0)
            return std::nullopt;
    } else if (snd_mixer_selem_has_capture_switch(e)) {
        if (snd_mixer_selem_get_capture_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &on) < 0)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // A switch that is off (0) means muted.
    return on == 0;
}

} // namespace tavro::mixerline
