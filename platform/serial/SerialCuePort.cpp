#include "platform/serial/SerialCuePort.h"

#include <QSerialPort>

namespace tavro::serial {

SerialCuePort::SerialCuePort(PortMap map, QObject* parent)
    : CuePort(parent), map_(std::move(map)), port_(new QSerialPort(this))
{
    connect(port_, &QSerialPort::readyRead, this, &SerialCuePort::readAvailable);
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { portError(int(e)); });
}

SerialCuePort::~SerialCuePort()
{
    close();
}

bool SerialCuePort::open(const QString& portName)
{
    close();
    error_.clear();
    name_ = portName.trimmed().toUpper();
    device_ = map_.device(portName);
    if (device_.isEmpty()) {
        error_ = QStringLiteral("A porta \"%1\" não existe.").arg(name_);
        return false;
    }
    port_->setPortName(device_);
    port_->setBaudRate(QSerialPort::Baud1200);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::HardwareControl);
    if (!port_->open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("Não foi possível abrir a porta %1 (%2): %3")
                     .arg(name_, device_, port_->errorString());
        return false;
    }
    // The decoder must not see DTR. A pseudo-terminal has no modem lines and refuses the
    // call; the port works all the same, so the refusal is cleared, not reported.
    if (!port_->setDataTerminalReady(false))
        port_->clearError();
    return true;
}

void SerialCuePort::close()
{
    if (port_->isOpen())
        port_->close();
}

bool SerialCuePort::isOpen() const
{
    return port_->isOpen();
}

void SerialCuePort::portError(int error)
{
    // A device that went away fails every read from then on, and the descriptor stays readable:
    // left open, the port would spin on it. Refused modem-line calls are expected and ignored.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !port_->isOpen())
        return;
    error_ = QStringLiteral("A porta %1 (%2) parou de responder.").arg(name_, device_);
    port_->close();
    emit lost(error_);
}

void SerialCuePort::readAvailable()
{
    const QByteArray bytes = port_->readAll();
    forEachRead(bytes, [this](const QByteArray& read) { emit received(read); });
}

} // namespace tavro::serial
