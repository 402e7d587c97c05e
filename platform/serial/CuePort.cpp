/*
 * Decodes a cue read by its first byte and implements the test port. Opening records the name
 * unless refused. Injected bytes reach received() only while open, in reads of at most kReadSize.
 * pullOut() closes the port and raises lost().
 */
#include "platform/serial/CuePort.h"

namespace tavro::serial {

Cue decodeCue(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return Cue::None;
    switch (quint8(bytes.at(0))) {
    case 0xE0:
    case 0xF0:
        return Cue::Start;
    case 0xD0:
        return Cue::End;
    default:
        return Cue::None;
    }
}

bool FakeCuePort::open(const QString& portName)
{
    close();
    if (refuse_) {
        error_ = QStringLiteral("Não foi possível abrir a porta %1.").arg(portName);
        return false;
    }
    name_ = portName;
    error_.clear();
    open_ = true;
    return true;
}

void FakeCuePort::close()
{
    open_ = false;
}

void FakeCuePort::inject(const QByteArray& bytes)
{
    if (!open_)
        return;
    // 25 injected bytes arrive as three reads of 10, 10 and 5.
    forEachRead(bytes, [this](const QByteArray& read) { emit received(read); });
}

void FakeCuePort::pullOut()
{
    if (!open_)
        return;
    open_ = false;
    error_ = QStringLiteral("A porta %1 parou de responder.").arg(name_);
    emit lost(error_);
}

} // namespace tavro::serial
