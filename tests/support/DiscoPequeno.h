#pragma once
// A small file system of its own (a tmpfs mounted in the test's scratch folder), to be filled
// until a write fails with "no space left on device" and freed again. Mounting needs root: a test
// that cannot have one skips with the reason.
#include <QString>

namespace tavro::db {
class Database;
}

namespace tavro::test {

class DiscoPequeno {
public:
    // Mounts a tmpfs of `bytes` in a new folder of the scratch dir.
    explicit DiscoPequeno(qint64 bytes);
    // Unmounts it (lazily when something still holds a file there).
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool ok() const { return montado_; }
    // Why it could not be mounted.
    QString motivo() const { return motivo_; }
    // The folder where it is mounted.
    QString pasta() const { return pasta_; }
    // Fills every free byte with a filler file; true when the disk is then full.
    bool enche();
    // Removes the filler file.
    void libera();
    // Free bytes left.
    qint64 livre() const;

private:
    QString pasta_;
    QString motivo_;
    bool montado_ = false;
};

// A database file keeps free pages of its own, and room on the pages of each table: on a full disk
// it still takes rows until they are used. This uses them up, until an insert is refused, with
// rows of commemorative dates (TB_DATAS), then rows of the broadcast log (IRR_BREAK "--:--"), of
// the last songs (TOC_MUSICA starting with "--") and of the rights log (MUS_CODIGO -1), keys from
// 1000000 on. The number of rows taken; -1 when a table never refused one.
int EsgotaPaginasLivres(tavro::db::Database& db);

} // namespace tavro::test
