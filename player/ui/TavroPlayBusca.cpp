// The catalogue panes' searches: the song list and the jingle list opened on the statement the
// search state and the typed text give (the statements are the engine layer's, bound values only).
#include "player/ui/TavroPlay.h"

#include "platform/db/DatasetModel.h"
#include "player/engine/U_BuscaCatalogo.h"
#include "shared/DBGridCorvel.h"

#include <QHeaderView>

namespace {

void abre(Dataset& q, const ConsultaCatalogo& c)
{
    q.close();
    q.setSql(c.sql);
    q.clearParams();
    for (auto i = c.params.cbegin(); i != c.params.cend(); ++i)
        q.setParam(i.key(), i.value());
    q.open();
}

} // namespace

FiltroMusicas TfrmPrincipal::FiltroBusca() const
{
    FiltroMusicas f;
    f.categoria = CategoriaFiltro;
    f.codigoGenero = CodigoGeneroFiltro;
    f.modo = ::ModoBuscaMusica(Configuracao(QStringLiteral("CFG_BUSCAMUSICA")));
    f.ordem = OrdemMusicas.isEmpty() ? QStringLiteral("FAIXA") : OrdemMusicas;
    return f;
}

void TfrmPrincipal::MEBuscarMusicas1Change(const QString& texto)
{
    abre(DM1.Q_Musicas, ConsultaMusicas(FiltroBusca(), texto.toUpper()));
}

void TfrmPrincipal::MEBuscarVinhetas1Change(const QString& texto)
{
    abre(DM1.Q_Vinhetas, ConsultaVinhetas(PerfilAberto, texto.toUpper(), OrdemVinhetas));
}

void TfrmPrincipal::DBGridMusicasTitleClick(const QString& campo)
{
    // A column without field (the icon column) orders nothing.
    if (campo.isEmpty())
        return;
    OrdemMusicas = campo.compare(QStringLiteral("MUS_NOMECOMPLETO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NOME")
                                                                                                 : QStringLiteral("FAIXA");
    abre(DM1.Q_Musicas, ConsultaMusicas(FiltroBusca(), TextoBuscaMusicas, true, campo));
}

void TfrmPrincipal::LigaBusca()
{
    // The titles take clicks (the grid's own header does not by default).
    DBGridMusicas->horizontalHeader()->setSectionsClickable(true);
    connect(DBGridMusicas->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        DBGridMusicasTitleClick(modeloMusicas_->fieldAt(coluna));
    });
}
