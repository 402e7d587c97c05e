// The duration rescan: every audio file of the open block (or of the work area) measured by a
// probe, one at a time, its duration written back into the row, and the total stored.
#include "programming/EditorBlocos/U_Automatico.h"

#include "platform/app/Messages.h"
#include "programming/EditorBlocos/U_CalcularProgramacao.h"

#include <QFileInfo>
#include <cmath>

using tavro::text::Duration;

namespace {
// COM_TEMPO holds five characters: "99:59" is the longest duration that fits.
constexpr int kMaiorTempo = 99 * 60 + 59;
}

// When unlocking, the block list is enabled again only if Q_Break has at least one block.
void TFPrincipal::travaCalculo(bool travado)
{
    // The list under measure stays the one shown: tabs, date and block list are locked.
    PageControl->tabBar()->setEnabled(!travado);
    MEDataProgramacao->setEnabled(!travado);
    if (travado)
        LBBreak->setEnabled(false);
    else
        LBBreak->setEnabled(dm_ && dm_->Q_Break.isActive() && !dm_->Q_Break.isEmpty());
}

// The work area ends when the row index reaches its row count; the block ends at the dataset's
// eof.
bool TFPrincipal::calculoNoFim() const
{
    if (calculo_.area)
        return calculo_.linha >= DataSetArea->RecordCount();
    return dm_->Q_Comercial.eof();
}

// Advances one row. In the area the current row is clamped to the last one, so an index equal to
// the count never selects past the end. The progress text is 1-based: index 2 of 5 reads "linha 3
// de 5". No text is shown once the end is reached.
void TFPrincipal::proximaLinhaCalculo()
{
    ++calculo_.linha;
    if (calculo_.area)
        DataSetArea->SetAtual(std::min(calculo_.linha, DataSetArea->RecordCount() - 1));
    else
        dm_->Q_Comercial.next();
    if (!calculoNoFim())
        mensagem(QStringLiteral("Calculando: linha %1 de %2").arg(calculo_.linha + 1).arg(calculo_.total));
}

// Reads the kind from the area row at the scan's index, or from the row under the block cursor.
QString TFPrincipal::tipoCalculo() const
{
    return calculo_.area ? DataSetArea->Linhas().at(calculo_.linha).Are_Tipo
                         : dm_->Q_Comercial.asString(QStringLiteral("COM_TIPO"));
}

QString TFPrincipal::tempoCalculo() const
{
    return calculo_.area ? DataSetArea->Linhas().at(calculo_.linha).Are_Tempo
                         : dm_->Q_Comercial.asString(QStringLiteral("COM_TEMPO"));
}

// Songs (M) are found by drive, code and extension; every other kind by code and extension only.
// No value is returned when no path can be built or the path is not a file.
std::optional<MediaPath> TFPrincipal::arquivoCalculo() const
{
    QString drive, codigo, extensao;
    if (calculo_.area) {
        const LinhaArea& a = DataSetArea->Linhas().at(calculo_.linha);
        drive = a.Are_Drive;
        codigo = a.Are_Dispositivo;
        extensao = a.Are_Extensao;
    } else {
        const Dataset& c = dm_->Q_Comercial;
        drive = c.asString(QStringLiteral("COM_DRIVE"));
        codigo = c.asString(QStringLiteral("COM_DISPOSITIVO"));
        extensao = c.asString(QStringLiteral("COM_EXTENSAO"));
    }
    const auto p = tipoCalculo() == u"M" ? dm_->Caminhos().song(drive, codigo, extensao)
                                         : dm_->Caminhos().commercial(codigo, extensao);
    if (!p || !QFileInfo(p->path).isFile())
        return std::nullopt;
    return p;
}

void TFPrincipal::gravaTempoCalculo(const QString& tempo)
{
    if (calculo_.area) {
        DataSetArea->SetTempo(calculo_.linha, tempo);
        return;
    }
    // The row shows its new time at once; the block's rows are stored together when the
    // rescan ends or stops (one commit, not one a row).
    Dataset& c = dm_->Q_Comercial;
    c.edit();
    c.setValue(QStringLiteral("COM_TEMPO"), tempo);
    c.post();
}

// Stops the timer and stores any pending block edits, but only when a block scan was running. If
// storing throws, it returns false after showing the error. It also clears the probe file and
// unlocks the screen. When nothing is running, it only resets the state.
bool TFPrincipal::encerraCalculo()
{
    TimerContBloco->stop();
    // What was measured before a stop stays.
    bool gravou = true;
    if (calculo_.ativo && !calculo_.area && dm_ && dm_->Q_Comercial.hasPendingUpdates()) {
        try {
            dm_->Q_Comercial.applyUpdates();
        } catch (const std::exception& e) {
            gravou = false;
            tavro::app::messages().error(QString::fromUtf8(e.what()), this);
        }
    }
    if (!AM_CalcBloco->fileName().isEmpty())
        AM_CalcBloco->clear();
    calculo_.ativo = false;
    travaCalculo(false);
    return gravou;
}

