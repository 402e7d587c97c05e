/*
 * Builds and opens catalogue searches for songs and jingles. ConsultaMusicas and ConsultaVinhetas
 * turn a search text, filters and a sort choice into SQL lines with named parameters, and
 * AbreConsulta loads such a query into a dataset. The search text is uppercased and bound as a
 * LIKE parameter through the escape helpers, never spliced into the SQL. A caller's sort column
 * reaches the SQL only when it is on a fixed list of columns.
 */
#include "player/engine/U_BuscaCatalogo.h"

#include "platform/db/Like.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

namespace {

// The columns a caller may sort songs by. campoOrdem, trimmed and uppercased, goes into ORDER BY
// only when it matches one of these.
const QStringList kCamposMusicas = {
    QStringLiteral("MUS_CODIGO"),    QStringLiteral("MUS_DISPOSITIVO"), QStringLiteral("MUS_NOME"),
    QStringLiteral("MUS_INTERPRETE"), QStringLiteral("MUS_COMPOSITOR"), QStringLiteral("MUS_TEMPO"),
    QStringLiteral("MUS_EXTENSAO"),  QStringLiteral("MUS_DRIVE"),       QStringLiteral("MUS_NOMECOMPLETO"),
    QStringLiteral("MUS_CATEGORIA"), QStringLiteral("GEN_CODIGO"),      QStringLiteral("MUS_TIPO"),
};
// The same list for jingles. In ConsultaVinhetas a match also drops the name search.
const QStringList kCamposVinhetas = {
    QStringLiteral("VIN_CODIGO"), QStringLiteral("VIN_DISPOSITIVO"), QStringLiteral("VIN_NOME"),
    QStringLiteral("VIN_TEMPO"),  QStringLiteral("VIN_EXTENSAO"),    QStringLiteral("VIN_TIPO"),
};

} // namespace

void AbreConsulta(tavro::db::Dataset& ds, const ConsultaCatalogo& c)
{
    ds.close();
    ds.setSql(c.sql);
    // The old parameters are cleared before the new ones are set, so a name bound only by the
    // previous query does not stay bound.
    ds.clearParams();
    for (auto i = c.params.cbegin(); i != c.params.cend(); ++i)
        ds.setParam(i.key(), i.value());
    ds.open();
}

QChar ModoBuscaMusica(const QString& cfg)
{
    const QString m = cfg.trimmed().toUpper();
    // For example, " f " gives 'F', while "" or "X" gives 'M', the match anywhere in the name.
    return m == u"I" || m == u"F" ? m.at(0) : QChar(u'M');
}

ConsultaCatalogo ConsultaMusicas(const FiltroMusicas& f, const QString& texto, bool meio, const QString& campoOrdem)
{
    using tavro::db::likeEscape;
    ConsultaCatalogo c;
    const QString t = likeEscape(texto.toUpper());
    const QString p = tavro::db::likeParameter(QStringLiteral("T"));
    QString x;
    // With meio set, the match anywhere in the name is used, whatever mode the filter holds.
    const QChar modo = meio ? QChar(u'M') : ModoBuscaMusica(QString(f.modo));
    // 'I' matches a name or performer that starts with the text and 'F' one that ends with it. 'M'
    // looks for the text anywhere in the full name.
    if (modo == u'I') {
        x = QStringLiteral("( UPPER(Mus_Nome) LIKE %1 ESCAPE '\\' or UPPER(Mus_Interprete) LIKE %1 ESCAPE '\\' )").arg(p);
        c.params.insert(QStringLiteral("T"), tavro::db::likePattern(t + u'%'));
    } else if (modo == u'F') {
        x = QStringLiteral("( UPPER(Mus_Nome) LIKE %1 ESCAPE '\\' or UPPER(Mus_Interprete) LIKE %1 ESCAPE '\\' )").arg(p);
        c.params.insert(QStringLiteral("T"), tavro::db::likePattern(u'%' + t));
    } else {
        x = QStringLiteral("UPPER(Mus_NomeCompleto) LIKE %1 ESCAPE '\\'").arg(p);
        c.params.insert(QStringLiteral("T"), tavro::db::likeContains(texto.toUpper()));
    }
    QStringList condicoes;
    if (f.categoria != u"TODAS") {
        condicoes << QStringLiteral("Mus_Categoria = :C");
        c.params.insert(QStringLiteral("C"), f.categoria);
    }
    if (f.codigoGenero != 0) {
        condicoes << QStringLiteral("Gen_Codigo = :K");
        c.params.insert(QStringLiteral("K"), f.codigoGenero);
    }
    // The text condition always stands alone; with a filter, only when there is a text (or the
    // middle match is asked for).
    if (condicoes.isEmpty() || !texto.isEmpty() || meio)
        condicoes << x;
    else
        c.params.remove(QStringLiteral("T"));
    // For example, category "POP", genre 0, an empty text and meio false give WHERE Mus_Categoria
    // = :C AND MUS_CODIGO <> 0, with only C bound. The row with code 0 is always left out.
    c.sql << QStringLiteral("SELECT * FROM TB_Musicas") << QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" and "))
          << QStringLiteral("AND MUS_CODIGO <> 0");
    const QString campo = campoOrdem.trimmed().toUpper();
    // A listed column wins over f.ordem. Otherwise NOME and INTERPRETE pick their order, and any
    // other value sorts by device.
    if (kCamposMusicas.contains(campo))
        c.sql << QStringLiteral("ORDER BY ") + campo;
    else if (f.ordem == u"NOME")
        c.sql << QStringLiteral("ORDER BY Mus_Nome");
    else if (f.ordem == u"INTERPRETE")
        c.sql << QStringLiteral("ORDER BY Mus_Interprete, Mus_Nome");
    else
        c.sql << QStringLiteral("ORDER BY Mus_Dispositivo");
    return c;
}

ConsultaCatalogo ConsultaVinhetas(bool perfil, const QString& texto, const QString& ordem, const QString& campoOrdem)
{
    ConsultaCatalogo c;
    c.sql << (perfil ? QStringLiteral("SELECT * FROM TB_PerfilVinhetas") : QStringLiteral("SELECT * FROM TB_Vinhetas"));
    const QString campo = campoOrdem.trimmed().toUpper();
    // A valid sort column returns the whole table in that order. The text is not searched and no
    // parameter is bound.
    if (kCamposVinhetas.contains(campo)) {
        c.sql << QStringLiteral("ORDER BY ") + campo;
        return c;
    }
    c.sql << QStringLiteral("WHERE Upper(Vin_Nome) LIKE %1 ESCAPE '\\'").arg(tavro::db::likeParameter(QStringLiteral("T")));
    c.params.insert(QStringLiteral("T"), tavro::db::likeContains(texto.toUpper()));
    // Any ordem other than SPOT or VINHETA leaves the rows in no set order.
    if (ordem == u"SPOT")
        c.sql << QStringLiteral("ORDER BY Vin_Dispositivo");
    else if (ordem == u"VINHETA")
        c.sql << QStringLiteral("ORDER BY Vin_Nome");
    return c;
}
