/*
 * Tells whether a path leads to a file the program keeps for itself (the archive and its journals,
 * the pending downloads, the recovery copies, the settings) and, if so, gives the reason as a text
 * for the user. ownFileAt() first turns the path into the one the system would reach, then
 * compares it with each kind in turn; the first match gives the reason. An OwnFilesGuard makes one
 * set of own files current for the whole process while it lives, and guardedOwnFileAt() checks
 * against that set from any thread.
 */
#include "app/ownfiles.h"

#include "app/installation.h"
#include "app/programlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <filesystem>

namespace nivalis {

namespace {

// A class, so that lupdate files the texts under their context.
struct OwnFilesText {
    Q_DECLARE_TR_FUNCTIONS(OwnFiles)
};

#ifdef Q_OS_WIN
// Used for every comparison of spellings below, so that on Windows two paths differing only in
// case count as one.
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

std::filesystem::path fsPath(const QString& path) {
    // Handed over as UTF-16, so that accented names do not depend on the system's 8-bit encoding.
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// Links lead to links at most this deep, as the system allows; past it the path is taken as is.
constexpr int deepestLink = 40;

// The path the system reaches from the one given: from the current folder when relative, each
// link followed where it stands (a dangling one too: the file it names may be made through it),
// each "." and ".." taken after the links before it, as the system takes them.
QString reached(const QString& given, int depth = 0) {
    // Taking ".." out of the text beforehand would give another file: with /a/link leading to
    // /b/c, /a/link/../x is /b/x, not /a/x. Hence the walk, part by part.
    QString path = QDir::fromNativeSeparators(given);
    if (QDir::isRelativePath(path))
        path = QDir::fromNativeSeparators(QDir::currentPath()) + u'/' + path;
    // Doubled and trailing slashes vanish here, so they make no difference to the comparisons.
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString root;
#ifdef Q_OS_WIN
    if (path.startsWith(QStringLiteral("//"))) {
        // Server and share together form the root of a network path: ".." must not climb above
        // them.
        root = QStringLiteral("//") + parts.value(0) + u'/' + parts.value(1);
        parts = parts.mid(2);
    } else {
        root = parts.value(0);
        parts = parts.mid(1);
    }
#endif
    QString reachedSoFar = root;
    for (const QString& part : parts) {
        if (part == u'.')
            continue;
        if (part == QStringLiteral("..")) {
            // At the root ".." stays there, as it does for the system.
            if (reachedSoFar.size() > root.size())
                reachedSoFar.truncate(reachedSoFar.lastIndexOf(u'/'));
            continue;
        }
        const QString next = reachedSoFar + u'/' + part;
        std::error_code error;
        // depth counts links nested in links, not links met along the path, so two links that lead
        // to each other end the recursion at deepestLink.
        if (depth < deepestLink && std::filesystem::is_symlink(fsPath(next), error)) {
            const QString target = QString::fromStdU16String(
                std::filesystem::read_symlink(fsPath(next), error).u16string());
            if (!error && !target.isEmpty()) {
                // A relative target counts from the folder holding the link: /data/last leading to
                // runs/a.db gives /data/runs/a.db. The target is walked in turn, since it may pass
                // through further links.
                reachedSoFar =
                    reached(QDir::isRelativePath(QDir::fromNativeSeparators(target))
                                ? (reachedSoFar.isEmpty() ? QStringLiteral("/") : reachedSoFar) +
                                      u'/' + target
                                : target,
                            depth + 1);
                continue;
            }
        }
        // An ordinary name, one that does not exist yet, or a link that cannot be read: taken as
        // written.
        reachedSoFar = next;
    }
    return reachedSoFar.isEmpty() ? QStringLiteral("/") : reachedSoFar;
}

// One file under two spellings, or two names of one file (a hard link).
bool sameFile(const QString& reachedA, const QString& reachedB) {
    // The spelling is compared first because equivalent() fails on files that do not exist; such a
    // file can be recognised only by its path.
    if (reachedA.compare(reachedB, pathCase) == 0)
        return true;
    std::error_code error;
    return std::filesystem::equivalent(fsPath(reachedA), fsPath(reachedB), error) && !error;
}

bool within(const QString& reachedPath, const QString& reachedFolder) {
    // Both paths must come from reached(). The added slash keeps /a/pending2 out of /a/pending.
    return reachedPath.compare(reachedFolder, pathCase) == 0 ||
           reachedPath.startsWith(
               reachedFolder.endsWith(u'/') ? reachedFolder : reachedFolder + u'/', pathCase);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::optional<QString> archiveFileAt(const QString& target, const ArchiveSettings& archive) {
    if (archive.backend != ArchiveSettings::Backend::SQLite || archive.file.isEmpty())
        return std::nullopt;
    // The comparison uses the path reached, while the message shows the path as the settings give
    // it.
    const QString file = reached(archive.file);
    if (sameFile(target, file))
        return OwnFilesText::tr("c'est l'archive des campagnes (%1)").arg(shown(archive.file));
    // SQLite's journal of either mode, and the shared memory of its write-ahead log.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (sameFile(target, file + QLatin1String(suffix)))
            return OwnFilesText::tr("c'est un journal de l'archive des campagnes (%1)")
                .arg(shown(archive.file));
    return std::nullopt;
}

std::optional<QString> pendingFolderAt(const QString& target, const ArchiveSettings& archive) {
    if (archive.pendingFolder.isEmpty())
        return std::nullopt;
    const QString folder = reached(archive.pendingFolder);
    // Asked before within(), which is true for the folder itself as well and would give the less
    // exact message.
    if (sameFile(target, folder))
        return OwnFilesText::tr("c'est le dossier des téléchargements en attente de l'archive "
                                "(%1)")
            .arg(shown(archive.pendingFolder));
    if (within(target, folder))
        return OwnFilesText::tr("c'est dans le dossier des téléchargements en attente de "
                                "l'archive (%1)")
            .arg(shown(archive.pendingFolder));
    return std::nullopt;
}

// A copy is its first name or a numbered sibling, each with the lock beside it.
std::optional<QString> recoveryCopyAt(const QString& target, const QString& copy) {
    const QFileInfo first(reached(copy));
    // For secours.dat this takes secours.dat, secours-2.dat and secours-2.dat.lock, but not
    // secours-b.dat. The name is escaped so that its dots match only dots, and both parts go in
    // with one arg() call, so that a "%2" in the name is not filled in.
    const QRegularExpression names(
        QStringLiteral("^%1(-[0-9]+)?%2(\\.lock)?$")
            .arg(QRegularExpression::escape(first.completeBaseName()),
                 first.suffix().isEmpty() ? QString()
                                          : QRegularExpression::escape(u'.' + first.suffix())),
        pathCase == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                        : QRegularExpression::NoPatternOption);
    const auto said = [&](const QString& name) -> std::optional<QString> {
        const QRegularExpressionMatch match = names.match(name);
        if (!match.hasMatch())
            return std::nullopt;
        // The second group is the ".lock" ending; it has no length when the name is that of a
        // copy.
        return match.capturedLength(2) > 0
                   ? OwnFilesText::tr("c'est le verrou d'une copie de secours d'un téléchargement "
                                      "(%1)")
                         .arg(shown(copy))
                   : OwnFilesText::tr("c'est une copie de secours d'un téléchargement (%1)")
                         .arg(shown(copy));
    };
    const QFileInfo given(target);
    if (given.absolutePath().compare(first.absolutePath(), pathCase) == 0)
        if (auto found = said(given.fileName()))
            return found;
    // Another name of a copy there (a hard link).
    if (QFileInfo::exists(target))
        for (const QString& name : QDir(first.absolutePath()).entryList(QDir::Files | QDir::Hidden))
            if (auto found = said(name);
                found && sameFile(target, first.absoluteDir().filePath(name)))
                return found;
    return std::nullopt;
}

QMutex guardMutex;
// Shared by all threads and touched only with guardMutex held; unset while no guard lives.
std::optional<OwnFiles> guarded;

} // namespace

QStringList settingsFilesOf(const QString& programFile, const QString& startDirectory) {
    const ProgramLayout layout(programFile);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QDir package(QDir(config).filePath(QStringLiteral("NivalisP2012")));
    // This folder depends on the application's and organisation's names, which must be set before
    // the call. Should it coincide with the package folder, the repeated entries do no harm: the
    // first match ends the search.
    const QDir program(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return {
        QDir(layout.settingsDirectory(startDirectory)).filePath(QStringLiteral("NivalisP2012.ini")),
        package.filePath(QStringLiteral("NivalisP2012.ini")),
        layout.installationFile(),
        package.filePath(QStringLiteral("preferences.ini")),
        package.filePath(QStringLiteral("folders.ini")),
        program.filePath(QStringLiteral("preferences.ini")),
        program.filePath(QStringLiteral("folders.ini"))};
}

OwnFiles ownFilesOf(const ArchiveSettings& archive, const QStringList& recoveryCopies,
                    const QStringList& settingsFiles) {
    return {archive, recoveryCopies, settingsFiles};
}

std::optional<QString> ownFileAt(const QString& path, const OwnFiles& own) {
    // reached() would turn an empty path into the current folder; the empty entries of the lists
    // are skipped below for the same reason.
    if (path.trimmed().isEmpty())
        return std::nullopt;
    const QString target = reached(path);
    // The order decides the message: an archive file lying inside the pending folder is reported
    // as part of that folder.
    if (auto found = pendingFolderAt(target, own.archive))
        return found;
    if (auto found = archiveFileAt(target, own.archive))
        return found;
    for (const QString& copy : own.recoveryCopies)
        if (!copy.isEmpty())
            if (auto found = recoveryCopyAt(target, copy))
                return found;
    for (const QString& settings : own.settingsFiles)
        if (!settings.isEmpty() && sameFile(target, reached(settings)))
            return OwnFilesText::tr("c'est un fichier de réglages du programme (%1)")
                .arg(shown(settings));
    return std::nullopt;
}

OwnFilesGuard::OwnFilesGuard(const OwnFiles& own) {
    const QMutexLocker lock(&guardMutex);
    // Guards may be nested: the inner one's set replaces the outer one's and does not add to it.
    // They must end in the reverse order of their making, or an older set would come back.
    previous_ = guarded;
    guarded = own;
}

OwnFilesGuard::~OwnFilesGuard() {
    const QMutexLocker lock(&guardMutex);
    guarded = previous_;
}

std::optional<QString> guardedOwnFileAt(const QString& path) {
    std::optional<OwnFiles> own;
    {
        const QMutexLocker lock(&guardMutex);
        // Copied so that the lock is released before ownFileAt() goes to the file system, which
        // may be slow.
        own = guarded;
    }
    // Without a guard no path counts as the program's own.
    return own ? ownFileAt(path, *own) : std::nullopt;
}

} // namespace nivalis
