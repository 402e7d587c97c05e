// The block of the programming date: block list, opening and import, insertion, deletion,
// moves and renumbering, and the block's duration in TB_BREAK.
#include "programming/EditorBlocos/U_Automatico.h"

#include "platform/app/Messages.h"
#include "platform/text/Duration.h"
#include "shared/Roteiro.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

using tavro::text::Duration;

namespace {

// Every query and every new row here uses the programming day at 00:00, so rows written by this
// code carry the same date value the queries bind.
QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

QString pronto(const QString& bloco)
{
    return QStringLiteral("Bloco \"%1\" Pronto para Programação").arg(bloco);
}

// False both when no path could be built (empty optional) and when the path names a directory or
// nothing at all.
bool existe(const std::optional<MediaPath>& p)
{
    return p && QFileInfo(p->path).isFile();
}

} // namespace

// Reopens Q_Break with one row per block of the day, sorted by name. It returns true only when the
// result has a row whose BREAK_BREAK is not null. The PrincipalPronto flag is off only while the
// query reopens, then goes back to the value it had.
bool TFPrincipal::carregaBlocos(const QDate& dia)
{
    if (!dm_ || !dm_->DB_Corvel.isOpen())
        return false;
    Dataset& q = dm_->Q_Break;
    // Reloading the list must open no block by itself: the caller opens the one it wants.
    const bool pronto = PrincipalPronto;
    PrincipalPronto = false;
    q.close();
    q.setSql({QStringLiteral("SELECT DISTINCT Break_Break, Break_Duracao, Break_Codigo, Break_Data FROM TB_Break"),
              QStringLiteral("WHERE Break_Data=:Data"), QStringLiteral("ORDER BY Break_Break")});
    q.setParam(QStringLiteral("Data"), meiaNoite(dia));
    q.open();
    PrincipalPronto = pronto;
    // This reads the first row after open. A day with no TB_Break rows gives false.
    return !q.isEmpty() && !q.isNull(QStringLiteral("BREAK_BREAK"));
}

// Runs after a date is chosen. When the database is closed or the day has no blocks, the block
// list is disabled. In the second case the items are also closed and BlocoAtual is cleared, so
// insereItem, which returns on an empty BlocoAtual, cannot write into a block of another day.
void TFPrincipal::MEDataProgramacaoCloseUp()
{
    if (!dm_ || !dm_->DB_Corvel.isOpen()) {
        LBBreak->setEnabled(false);
        mensagem(QStringLiteral("Não há Programação para hoje!"));
        return;
    }
    if (!carregaBlocos(DataProgramacao())) {
        LBBreak->setEnabled(false);
        dm_->Q_Comercial.close();
        BlocoAtual.clear();
        mensagem(QStringLiteral("Não há Programação para hoje!"));
        return;
    }
    LBBreak->setEnabled(true);
    dm_->Q_Comercial.close();
    EdTotalBloco->clear();
    mensagem(QStringLiteral("Esperando Comando..."));
    // The flag is off while the cursor and the list selection move to the first block. The block
    // is then opened once, by the explicit LBBreakClick below.
    const bool pronto = PrincipalPronto;
    PrincipalPronto = false;
    dm_->Q_Break.first();
    LBBreak->setCurrentIndex(modeloBreak_->index(0, 0));
    PrincipalPronto = pronto;
    LBBreakClick();
}

// Loads the rows of BlocoAtual on the programming day, ordered by COM_ORDEM with COM_CODIGO
// breaking ties. Insertion, deletion and moves all depend on that order.
void TFPrincipal::carregaItensBloco()
{
    Dataset& q = dm_->Q_Comercial;
    q.close();
    // The block's name is a bound value, never part of the statement.
    q.setSql({QStringLiteral("SELECT * FROM TB_Comercial"), QStringLiteral("WHERE Com_Break=:bloco and Com_Data=:data"),
              QStringLiteral("ORDER BY Com_Ordem, Com_Codigo")});
    q.setParam(QStringLiteral("bloco"), BlocoAtual);
    q.setParam(QStringLiteral("data"), meiaNoite(DataProgramacao()));
    q.open();
}

