#pragma once
// "Preferences": the output device, the callback mode and the number of buffers of the
// player's output. The player reads the values back when the dialog ends with OK.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace tavro::avulso {

// The output's settings, as the player keeps them (device -1 = the default device;
// callback mode 0 window, 1 interrupt, 2 thread: only kept, the output has one way).
struct PreferenciasSaida {
    int buffers = 64;
    int bufferSize = 4096; // bytes of 16-bit stereo
    int deviceId = -1;
    int cbMode = 2;
    bool operator==(const PreferenciasSaida&) const = default;
};

// The name the default device has in the list.
inline QString NomeDispositivoPadrao() { return QStringLiteral("Dispositivo padrão"); }

class TPreferencesForm : public QDialog {
    Q_OBJECT
public:
    // bytesPorSegundo: the rate of the output's current format (0 when it has none).
    TPreferencesForm(const PreferenciasSaida& atuais, const QStringList& dispositivos, int bytesPorSegundo,
                     QWidget* parent = nullptr);

    PreferenciasSaida resultado() const { return valores_; }

    QComboBox* cbDispositivo = nullptr;
    QRadioButton* rbWindow = nullptr;
    QRadioButton* rbThread = nullptr;
    QRadioButton* rbInterrupt = nullptr;
    QSlider* tbBuffers = nullptr;
    QSpinBox* seBuffers = nullptr;
    QLabel* lblTamanho = nullptr;

    void FormShow();
    void btnOkClick();
    void BufferSizeChange(int valor);
    void MostraTamanhoBuffer();

private:
    PreferenciasSaida valores_;
    int bytesPorSegundo_;
    int total_ = 0;
};

} // namespace tavro::avulso
