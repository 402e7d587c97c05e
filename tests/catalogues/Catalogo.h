#pragma once
// A station for the catalogues' tests: folder, database in local mode, drives below the
// station folder, audio files made here, messages recorded.
#include "../platform/audio/AudioFixtures.h"
#include "TestDatabase.h"
#include "platform/app/Messages.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace catalogo_test {

class Estacao {
public:
    explicit Estacao(const QString& nome) : station(tavro::test::makeStation(nome)), scoped(mensagens)
    {
        QString error;
        if (!db.open(station.database, tavro::db::Credentials{}, &error))
            ADD_FAILURE() << error.toStdString();
        db.exec(QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_TRANSMISSAO = '127.0.0.1'"));
        QDir().mkpath(origem());
        QDir().mkpath(drive(QLatin1Char('C')));
    }
    QString drive(QChar l) const { return station.folder + QStringLiteral("/drives/") + l; }
    QString origem() const { return station.folder + QStringLiteral("/origem"); }
    QString emOrigem(const QString& nome) const { return origem() + QLatin1Char('/') + nome; }

    // A short WAVE tone (or the same bytes under any name).
    QString wav(const QString& path, double segundos = 0.3)
    {
        fixtures::WavSpec s;
        s.rate = 8000;
        s.channels = 1;
        s.frames = qint64(segundos * 8000);
        s.value = fixtures::tone(440, 8000, 0.5f);
        return fixtures::writeWav(path, s);
    }
    QString mp3(const QString& path, double segundos = 0.5)
    {
        const QString src = path + QStringLiteral(".src.wav");
        wav(src, segundos);
        const QString out = fixtures::encode(src, path, {"-c:a", "libmp3lame", "-b:a", "64k", "-ar", "22050", "-ac", "1", "-id3v2_version", "0", "-write_xing", "0"});
        QFile::remove(src);
        return out;
    }
    QString wma(const QString& path, double segundos = 0.5)
    {
        const QString src = path + QStringLiteral(".src.wav");
        wav(src, segundos);
        const QString out = fixtures::encode(src, path, {"-c:a", "wmav2", "-b:a", "64k", "-f", "asf"});
        QFile::remove(src);
        return out;
    }
    // Files under audio names that no deck can play to their end: an empty one, an MP3 cut
    // inside its first frame, a text, a WAVE whose header promises 4 GB and holds nothing, an
    // MP3 whose frame count header promises 3 s cut at 5,000 bytes, a WAVE of 1 KB whose header
    // promises 4 GB.
    QStringList semAudio()
    {
        const QString vazio = emOrigem(QStringLiteral("VAZIO - ZERO.mp3"));
        fixtures::writeFile(vazio, {});
        const QString inteiro = mp3(emOrigem(QStringLiteral("inteiro.mp3")));
        const QString cortado = emOrigem(QStringLiteral("CORTADO - MEIO.mp3"));
        fixtures::writeFile(cortado, bytes(inteiro).left(100));
        QFile::remove(inteiro);
        const QString texto = emOrigem(QStringLiteral("TEXTO - LEIAME.mp3"));
        fixtures::writeFile(texto, QByteArray("Isto não é uma música.\r\n").repeated(40));
        fixtures::WavSpec w;
        w.rate = 8000;
        w.channels = 1;
        w.frames = 0;
        w.lieDataSize = 0xFFFFFFF0LL;
        const QString enorme = fixtures::writeWav(emOrigem(QStringLiteral("ENORME - WAVE.wav")), w);
        const QString fonte = wav(emOrigem(QStringLiteral("fonte.wav")), 3);
        const QString comIndice = fixtures::encode(fonte, emOrigem(QStringLiteral("indice.mp3")),
                                                   {"-c:a", "libmp3lame", "-b:a", "64k", "-ar", "22050", "-ac", "1"});
        const QString curto = emOrigem(QStringLiteral("CURTO - CINCO MIL.mp3"));
        fixtures::writeFile(curto, bytes(comIndice).left(5000));
        QFile::remove(fonte);
        QFile::remove(comIndice);
        w.frames = 500;
        w.value = fixtures::tone(440, 8000);
        const QString mentira = fixtures::writeWav(emOrigem(QStringLiteral("MENTIRA - QUATRO GIGAS.wav")), w);
        return {vazio, cortado, texto, enorme, curto, mentira};
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList coluna(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = db.exec(sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    tavro::test::Station station;
    tavro::db::Database db{QStringLiteral("teste")};
    tavro::app::RecordedMessages mensagens;
    tavro::app::ScopedMessages scoped;
};

} // namespace catalogo_test
