// Several computers: a Firebird server started here on loopback is reached through the
// "host:path" form of Base.ini, with the password from the station's settings file.
#include "TestDatabase.h"
#include "platform/db/Bootstrap.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

using namespace tavro::db;

namespace {

// The system Firebird 3.0 folder, whose plugins, libraries, messages and intl module are linked or
// copied into a private root so the server runs from the scratch folder.
const char* kSystem = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

// Sets up a private Firebird server on a free loopback port with its own security database, and
// stops it after each test.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the server binary there is nothing to start, so the test is skipped rather than
        // failed.
        if (!QFile::exists(QStringLiteral("/usr/sbin/firebird")))
            GTEST_SKIP() << "firebird3.0-server is not installed";
        root = tavro::test::scratchDir() + QStringLiteral("/server");
        QDir().mkpath(root + QStringLiteral("/intl"));
        QDir().mkpath(root + QStringLiteral("/lock"));
        // The shared, unchanged pieces are linked, not copied, and their results are not checked.
        for (const char* item : {"plugins", "lib", "UDF", "firebird.msg", "plugins.conf"})
            QFile::link(QString::fromLatin1(kSystem) + QLatin1Char('/') + QLatin1String(item),
                        root + QLatin1Char('/') + QLatin1String(item));
        // The intl library is copied under the name fbintl, not linked like the other pieces.
        QFile::copy(QString::fromLatin1(kSystem) + QStringLiteral("/intl/libfbintl.so"), root + QStringLiteral("/intl/fbintl"));
        QFile::copy(QString::fromLatin1(kSystem) + QStringLiteral("/intl/fbintl.conf"), root + QStringLiteral("/intl/fbintl.conf"));
        // The security database is copied so that changing SYSDBA's password touches only this
        // copy. The owner-only permissions keep it private to the test user.
        ASSERT_TRUE(QFile::copy(QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb"),
                                root + QStringLiteral("/security3.fdb")));
        QFile::setPermissions(root + QStringLiteral("/security3.fdb"), QFile::ReadOwner | QFile::WriteOwner);
        {
            // Listening on port 0 lets the system pick a free port. The probe closes at the end of
            // this block so the server can bind that port.
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        QFile conf(root + QStringLiteral("/firebird.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                                  "SecurityDatabase = %2/security3.fdb\nUdfAccess = None\n")
                       .arg(port).arg(root).toUtf8());
        conf.close();
        // FIREBIRD and FIREBIRD_LOCK make both isql and the server use this root and lock folder
        // instead of the system ones.
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), root);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));

        // The administrator's password of this server is the station's setting.
        QFile users(root + QStringLiteral("/users.sql"));
        ASSERT_TRUE(users.open(QIODevice::WriteOnly));
        users.write(QStringLiteral("CONNECT '%1/security3.fdb' USER 'SYSDBA';\n"
                                   "CREATE OR ALTER USER SYSDBA PASSWORD 'segredo-da-radio' USING PLUGIN Srp;\nCOMMIT;\n")
                        .arg(root).toUtf8());
        users.close();
        // isql runs the users script on the copied security database. -b stops at the first error,
        // and merged channels put the whole output into the failure message.
        QProcess isql;
        isql.setProcessEnvironment(env);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), users.fileName()});
        ASSERT_TRUE(isql.waitForFinished(60000));
        ASSERT_EQ(isql.exitCode(), 0) << isql.readAll().toStdString();

        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(QStringLiteral("/usr/sbin/firebird"), {});
        ASSERT_TRUE(server.waitForStarted(10000));
        // Polls up to 100 times, each try waiting up to 100 ms to connect and then sleeping 100
        // ms, so the wait is about 20 s at most. The first successful connection ends SetUp.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(100))
                return;
            QThread::msleep(100);
        }
        FAIL() << "the server did not listen: " << server.readAll().toStdString();
    }
    void TearDown() override
    {
        // A polite terminate first. kill only if the server hasn't exited within 10 s.
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(10000))
                server.kill();
            server.waitForFinished(5000);
        }
    }
    QString root;
    quint16 port = 0;
    QProcessEnvironment env;
    QProcess server;
};

TEST_F(ServerTest, BaseIniHostAndPathReachTheServer)
{
    const tavro::test::Station station = tavro::test::makeStation(QStringLiteral("remote"));
    QFile ini(station.folder + QStringLiteral("/Base.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The line has surrounding spaces and a CRLF ending, which the connection string checked below
    // must not keep. Its form is host/port:path.
    ini.write(QStringLiteral("  127.0.0.1/%1:%2  \r\n").arg(port).arg(station.database).toUtf8());
    ini.close();

    Database db(QStringLiteral("remote"));
    const BootstrapVariant& variant = bootstrapVariant(QStringLiteral("TavroPlayLocucao"));
    // Without the station's password the server refuses, and the message is the usual one.
    BootstrapResult r = connectStation(db, variant, station.folder);
    EXPECT_FALSE(r.connected);
    EXPECT_EQ(r.message, QStringLiteral("Não foi possível Conectar com a Base de Dados"));

    QFile settings(station.folder + QStringLiteral("/Tavro.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The [Banco] section gives the user and password that connectStation sends to the server.
    settings.write("[Banco]\nUsuario=SYSDBA\nSenha=segredo-da-radio\n");
    settings.close();
    r = connectStation(db, variant, station.folder);
    ASSERT_TRUE(r.connected) << r.detail.toStdString();
    EXPECT_EQ(r.connectionString, QStringLiteral("127.0.0.1/%1:%2").arg(port).arg(station.database));
    // An insert and read-back with non-ASCII text proves a real round trip through the remote
    // server.
    db.exec(QStringLiteral("INSERT INTO TB_DATAS (DAT_DIAMES, DAT_COMEMORA) VALUES ('07/09', 'Independência')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DAT_COMEMORA FROM TB_DATAS")).toString(), QStringLiteral("Independência"));
    db.close();
}

} // namespace
