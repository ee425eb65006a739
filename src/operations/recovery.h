#pragma once

#include "formats/header.h"
#include "operations/operations.h"

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace nivalis {

// A copy of the download in progress, kept on disk line by line so that measurements received
// survive a crash, a power cut or an ending without save; removed once a result file holds them.
// Each line keeps the 8 bytes of its record and the copy the parameter block as they came, so
// that a copy brought into the archive holds what the instrument sent.
// While a program writes the copy it holds a lock beside it: a copy whose lock is free was left
// by a program that ended without finishing it.
class RecoveryFile {
public:
    // The file in the user's application-data folder.
    static QString defaultPath();
    // The tool's copies, in the same folder under a name of their own: the window offers its
    // own copy back, the tool brings its left-overs into the archive.
    static QString toolPath();

    explicit RecoveryFile(const QString& path = defaultPath());

    // A copy of its own for a download, beside base: base itself, or base with "-2", "-3"...
    // when another running download holds that name or a copy left there waits.
    static std::unique_ptr<RecoveryFile> claim(const QString& base);
    // The copies beside base that programs left unfinished, each locked for this one.
    static std::vector<std::unique_ptr<RecoveryFile>> leftOver(const QString& base);

    // Takes the copy for this program: false while another running program holds it.
    bool lock();

    // Starts a new copy for a download whose block and count are known (the old copy is gone).
    OperationResult start(const InstrumentHeader& header, const QByteArray& parameterBlock = {});
    // Appends lines at once, with their records (8 bytes each, in the order of the lines):
    // they are in the system's hands before it returns, so that the end of the program, however
    // abrupt, loses none of them.
    OperationResult append(const QStringList& lines, QByteArrayView records = {});
    // Drops the copy: its measurements are saved, or the user gave them up.
    void remove();

    struct Content {
        InstrumentHeader header;
        QStringList lines;
        QByteArray parameterBlock; // empty in a copy written before they were kept
        QByteArray records;        // 8 bytes per line; empty as above
    };
    // What an earlier run left, if it left measurements; an unfinished last line is dropped.
    std::optional<Content> read() const;

    QString path() const { return path_; }

private:
    OperationResult written(const QByteArray& bytes);

    QString path_;
    QFile file_;
    QLockFile lock_;
};

// The download a copy holds, as far as the copy tells: whole when every measurement announced is
// in it, cut short otherwise; with the bytes the instrument sent when the copy kept them.
DownloadResult downloadResultOf(const RecoveryFile::Content& copy);

} // namespace nivalis
