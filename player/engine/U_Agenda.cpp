#include "player/engine/U_Agenda.h"

#include "platform/fs/PathMap.h"
#include "shared/U_Funcoes.h"

#include <QDir>
#include <QFile>
#include <QScopedValueRollback>
#include <functional>
#include <utility>

namespace {
const QString kTela = QStringLiteral("Tavro Play (Locução)");

QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

bool existe(const QString& pasta, const QStringList& partes)
{
    const std::optional<QString> p = tavro::fs::PathMap::lookup(pasta, partes);
    return p && QFile::exists(*p);
}
} // namespace

TAgenda::TAgenda(TDM1& dm, TEstadoNoAr& noAr, QString pastaPrograma, QObject* parent)
    : QObject(parent), dm_(dm), noAr_(noAr), pasta_(std::move(pastaPrograma))
{
}

QString TAgenda::agoraHHMM() const
{
    return dm_.now().time().toString(QStringLiteral("HH:mm"));
}

void TAgenda::preparaListaBlocos(Dataset& ds)
{
    // Ordered by block time: the walks below rely on today's blocks in ascending order.
    ds.setSql({QStringLiteral("SELECT DISTINCT Break_Break, Break_Duracao, Break_Codigo, Break_Data FROM TB_Break"),
               QStringLiteral("WHERE Break_Data=:Data"), QStringLiteral("ORDER BY Break_Break")});
    ds.setParam(QStringLiteral("Data"), meiaNoite(dm_.now().date()));
}

void TAgenda::abreListaBlocos(Dataset& ds)
{
    ds.close();
    preparaListaBlocos(ds);
    ds.open();
}

void TAgenda::CarregaBreaksDoDia()
{
    diaDaAgenda_ = dm_.now().date();
    abreListaBlocos(dm_.Q_Break2);
    if (dm_.Q_Break2.isEmpty()) {
        if (existe(pasta_, {QStringLiteral("nfng.txt")})) {
            emit Mensagem(QStringLiteral("Não há programação para hoje!"));
            emit Termina();
            return;
        }
        LBBreakHabilitado = false;
        if (!PreparaDiaExecutado) {
            emit ExecutaPreparaDia();
            PreparaDiaExecutado = true;
            CarregaBreaksDoDia();
            return;
        }
        noAr_.MensagemStatus = QStringLiteral("Não há Programação para hoje!");
    } else {
        LBBreakHabilitado = true;
        dm_.Q_Break2.first();
        noAr_.MensagemStatus = QStringLiteral("              Esperando Comando...             ");
    }
    abreListaBlocos(dm_.Q_Break);
    LBBreakRoteiroHabilitado = !dm_.Q_Break.isEmpty();
    abreListaBlocos(dm_.Q_BreakTexto);
    LBBreakTextoHabilitado = !dm_.Q_BreakTexto.isEmpty();
}

bool TAgenda::CarregaBreaksPorVir()
{
    Dataset& b = dm_.Q_Break2;
    // Moves of the day's block list load no block meanwhile.
    const QScopedValueRollback semCarga(noAr_.AtualizandoBreak, true);
    CarregaBreaksDoDia();
    const QString agora = agoraHHMM();
    while (b.isActive() && !b.isEmpty() && !b.eof() && b.asString(QStringLiteral("BREAK_BREAK")) < agora)
        b.next();
    return b.isActive() && !b.isEmpty() && !b.eof();
}

void TAgenda::RecarregaBreaks()
{
    const std::optional<QString> flag = tavro::fs::PathMap::lookup(pasta_, {QStringLiteral("Txt"), QStringLiteral("New.rot")});
    if (!flag || !QFile::exists(*flag))
        return;
    // Each list back on the block it stood on, passing no other: a move of the day's list loads
    // the block it stands on.
    for (Dataset* ds : {&dm_.Q_Break2, &dm_.Q_Break}) {
        const QString atual = ds->isActive() && !ds->isEmpty() ? ds->asString(QStringLiteral("BREAK_BREAK")) : QString();
        preparaListaBlocos(*ds);
        ds->openAt(QStringLiteral("BREAK_BREAK"), atual.isEmpty() ? QVariant() : QVariant(atual));
    }
    QFile::remove(*flag);
}

