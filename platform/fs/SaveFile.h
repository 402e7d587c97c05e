#pragma once
// A whole file written beside its place and put there only when every byte reached the disk.
//
// The bytes go to a new file of the same folder under a short name of its own (so that a file
// whose name fills the file system's limit can be written too); commit() writes out what is
// still held, checking every write, syncs the file to the disk, closes it and only then renames
// it over the old one. Any failure on the way (a full disk, a lost share) discards the new file
// and leaves the old one whole; errorString() then says why in Portuguese. A file that is a
// link is replaced at its target; an existing file keeps its permissions.
#include <QIODevice>
#include <QString>

namespace tavro::fs {

class SaveFile : public QIODevice {
public:
    explicit SaveFile(const QString& path, QObject* parent = nullptr);
    ~SaveFile() override; // discards what was not committed

    // WriteOnly (Truncate and Unbuffered taken as given) only.
    bool open(OpenMode mode) override;
    // Puts the file in place; false (the old file untouched) when any byte could not be written.
    bool commit();
    // Gives the new file up: commit() then fails and puts nothing in place.
    void cancelWriting();
    // Same as cancelWriting(): a file is only ever put in place by commit().
    void close() override;
    bool isSequential() const override { return true; }

    QString fileName() const { return path_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    bool flushHeld();
    void fail(int err);
    void discard();

    QString path_;   // as given
    QString target_; // the file put in place (a link's target)
    QByteArray temp_; // encoded name of the new file
    QByteArray held_;
    int fd_ = -1;
    int err_ = 0;
    bool cancelled_ = false;
};

// What a failed file operation's error number means, in Portuguese ("não há espaço livre no
// disco"). With the path it was about: a name that could not be found because its bytes are not
// UTF-8 (as on a share mounted without that character set) says so.
QString describeFileError(int err, const QString& path = {});

// The message of a file that could not be saved: its name and why ("Não foi possível gravar o
// arquivo Sabado.pla: não há espaço livre no disco."), the same in every program.
QString saveRefused(const QString& path, const QString& reason);

// Whether a name lost bytes on its way into text: bytes of a name that are not UTF-8 become
// U+FFFD, and no file under the decoded name is the one meant.
bool nameLostBytes(const QString& path);

} // namespace tavro::fs
