#include "app/wholefile.h"

#include "app/ownfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace nivalis {

namespace {

// A class, so that lupdate files the texts under their context.
struct WholeFileText {
    Q_DECLARE_TR_FUNCTIONS(WholeFile)
};

// A path that is free or names a regular file: never a folder, nor a device replaced by a file.
Outcome checkRegularFile(const QFileInfo& info) {
    if (info.isDir())
        return Outcome::failed(WholeFileText::tr("c'est un dossier"));
    if (info.exists() && !info.isFile())
        return Outcome::failed(notRegularFileText());
    return Outcome::done();
}

// A short write is retried for the rest, so that a disk that filled up in the middle reports
// its reason (a short write sets no error of its own).
bool writeAll(QSaveFile& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

} // namespace

QString notWrittenText(const QString& path, const QString& reason) {
    return WholeFileText::tr("Impossible d'écrire %1 : %2").arg(path, reason);
}

QString notRegularFileText() {
    return WholeFileText::tr("ce n'est pas un fichier ordinaire");
}

Outcome writeWholeFile(const QString& path, const QByteArray& bytes) {
    if (const std::optional<QString> own = guardedOwnFileAt(path))
        return Outcome::failed(*own);
    if (Outcome regular = checkRegularFile(QFileInfo(path)); !regular)
        return regular;
    QSaveFile file(path);
    // Unbuffered: every write goes to the system at once and its failure is seen here. Through
    // the device's own buffer a short file is written only by commit(), which then renames the
    // temporary file over the old one even when that last write failed with a full disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Outcome::failed(file.errorString());
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Outcome::failed(reason);
    }
    if (!file.commit())
        return Outcome::failed(file.errorString());
    return Outcome::done();
}

Outcome prepareFolder(const QString& folder) {
    if (const std::optional<QString> own = guardedOwnFileAt(folder))
        return Outcome::failed(*own);
    const QFileInfo info(folder);
    if (folder.trimmed().isEmpty() || (info.exists() && !info.isDir()))
        return Outcome::failed(WholeFileText::tr("ce n'est pas un dossier"));
    if (!QDir().mkpath(folder))
        return Outcome::failed(WholeFileText::tr("le dossier ne peut pas être créé"));
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".nivalis-XXXXXX")));
    if (!probe.open())
        return Outcome::failed(probe.errorString());
    return Outcome::done();
}

Outcome checkWritable(const QString& path) {
    if (const std::optional<QString> own = guardedOwnFileAt(path))
        return Outcome::failed(*own);
    const QFileInfo info(path);
    if (Outcome regular = checkRegularFile(info); !regular)
        return regular;
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return Outcome::failed(WholeFileText::tr("le dossier %1 n'existe pas")
                                   .arg(QDir::toNativeSeparators(folder.path())));
    // The one sure test that a file can be made there is to make one; the file is replaced by
    // a new one beside it, so it is the folder that must accept new files.
    QTemporaryFile probe(folder.filePath(QStringLiteral(".nivalis-XXXXXX")));
    if (!probe.open())
        return Outcome::failed(probe.errorString());
    return Outcome::done();
}

} // namespace nivalis
