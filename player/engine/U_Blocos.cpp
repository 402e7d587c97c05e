/*
 * Loads a commercial block's items for today from TB_Comercial, filtered by whether live texts
 * ('T' rows) show, and imports the block's rundown file from the program's Txt folder into the
 * database when one is there. The file is deleted only after a successful import. Selecting a
 * block in the block list reads its stored duration and the announcer for the weekday into
 * `estado` and the shared on-air state, loads or imports its items, and sets the status message.
 * Changes are announced through EstadoMudou.
 */
#include "player/engine/U_Blocos.h"

#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"
#include "shared/Roteiro.h"
#include "shared/TextoVivo.h"
#include "shared/U_Funcoes.h"

#include <QDir>
#include <QFile>

using tavro::text::Duration;

namespace {
// The screen and user names written with every error log entry from this file.
const QString kTela = QStringLiteral("Tavro Play (Locução)");
const QString kUsuario = QStringLiteral("Locutor");

// Block rows are dated at midnight, so this is the value the Com_Data and Break_Data bindings must
// match.
QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

QString pronto(const QString& bloco)
{
    return QStringLiteral("Bloco \"%1\" Pronto para execução").arg(bloco);
}
} // namespace

TBlocos::TBlocos(TDM1& dm, TEstadoNoAr& noAr, QString pastaPrograma, QObject* parent)
    : QObject(parent), dm_(dm), noAr_(noAr), pasta_(std::move(pastaPrograma)),
      caminhos_(MediaPaths::local(tavro::fs::PathMap(pasta_))), locutores_(dm.DB_Corvel, QStringLiteral("Q_Locutores"))
{
}

void TBlocos::mudou()
{
    emit EstadoMudou();
}

// No operator means all of these hold: automatic operation, the automatic program row has
// PRA_OPERADOR 'S', and the configuration's CFG_MODO is 'A'. A closed or empty dataset makes the
// answer false.
bool SemOperador(const TDM1& dm, const TEstadoNoAr& noAr)
{
    const Dataset& c = dm.TB_Configuracao;
    const Dataset& j = dm.Q_ProgAuto;
    return noAr.Automatico() && j.isActive() && !j.isEmpty()
           && j.asString(QStringLiteral("PRA_OPERADOR")) == QLatin1String("S") && c.isActive() && !c.isEmpty()
           && c.asString(QStringLiteral("CFG_MODO")) == QLatin1String("A");
}

// Live texts are hidden with no operator, with both satellite flags 'S', or when the configuration
// hides texts; otherwise every item shows. SomenteTextos is never returned here.
FiltroTextos FiltroTextosDe(const TDM1& dm, const TEstadoNoAr& noAr)
{
    auto cfg = [&dm](const char* campo) {
        return dm.TB_Configuracao.isActive() && !dm.TB_Configuracao.isEmpty()
                   ? dm.TB_Configuracao.asString(QLatin1String(campo))
                   : QString();
    };
    if (SemOperador(dm, noAr))
        return FiltroTextos::SemTextos;
    if (cfg("CFG_OPERADORSAT") == QLatin1String("S") && cfg("CFG_SATATIVO") == QLatin1String("S"))
        return FiltroTextos::SemTextos;
    if (cfg("CFG_OCULTATEXTO") == QLatin1String("S"))
        return FiltroTextos::SemTextos;
    return FiltroTextos::Todos;
}

FiltroTextos TBlocos::FiltroDosBlocos() const { return FiltroTextosDe(dm_, noAr_); }

// Always the block of today, dated at midnight; PreparaItensBloco leaves the dataset closed, so it
// is opened here.
void TBlocos::CarregaItensBloco(Dataset& ds, const QString& bloco, FiltroTextos filtro)
{
    PreparaItensBloco(ds, bloco, meiaNoite(dm_.now().date()), filtro);
    ds.open();
}

void TBlocos::PreparaItensBloco(Dataset& ds, const QString& bloco, const QVariant& data, FiltroTextos filtro)
{
    // The block and the kind are bound values, never part of the statement's text.
    QString where = QStringLiteral("WHERE Com_Break=:bloco and Com_Data=:data");
    if (filtro == FiltroTextos::SemTextos)
        where += QStringLiteral(" and Com_Tipo<>:tipo");
    else if (filtro == FiltroTextos::SomenteTextos)
        where += QStringLiteral(" and Com_Tipo=:tipo");
    ds.close();
    // Rows go by Com_ordem; ties put the higher Com_Codigo first.
    ds.setSql({QStringLiteral("SELECT * FROM TB_Comercial"), where, QStringLiteral("Order By Com_ordem, Com_Codigo Desc")});
    ds.setParam(QStringLiteral("bloco"), bloco);
    ds.setParam(QStringLiteral("data"), data);
    ds.setParam(QStringLiteral("tipo"), QStringLiteral("T"));
}

