// The music list saved as a play list by the announcer.
#include "player/engine/U_ListaAutomatica.h"

#include "platform/fs/AtomicFile.h"
#include "platform/fs/SaveFile.h"
#include "shared/U_Funcoes.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>

namespace {

// The order with a decimal comma and at most seven significant digits, so that a stored
// 1.99 is written "1,99" (never "1,98999999999999") and always fits its fifteen columns.
QString ordemPla(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    int casas = 7;
    if (v != 0)
        casas = std::clamp(6 - int(std::floor(std::log10(std::fabs(v)))), 0, 7);
    QString t = QString::number(v, 'f', casas);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QList<ItemPla> TListaAutomatica::ItensDaArea() const
{
    QList<ItemPla> itens;
    QSqlQuery q = dm_.DB_Corvel.exec(
        QStringLiteral("SELECT ARE_DISPOSITIVO, ARE_DRIVE, ARE_EXTENSAO, ARE_INTERPRETE, ARE_NOME, ARE_NOMECOMPLETO, "
                       "ARE_ORDEM, ARE_TEMPO, ARE_TIPO, ARE_COMPOSITOR, MUS_CODIGO FROM TB_AREA "
                       "ORDER BY ARE_ORDEM, ARE_CODIGO DESC"));
    while (q.next()) {
        ItemPla i;
        i.dispositivo = q.value(0).toString();
        i.drive = q.value(1).toString();
        i.extensao = q.value(2).toString();
        i.interprete = q.value(3).toString();
        i.tipo = q.value(8).toString().trimmed();
        // The whole name for every kind but a song, whose shown title loses its " - interpreter".
        i.nome = CampoNomePla(i.tipo, q.value(4).toString(), i.interprete.trimmed());
        i.nomeCompleto = q.value(5).toString();
        i.ordem = ordemPla(q.value(6).toDouble());
        i.tempo = q.value(7).toString();
        i.compositor = q.value(9).toString();
        i.musCodigo = q.value(10).isNull() ? QStringLiteral("0") : QString::number(q.value(10).toLongLong());
        itens << i;
    }
    return itens;
}

QString TListaAutomatica::GravaLista(const QString& caminho)
{
    QString erro;
    const QFileInfo alvo(caminho);
    try {
        // A file the station made read-only is not replaced behind its back.
        if (alvo.isFile() && !(alvo.permissions() & QFileDevice::WriteOwner))
            erro = QStringLiteral("o arquivo é somente leitura");
        else if (tavro::fs::writeFileAtomic(caminho, GravaPla(ItensDaArea()), &erro))
            return {};
    } catch (const std::exception& e) {
        erro = QString::fromStdString(e.what());
    }
    GravaErroLog(QStringLiteral("Tavro Play (Locução)"), QStringLiteral("Locutor"),
                 QStringLiteral("Lista %1 não gravada: %2").arg(caminho, erro), QStringLiteral("SalvarLista1Click"),
                 QStringLiteral("Arquivo"));
    return tavro::fs::saveRefused(caminho, erro);
}