void TFPrincipal::animacao(bool ligada)
{
    AnimaComercial->setVisible(ligada);
}

// Opens the block under the Q_Break cursor. It shows "inexistente" only when the block has no rows
// and no rundown file. For example, block "10:30" with 0 rows and no file reads as inexistente,
// while the same block with a file is imported first.
void TFPrincipal::LBBreakClick()
{
    if (!dm_ || !dm_->Q_Break.isActive() || dm_->Q_Break.isEmpty())
        return;
    const QDate dia = DataProgramacao();
    BlocoAtual = dm_->Q_Break.asString(QStringLiteral("BREAK_BREAK"));
    // Only a name "HH:MM" becomes a file name (and a file that is deleted).
    std::optional<MediaPath> arquivo;
    if (!BlocoAtual.isEmpty())
        arquivo = dm_->Caminhos().rundownFile(dia, BlocoAtual);
    const bool temArquivo = existe(arquivo);
    carregaItensBloco();
    const bool vazio = dm_->Q_Comercial.isEmpty();
    // With a file present the status starts as "pronto". A failed import replaces it with the
    // import's message below.
    QString status = vazio && !temArquivo ? QStringLiteral("Bloco \"%1\" inexistente...").arg(BlocoAtual) : pronto(BlocoAtual);
    if (temArquivo) {
        // The whole file is checked first and the block's traffic rows are replaced in one
        // transaction: a bad file leaves the block as it was, and the file stays for a retry.
        animacao(true);
        // The last argument tells ImportaRoteiro whether the block already had rows when it was
        // loaded above.
        const ImportacaoRoteiro r = ImportaRoteiro(dm_->DB_Corvel, arquivo->path, BlocoAtual, dia, !vazio);
        animacao(false);
        if (r.importado) {
            // The file is removed only after a successful import. The items are reloaded so the
            // grid shows the imported rows.
            QFile::remove(arquivo->path);
            carregaItensBloco();
        } else {
            status = r.mensagem;
            tavro::app::messages().error(r.mensagem, this);
        }
    }
    mensagem(status);
    // The duration box mirrors BREAK_DURACAO of the current block, and is empty when that column
    // is null.
    EdTotalBloco->setText(dm_->Q_Break.isNull(QStringLiteral("BREAK_DURACAO"))
                              ? QString()
                              : dm_->Q_Break.asString(QStringLiteral("BREAK_DURACAO")));
}

// Reopens Q_Break and moves its cursor back to the block that was current. When the query was
// closed or empty, the name searched for is empty.
void TFPrincipal::AtualizaBlocos()
{
    Dataset& q = dm_->Q_Break;
    const QString bloco = q.isActive() && !q.isEmpty() ? q.asString(QStringLiteral("BREAK_BREAK")) : QString();
    q.close();
    q.open();
    q.locate(QStringLiteral("Break_Break"), bloco, {true, false});
}

void TFPrincipal::SBAplicaMusicasClick()
{
    if (!dm_ || !dm_->Q_Musicas.isActive() || dm_->Q_Musicas.isEmpty())
        return;
    const Dataset& m = dm_->Q_Musicas;
    // Songs are looked up by drive, code and extension. A song whose audio file is missing is
    // never inserted.
    if (!existe(dm_->Caminhos().song(m.asString(QStringLiteral("MUS_DRIVE")), m.asString(QStringLiteral("MUS_DISPOSITIVO")),
                                     m.asString(QStringLiteral("MUS_EXTENSAO"))))) {
        tavro::app::messages().info(QStringLiteral("A Música selecionada não possui áudio!"), this);
        return;
    }
    AplicaMusica();
}

void TFPrincipal::SBAplicaVinhetasClick()
{
    if (!dm_ || !dm_->Q_Vinhetas.isActive() || dm_->Q_Vinhetas.isEmpty())
        return;
    const Dataset& v = dm_->Q_Vinhetas;
    // The time call has no audio file of its own.
    if (v.asString(QStringLiteral("VIN_NOME")) != u"HORA CERTA"
        && !existe(dm_->Caminhos().commercial(v.asString(QStringLiteral("VIN_DISPOSITIVO")),
                                              v.asString(QStringLiteral("VIN_EXTENSAO"))))) {
        tavro::app::messages().info(QStringLiteral("A vinheta selecionada não possui áudio!"), this);
        return;
    }
    AplicaVinheta();
}

