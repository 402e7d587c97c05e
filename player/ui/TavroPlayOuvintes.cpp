// The listener requests in the main window: their window (created at start-up when CFG_OUVINTE
// is "S"), the side bar's "Ouvintes" button that opens it and blinks while requests are pending,
// and a request dropped on the music list or the block.
#include "player/ui/TavroPlay.h"

#include "player/engine/U_EdicaoListas.h"
#include "player/engine/U_Nucleo.h"
#include "player/ui/Frm_Ouvintes.h"
#include "shared/BtnMetal_old.h"

namespace {
// The blink's two faces of the button: its pressed look and its hover look.
const QColor kPressionadoTopo(128, 128, 128), kPressionadoBase(255, 255, 255);
const QColor kRealceTopo(255, 255, 160), kRealceBase(230, 160, 0);
} // namespace

void TfrmPrincipal::CriaJanelaOuvintes()
{
    if (Frm_Ouvintes)
        return;
    Frm_Ouvintes = new TFrm_Ouvintes(DM1, Nucleo.Ouvintes, *Pintor,
                                     Pintor->Textura(QStringLiteral("FundoBotoneira.bmp")), this);
    decksAudio_.push_back(std::make_unique<DeckDeAudio>(Nucleo.Ouvintes.AM_Ouvintes()));
    OutrosDecks << decksAudio_.back().get();
    BOuvintes->setVisible(true);
    connect(BOuvintes, &QPushButton::clicked, this, &TfrmPrincipal::BOuvintesClick);
    connect(&Nucleo.Ouvintes, &TOuvintes::EstadoMudou, this, &TfrmPrincipal::MostraBotaoOuvintes);
    Nucleo.Ouvintes.Ativa();
    MostraBotaoOuvintes();
}

void TfrmPrincipal::BOuvintesClick()
{
    if (!Frm_Ouvintes)
        return;
    Frm_Ouvintes->show();
    Frm_Ouvintes->raise();
    Frm_Ouvintes->activateWindow();
}

void TfrmPrincipal::MostraBotaoOuvintes()
{
    const EstadoOuvintes& e = Nucleo.Ouvintes.estado;
    const bool realce = e.Piscando && e.Fase == 1;
    BOuvintes->setProperty("Fase", realce ? 1 : 0);
    BOuvintes->SetPrimeiraCor(realce ? kRealceTopo : kPressionadoTopo);
    BOuvintes->SetUltimaCor(realce ? kRealceBase : kPressionadoBase);
}

bool TfrmPrincipal::SoltaPedido(int pedido, bool naArea, int apos)
{
    Dataset& q = DM1.Q_Ouvintes;
    if (!q.isActive() || !q.locate(QStringLiteral("PED_CODIGO"), pedido))
        return false;
    const auto item = ItemCatalogo::De(q, QStringLiteral("Mus"));
    if (!item || Configuracao(QStringLiteral("CFG_MUSICAS")) != QLatin1String("S")
        || !Nucleo.Edicao.ArquivoExiste(*item, false))
        return false;
    if (naArea) {
        ReposicionaArea(Nucleo.Edicao.InsereItemArea(*item, apos));
    } else {
        const auto novo = Nucleo.Edicao.InsereItemLista(BlocoLista::De(DM1.Q_Comercial), *item, apos, false);
        if (!novo)
            return false;
        ReposicionaBloco(*novo);
    }
    Nucleo.Ouvintes.MarcaTocado(pedido);
    return true;
}
