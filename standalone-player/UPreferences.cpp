/*
 * Shows the player's output settings in a dialog and hands them back through resultado(). The
 * constructor builds the controls, links the slider and spin box, and calls FormShow to load the
 * values it was given. BufferSizeChange keeps both controls and total_ (bytes per buffer times
 * buffer count) in step, and MostraTamanhoBuffer shows total_ as a size and a duration. btnOkClick
 * writes the choices into valores_ only when OK is pressed.
 */
#include "standalone-player/UPreferences.h"

#include "platform/text/BrFormat.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavro::avulso {

TPreferencesForm::TPreferencesForm(const PreferenciasSaida& atuais, const QStringList& dispositivos,
                                   int bytesPorSegundo, QWidget* parent)
    : QDialog(parent), valores_(atuais), bytesPorSegundo_(bytesPorSegundo)
{
    setWindowTitle(QStringLiteral("Preferences"));
    auto* raiz = new QVBoxLayout(this);
    cbDispositivo = new QComboBox(this);
    cbDispositivo->setObjectName(QStringLiteral("cbDispositivo"));
    // The default device is inserted first, so entry 0 stands for deviceId -1 and entry i for
    // device i - 1; with no devices listed the combo stays empty.
    if (!dispositivos.isEmpty()) {
        cbDispositivo->addItem(NomeDispositivoPadrao());
        cbDispositivo->addItems(dispositivos);
    }
    raiz->addWidget(cbDispositivo);

    auto* grupo = new QGroupBox(QStringLiteral(" Playback Callback "), this);
    auto* gl = new QHBoxLayout(grupo);
    rbWindow = new QRadioButton(QStringLiteral("Window"), grupo);
    rbThread = new QRadioButton(QStringLiteral("Thread"), grupo);
    rbInterrupt = new QRadioButton(QStringLiteral("Interrupt"), grupo);
    // No output here calls back at interrupt time; the value is only kept.
    rbInterrupt->setEnabled(false);
    gl->addWidget(rbWindow);
    gl->addWidget(rbThread);
    gl->addWidget(rbInterrupt);
    raiz->addWidget(grupo);

    auto* linha = new QHBoxLayout;
    tbBuffers = new QSlider(Qt::Horizontal, this);
    // The slider and the spin box share the range 1 to 200, so either can take the other's value;
    // FormShow clamps the stored count into it.
    tbBuffers->setRange(1, 200);
    seBuffers = new QSpinBox(this);
    seBuffers->setRange(1, 200);
    linha->addWidget(tbBuffers, 1);
    linha->addWidget(seBuffers);
    raiz->addLayout(linha);
    lblTamanho = new QLabel(this);
    lblTamanho->setObjectName(QStringLiteral("lblTamanho"));
    raiz->addWidget(lblTamanho);

    auto* botoes = new QDialogButtonBox(this);
    auto* ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    botoes->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    raiz->addWidget(botoes);
    connect(ok, &QPushButton::clicked, this, &TPreferencesForm::btnOkClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tbBuffers, &QSlider::valueChanged, this, &TPreferencesForm::BufferSizeChange);
    // Both controls feed BufferSizeChange, which copies the new value into the other one.
    connect(seBuffers, &QSpinBox::valueChanged, this, &TPreferencesForm::BufferSizeChange);
    setFixedSize(sizeHint());
    FormShow();
}

void TPreferencesForm::FormShow()
{
    {
        // Blocking the signals keeps these setValue calls from running BufferSizeChange; total_ is
        // worked out just below instead.
        const QSignalBlocker a(tbBuffers), b(seBuffers);
        tbBuffers->setValue(std::clamp(valores_.buffers, 1, 200));
        seBuffers->setValue(tbBuffers->value());
    }
    // With the defaults this is 4096 * 64 = 262144 bytes.
    total_ = valores_.bufferSize * tbBuffers->value();
    MostraTamanhoBuffer();
    // deviceId + 1 is clamped to the list, so an id past the end selects the last device and
    // anything below -1 selects the default entry.
    if (cbDispositivo->count() > 0)
        cbDispositivo->setCurrentIndex(std::clamp(valores_.deviceId + 1, 0, cbDispositivo->count() - 1));
    (valores_.cbMode == 0 ? rbWindow : valores_.cbMode == 1 ? rbInterrupt : rbThread)->setChecked(true);
}

void TPreferencesForm::BufferSizeChange(int valor)
{
    // Without the blockers, each setValue would call this handler again.
    const QSignalBlocker a(tbBuffers), b(seBuffers);
    tbBuffers->setValue(valor);
    seBuffers->setValue(valor);
    total_ = valores_.bufferSize * valor;
    MostraTamanhoBuffer();
}

void TPreferencesForm::MostraTamanhoBuffer()
{
    // Integer division truncates: 262144 bytes shows "256 Kb", and at 176400 bytes per second the
    // text adds about 1.49 seconds.
    QString t = QStringLiteral("%1 Kb").arg(total_ / 1024);
    if (bytesPorSegundo_ > 0)
        t += QStringLiteral(" - %1 seconds").arg(text::formatDecimal(double(total_) / bytesPorSegundo_, 2));
    lblTamanho->setText(t);
}

void TPreferencesForm::btnOkClick()
{
    // With no device listed there is nothing to choose: the setting stays as it was.
    if (cbDispositivo->count() > 0)
        valores_.deviceId = cbDispositivo->currentIndex() - 1;
    // total_ was set to bufferSize * count, so the division gives the count back; when bufferSize
    // is 0, total_ is 0 too, and the slider value is used instead.
    valores_.buffers = valores_.bufferSize > 0 ? total_ / valores_.bufferSize : tbBuffers->value();
    // The radio buttons map back to 0 for Window, 2 for Thread and 1 for anything else.
    valores_.cbMode = rbWindow->isChecked() ? 0 : rbThread->isChecked() ? 2 : 1;
    accept();
}

} // namespace tavro::avulso
