#pragma once
// The cue decoder's real serial port: 1200 baud, 8 data bits, no parity, 1 stop bit, RTS/CTS
// handshake, no XON/XOFF, DTR held off. Port names go through a PortMap.
//
// A pseudo-terminal (the tests' stand-in, or a virtual port of a serial-over-network
// bridge) refuses the modem-line calls (DTR, RTS); that refusal is not an open failure.
#include "platform/serial/CuePort.h"
#include "platform/serial/PortMap.h"

class QSerialPort;

namespace tavro::serial {

class SerialCuePort : public CuePort {
    Q_OBJECT
public:
    explicit SerialCuePort(PortMap map, QObject* parent = nullptr);
    ~SerialCuePort() override;

    bool open(const QString& portName) override;
    void close() override;
    bool isOpen() const override;
    QString errorString() const override { return error_; }
    // The device opened (or last tried), for messages.
    QString device() const { return device_; }

private:
    void readAvailable();
    void portError(int error);

    PortMap map_;
    QSerialPort* port_;
    QString name_;
    QString device_;
    QString error_;
};

} // namespace tavro::serial