void TAgenda::ExcluiProgAuto(const QString& horaInicial, const QString& horaFinal, const QDateTime& dataInicial,
                             const QDateTime& dataFinal)
{
    noAr_.SetAutomatico(false);
    struct Reabre {
        Dataset& q;
        ~Reabre()
        {
            try {
                if (q.state() == tavro::db::DatasetState::Browse || !q.isActive()) {
                    q.close();
                    q.open();
                    q.first();
                }
            } catch (...) {
            }
        }
    } reabre{dm_.Q_ProgAuto};
    dm_.DB_Corvel.exec(QStringLiteral("Delete from TB_ProgAuto where Pra_DataInicial = :DataInicial and "
                                      "Pra_DataFinal = :DataFinal and Pra_HoraInicial = :HoraInicial and "
                                      "Pra_HoraFinal = :HoraFinal"),
                       {{"DataInicial", dataInicial}, {"DataFinal", dataFinal}, {"HoraInicial", horaInicial},
                        {"HoraFinal", horaFinal}});
}

void TAgenda::VerificaProgAuto()
{
    Dataset& q = dm_.Q_ProgAuto;
    const QDate hoje = dm_.now().date();
    const QString hhmm = agoraHHMM();
    if (q.state() == tavro::db::DatasetState::Browse || !q.isActive()) {
        q.close();
        q.open();
        q.first();
    }
    if (q.isEmpty() || q.isNull(QStringLiteral("PRA_CODIGO")))
        return;
    const QDate inicio = q.asDateTime(QStringLiteral("PRA_DATAINICIAL")).date();
    const QDate fim = q.asDateTime(QStringLiteral("PRA_DATAFINAL")).date();
    const QString horaInicial = q.asString(QStringLiteral("PRA_HORAINICIAL"));
    const QString horaFinal = q.asString(QStringLiteral("PRA_HORAFINAL"));
    if (hoje > fim || (hoje == fim && hhmm > horaFinal)) {
        ExcluiProgAuto(horaInicial, horaFinal, q.asDateTime(QStringLiteral("PRA_DATAINICIAL")),
                       q.asDateTime(QStringLiteral("PRA_DATAFINAL")));
        return;
    }
    const QString modo = dm_.TB_Configuracao.isActive() && !dm_.TB_Configuracao.isEmpty()
                             ? dm_.TB_Configuracao.asString(QStringLiteral("CFG_MODO"))
                             : QString();
    if (modo != QLatin1String("A") || hoje < inicio || hoje > fim || noAr_.Automatico())
        return;
    bool aberta;
    if (hoje == inicio && hoje == fim)
        aberta = hhmm >= horaInicial && hhmm < horaFinal;
    else if (hoje == inicio)
        aberta = hhmm >= horaInicial;
    else if (hoje == fim)
        aberta = hhmm < horaFinal;
    else
        aberta = true;
    if (aberta)
        AtivaModoAutomatico(dm_.now().time().toString(QStringLiteral("HH:mm:ss")));
}

bool TAgenda::AtivaModoAutomatico(const QString& hora)
{
    const QString hhmm = hora.left(5);
    if (!noAr_.BlocoOcioso) {
        noAr_.SetAutomatico(true);
        return true;
    }
    Dataset& b = dm_.Q_Break2;
    if (!b.isActive() || b.isEmpty())
        return true;
    Dataset& janela = dm_.Q_ProgAuto;
    const bool primeiroDia = janela.isActive() && !janela.isEmpty()
                             && janela.asDateTime(QStringLiteral("PRA_DATAINICIAL")).date() == dm_.now().date();
    const bool tocaArea = janela.isActive() && !janela.isEmpty()
                          && janela.asString(QStringLiteral("PRA_PLAYAREA")) == QLatin1String("S");
    const bool areaComItens = dm_.DB_Corvel.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_AREA")).toInt() > 0;
    const QString blocoAntes = b.asString(QStringLiteral("BREAK_BREAK"));
    // The list moves to the first block not passed, loading none on its way (each move of the
    // list loads the block it stands on): a block passed must not have its rundown taken up.
    bool haBloco = true;
    {
        const QScopedValueRollback semCarga(noAr_.AtualizandoBreak, true);
        if (primeiroDia)
            b.locate(QStringLiteral("BREAK_BREAK"), janela.asString(QStringLiteral("PRA_HORAINICIAL")));
        // One pass over the day's blocks from the current one, wrapping once to the first.
        int voltas = 0;
        while (haBloco && hhmm > b.asString(QStringLiteral("BREAK_BREAK"))) {
            b.next();
            if (b.eof()) {
                if (++voltas > 1)
                    haBloco = false;
                else
                    b.first();
            }
        }
    }
    if (!haBloco) {
        // No block left today. With music between the blocks the music list takes the station
        // until the new day's blocks (as after the day's last block with the player up);
        // otherwise automatic operation ends, to begin again with tomorrow's first block.
        if (tocaArea && areaComItens && !noAr_.PausaAtiva) {
            tocaLista();
            return true;
        }
        EncerraModoAutomatico();
        return false;
    }
    if (hhmm == b.asString(QStringLiteral("BREAK_BREAK")) && !noAr_.PausaAtiva) {
        if (!noAr_.AreaOciosa)
            emit SBFadeOutArea();
        paraDecks();
        noAr_.SetAutomatico(true);
        emit BAtivaBreak();
        return true;
    }
    // The block the list came to is the one loaded.
    if (b.asString(QStringLiteral("BREAK_BREAK")) != blocoAntes)
        emit SelecionaBreak();
    if (tocaArea && areaComItens && !noAr_.PausaAtiva)
        tocaLista();
    return true;
}