// On the work-area tab the song goes to the area; otherwise it goes into the open block.
void TFPrincipal::AplicaMusica()
{
    if (abaAreaVisivel())
        AplicaMusicaArea();
    else
        insereItem(true);
}

void TFPrincipal::AplicaVinheta()
{
    if (abaAreaVisivel())
        AplicaVinhetaArea();
    else
        insereItem(false);
}

// Inserts the chosen song or jingle right after the current row of the block. The new row gets
// order p+1, where p is the current row's COM_ORDEM. In an empty block p is 0, so the first row
// gets order 1. For example, a current row at order 3 gives a new row at 4 once the procedure has
// moved the later rows.
void TFPrincipal::insereItem(bool musica)
{
    // Nothing is inserted without an enabled block list, a block name and an open item query.
    if (!LBBreak->isEnabled() || BlocoAtual.isEmpty() || !dm_->Q_Comercial.isActive())
        return;
    Dataset& c = dm_->Q_Comercial;
    const double p = c.isEmpty() ? 0 : c.asFloat(QStringLiteral("COM_ORDEM"));
    // The exact order goes to the procedure: a row the player placed at 20.01 is raised past
    // the new row instead of tying with it.
    if (!c.isEmpty())
        dm_->SP_AlteraOrdemComercial(p, c.asDateTime(QStringLiteral("COM_DATA")), c.asString(QStringLiteral("COM_BREAK")));
    c.append();
    // The new row's code is kept so the row can be found again after the reload below.
    const int k = c.asInteger(QStringLiteral("COM_CODIGO"));
    c.setValue(QStringLiteral("COM_DATA"), meiaNoite(DataProgramacao()));
    c.setValue(QStringLiteral("COM_BREAK"), BlocoAtual);
    c.setValue(QStringLiteral("COM_ORDEM"), p + 1);
    QString tempo;
    if (musica) {
        const Dataset& m = dm_->Q_Musicas;
        // Catalogue columns copied into the block row as destination/source pairs. A song also
        // carries its catalogue code in MUS_CODIGO; a jingle copies five columns only.
        const std::pair<const char*, const char*> campos[] = {
            {"COM_DISPOSITIVO", "MUS_DISPOSITIVO"}, {"COM_CLIENTE", "MUS_NOMECOMPLETO"}, {"COM_TEMPO", "MUS_TEMPO"},
            {"COM_EXTENSAO", "MUS_EXTENSAO"},       {"COM_TIPO", "MUS_TIPO"},            {"COM_DRIVE", "MUS_DRIVE"},
            {"COM_INTERPRETE", "MUS_INTERPRETE"},   {"COM_COMPOSITOR", "MUS_COMPOSITOR"}, {"MUS_CODIGO", "MUS_CODIGO"}};
        for (const auto& [destino, origem] : campos)
            c.setValue(QString::fromLatin1(destino), m.value(QString::fromLatin1(origem)));
        tempo = m.asString(QStringLiteral("MUS_TEMPO"));
    } else {
        const Dataset& v = dm_->Q_Vinhetas;
        const std::pair<const char*, const char*> campos[] = {{"COM_DISPOSITIVO", "VIN_DISPOSITIVO"},
                                                              {"COM_CLIENTE", "VIN_NOME"},
                                                              {"COM_TEMPO", "VIN_TEMPO"},
                                                              {"COM_EXTENSAO", "VIN_EXTENSAO"},
                                                              {"COM_TIPO", "VIN_TIPO"}};
        for (const auto& [destino, origem] : campos)
            c.setValue(QString::fromLatin1(destino), v.value(QString::fromLatin1(origem)));
        tempo = v.asString(QStringLiteral("VIN_TEMPO"));
    }
    // Stored, then reloaded so the new row appears at its place in the COM_ORDEM order.
    c.post();
    c.applyUpdates();
    carregaItensBloco();
    // Both a song and a jingle with an unreadable time end here with an error and no
    // repositioning. For a jingle the unchanged total has still been stored by ajustaDuracao, for
    // a song it has not.
    if (!ajustaDuracao(tempo, +1, musica)) {
        tavro::app::messages().error(QStringLiteral("\"%1\" não é um tempo válido").arg(tempo), this);
        return;
    }
    c.locate(QStringLiteral("Com_Codigo"), k, {true, false});
}

