/*
 * A tiny frameless window that stays on top. The first time it is shown, it clicks its hidden
 * button on the next event-loop turn. The click reads the file, replaces TB_EMPRESA, records the
 * outcome in carregado_ and linhas_, then closes the window.
 */
#include "batch/ImportaEmissora/UEmpresa.h"

#include "batch/ImportaEmissora/Empresa.h"
#include "platform/app/Messages.h"
#include "shared/U_Funcoes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFEmpresa::TFEmpresa(tavro::db::Database& db, QString pasta, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), db_(db), pasta_(std::move(pasta))
{
    setObjectName(QStringLiteral("FEmpresa"));
    setWindowTitle(QStringLiteral("Copiando..."));
    setFixedSize(115, 35);
    auto* rotulo = new QLabel(QStringLiteral("Copiando..."), this);
    rotulo->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rotulo);
    SBSubstituicao = new QPushButton(this);
    SBSubstituicao->setObjectName(QStringLiteral("SBSubstituicao"));
    SBSubstituicao->hide();
    connect(SBSubstituicao, &QPushButton::clicked, this, &TFEmpresa::SBSubstituicaoClick);
}

void TFEmpresa::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A later show, such as after a restore, must not run the load a second time.
    if (iniciado_)
        return;
    iniciado_ = true;
    // Once the window is on screen: the load, then the end of the program.
    QTimer::singleShot(0, SBSubstituicao, &QPushButton::click);
}

void TFEmpresa::SBSubstituicaoClick()
{
    // Lets the window paint "Copiando..." before the load blocks the event loop.
    QCoreApplication::processEvents();
    const LeituraEmpresa leitura = LeEmpresa(pasta_);
    // No row read: the detail goes to the error log and a warning is shown, and carregado_ stays
    // false.
    if (leitura.linhas.isEmpty()) {
        GravaErroLog(QStringLiteral("ImportaEmissora"), QString(), leitura.detalhe, QStringLiteral("LeEmpresa"),
                     QStringLiteral("Arquivo"));
        tavro::app::messages().warning(MensagemSemEmpresa(), this);
    } else {
        try {
            SubstituiEmpresa(db_, leitura.linhas);
            carregado_ = true;
            linhas_ = int(leitura.linhas.size());
        } catch (const tavro::db::DatabaseError& e) {
            tavro::app::messages().error(e.message(), this);
        }
    }
    // Closes in every branch so that the batch run returns.
    close();
}
