#pragma once
// The catalogue searches of the player's song and jingle panes as statements: the typed text
// only ever travels as a bound LIKE pattern, the genre as an integer parameter, and a list is
// ordered only by one of its own columns. The panes open the statement on their dataset.
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct ConsultaCatalogo {
    QStringList sql;
    QVariantMap params;
};

// The song search's state.
struct FiltroMusicas {
    QString categoria = QStringLiteral("TODAS"); // "TODAS", "FLASH BACK", "MIDI BACK", "NOVA"
    int codigoGenero = 0;                          // 0: every genre ("<TODOS>")
    QChar modo = u'M';                             // match position: I(nicio), M(eio), F(im)
    QString ordem = QStringLiteral("FAIXA");       // "FAIXA", "NOME", "INTERPRETE"
};

namespace tavro::db {
class Dataset;
}

// Closes `ds`, gives it the statement and its bound values, and opens it.
void AbreConsulta(tavro::db::Dataset& ds, const ConsultaCatalogo& c);

// CFG_BUSCAMUSICA as a match position: "I" or "F", anything else the middle ("M").
QChar ModoBuscaMusica(const QString& cfgBuscaMusica);

// The song list for `texto` (the search box's text). `meio`: the middle match whatever the
// position and also for an empty text (the order items and title clicks); `campoOrdem`: a
// column clicked in the grid (ignored unless it is one of TB_MUSICAS's own).
ConsultaCatalogo ConsultaMusicas(const FiltroMusicas& f, const QString& texto, bool meio = false,
                                 const QString& campoOrdem = {});

// The jingle list for `texto`: from the open profile or the catalogue; `ordem` "SPOT",
// "VINHETA" or empty (no order); `campoOrdem` a clicked column of the jingle lists (then no
// name condition).
ConsultaCatalogo ConsultaVinhetas(bool perfil, const QString& texto, const QString& ordem,
                                  const QString& campoOrdem = {});