QString TBlocos::ArquivoRoteiro(const QString& bloco) const { return ArquivoRoteiroDe(pasta_, bloco, dm_.now().date()); }

// An empty result means there is nothing to import: the name cannot be formed, the path does not
// map, or the file is not on disk.
QString TBlocos::ArquivoRoteiroDe(const QString& pasta_, const QString& bloco, const QDate& dia)
{
    const QString nome = rundownFileName(dia, bloco);
    if (nome.isEmpty())
        return {};
    const std::optional<QString> caminho = tavro::fs::PathMap::lookup(pasta_, {QStringLiteral("Txt"), nome});
    if (!caminho || !QFile::exists(*caminho))
        return {};
    return *caminho;
}

ResultadoImportacao TBlocos::ImportaRoteiroBreak(Dataset& ds, const QString& bloco, bool substituir, FiltroTextos filtro)
{
    ResultadoImportacao r;
    // An invalid name is logged and no file is looked up.
    if (!isBlockName(bloco)) {
        r.mensagem = QStringLiteral("Nome de bloco inválido: \"%1\"").arg(bloco);
        GravaErroLog(kTela, kUsuario, r.mensagem, QStringLiteral("ImportaRoteiroBreak"), QStringLiteral("Roteiro"));
        return r;
    }
    const QString arquivo = ArquivoRoteiro(bloco);
    if (arquivo.isEmpty()) {
        r.mensagem = QStringLiteral("Bloco \"%1\" inexistente...").arg(bloco);
        return r;
    }
    // The animation is switched off on both the failing and the succeeding path after it starts.
    emit Animacao(true, &ds);
    const ImportacaoRoteiro importacao = ImportaRoteiro(dm_.DB_Corvel, arquivo, bloco, dm_.now().date(), substituir);
    if (!importacao.importado) {
        emit Animacao(false, &ds);
        r.mensagem = importacao.mensagem;
        GravaErroLog(kTela, kUsuario, r.mensagem, QStringLiteral("ImportaRoteiroBreak"),
                     importacao.falha == FalhaImportacao::Arquivo ? QStringLiteral("Roteiro")
                                                                  : QStringLiteral("Banco de dados"));
        return r;
    }
    CarregaItensBloco(ds, bloco, filtro);
    emit Animacao(false, &ds);
    // The file goes only after the import and reload succeed, so a failed import leaves it for
    // another try; a failed deletion is logged, but the import still counts.
    if (!QFile::remove(arquivo))
        GravaErroLog(kTela, kUsuario, QStringLiteral("Não foi possível excluir %1").arg(arquivo),
                     QStringLiteral("ImportaRoteiroBreak"), QStringLiteral("Arquivo"));
    r.importado = true;
    r.itens = importacao.itens;
    return r;
}

void TBlocos::ExcluiItensRoteiro(Dataset& ds, const QString& bloco)
{
    // Every traffic row of the block goes, also those a list does not show (live texts
    // hidden from it): the file that replaces them brings them again.
    ::ExcluiItensRoteiro(dm_.DB_Corvel, bloco, dm_.now().date());
    if (ds.isActive())
        ds.refresh();
}

QString TBlocos::BuscaDuracaoBreak(const QString& bloco, const QDate& dia)
{
    const QVariant v = dm_.DB_Corvel.scalar(
        QStringLiteral("Select Break_Duracao from TB_Break where Break_Break =:Break and Break_Data = :Data"),
        {{"Break", bloco}, {"Data", meiaNoite(dia)}});
    // A missing or empty duration reads as "00:00:00".
    return v.isNull() || v.toString().isEmpty() ? QStringLiteral("00:00:00") : v.toString();
}

void TBlocos::BuscaLocutor(const QString& bloco)
{
    // Worked: Sunday is 7 in Qt, giving 7 % 7 + 1 = 1; Saturday is 6, giving 7.
    const int diaSemana = dm_.now().date().dayOfWeek() % 7 + 1; // 1 = Sunday .. 7 = Saturday
    Dataset& q = locutores_;
    q.close();
    q.setSql({QStringLiteral("SELECT * FROM TB_Locutores"), QStringLiteral("WHERE Loc_Break=:bloco and loc_DiaSemana = :dia")});
    q.setParam(QStringLiteral("bloco"), bloco);
    q.setParam(QStringLiteral("dia"), QString::number(diaSemana));
    q.open();
    if (q.isEmpty()) {
        estado.Programa = estado.Locutor = noAr_.Diretorio = QStringLiteral("TODOS");
        estado.LocutorHabilitado = false;
    } else {
        estado.Programa = q.asString(QStringLiteral("LOC_PROGRAMA"));
        estado.Locutor = q.asString(QStringLiteral("LOC_LOCUTOR"));
        noAr_.Diretorio = q.asString(QStringLiteral("LOC_DIRETORIO"));
        estado.LocutorHabilitado = true;
    }
}