void TAgenda::tocaLista()
{
    noAr_.SetAutomatico(true);
    paraDecks();
    if (!!noAr_.AreaOciosa) {
        emit PrimeiraLinhaArea();
        emit SBPlayAreaClick();
    }
}

void TAgenda::paraDecks()
{
    if (!noAr_.MusicaOciosa)
        emit SBFadeOutMusica();
    emit SBStopVinhetas();
    if (!noAr_.BlocoOcioso)
        emit SBStopComercial();
}

void TAgenda::EncerraModoAutomatico()
{
    noAr_.MensagemStatus = QStringLiteral("Programação automática interrompida por falta de programação!!!");
    noAr_.SetAutomatico(false);
    Dataset& q = dm_.Q_ProgAuto;
    if (!q.isActive() || q.isEmpty())
        return;
    const QDate amanha = dm_.now().date().addDays(1);
    if (q.asDateTime(QStringLiteral("PRA_DATAFINAL")).date() <= dm_.now().date())
        return;
    try {
        q.edit();
        q.setValue(QStringLiteral("PRA_DATAINICIAL"), meiaNoite(amanha));
        q.setValue(QStringLiteral("PRA_HORAINICIAL"), QStringLiteral("00:00"));
        q.post();
        q.applyUpdates();
    } catch (const std::exception& e) {
        q.cancel();
        GravaErroLog(kTela, QStringLiteral("Locutor"), QString::fromStdString(e.what()),
                     QStringLiteral("EncerraModoAutomatico"), QStringLiteral("Banco de dados"));
    }
}

bool AvancoManualAtivoEm(tavro::db::Database& db, const QDateTime& agora)
{
    // The weekday's column comes from this fixed list (Sunday first), never from outside.
    static const char* const dias[] = {"Ava_Domingo", "Ava_Segunda", "Ava_Terca", "Ava_Quarta",
                                       "Ava_Quinta",  "Ava_Sexta",   "Ava_Sabado"};
    const QString hhmm = agora.time().toString(QStringLiteral("HH:mm"));
    const QVariant n = db.scalar(QStringLiteral("Select Count(*) from TB_AvancoManual "
                                                "Where Ava_HoraInicio <= :HoraInicio and Ava_HoraFim >= :HoraFim and %1 = 'S'")
                                     .arg(QLatin1String(dias[agora.date().dayOfWeek() % 7])),
                                 {{"HoraInicio", hhmm}, {"HoraFim", hhmm}});
    return n.toInt() > 0;
}

bool TAgenda::AvancoManualAtivo()
{
    HoraAtual = agoraHHMM();
    return AvancoManualAtivoEm(dm_.DB_Corvel, dm_.now());
}

void TAgenda::ExcluiArquivos(const QString& pasta, const QString& mascara)
{
    QDir dir(pasta);
    for (const QString& nome : dir.entryList({mascara}, QDir::Files))
        dir.remove(nome);
}

