/*
 * Mounts a small tmpfs in a fresh folder of the scratch dir, fills it with a filler file and frees
 * it again, and separately uses up the free room a database keeps inside its own file. The
 * constructor runs the mount command and, on any failure, leaves montado_ false with the reason in
 * motivo_. enche returns false unless the mount succeeded. The destructor unmounts, falling back
 * to a lazy unmount, then removes the folder. EsgotaPaginasLivres inserts rows table after table
 * until each one refuses a row.
 */
#include "DiscoPequeno.h"

#include "TestDatabase.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QUuid>

#include <unistd.h>

namespace tavro::test {

namespace {
QString filler(const QString& pasta)
{
    // One name for both enche and libera, so libera removes exactly the file enche wrote.
    return pasta + QStringLiteral("/.enchimento");
}

int executa(const QString& programa, const QStringList& args, QString* saida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    // A program that never starts, runs past 30 s or crashes gives -1, which callers cannot
    // mistake for a clean exit code 0.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    return p.exitCode();
}
} // namespace

DiscoPequeno::DiscoPequeno(qint64 bytes)
{
    pasta_ = scratchDir() + QStringLiteral("/disco-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    // Checked before mkpath, so a run without root leaves no empty folder behind.
    if (geteuid() != 0) {
        motivo_ = QStringLiteral("mounting a tmpfs needs root");
        return;
    }
    if (!QDir().mkpath(pasta_)) {
        motivo_ = QStringLiteral("cannot make ") + pasta_;
        return;
    }
    QString saida;
    // mode=1777 lets any user write there; the size is in bytes, e.g. 65536 gives a 64 KiB disk.
    const int rc = executa(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                     QStringLiteral("size=%1,mode=1777").arg(bytes), QStringLiteral("tmpfs"), pasta_},
                           &saida);
    if (rc != 0) {
        motivo_ = QStringLiteral("mount refused: ") + saida;
        return;
    }
    montado_ = true;
}

DiscoPequeno::~DiscoPequeno()
{
    if (!montado_)
        return;
    // A plain unmount fails while something still holds a file there; -l then detaches it lazily.
    if (executa(QStringLiteral("umount"), {pasta_}) != 0)
        executa(QStringLiteral("umount"), {QStringLiteral("-l"), pasta_});
    QDir().rmdir(pasta_);
}

bool DiscoPequeno::enche()
{
    if (!montado_)
        return false;
    QFile f(filler(pasta_));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray bloco(4096, '\0');
    // Unbuffered: every write goes straight to the file system, so a short write shows where the
    // space ran out.
    while (f.write(bloco) == bloco.size()) {
    }
    // Less than a block may be left: the last bytes one by one.
    while (f.write(bloco.constData(), 1) == 1) {
    }
    f.close();
    // Full only when the file system reports zero bytes available.
    return livre() == 0;
}

void DiscoPequeno::libera()
{
    QFile::remove(filler(pasta_));
}

qint64 DiscoPequeno::livre() const
{
    QStorageInfo s(pasta_);
    s.refresh();
    return s.bytesAvailable();
}

int EsgotaPaginasLivres(tavro::db::Database& db)
{
    // The free pages first (the dates), then the room left on the pages of the logs.
    const QString tabelas[] = {
        QStringLiteral("INSERT INTO TB_DATAS (DAT_CODIGO, DAT_DIAMES, DAT_COMEMORA) VALUES (:K, '01/01', :T)"),
        QStringLiteral("INSERT INTO TB_IRRADIACAO (IRR_CODIGO, IRR_BREAK, IRR_NOMEDISPOSITIVO) VALUES (:K, '--:--', :T)"),
        QStringLiteral("INSERT INTO TB_TOCADAS (TOC_CODIGO, TOC_MUSICA) VALUES (:K, '--' || :T)"),
        QStringLiteral("INSERT INTO TB_ECAD (MUS_CODIGO, ECA_HORA) VALUES (-1, SUBSTRING(:T FROM 1 FOR 8))"),
    };
    int total = 0;
    // One counter across all four tables, so no key repeats between them.
    int chave = 1000000;
    for (const QString& sql : tabelas) {
        int i = 0;
        for (;; ++i) {
            // 200000 inserts without a refusal means this table is not running out of room.
            if (i == 200000)
                return -1;
            try {
                // Varied text: the engine packs repeated characters.
                db.exec(sql, {{"K", chave++}, {"T", QUuid::createUuid().toString(QUuid::WithoutBraces)}});
            } catch (const std::exception&) {
                // Any exception counts as the refusal; i is then the number of rows this table
                // took.
                break;
            }
        }
        total += i;
    }
    return total;
}

} // namespace tavro::test
