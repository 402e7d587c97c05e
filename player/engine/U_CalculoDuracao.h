#pragma once
// The duration calculators: the lengths of the audio files of a block of the rundown tab, of
// the music list, and of the song or jingle list (the selected row or every row), measured and
// stored as "MM:SS".
//
// A scan takes its list of (key, path) at the start and writes each length into the row of
// that key, and a block's total into the block picked at the start: a click, a search or
// another block picked while it runs never sends a length elsewhere, and the lists' cursors
// (the F9/F10 selection) are never moved by it. The files are measured on a worker thread,
// one after the other, as a deck would play them (the exact decoded length); the player's
// thread only stores the results, so neither the window nor the on-air decks ever wait. A
// file that cannot be opened is passed over, written once to Erros.log, and the scan still
// ends with its total. One scan per list at a time; scans of different lists run side by side.
// Lives on the player's thread; the worker touches no database and no Qt object of it.
#include "player/engine/UDM1.h"
#include "platform/fs/PathMap.h"
#include "shared/MediaPaths.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

// Whole seconds of a length: halves go to the even neighbour (59.5 -> 60, 58.5 -> 58).
qint64 SegundosInteiros(double segundos);
// "MM:SS" of whole seconds; 100 minutes or more is "99:59" (the column holds five characters).
QString TempoMmSs(qint64 segundos);
// "HH:MM:SS" of whole seconds; hours go on past a day ("25:10:00").
QString TempoHhMmSs(qint64 segundos);

class TCalculoDuracao : public QObject {
    Q_OBJECT
public:
    enum class Lista { Bloco, Area, Vinhetas, Musicas };
    Q_ENUM(Lista)

    TCalculoDuracao(TDM1& dm, MediaPaths caminhos, tavro::fs::PathMap mapa, QObject* parent = nullptr);
    ~TCalculoDuracao() override;

    // The block `bloco` of `data`: every row with a file gets COM_TEMPO, the block its
    // BREAK_DURACAO (the sum of the lengths measured). False when the block has no rows.
    bool CalculaBloco(const QString& bloco, const QDate& data);
    // The music list: rows with a recorded duration count as recorded, the others with a file
    // are measured (ARE_TEMPO); the total shows in AreaCalculada. False when the list is empty.
    bool CalculaArea();
    // The rows `codigos` of the jingle (VIN_TEMPO) or song (MUS_TEMPO) list, measured in that
    // order (`codigos` empty: the whole table). `perfil`: the jingle list is the open jingle
    // profile (TB_PERFILVINHETAS), read and written instead of the catalogue. False when there
    // is nothing to measure.
    bool CalculaVinhetas(const QList<int>& codigos, bool perfil = false);
    bool CalculaMusicas(const QList<int>& codigos);

    bool Calculando(Lista lista) const;
    // Stops the scan: what is stored stays, the rest is not measured; its end follows.
    void Para(Lista lista);
    // Runs the event loop until the scan of `lista` is over (tests and the close of the program).
    void Aguarda(Lista lista);

signals:
    // `n` of `total` files measured (or passed over).
    void Progresso(TCalculoDuracao::Lista lista, int n, int total);
    // A row's length was measured (its key, "MM:SS"); it is written with the next batch, at the
    // latest when the scan ends.
    void TempoGravado(TCalculoDuracao::Lista lista, int codigo, const QString& tempo);
    // The block's total, as stored ("HH:MM:SS"); empty when nothing was measured (the block's
    // stored duration was left as it was).
    void BlocoCalculado(const QString& bloco, const QDate& data, const QString& total);
    // The music list's total ("HH:MM:SS"), nothing stored.
    void AreaCalculada(const QString& total);
    // Any scan ended (after its own signal above).
    void Terminou(TCalculoDuracao::Lista lista);

public:
    struct Item {
        int codigo = 0;
        QString caminho;   // Linux path; empty: no file (passed over)
        QString windows;   // the path as the station writes it, for the log
    };

private:
    struct Varredura;
    bool inicia(Lista lista, QList<Item> itens);
    bool catalogo(Lista lista, const QList<int>& codigos, bool perfil);
    void grava(Varredura& v, int indice, double segundos);
    void descarrega(Varredura& v);
    void termina(Lista lista);
    std::optional<Item> itemDe(const QString& tipo, const QString& dispositivo, const QString& extensao,
                               const QString& drive, const QString& nomeCompleto, int codigo) const;

    TDM1& dm_;
    MediaPaths caminhos_;
    tavro::fs::PathMap mapa_;
    std::unique_ptr<Varredura> varreduras_[4];
};
