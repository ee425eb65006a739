#pragma once

#include "app/outcome.h"
#include "formats/header.h"

#include <QFile>
#include <QStringList>
#include <optional>

namespace nivalis {

// A copy of the download in progress, kept on disk line by line so that measurements received
// survive a crash, a power cut or an ending without save; removed once a result file holds them.
class RecoveryFile {
public:
    // The file in the user's application-data folder.
    static QString defaultPath();

    explicit RecoveryFile(const QString& path = defaultPath());

    // Starts a new copy for a download whose block and count are known (the old copy is gone).
    Outcome start(const InstrumentHeader& header);
    // Appends lines at once: they are in the system's hands before it returns, so that the end
    // of the program, however abrupt, loses none of them.
    Outcome append(const QStringList& lines);
    // Drops the copy: its measurements are saved, or the user gave them up.
    void remove();

    struct Content {
        InstrumentHeader header;
        QStringList lines;
    };
    // What an earlier run left, if it left measurements; an unfinished last line is dropped.
    std::optional<Content> read() const;

    QString path() const { return path_; }

private:
    Outcome written(const QByteArray& bytes);

    QString path_;
    QFile file_;
};

} // namespace nivalis