// Starts a rescan from the first row. The state holds: running, area or block, row index 0, row
// count, and an empty list of kept rows. SegundosCalculados sums the probed seconds, and
// TempoCalculado sums the stored song times that are used unprobed. Each row then either starts a
// probe load, which ends in AM_CalcBlocoOpenComplete, or moves on through the timer.
void TFPrincipal::SBCalculaBlocoClick()
{
    if (!dm_)
        return;
    const bool area = abaAreaVisivel();
    if (area ? DataSetArea->IsEmpty() : !blocoTemLinha())
        return;
    // A new click starts again from the first row.
    encerraCalculo();
    calculo_ = {true, area, 0, area ? DataSetArea->RecordCount() : dm_->Q_Comercial.recordCount(), {}};
    travaCalculo(true);
    SegundosCalculados = 0;
    TempoCalculado = Duration();
    if (area)
        DataSetArea->SetAtual(0);
    else
        dm_->Q_Comercial.first();
    mensagem(QStringLiteral("Calculando: linha 1 de %1").arg(calculo_.total));
    try {
        // The first row only: a song with a stored duration is counted by it, unprobed.
        const QString tempo = tempoCalculo().trimmed();
        if (tipoCalculo() == u"M" && !tempo.isEmpty()) {
            // An unreadable stored time adds nothing, but the row is still skipped, not probed.
            if (const auto d = Duration::fromHhMmSs(QStringLiteral("00:") + tempo))
                TempoCalculado += *d;
            proximaLinhaCalculo();
            TimerContBloco->start();
            return;
        }
        // The scan waits here for the probe to finish loading; the row advances in
        // AM_CalcBlocoOpenComplete.
        if (const auto arquivo = arquivoCalculo()) {
            AM_CalcBloco->setFileName(arquivo->path);
            return;
        }
        // A row with no audio file gets "00:00" and adds nothing to the total.
        gravaTempoCalculo(QStringLiteral("00:00"));
        proximaLinhaCalculo();
        TimerContBloco->start();
    } catch (const std::exception& e) {
        encerraCalculo();
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

// Each tick handles one row. A row without a file gets "00:00"; a row with a file starts a probe
// and stops the timer until the load completes. Rows after the first are probed whatever time they
// already hold. At the end the totals go to CalculaBlocoClick.
void TFPrincipal::TimerContBlocoTimer()
{
    if (!calculo_.ativo) {
        TimerContBloco->stop();
        return;
    }
    if (calculoNoFim()) {
        TimerContBloco->stop();
        CalculaBlocoClick();
        return;
    }
    // A probe file still set means a load is pending, so the tick waits.
    if (!AM_CalcBloco->fileName().isEmpty())
        return;
    try {
        if (const auto arquivo = arquivoCalculo()) {
            TimerContBloco->stop();
            AM_CalcBloco->setFileName(arquivo->path);
        } else {
            gravaTempoCalculo(QStringLiteral("00:00"));
            proximaLinhaCalculo();
        }
    } catch (const std::exception& e) {
        encerraCalculo();
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

// A completion whose load id is not the probe's current one, such as a load from before a stop or
// restart, is ignored. Example rounding: 90.5 s gives 90 and 91.5 s gives 92. The limit is 5999 s,
// so 6000 s leaves the row's time as it was, lists the row, and adds nothing to the total.
void TFPrincipal::AM_CalcBlocoOpenComplete(quint64 carga)
{
    if (!calculo_.ativo || carga != AM_CalcBloco->loadId())
        return;
    // Halves go to the even neighbour (the default rounding mode).
    const int r = static_cast<int>(std::nearbyint(AM_CalcBloco->selectionEnd()));
    try {
        if (r > kMaiorTempo) {
            // Too long for the row's field: the row keeps its time and is named.
            calculo_.mantidas << QString::number(calculo_.linha + 1);
            mensagem(QStringLiteral("Linha %1: duração de %2 não cabe no campo; tempo mantido")
                         .arg(calculo_.linha + 1)
                         .arg(Duration::fromSeconds(r).toMmSs()));
        } else {
            gravaTempoCalculo(Duration::fromSeconds(r).toMmSs());
            SegundosCalculados += r;
        }
    } catch (const std::exception& e) {
        encerraCalculo();
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
        return;
    }
    // The file is cleared before moving on, so the next tick does not take the scan as waiting.
    AM_CalcBloco->clear();
    proximaLinhaCalculo();
    TimerContBloco->start();
}

// Ends the scan and shows the total: probed seconds plus stored song times. For example, 125 s
// plus 00:03:30 gives 00:05:35. The status is built before encerraCalculo; if storing fails,
// nothing else happens. An area total is only shown. A block total is written to BREAK_DURACAO,
// and the box then shows the value read back from Q_Break.
void TFPrincipal::CalculaBlocoClick()
{
    const bool area = calculo_.area;
    const QString status = calculo_.mantidas.isEmpty()
                               ? QStringLiteral("Esperando Comando...")
                               : QStringLiteral("Duração longa demais para o campo; tempo mantido na linha %1")
                                     .arg(calculo_.mantidas.join(QStringLiteral(", ")));
    if (!encerraCalculo())
        return;
    const Duration t = Duration::fromSeconds(SegundosCalculados) + TempoCalculado;
    if (area) {
        EdTotalBlocoArea->setText(t.toHhMmSs());
        mensagem(status);
        return;
    }
    try {
        BlocoAtual = dm_->Q_Break.asString(QStringLiteral("BREAK_BREAK"));
        EdTotalBloco->setText(t.toHhMmSs());
        gravaDuracaoBloco();
        EdTotalBloco->setText(dm_->Q_Break.asString(QStringLiteral("BREAK_DURACAO")));
        mensagem(status);
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromUtf8(e.what()), this);
    }
}

void TFPrincipal::SBCalculaProgramacaoClick()
{
    if (!dm_ || !dm_->DB_Corvel.isOpen())
        return;
    // One dialog serves two buttons; the mode passed chooses computing or printing.
    TFCalcularProgramacao d(*dm_, relogio_, DataProgramacao(), TFCalcularProgramacao::Modo::Calculo, this);
    d.exec();
}

void TFPrincipal::BImprimirClick()
{
    if (!dm_ || !dm_->DB_Corvel.isOpen())
        return;
    TFCalcularProgramacao d(*dm_, relogio_, DataProgramacao(), TFCalcularProgramacao::Modo::Impressao, this);
    d.exec();
}