// Adds (sinal > 0) or subtracts an item's "MM:SS" time to the block total shown in EdTotalBloco,
// then stores it. The time is prefixed with "00:" so both parse as HH:MM:SS. For example, total
// "00:10:00" plus "03:30" gives "00:13:30". Returns true when nothing had to change. On a parse
// failure, falhaInterrompe set returns false without storing; otherwise the unchanged total is
// stored and false returned.
bool TFPrincipal::ajustaDuracao(const QString& tempo, int sinal, bool falhaInterrompe)
{
    const QString total = EdTotalBloco->text();
    // An empty or "00:00:00" total marks a block that has been played or never measured.
    if (tempo.trimmed().isEmpty() || total.isEmpty() || total == u"00:00:00")
        return true;
    const auto atual = Duration::fromHhMmSs(total);
    const auto item = Duration::fromHhMmSs(QStringLiteral("00:") + tempo.trimmed());
    const bool ok = atual && item;
    if (ok) {
        const Duration novo = sinal > 0 ? *atual + *item : *atual - *item;
        // A computed total of zero or less would read as "played": the stored total stays.
        if (novo.seconds() <= 0)
            return true;
        EdTotalBloco->setText(novo.toHhMmSs());
    } else if (falhaInterrompe) {
        return false;
    }
    gravaDuracaoBloco();
    return ok;
}

// Writes the text of EdTotalBloco into BREAK_DURACAO of the current block, after AtualizaBlocos
// has reopened Q_Break and returned to that block. PrincipalPronto is false throughout. It ends
// true, both on return and before an exception is rethrown.
void TFPrincipal::gravaDuracaoBloco()
{
    PrincipalPronto = false;
    try {
        AtualizaBlocos();
        Dataset& q = dm_->Q_Break;
        if (q.isActive() && !q.isEmpty()) {
            q.edit();
            q.setValue(QStringLiteral("BREAK_DURACAO"), EdTotalBloco->text());
            q.post();
            q.applyUpdates();
        }
    } catch (...) {
        PrincipalPronto = true;
        throw;
    }
    PrincipalPronto = true;
}

void TFPrincipal::SpeedButton3Click()
{
    if (abaAreaVisivel()) {
        ExcluiItemArea();
        return;
    }
    // In the block view the delete button acts as the Delete key on the block grid.
    DBGridCorvel2KeyDown(Qt::Key_Delete);
}

// Deletes the current block row on the Delete key. Jingle (V) and song (M) rows can always be
// deleted. Any other kind needs CFG_PERMISSAOCOMERCIAL to be "S".
void TFPrincipal::DBGridCorvel2KeyDown(int key)
{
    if (key != Qt::Key_Delete || !blocoTemLinha())
        return;
    Dataset& c = dm_->Q_Comercial;
    const QString tipo = c.asString(QStringLiteral("COM_TIPO"));
    const bool livre = tipo == u"V" || tipo == u"M";
    if (!livre && dm_->Configuracao(QStringLiteral("CFG_PERMISSAOCOMERCIAL")) != u"S")
        return;
    // The total drops before the removal, while the row's COM_TEMPO can still be read. An
    // unreadable time leaves the total as stored.
    ajustaDuracao(c.asString(QStringLiteral("COM_TEMPO")), -1, false);
    c.remove();
    // The code of the row that becomes current after the removal is kept, so the cursor can return
    // to it once the changes are stored.
    const QVariant k = c.isEmpty() ? QVariant() : c.value(QStringLiteral("COM_CODIGO"));
    c.applyUpdates();
    if (k.isValid())
        c.locate(QStringLiteral("Com_Codigo"), k, {true, false});
}