// With no file, an empty block is reported missing and a block with rows is reported ready. With a
// file, the import replaces stored rows only when the block already has some.
void TBlocos::carregaOuImporta(const QString& bloco, bool blocoVazio)
{
    const bool temArquivo = !ArquivoRoteiro(bloco).isEmpty();
    if (!temArquivo) {
        if (blocoVazio)
            noAr_.MensagemStatus = QStringLiteral("Bloco \"%1\" inexistente...").arg(bloco);
        else
            noAr_.MensagemStatus = pronto(bloco);
        return;
    }
    const ResultadoImportacao r = ImportaRoteiroBreak(dm_.Q_Comercial, bloco, !blocoVazio, FiltroDosBlocos());
    noAr_.MensagemStatus = r.importado ? pronto(bloco) : r.mensagem;
}

std::optional<QString> TBlocos::LBBreakRoteiroClick(const QString& bloco)
{
    // Only a block's name ("HH:MM") is looked up, always as a bound value.
    if (!isBlockName(bloco) || (!noAr_.BlocoOcioso && bloco == noAr_.BlocoCarregado))
        return std::nullopt;
    const QString total = BuscaDuracaoBreak(bloco, dm_.now().date());
    Dataset& ds = dm_.Q_ComercialRoteiro;
    CarregaItensBloco(ds, bloco, FiltroTextos::Todos);
    const bool ocultaTextos = dm_.TB_Configuracao.isActive() && !dm_.TB_Configuracao.isEmpty()
                              && dm_.TB_Configuracao.asString(QStringLiteral("CFG_OCULTATEXTO")) == QLatin1String("S");
    // In manual operation with texts hidden, or with no file, the rundown shows the stored rows
    // and the duration without an import.
    if ((ocultaTextos && !noAr_.Automatico()) || ArquivoRoteiro(bloco).isEmpty())
        return total;
    // Stored rows are replaced only when the block already has some.
    const ResultadoImportacao r = ImportaRoteiroBreak(ds, bloco, !ds.isEmpty(), FiltroTextos::Todos);
    if (!r.importado) {
        noAr_.MensagemStatus = r.mensagem;
        mudou();
    }
    return total;
}

void TBlocos::LBBreakClick()
{
    // Writing the block's duration below moves the block list, which calls this again:
    // the nested call has nothing to add.
    if (selecionando_ || !dm_.Q_Break2.isActive() || dm_.Q_Break2.isEmpty())
        return;
    // The flag is cleared by Fim's destructor on every way out, an exception included.
    selecionando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{selecionando_};

    const QDate hoje = dm_.now().date();
    estado.EditBreak = dm_.Q_Break2.asString(QStringLiteral("BREAK_BREAK"));
    noAr_.BlocoCarregado = estado.EditBreak;
    noAr_.DiaBlocoCarregado = hoje;
    const QString bloco = estado.EditBreak;
    noAr_.EdTempoTotal = BuscaDuracaoBreak(bloco, hoje);
    // The first selection only records the block. Later ones write the looked-up duration into a
    // selected row whose BREAK_DURACAO is null, after asking for the block list to be reloaded.
    if (estado.EdPriorBreak.isEmpty()) {
        estado.EdPriorBreak = bloco;
    } else if (dm_.Q_Break2.isNull(QStringLiteral("BREAK_DURACAO")) && !noAr_.EdTempoTotal.isEmpty()) {
        emit RecarregaBreaks();
        try {
            dm_.Q_Break2.edit();
            dm_.Q_Break2.setValue(QStringLiteral("BREAK_DURACAO"), noAr_.EdTempoTotal);
            dm_.Q_Break2.post();
            dm_.Q_Break2.applyUpdates();
        } catch (const std::exception& e) {
            dm_.Q_Break2.cancel();
            GravaErroLog(kTela, kUsuario, QString::fromStdString(e.what()), QStringLiteral("LBBreakClick"),
                         QStringLiteral("Banco de dados"));
        }
    }
    BuscaLocutor(bloco);
    CarregaItensBloco(dm_.Q_Comercial, bloco, FiltroDosBlocos());
    const bool ocultaTexto = dm_.TB_Configuracao.isActive() && !dm_.TB_Configuracao.isEmpty()
                             && dm_.TB_Configuracao.asString(QStringLiteral("CFG_OCULTATEXTO")) == QLatin1String("S");
    // In manual operation with texts hidden, no import is tried and the status message is left as
    // it was.
    if (!ocultaTexto || noAr_.Automatico())
        carregaOuImporta(bloco, dm_.Q_Comercial.isEmpty());
    // A duration that does not parse as HH:MM:SS becomes an empty Duration.
    noAr_.TempoTotalBloco = Duration::fromHhMmSs(noAr_.EdTempoTotal).value_or(Duration());
    estado.EdPriorBreak = bloco;
    mudou();
}

