// The grids' painting: every grid that lists playable items paints its rows by the row rule,
// and the grids take their background textures when the station wants them.
#include "player/ui/TavroPlay.h"

#include "platform/db/DatasetModel.h"
#include "platform/fs/PathMap.h"
#include "player/engine/U_Nucleo.h"
#include "shared/DBGridCorvel.h"
#include "shared/MediaPaths.h"

// The grid asks the model for a column's field type under its own role number and the model
// answers under another; the build stops here unless the two numbers are the same, so a column
// with no field of its own is still asked under the role the model fills.
static_assert(tavro::db::DatasetModel::FieldTypeRole == TDBGridCorvel::TipoCampoRole,
              "the model's unbound column is the grid's column without field");

void TfrmPrincipal::LigaPinturaGrades()
{
    // The painter must exist before any grid is bound to it and before CarregaTexturas reads it;
    // both maps come from the program folder, and the date is read from Agora each time it is
    // asked for, so a row's rule follows the clock past midnight.
    Pintor = std::make_unique<TPintorGrades>(MediaPaths::local(tavro::fs::PathMap(PastaPrograma)),
                                             tavro::fs::PathMap(PastaPrograma), [this] { return Agora().date(); });
    TPintorGrades& p = *Pintor;
    const QString com = QStringLiteral("COM"), vin = QStringLiteral("VIN"), mus = QStringLiteral("MUS");
    p.Liga(*DBGridComercial, DM1.Q_Comercial, ListaGrade::Comercial, com);
    // The work area's grid also gets a reader of the on-air state, called when painting, that
    // pairs the code of the area on air with whether its highlight is switched off.
    p.Liga(*DBGridArea, DM1.Q_Area, ListaGrade::Area, QStringLiteral("ARE"), [this] {
        return TPintorGrades::AreaNoAr{Nucleo.NoAr.CodigoAreaAtual, Nucleo.Area.estado.DestaqueAreaApagado};
    });
    // The three jingle grids share one query and one row rule, and so do the two song grids below.
    for (TDBGridCorvel* g : {DBGridVinhetas, DBGridVinhetasRoteiro, DBGridVinhetasPerfil})
        p.Liga(*g, DM1.Q_Vinhetas, ListaGrade::Vinhetas, vin);
    for (TDBGridCorvel* g : {DBGridMusicas, DBGridMusicasRoteiro})
        p.Liga(*g, DM1.Q_Musicas, ListaGrade::Musicas, mus);
    p.Liga(*DBGridComercialRoteiro, DM1.Q_ComercialRoteiro, ListaGrade::ComercialRoteiro, com);
    p.Liga(*DBGridPerfilVinhetas, DM1.TB_PerfilVinhetas, ListaGrade::PerfilVinhetas, vin);
    p.Liga(*DBProgramaMusical, DM1.TB_ProgramaMusical, ListaGrade::ProgramaMusical, QStringLiteral("PRM"));
}

void TfrmPrincipal::CarregaTexturas()
{
    // Textures load only when the setting is exactly "S"; any other value, an empty one included,
    // leaves every grid plain.
    if (Configuracao(QStringLiteral("CFG_TEXTURA")) != QLatin1String("S"))
        return;
    const QList<std::pair<const char*, QList<TDBGridCorvel*>>> texturas = {
        {"FundoGridArea.bmp", {DBGridArea}},
        {"FundoGridMusicas.bmp", {DBGridMusicas, DBGridMusicasRoteiro}},
        {"FundoGridComercial.bmp", {DBGridComercial, DBGridComercialRoteiro, DBProgramaMusical}},
        {"FundoGridVinheta.bmp", {DBGridVinhetas, DBGridVinhetasRoteiro, DBGridPerfilVinhetas, DBGridVinhetasPerfil}},
    };
    for (const auto& [nome, grades] : texturas) {
        // A texture that does not load gives a null image and is skipped, so only its own grids
        // stay plain while the others still take theirs.
        const QImage imagem = Pintor->Textura(QString::fromLatin1(nome));
        if (imagem.isNull())
            continue;
        for (TDBGridCorvel* g : grades)
            g->SetBGImage(imagem);
    }
}
