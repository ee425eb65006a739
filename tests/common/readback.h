#pragma once

// What another program reads back of a file the program wrote, for the tests that check it.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace nivalis::test {

inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text pdftotext reads from a PDF, without white space; ligatures and other compatibility
// forms as their plain letters ("ﬁ" as "fi").
inline QString pdfWords(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// Every file under the folders given, with its bytes, and every link with its target: what a
// run must leave as it was.
inline QMap<QString, QByteArray> filesUnder(const QStringList& folders) {
    QMap<QString, QByteArray> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            QFile file(entry.filePath());
            files[entry.filePath()] = entry.isSymLink()
                                          ? "-> " + QFile::encodeName(entry.symLinkTarget())
                                      : entry.isDir()                  ? QByteArray("folder")
                                      : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                       : QByteArray("unreadable");
        }
    }
    return files;
}

} // namespace nivalis::test