// Works like a selection, but with no re-entry guard and no duration write-back, and an import is
// always tried. In automatic operation without a pause, the block is asked to start.
void TBlocos::BAtivaBreakClick()
{
    if (!dm_.Q_Break2.isActive() || dm_.Q_Break2.isEmpty())
        return;
    const QDate hoje = dm_.now().date();
    estado.EditBreak = dm_.Q_Break2.asString(QStringLiteral("BREAK_BREAK"));
    noAr_.BlocoCarregado = estado.EditBreak;
    noAr_.DiaBlocoCarregado = hoje;
    const QString bloco = estado.EditBreak;
    noAr_.EdTempoTotal = BuscaDuracaoBreak(bloco, hoje);
    BuscaLocutor(bloco);
    CarregaItensBloco(dm_.Q_Comercial, bloco, FiltroDosBlocos());
    carregaOuImporta(bloco, dm_.Q_Comercial.isEmpty());
    noAr_.TempoTotalBloco = Duration::fromHhMmSs(noAr_.EdTempoTotal).value_or(Duration());
    estado.EdPriorBreak = bloco;
    mudou();
    if (noAr_.Automatico() && !noAr_.PausaAtiva)
        emit IniciaBloco();
}

void TBlocos::SelecionaBreakAtual()
{
    Dataset& q = dm_.Q_Break2;
    if (!q.isActive() || q.isEmpty())
        return;
    // Zero-padded "HH:MM" names compare as strings in time order. For example, at 14:05 a "14:00"
    // row is passed over and "14:30" is selected. The walk starts from the dataset's current row,
    // and past the end nothing is selected.
    const QString agora = dm_.now().time().toString(QStringLiteral("HH:mm"));
    while (true) {
        if (q.asString(QStringLiteral("BREAK_BREAK")) >= agora) {
            LBBreakClick();
            return;
        }
        q.next();
        if (q.eof())
            return;
    }
}

ResultadoImportacao TBlocos::LBBreakTextoClick(const QString& bloco)
{
    ResultadoImportacao r;
    CarregaItensBloco(dm_.Q_Texto, bloco, FiltroTextos::SomenteTextos);
    // An import is tried only when the block has no text rows stored and a file exists.
    if (!dm_.Q_Texto.isEmpty() || ArquivoRoteiro(bloco).isEmpty())
        return r;
    // The block on air keeps its rows: replacing them under the decks would air and log rows
    // that are gone.
    if (!noAr_.BlocoOcioso && noAr_.BlocoCarregado == bloco)
        return r;
    // Only the text rows are loaded into Q_Texto, and existing rows are replaced.
    r = ImportaRoteiroBreak(dm_.Q_Texto, bloco, true, FiltroTextos::SomenteTextos);
    if (!r.importado) {
        noAr_.MensagemStatus = r.mensagem;
    } else if (noAr_.BlocoCarregado == bloco && dm_.Q_Comercial.isActive()) {
        // The on-air list shows this block, idle: it shows the new rows.
        CarregaItensBloco(dm_.Q_Comercial, bloco, FiltroDosBlocos());
    }
    mudou();
    return r;
}

std::optional<TBlocos::TextoDaLinha> TBlocos::TextoVivoDaLinha(const Dataset& ds) const
{
    if (!ds.isActive() || ds.isEmpty())
        return std::nullopt;
    // The live text comes from the file that the row's COM_DISPOSITIVO maps to; no path or an
    // unreadable file gives no text.
    const std::optional<MediaPath> arquivo = caminhos_.text(ds.asString(QStringLiteral("COM_DISPOSITIVO")));
    if (!arquivo)
        return std::nullopt;
    const std::optional<QString> texto = LeTextoVivo(arquivo->path);
    if (!texto)
        return std::nullopt;
    return TextoDaLinha{ds.asString(QStringLiteral("COM_CLIENTE")), *texto};
}
