// The song and jingle panes: search, category, genre and sort, and the two audition players.
#include "programming/EditorBlocos/U_Automatico.h"

#include "platform/app/Messages.h"
#include "platform/audio/DeckError.h"

#include <QFileInfo>

namespace {

// Minutes are not folded into hours: 3725 s gives "62:05".
QString mmss(qint64 segundos)
{
    return QStringLiteral("%1:%2").arg(segundos / 60, 2, 10, QLatin1Char('0')).arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Fetches every genre row so fetchedCount covers the whole set. Each item holds the name as text
// and GEN_CODIGO as data, which FiltraGenero reads.
void TFPrincipal::carregaGeneros()
{
    DBLGenero->clear();
    Dataset& g = dm_->Q_Genero;
    if (!g.isActive())
        return;
    g.fetchAll();
    for (int i = 0; i < g.fetchedCount(); ++i)
        DBLGenero->addItem(g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_NOME"))).toString(),
                           g.valueAt(i, g.fieldIndex(QStringLiteral("GEN_CODIGO"))));
}

void TFPrincipal::MEBuscarMusicasChange()
{
    if (dm_ && dm_->DB_Corvel.isOpen())
        dm_->FiltraMusicas(MEBuscarMusicas->text());
}

// Shared by the four category actions; the sending action decides the category. A direct call,
// with no action as sender, selects TODAS. Exactly one action ends checked before the songs are
// filtered again.
void TFPrincipal::Todos1Click()
{
    if (!dm_)
        return;
    const std::pair<QAction*, const char*> categorias[] = {
        {Todos1, "TODAS"}, {FlashBack1, "FLASH BACK"}, {MidiBack1, "MIDI BACK"}, {Nova1, "NOVA"}};
    QAction* escolhida = qobject_cast<QAction*>(sender());
    if (!escolhida)
        escolhida = Todos1;
    for (const auto& [acao, nome] : categorias) {
        acao->setChecked(acao == escolhida);
        if (acao == escolhida)
            dm_->CategoriaFiltro = QString::fromLatin1(nome);
    }
    MEBuscarMusicasChange();
}

void TFPrincipal::FlashBack1Click()
{
    Todos1Click();
}

void TFPrincipal::MidiBack1Click()
{
    Todos1Click();
}

void TFPrincipal::Nova1Click()
{
    Todos1Click();
}

void TFPrincipal::Faixa1Click()
{
    if (!dm_)
        return;
    dm_->OrdemFiltro = QStringLiteral("FAIXA");
    Faixa1->setChecked(true);
    Msica1->setChecked(false);
    MEBuscarMusicasChange();
}

void TFPrincipal::Msica1Click()
{
    if (!dm_)
        return;
    dm_->OrdemFiltro = QStringLiteral("NOME");
    Msica1->setChecked(true);
    Faixa1->setChecked(false);
    MEBuscarMusicasChange();
}

// Maps the clicked column to a sort key. Columns other than these four leave OrdemFiltro as it
// was.
void TFPrincipal::DBGridMusicasTitleClick(int coluna)
{
    if (!dm_ || !modeloMusicas_)
        return;
    const QString campo = modeloMusicas_->fieldAt(coluna).toUpper();
    if (campo == u"MUS_NOMECOMPLETO")
        dm_->OrdemFiltro = QStringLiteral("NOME");
    else if (campo == u"MUS_TEMPO")
        dm_->OrdemFiltro = QStringLiteral("TEMPO");
    else if (campo == u"MUS_INTERPRETE")
        dm_->OrdemFiltro = QStringLiteral("INTERPRETE");
    else if (campo == u"MUS_DISPOSITIVO")
        dm_->OrdemFiltro = QStringLiteral("FAIXA");
    MEBuscarMusicas->clear();
}

// Needs a selected genre. The song list is filtered again only when a category has been chosen.
void TFPrincipal::FiltraGenero()
{
    if (!dm_ || DBLGenero->currentIndex() < 0)
        return;
    dm_->CodigoGeneroFiltro = DBLGenero->currentData().toInt();
    dm_->GeneroFiltro = DBLGenero->currentText();
    if (!dm_->CategoriaFiltro.isEmpty())
        MEBuscarMusicasChange();
}

void TFPrincipal::MEBuscarVinhetasChange()
{
    if (dm_ && dm_->DB_Corvel.isOpen())
        dm_->FiltraVinhetas(MEBuscarVinhetas->text());
}

void TFPrincipal::DBGridVinhetasTitleClick(int coluna)
{
    if (dm_ && modeloVinhetas_ && dm_->DB_Corvel.isOpen())
        dm_->OrdenaVinhetas(modeloVinhetas_->fieldAt(coluna));
}

void TFPrincipal::SBPlayMusicaClick()
{
    if (!dm_ || !dm_->Q_Musicas.isActive() || dm_->Q_Musicas.isEmpty())
        return;
    const Dataset& m = dm_->Q_Musicas;
    // Records which catalogue song was asked for. When its file has loaded, the measured length is
    // written back to that song's row.
    pedida_ = {true, m.asInteger(QStringLiteral("MUS_CODIGO")), m.asString(QStringLiteral("MUS_NOMECOMPLETO"))};
    TocaArquivo(m.asString(QStringLiteral("MUS_DRIVE")), m.asString(QStringLiteral("MUS_DISPOSITIVO")), DBGridMusicas,
                QStringLiteral("M"), m.asString(QStringLiteral("MUS_EXTENSAO")));
}

void TFPrincipal::SBPlayVinhetaClick()
{
    if (!dm_ || !dm_->Q_Vinhetas.isActive() || dm_->Q_Vinhetas.isEmpty())
        return;
    const Dataset& v = dm_->Q_Vinhetas;
    pedida_ = {true, v.asInteger(QStringLiteral("VIN_CODIGO")), v.asString(QStringLiteral("VIN_NOME"))};
    // The drive passed is not used for jingles: their path is built from code and extension alone.
    TocaArquivo(QStringLiteral("C:"), v.asString(QStringLiteral("VIN_DISPOSITIVO")), DBGridVinhetas, QStringLiteral("V"),
                v.asString(QStringLiteral("VIN_EXTENSAO")));
}

void TFPrincipal::ocar1Click()
{
    if (abaAreaVisivel()) {
        TocaItemArea();
        return;
    }
    if (!blocoTemLinha())
        return;
    const Dataset& c = dm_->Q_Comercial;
    // A block row is heard without a catalogue request, so no time is written back.
    pedida_ = {};
    TocaArquivo(c.asString(QStringLiteral("COM_DRIVE")), c.asString(QStringLiteral("COM_DISPOSITIVO")), DBGridComercial,
                c.asString(QStringLiteral("COM_TIPO")), c.asString(QStringLiteral("COM_EXTENSAO")));
}

// Opens a file in a listening deck. Songs (M) go to AM_Musica, every other kind to AM_Vinheta.
// Only a source other than the block grid counts as catalogue. The pending request is taken and
// cleared on every path, so a failed open leaves no request behind for a later play. The deck's
// timer is stopped before the load. The request is attached to the deck only after setFileName has
// succeeded.
void TFPrincipal::TocaArquivo(const QString& drive, const QString& codigo, QWidget* origem, const QString& tipo,
                              const QString& extensao)
{
    if (!dm_)
        return;
    AudicaoCatalogo = origem != DBGridComercial;
    const Audicao pedida = AudicaoCatalogo ? pedida_ : Audicao{};
    pedida_ = {};
    const bool musica = tipo == u"M";
    const std::optional<MediaPath> arquivo =
        musica ? dm_->Caminhos().song(drive, codigo, extensao) : dm_->Caminhos().commercial(codigo, extensao);
    if (!arquivo || !QFileInfo(arquivo->path).isFile()) {
        mensagem(QStringLiteral("Arquivo de áudio não encontrado..."));
        return;
    }
    tavro::audio::Deck* deck = musica ? AM_Musica : AM_Vinheta;
    (musica ? TimerMusica : TimerVinheta)->stop();
    try {
        deck->setFileName(arquivo->path);
        (musica ? audicaoMusica_ : audicaoVinheta_) = pedida;
    } catch (const std::exception& e) {
        tavro::app::messages().error(QString::fromStdString(e.what()), this);
        return;
    }
    if (musica)
        imagemPausa(2);
}

// A completion from an earlier load of the same deck is ignored.
void TFPrincipal::AM_MusicaOpenComplete(quint64 carga)
{
    if (carga == AM_Musica->loadId())
        abriuAudicao(AM_Musica, audicaoMusica_, QStringLiteral("MUS"), MEMusica, TimerMusica);
}

void TFPrincipal::AM_VinhetaOpenComplete(quint64 carga)
{
    if (carga == AM_Vinheta->loadId())
        abriuAudicao(AM_Vinheta, audicaoVinheta_, QStringLiteral("VIN"), MEVinheta, TimerVinheta);
}

// When the heard file came from the catalogue, the measured length, rounded to whole seconds, is
// stored in that song's or jingle's time by key, and the list is refreshed. A status longer than
// 40 characters is cut to 37 plus `..."`, 41 characters in all. The timer starts in every case.
void TFPrincipal::abriuAudicao(tavro::audio::Deck* deck, const Audicao& a, const QString& tabela, QLabel* caixa,
                               tavro::clock::Timer* timer)
{
    const QString tempo = mmss(qRound64(deck->selectionEnd()));
    if (a.catalogo && dm_ && dm_->DB_Corvel.isOpen()) {
        Dataset& ds = tabela == u"MUS" ? dm_->Q_Musicas : dm_->Q_Vinhetas;
        // Table and column names come from this fixed pair only.
        dm_->DB_Corvel.exec(tabela == u"MUS"
                                ? QStringLiteral("UPDATE TB_MUSICAS SET MUS_TEMPO = :T WHERE MUS_CODIGO = :K")
                                : QStringLiteral("UPDATE TB_VINHETAS SET VIN_TEMPO = :T WHERE VIN_CODIGO = :K"),
                            {{"T", tempo}, {"K", a.chave}});
        if (ds.isActive())
            ds.refresh();
        caixa->setText(QStringLiteral("00:00"));
        QString status = QStringLiteral("\"Executando ") + a.nome + u'"';
        if (status.size() > 40)
            status = status.left(37) + QStringLiteral("...\"");
        mensagem(status);
    }
    timer->start();
}

// Shows elapsed time when mais is set, otherwise remaining time. A position past the end shows
// 00:00, not a negative time.
void TFPrincipal::mostraTempo(QLabel* caixa, tavro::audio::Deck* deck, bool mais)
{
    const qint64 s = qRound64(deck->selectionEnd());
    const qint64 p = qRound64(deck->currentPosition());
    caixa->setText(mmss(std::max<qint64>(0, mais ? p : s - p)));
}

void TFPrincipal::TimerMusicaTimer()
{
    const qint64 s = qRound64(AM_Musica->selectionEnd());
    const qint64 p = qRound64(AM_Musica->currentPosition());
    // A file shorter than half a second rounds to zero seconds: no share of it to show.
    const int gauge = s > 0 ? static_cast<int>(100 - static_cast<double>(s - p) * 100 / s) : 0;
    ProgressMusica->setValue(std::clamp(gauge, 0, 100));
    // The slider follows the gauge only while it is not being dragged. The blocker keeps this move
    // from emitting the slider's signals.
    if (!ArrastandoProgresso) {
        const QSignalBlocker b(TBProgressMusica);
        TBProgressMusica->setValue(ProgressMusica->value());
    }
    mostraTempo(MEMusica, AM_Musica, PanelMaisMenos->Mais());
}

void TFPrincipal::TimerVinhetaTimer()
{
    mostraTempo(MEVinheta, AM_Vinheta, Panel25->Mais());
}

// Resets the song display. A slider value of 0 is what SBPausePequenoMusicaClick reads as nothing
// playing.
void TFPrincipal::fimMusica()
{
    MEMusica->setText(QStringLiteral("00:00"));
    TimerMusica->stop();
    ProgressMusica->setValue(0);
    const QSignalBlocker b(TBProgressMusica);
    TBProgressMusica->setValue(0);
    imagemPausa(1);
}

void TFPrincipal::fimVinheta()
{
    MEVinheta->setText(QStringLiteral("00:00"));
    TimerVinheta->stop();
    mensagem(QStringLiteral("Esperando Comando..."));
}

void TFPrincipal::SBStopMusicaClick()
{
    if (AM_Musica->hasFile())
        AM_Musica->stop();
    fimMusica();
    mensagem(QStringLiteral("Esperando Comando..."));
}

void TFPrincipal::SBStopVinhetaClick()
{
    if (AM_Vinheta->hasFile())
        AM_Vinheta->stop();
    fimVinheta();
}

void TFPrincipal::PanelMaisMenosClick()
{
    PanelMaisMenos->Alterna();
}

void TFPrincipal::Panel25Click()
{
    Panel25->Alterna();
}

void TFPrincipal::Progresso1Click()
{
    PProgressMusica->hide();
    ProgressMusica->show();
    Progresso1->setChecked(true);
    Progresso2->setChecked(false);
}

void TFPrincipal::Progresso2Click()
{
    ProgressMusica->hide();
    PProgressMusica->show();
    Progresso2->setChecked(true);
    Progresso1->setChecked(false);
}

void TFPrincipal::TBProgressMusicaTrack()
{
    ArrastandoProgresso = true;
}

// Seeks by percent of the length: 40% of 250 s gives 100 s. The seek happens only while the song
// timer runs.
void TFPrincipal::TBProgressMusicaTrackEnd()
{
    if (TimerMusica->isActive())
        AM_Musica->setCurrentPosition(TBProgressMusica->value() * AM_Musica->selectionEnd() / 100.0);
    ArrastandoProgresso = false;
    DBGridMusicas->setFocus();
}

void TFPrincipal::TBProgressMusicaChange(int valor)
{
    TBProgressMusica->setToolTip(QString::number(valor) + u'%');
}

// With the slider at 0 the selected song starts. Otherwise, while the timer runs, the button
// toggles between pause and run according to the picture shown.
void TFPrincipal::SBPausePequenoMusicaClick()
{
    if (TBProgressMusica->value() == 0) {
        SBPlayMusicaClick();
        return;
    }
    if (!TimerMusica->isActive())
        return;
    if (imagemPausa_ == 2) {
        AM_Musica->pause();
        imagemPausa(1);
    } else {
        AM_Musica->run();
        imagemPausa(2);
    }
}

void TFPrincipal::imagemPausa(int imagem)
{
    // First picture: ready to play; second: playing.
    imagemPausa_ = imagem;
    SBPausePequenoMusica->setText(imagem == 2 ? QStringLiteral("❚❚") : QStringLiteral("▶"));
}
