/*
 * Finds the play list for the selected block or the current minute and copies its items into the
 * music-list table. The path goes from the block query's time, or the clock, to a file under the
 * program folder's Listas. The file is read and checked before the table is touched.
 */
#include "player/engine/U_ListaAutomatica.h"

#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"
#include "shared/U_Funcoes.h"

#include <QFileInfo>

TListaAutomatica::TListaAutomatica(TDM1& dm, const TEstadoNoAr& noAr, QString pastaPrograma, QObject* parent)
    : QObject(parent), dm_(dm), noAr_(noAr), pasta_(std::move(pastaPrograma))
{
}

QString TListaAutomatica::CaminhoLista(const QDateTime& quando) const
{
    // An empty name means no list for that moment, so no path is looked up.
    const QString nome = autoPlayListName(quando);
    if (nome.isEmpty())
        return {};
    const std::optional<QString> p = tavro::fs::PathMap::lookup(pasta_, {QStringLiteral("Listas"), nome});
    // Empty unless the path maps and the file exists.
    return p && QFileInfo::exists(*p) ? *p : QString();
}

void TListaAutomatica::CarregaListaAutomatica()
{
    const QDateTime agora = dm_.now();
    QString doBloco;
    // The block's list is sought only while the block query is open and has a row, from its
    // "HH:mm" time on today's date.
    if (dm_.Q_Break2.isActive() && !dm_.Q_Break2.isEmpty()) {
        const QTime hora = QTime::fromString(dm_.Q_Break2.asString(QStringLiteral("BREAK_BREAK")), QStringLiteral("HH:mm"));
        if (hora.isValid())
            doBloco = CaminhoLista(QDateTime(agora.date(), hora));
    }
    const bool ociosa = noAr_.AreaOciosa;
    // With a block list found and the music list idle, the minute list is not looked at on this
    // call.
    if (!doBloco.isEmpty() && ociosa) {
        const QDateTime alterada = QFileInfo(doBloco).lastModified();
        // Same file and same modification time as the last good load: skipped, so the announcer's
        // edits survive.
        if (doBloco == ultimaLista_ && alterada == ultimaAlteracao_)
            return;
        // Remembered only on success, so a failed load is tried again on the next call.
        if (LeLista(doBloco).isEmpty()) {
            ultimaLista_ = doBloco;
            ultimaAlteracao_ = alterada;
        }
        return;
    }
    // The minute list has no such memory and is reloaded on every call while its file exists.
    const QString doMinuto = CaminhoLista(agora);
    if (!doMinuto.isEmpty())
        LeLista(doMinuto);
}

QString TListaAutomatica::LeLista(const QString& caminho)
{
    const LeituraPla lida = LeArquivoPla(caminho);
    if (!lida.ok()) {
        const QString msg = QStringLiteral("Lista %1 não carregada (%2); a lista musical ficou como estava.")
                                .arg(QFileInfo(caminho).fileName(), lida.erro);
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), msg, QStringLiteral("LeLista"),
                     QStringLiteral("Lista"));
        return msg;
    }
    const bool ociosa = noAr_.AreaOciosa;
    const int noAr = noAr_.CodigoAreaAtual;
    try {
        tavro::db::Transaction t(dm_.DB_Corvel);
        // Idle: every row goes. Playing: only the row whose code is CodigoAreaAtual is kept.
        if (ociosa)
            dm_.DB_Corvel.exec(QStringLiteral("DELETE FROM TB_AREA"));
        else
            dm_.DB_Corvel.exec(QStringLiteral("Delete from TB_Area Where Are_Codigo <> :Codigo"), {{"Codigo", noAr}});
        for (const ItemPla& i : lida.itens) {
            const std::optional<int> codigo = CodigoMusicaPla(i);
            dm_.DB_Corvel.exec(
                QStringLiteral("INSERT INTO TB_AREA (ARE_CODIGO, ARE_DISPOSITIVO, ARE_DRIVE, ARE_EXTENSAO, ARE_INTERPRETE, "
                               "ARE_NOME, ARE_NOMECOMPLETO, ARE_ORDEM, ARE_TEMPO, ARE_TIPO, ARE_COMPOSITOR, MUS_CODIGO) "
                               "VALUES (GEN_ID(GEN_AREA, 1), :DI, :DR, :EX, :IN, :NO, :NC, :OR, :TE, :TI, :CO, :MU)"),
                {{"DI", i.dispositivo}, {"DR", i.drive}, {"EX", i.extensao}, {"IN", i.interprete},
                 {"NO", TituloPla(i).left(100)}, {"NC", i.nomeCompleto}, {"OR", OrdemPla(i)}, {"TE", i.tempo},
                 {"TI", i.tipo}, {"CO", i.compositor},
                 {"MU", codigo ? QVariant(*codigo) : QVariant(QMetaType(QMetaType::Int))}});
        }
        // Deletes and inserts share one transaction, committed only after the last insert.
        t.commit();
    } catch (const std::exception& e) {
        const QString msg = QStringLiteral("Lista %1 não carregada: %2").arg(QFileInfo(caminho).fileName(),
                                                                             QString::fromStdString(e.what()));
        GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"), msg, QStringLiteral("LeLista"),
                     QStringLiteral("Banco de dados"));
        return msg;
    }
    // Refreshed and moved to the first row so readers see the new rows.
    if (dm_.Q_Area.isActive()) {
        dm_.Q_Area.refresh();
        dm_.Q_Area.first();
    }
    emit ListaCarregada();
    return {};
}
