/*
 * Builds a test station for the live-text programs and the helpers that fill and read it. Estacao
 * makes the station folder, opens its database under the connection name "<nome>-teste", writes
 * drives.ini, creates the share's Txt folder and drive C's two text folders, then sets the
 * transmission host and adds one company row. Its path helpers all derive from the station folder,
 * and txt() also depends on the host. Rows go in through bloco, linha and locutor, and files
 * through texto and roteiro; linhas and log read the results back as strings for the tests to
 * compare. linhaRoteiro and item build the fixed-column lines that roteiro writes.
 */
#pragma once
// A station folder for the live-text programs: the database, drives.ini sending "\\host\C" to a
// folder of its own (the on-air computer's share), the local text folders, and helpers that
// write rundown files, text files and rows.
#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace textos {

// A field starting at 1-based column `coluna`, `largura` characters wide.
struct Campo {
    int coluna, largura;
    QString valor;
};

// One rundown line with its fields at their columns.
inline QString linhaRoteiro(const QList<Campo>& campos)
{
    // 240 spaces: the farthest field, the duration at column 218 and five wide, ends at 222.
    QString l(240, QLatin1Char(' '));
    for (const Campo& c : campos)
        l.replace(c.coluna - 1, c.largura, c.valor.leftJustified(c.largura, QLatin1Char(' '), true));
    // Drops the trailing spaces, and the leading ones too when the block field is blank.
    return l.trimmed();
}

// A rundown item: block, code, title, kind, order (as in the file), contract, advertiser.
inline QString item(const QString& bloco, const QString& codigo, const QString& titulo, const QString& tipo, int ordem,
                    const QString& contrato = {}, const QString& anunciante = {})
{
    // The order sits at column 136, eight wide (0-based index 135); the media kind "mp3" and the
    // duration "00:30" are the same for every item, and an empty contract or advertiser leaves
    // spaces.
    return linhaRoteiro({{1, 5, bloco}, {13, 11, codigo}, {27, 45, titulo}, {89, 3, QStringLiteral("mp3")},
                         {132, 1, tipo}, {136, 8, QString::number(ordem)}, {144, 10, contrato}, {156, 45, anunciante},
                         {218, 5, QStringLiteral("00:30")}});
}

class Estacao {
public:
    // The host names the share's folder under "rede" and is written as the transmission computer.
    explicit Estacao(const QString& nome, const QString& host = QStringLiteral("LOCALHOST"))
        : st_(tavro::test::makeStation(nome)), db(nome + QStringLiteral("-teste")), host_(host)
    {
        QString erro;
        // A failed open is recorded as a test failure with the error, and construction goes on.
        EXPECT_TRUE(db.open(st_.database, tavro::db::Credentials{}, &erro)) << erro.toStdString();
        // CRLF line endings.
        escreve(st_.folder + QStringLiteral("/drives.ini"), "[Shares]\r\nRoot=rede\r\n");
        QDir().mkpath(txt());
        QDir().mkpath(textos());
        QDir().mkpath(avulsos());
        // No WHERE, so every configuration row gets the host.
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_TRANSMISSAO = :H"), {{"H", host}});
        db.exec(QStringLiteral("INSERT INTO TB_EMPRESA (RAD_NOME, RAD_DENOMINACAO) VALUES ('Rádio Teste', 'FM 99,9')"));
    }

    const QString& pasta() const { return st_.folder; }
    // For host "NOAR1": <folder>/rede/NOAR1/C.
    QString rede() const { return st_.folder + QStringLiteral("/rede/") + host_ + QStringLiteral("/C"); }
    QString txt() const { return rede() + QStringLiteral("/Tavro/Txt"); }
    QString textos() const { return st_.folder + QStringLiteral("/drives/c/Textos"); }
    QString avulsos() const { return st_.folder + QStringLiteral("/drives/c/Textos Avulsos"); }

