/*
 * Gives each airing test a station from makeStation, an open connection to its database, a manual
 * clock and a RecordedMessages that scoped is built over. The constructor opens the database and
 * calls novaSaida, which makes a fresh scratch folder and points TAVRO_REPORT_TO at it. The
 * readers arquivos, texto and csv all read the current saida, so a test calls novaSaida before
 * each report it wants to see alone. The row helpers insert through exec. The destructor unsets
 * TAVRO_REPORT_TO and TAVRO_SAVE_AS so they do not carry into the next test.
 */
#pragma once
// A station for the airing programs' tests: its folder and database, rows inserted by the test,
// the reports written to a folder of the test's own (TAVRO_REPORT_TO), messages recorded.
#include "PdfText.h"
#include "TestDatabase.h"
#include "platform/app/Messages.h"
#include "platform/clock/Clock.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace airing_test {

// Midnight of day d in month m of 2026; dia(1, 3) is 01/03/2026 00:00.
inline QDateTime dia(int d, int m) { return QDateTime(QDate(2026, m, d), QTime(0, 0)); }

class Estacao {
public:
    explicit Estacao(const QString& nome) : station(tavro::test::makeStation(nome)), scoped(mensagens)
    {
        QString error;
        // A failed open adds a test failure, but construction goes on, so the report folder is
        // still set.
        if (!db.open(station.database, tavro::db::Credentials{}, &error))
            ADD_FAILURE() << error.toStdString();
        novaSaida();
    }
    ~Estacao()
    {
        qunsetenv("TAVRO_REPORT_TO");
        qunsetenv("TAVRO_SAVE_AS");
    }

    // A fresh folder for the next report.
    QString novaSaida()
    {
        // Eight characters of a fresh UUID keep each call's folder apart, so files from an earlier
        // report are never counted in the next.
        saida = tavro::test::scratchDir() + QStringLiteral("/rel-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        QDir().mkpath(saida);
        qputenv("TAVRO_REPORT_TO", saida.toUtf8());
        return saida;
    }
    QStringList arquivos() const { return QDir(saida).entryList(QDir::Files, QDir::Name); }
    QString texto(const QString& layout) const { return tavro::test::pdfText(saida + QLatin1Char('/') + layout + QStringLiteral(".pdf")); }
    // The CSV's lines after the heading.
    QStringList csv(const QString& layout) const
    {
        QFile f(saida + QLatin1Char('/') + layout + QStringLiteral(".csv"));
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<sem arquivo>")};
        // Three leading bytes are skipped before decoding; lines split on CRLF with empty parts
        // dropped, so the final line break adds no entry, and removeFirst takes off the heading.
        QStringList l = QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        l.removeFirst();
        return l;
    }

    void exec(const QString& sql, const QVariantMap& p = {}) { db.exec(sql, p); }

    void irradiacao(const QString& contrato, const QString& cliente, const QString& bloco, const QString& disp,
                    const QString& nome, const QDateTime& data, const QString& hora, const QString& tipo = QStringLiteral("C"))
    {
        exec(QStringLiteral("INSERT INTO TB_IRRADIACAO (IRR_CONTRATO, IRR_CLIENTE, IRR_BREAK, IRR_DISPOSITIVO, "
                            "IRR_NOMEDISPOSITIVO, IRR_TEMPO, IRR_TIPO, IRR_DATA, IRR_HORA) VALUES (:c, :cl, :b, :d, :n, '00:30', :t, :dt, :h)"),
             {{"c", contrato}, {"cl", cliente}, {"b", bloco}, {"d", disp}, {"n", nome}, {"t", tipo}, {"dt", data}, {"h", hora}});
    }
    void comercial(const QString& contrato, const QString& cliente, const QString& bloco, const QString& disp,
                   const QString& titulo, const QDateTime& data, const QString& tipo = QStringLiteral("C"))
    {
        exec(QStringLiteral("INSERT INTO TB_COMERCIAL (COM_CODIGO, COM_CONTRATO, COM_NOMECLIENTE, COM_BREAK, COM_DISPOSITIVO, "
                            "COM_CLIENTE, COM_TIPO, COM_DATA, COM_ORDEM) VALUES (GEN_ID(GEN_COMERCIAL, 1), :c, :cl, :b, :d, :n, :t, :dt, 1)"),
             {{"c", contrato}, {"cl", cliente}, {"b", bloco}, {"d", disp}, {"n", titulo}, {"t", tipo}, {"dt", data}});
    }
    void empresa()
    {
        exec(QStringLiteral("INSERT INTO TB_EMPRESA (RAD_NOME, RAD_DENOMINACAO, RAD_ENDERECO, RAD_CIDADE, RAD_FONEFAX, RAD_CGCINSCRICAO, "
                            "RAD_PATHLOGO) VALUES ('Rádio Teste', 'FM 99,9', 'Avenida das Palmeiras Imperiais, 1234', "
                            "'São José do Rio Preto - SP', '(17) 5555-0000', '12.345.678/0001-90', 'C:\\Logo\\logo.png')"));
    }

    tavro::test::Station station;
    tavro::db::Database db{QStringLiteral("teste")};
    tavro::app::RecordedMessages mensagens;
    // Declared after mensagens, so mensagens is constructed before scoped is built over it.
    tavro::app::ScopedMessages scoped;
    // Fixed at 03/03/2026 10:00; reports print it after "Data:".
    tavro::clock::ManualClock relogio{QDateTime(QDate(2026, 3, 3), QTime(10, 0))};
    QString saida;
};

} // namespace airing_test