// Renumbers the block's rows 1..n in their loaded order, COM_ORDEM then COM_CODIGO. For example,
// orders 1, 2.5, 2.5, 7 become 1, 2, 3, 4, and the two 2.5 rows keep their code order.
void TFPrincipal::SBReordenaRoteiroClick()
{
    if (abaAreaVisivel()) {
        ReordenaArea();
        return;
    }
    if (!dm_ || !dm_->Q_Comercial.isActive() || dm_->Q_Comercial.isEmpty())
        return;
    DBGridComercial->setFocus();
    Dataset& c = dm_->Q_Comercial;
    c.first();
    int n = 1;
    while (!c.eof()) {
        c.edit();
        c.setValue(QStringLiteral("COM_ORDEM"), n++);
        c.next();
    }
    // The final post closes the edit of the last row, then every changed order is stored together.
    c.post();
    c.applyUpdates();
    c.first();
}

void TFPrincipal::SimulaClique(const QPoint& pos)
{
    const QModelIndex i = DBGridComercial->indexAt(pos);
    if (i.isValid())
        DBGridComercial->setCurrentIndex(i);
}

// Handles a drop on the block grid. The row under the drop point is made current first, so an
// insert or a move lands after that row.
void TFPrincipal::DBGridComercialDragDrop(const QPoint& pos)
{
    if (!dm_)
        return;
    SimulaClique(pos);
    if (OrigemArraste == u"MUSICAS") {
        SBAplicaMusicasClick();
    } else if (OrigemArraste == u"VINHETAS") {
        SBAplicaVinhetasClick();
    } else if (OrigemArraste == u"COMERCIAL") {
        // A block row dropped on another row takes order p+1 after the procedure has moved the
        // rows past p. For example, a drop on order 5 gives the dragged row order 6. If the
        // dragged code is not found after the procedure, the function returns with nothing else
        // changed.
        if (!blocoTemLinha())
            return;
        Dataset& c = dm_->Q_Comercial;
        const double p = c.asFloat(QStringLiteral("COM_ORDEM"));
        dm_->SP_AlteraOrdemComercial(p, c.asDateTime(QStringLiteral("COM_DATA")), c.asString(QStringLiteral("COM_BREAK")));
        if (!c.locate(QStringLiteral("Com_Codigo"), CodigoArraste, {true, false}))
            return;
        c.edit();
        c.setValue(QStringLiteral("COM_ORDEM"), p + 1);
        c.post();
        c.applyUpdates();
        carregaItensBloco();
        c.locate(QStringLiteral("Com_Codigo"), CodigoArraste, {true, false});
    }
}

// The colour is read from the painted model row, not from the dataset cursor, so each row is drawn
// in the colour of its own kind.
void TFPrincipal::desenhaComercial(TDBGridCorvel& g, QPainter& p, const QRect& r, const QModelIndex& i,
                                   TDBGridCorvel::TGridDrawState s)
{
    const Dataset& c = dm_->Q_Comercial;
    p.setPen(CorLinhaComercial(c.valueAt(i.row(), c.fieldIndex(QStringLiteral("COM_TIPO"))).toString(),
                               c.valueAt(i.row(), c.fieldIndex(QStringLiteral("COM_CLIENTE"))).toString(), p.pen().color()));
    g.DefaultDrawColumnCell(p, r, i, s);
}

// The font colour of a block row by its kind (for the grid and its tests).
QColor CorLinhaComercial(const QString& tipo, const QString& cliente, const QColor& padrao)
{
    // Commercials (C) are black, songs (M) navy, T red and R orange-brown. A jingle (V) is blue,
    // except the "HORA CERTA" jingle in orange. Any other kind keeps the grid's default colour.
    if (tipo == u"C")
        return Qt::black;
    if (tipo == u"V")
        return cliente == u"HORA CERTA" ? QColor(255, 128, 0) : QColor(0, 0, 255);
    if (tipo == u"M")
        return QColor(0, 0, 128);
    if (tipo == u"T")
        return QColor(255, 0, 0);
    if (tipo == u"R")
        return QColor(234, 117, 0);
    return padrao;
}