void TAgenda::dxfClock4MinuteChange()
{
    auto tarefa = [this](const char* nome, const std::function<void()>& f) {
        // One task that fails must not keep the later ones (pauses above all) from running.
        try {
            f();
        } catch (const std::exception& e) {
            GravaErroLog(kTela, QStringLiteral("Locutor"), QString::fromStdString(e.what()), QLatin1String(nome),
                         QStringLiteral("Agenda"));
        }
    };
    tarefa("Configuração", [this] {
        if (dm_.TB_Configuracao.isActive()) {
            dm_.TB_Configuracao.post();
            dm_.TB_Configuracao.refresh();
        }
    });
    const QString hhmm = agoraHHMM();
    tarefa("CarregaPausasDoDia", [this] { dm_.CarregaPausasDoDia(); });
    tarefa("CarregaListaAutomatica", [this] { emit CarregaListaAutomatica(); });
    tarefa("VerificaProgAuto", [this] { VerificaProgAuto(); });
    // Midnight, by hour and minute, or by the date when no minute task ran at 00:00 (the
    // machine or the program held up across it): a late minute event must not miss it.
    const QDate hoje = dm_.now().date();
    if (hhmm == QLatin1String("00:00") || (diaDaAgenda_.isValid() && hoje > diaDaAgenda_)) {
        diaDaAgenda_ = hoje;
        tarefa("Meia-noite", [this] {
            emit AtualizaData();
            PreparaDiaExecutado = false;
            cargaDoDiaPendente_ = true;
        });
    }
    // The new day's blocks: at midnight, or at the first minute after it with no block playing
    // (a block on air at midnight keeps its lists until it ends).
    if (cargaDoDiaPendente_ && !!noAr_.BlocoOcioso) {
        cargaDoDiaPendente_ = false;
        tarefa("Meia-noite", [this] {
            // Loading no block, as at 00:00 (also when the load comes later): each of the new
            // day's blocks is loaded at its minute.
            const QScopedValueRollback semCarga(noAr_.AtualizandoBreak, true);
            CarregaBreaksDoDia();
        });
    }
    tarefa("TextosAvulsos", [this] { emit VerificaTextosAvulsos(); });
    Dataset& b = dm_.Q_Break2;
    auto blocoAtual = [&b] { return b.isActive() && !b.isEmpty() ? b.asString(QStringLiteral("BREAK_BREAK")) : QString(); };
    const bool abaExecucao = noAr_.AbaExecucaoVisivel;
    tarefa("BlocoNoHorario", [&] {
        const bool noHorario = dm_.TB_Configuracao.isActive() && !dm_.TB_Configuracao.isEmpty()
                               && dm_.TB_Configuracao.asString(QStringLiteral("CFG_BLOCOAUTOHORARIO")) == QLatin1String("S");
        if (noHorario && !noAr_.Automatico() && !!noAr_.BlocoOcioso && abaExecucao
            && blocoAtual() != hhmm && b.isActive() && b.locate(QStringLiteral("BREAK_BREAK"), hhmm)) {
            emit FocaLBBreak();
            emit BAtivaBreak();
        }
    });
    tarefa("BreakPendente", [&] {
        const bool tocaArea = dm_.Q_ProgAuto.isActive() && !dm_.Q_ProgAuto.isEmpty()
                              && dm_.Q_ProgAuto.asString(QStringLiteral("PRA_PLAYAREA")) == QLatin1String("S");
        if (tocaArea && noAr_.Automatico()) {
            if (blocoAtual() != hhmm && b.isActive()) {
                b.locate(QStringLiteral("BREAK_BREAK"), hhmm);
                if (abaExecucao)
                    emit FocaLBBreak();
            }
            if (blocoAtual() == hhmm) {
                // The block due must be the one loaded: the list may have stood on it since
                // midnight without loading it (moves at 00:00 load nothing), and the block of
                // that name loaded last may be yesterday's.
                if (noAr_.BlocoCarregado != hhmm || noAr_.DiaBlocoCarregado != dm_.now().date())
                    emit SelecionaBreak();
                if (noAr_.AreaOciosa && noAr_.BlocoOcioso && !noAr_.PausaAtiva) {
                    // Nothing of the list plays (stopped at a stop row, or at its end): no mix
                    // point will come to start the block, so it starts at its minute; its end
                    // brings the list back as after any block.
                    paraDecks();
                    emit BAtivaBreak();
                } else {
                    noAr_.BreakPendente = true;
                }
            }
        }
    });
    tarefa("Pausa", [&] {
        Dataset& p = dm_.Q_Pausas;
        if (p.isActive() && !p.isEmpty()) {
            p.first();
            if (p.asString(QStringLiteral("PAU_HORA")) == hhmm)
                emit IniciaPausa();
        }
    });
}

void TAgenda::dxfClock4HourChange()
{
    if (agoraHHMM() != QLatin1String("12:00"))
        return;
    const QDate ontem = dm_.now().date().addDays(-1);
    const std::optional<QString> txt = tavro::fs::PathMap::lookup(pasta_, {QStringLiteral("Txt")});
    if (txt)
        ExcluiArquivos(*txt, ontem.toString(QStringLiteral("ddMM")) + QStringLiteral("*.txt"));
}
