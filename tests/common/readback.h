#pragma once

// What another program reads back of a file the program wrote, for the tests that check it.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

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

} // namespace nivalis::test