    static void escreve(const QString& caminho, const QByteArray& bytes)
    {
        // Creates the parent folders first; a failed open ends only this helper, and the caller
        // goes on.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray le(const QString& caminho)
    {
        QFile f(caminho);
        // A placeholder in place of the bytes, so a missing file does not compare as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }

    void bloco(const QDate& dia, const QString& b)
    {
        // Dates are stored at midnight; every block lasts five minutes.
        db.exec(QStringLiteral("INSERT INTO TB_BREAK (BREAK_BREAK, BREAK_DATA, BREAK_DURACAO) VALUES (:B, :D, '00:05:00')"),
                {{"B", b}, {"D", QDateTime(dia, QTime(0, 0))}});
    }
    int linha(const QDate& dia, const QString& b, const QString& codigo, const QString& tipo, double ordem,
              const QString& titulo = QStringLiteral("Título"), const QString& anunciante = QStringLiteral("Anunciante"))
    {
        // The key comes from the generator and is returned, so a test can delete that row later.
        const int k = int(db.generatorValue(QStringLiteral("GEN_COMERCIAL")));
        // The title goes to COM_CLIENTE and the advertiser to COM_NOMECLIENTE; contract "CT1" and
        // duration "00:30" are the same for every row.
        db.exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_BREAK, COM_DISPOSITIVO, COM_CLIENTE, COM_TIPO, "
                               "COM_ORDEM, COM_DATA, COM_CONTRATO, COM_NOMECLIENTE, COM_TEMPO) VALUES (:K, :B, :C, :T, "
                               ":TI, :O, :D, 'CT1', :A, '00:30')"),
                {{"K", k}, {"B", b}, {"C", codigo}, {"T", titulo}, {"TI", tipo}, {"O", ordem},
                 {"D", QDateTime(dia, QTime(0, 0))}, {"A", anunciante}});
        return k;
    }
    void locutor(const QString& b, const QString& diaSemana, const QString& programa, const QString& nome)
    {
        db.exec(QStringLiteral("INSERT INTO TB_LOCUTORES (LOC_BREAK, LOC_PROGRAMA, LOC_LOCUTOR, LOC_DIASEMANA) "
                               "VALUES (:B, :P, :L, :D)"),
                {{"B", b}, {"P", programa}, {"L", nome}, {"D", diaSemana}});
    }
    void texto(const QString& codigo, const QString& conteudo)
    {
        // "<code>.CVL" in drive C's Textos, CP1252 with a closing CRLF.
        escreve(textos() + QLatin1Char('/') + codigo + QStringLiteral(".CVL"),
                tavro::text::toCp1252(conteudo + QStringLiteral("\r\n")));
    }
    void roteiro(const QString& nomeArquivo, const QStringList& linhas)
    {
        // Written to the share's Txt folder, the lines joined by CRLF and closed by one.
        escreve(txt() + QLatin1Char('/') + nomeArquivo, tavro::text::toCp1252(linhas.join(QStringLiteral("\r\n")) + "\r\n"));
    }

    // Rows of a block as "code kind order", by order.
    QStringList linhas(const QDate& dia, const QString& b)
    {
        QStringList out;
        // Ties in order fall back to the row key.
        QSqlQuery q = db.exec(QStringLiteral("SELECT COM_DISPOSITIVO, COM_TIPO, COM_ORDEM FROM TB_COMERCIAL WHERE COM_BREAK = :B "
                                             "AND COM_DATA = :D ORDER BY COM_ORDEM, COM_CODIGO"),
                              {{"B", b}, {"D", QDateTime(dia, QTime(0, 0))}});
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString()).arg(q.value(2).toDouble());
        return out;
    }
    // The broadcast log, one row a line: the nine values written.
    QStringList log()
    {
        QStringList out;
        QSqlQuery q = db.exec(QStringLiteral("SELECT IRR_CONTRATO, IRR_BREAK, IRR_DISPOSITIVO, IRR_NOMEDISPOSITIVO, IRR_CLIENTE, "
                                             "IRR_TEMPO, IRR_TIPO, IRR_DATA, IRR_HORA FROM TB_IRRADIACAO ORDER BY IRR_CODIGO"));
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < 9; ++i)
                v << (i == 7 ? q.value(i).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : q.value(i).toString());
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }

private:
    tavro::test::Station st_;

public:
    // Public so that tests can run their own SQL, or close the database before a program starts.
    tavro::db::Database db;

private:
    QString host_;
};

} // namespace textos
