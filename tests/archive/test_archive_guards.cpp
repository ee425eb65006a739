#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The warnings Qt's SQL drivers print while `step` runs.
QStringList driverWarnings(const std::function<void()>& step) {
    static QStringList caught;
    caught.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtWarningMsg || type == QtCriticalMsg)
                caught << message;
        });
    step();
    qInstallMessageHandler(previous);
    return caught;
}

} // namespace

// A tab or a line break in a detail stays inside its cell, and the maintenance warning of
// `show` is in the list too.
void TestArchive::listTextCannotBeForged() {
    ArchivedDownload due = makeDownload("41", 0, 3, true);
    due.header.MaintenanceDate = "01/01/2024";
    due.parameters = parametersOf(due.header);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(due).id,
                                   {"Cave\n99\t17\tforgée\r\nx", "", "", "", "", ""}));
        QVERIFY(archive.store(makeDownload("42", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    const Run run = bench().run({"archive", "list"});
    QCOMPARE(run.status, 0);
    const QStringList rows = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3); // the heading, then a row a campaign
    QCOMPARE(rows.at(0).split(u'\t').size(), 11);
    const QStringList first = rows.at(1).split(u'\t');
    QCOMPARE(first.size(), 10);
    QCOMPARE(first.at(7), QStringLiteral("Cave 99 17 forgée  x"));
    QVERIFY2(first.at(9).contains("douze mois après la maintenance du 01/01/2024"),
             qPrintable(rows.at(1)));
    QCOMPARE(rows.at(2).split(u'\t').size(), 9);
}

// A text of the archive reaches the terminal with its control characters escaped: an escape
// sequence acts on nothing, a line break in the notes forges no line of its own. JSON keeps
// each text as it is.
void TestArchive::shownTextsCannotActOnTheTerminal() {
    const QString site = QStringLiteral("Cave\x1b[2J\x1b]0;x\x07");
    const QString notes = QStringLiteral("rien\nMoyenne : 1 Bq/m³\r");
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(makeDownload("41", 0, 3, true)).id,
                                   {site, "", "", "", "", notes}));
    }
    {
        // As a hand edit of the table would leave it.
        QSqlDatabase db = directConnection(settings_, "edit");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.prepare("UPDATE campaigns SET coefficient_value = NULL, coefficient = :c"));
        query.bindValue(":c", QStringLiteral("50\x1b[31m"));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("edit");
    Bench& b = bench();
    const auto printed = [&b](const QStringList& command) {
        const Run run = b.run(command);
        for (const QChar c : run.out)
            if (c != u'\n' && c != u'\t' && c.category() == QChar::Other_Control)
                return QStringLiteral("raw U+%1 in: %2").arg(c.unicode(), 4, 16).arg(run.out);
        return run.status == 0 ? run.out : QStringLiteral("status %1").arg(run.status);
    };
    const QString escapedSite = QStringLiteral("Cave\\x1b[2J\\x1b]0;x\\x07");
    const QString shown = printed({"archive", "show", "1"});
    QVERIFY2(shown.contains("\nSite : " + escapedSite + "\n"), qPrintable(shown));
    QVERIFY2(shown.contains("\nNotes : rien\\nMoyenne : 1 Bq/m³\\r\n"), qPrintable(shown));
    QVERIFY2(shown.contains("50\\x1b[31m\n"), qPrintable(shown));
    const QString listed = printed({"archive", "list"});
    QVERIFY2(listed.split(u'\n').value(1).split(u'\t').value(7) == escapedSite, qPrintable(listed));
    const QString instruments = printed({"archive", "instruments"});
    QVERIFY2(instruments.startsWith("41\t50\\x1b[31m\t"), qPrintable(instruments));

    const QJsonObject json =
        QJsonDocument::fromJson(b.run({"archive", "show", "1", "--json"}).out.toUtf8()).object();
    QCOMPARE(json.value("site").toString(), site);
    QCOMPARE(json.value("notes").toString(), notes);

    // A file's text quoted in a refusal is escaped as well.
    const QString path = dir_.filePath("forged.txt");
    QCOMPARE(b.run({"archive", "export", "1", "--output", path}).status, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes.insert(bytes.lastIndexOf("\r\n", bytes.size() - 3) + 2, "\x1b[2J");
    QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
    file.close();
    for (const QStringList& command : {QStringList{"stats", path}, {"archive", "import", path}}) {
        const Run run = b.run(command);
        // The coefficient edited into the archive comes first in the file: refused there, quoted
        // escaped.
        QVERIFY2(run.status != 0 && run.err.contains("\\x1b[") && !run.err.contains(u'\x1b'),
                 qPrintable(run.err));
    }
}

// An archive that refuses to write: a role allowed only to read on the server, a full disk on
// the PC. Listing still works; an import says the archive refused (8), not a bad file (9).
void TestArchive::readOnlyArchive() {
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    std::unique_ptr<SmallTmpfs> disk;
    ArchiveSettings settings = settings_;
    if (!postgres) {
        disk = std::make_unique<SmallTmpfs>(400);
        if (!disk->mounted())
            QSKIP("a small file system needs root");
        settings.file = disk->filePath("archive.sqlite");
    }
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("51", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    if (postgres) {
        Archive archive(settings);
        QVERIFY(archive.open());
        QSqlDatabase db = directConnection(settings, "grant");
        QVERIFY(db.open());
        QSqlQuery query(db);
        query.exec("DROP ROLE IF EXISTS lecteur");
        QVERIFY(query.exec("CREATE ROLE lecteur LOGIN"));
        QVERIFY(query.exec("GRANT SELECT ON ALL TABLES IN SCHEMA public TO lecteur"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("grant");
        settings.user = "lecteur";
    } else {
        disk->fill(0);
    }
    Bench& b = bench();
    b.archive = settings;
    const Run list = b.run({"archive", "list", "--json"});
    QCOMPARE(list.status, 0);
    QCOMPARE(
        QJsonDocument::fromJson(list.out.toUtf8()).object().value("campaigns").toArray().size(), 1);
    const ArchivedDownload other = makeDownload("52", 0, 2000, true);
    QFile file(dir_.filePath("autre.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(buildResultFile(other.header, other.lines));
    file.close();
    const QStringList warnings = driverWarnings([&] {
        const Run import = b.run({"archive", "import", file.fileName()});
        QCOMPARE(import.status, int(ArchiveFailed));
        QVERIFY2(import.err.contains(postgres ? "le compte lecteur n'a pas le droit de modifier "
                                                "l'archive"
                                              : "le disque de l'archive est plein"),
                 qPrintable(import.err));
    });
    // Nothing of the driver's own reaches the terminal.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// A table removed by hand is said as such, not as the driver's failure to run a query.
void TestArchive::droppedTableIsSaid() {
    QCOMPARE(threeCampaigns(settings_).size(), 3);
    auto drop = [this](const char* table) {
        QSqlDatabase db = directConnection(settings_, "drop");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral("DROP TABLE %1").arg(table)),
                 qPrintable(query.lastError().text()));
        db.close();
    };
    drop("campaign_contents");
    QSqlDatabase::removeDatabase("drop");
    Bench& b = bench();
    const QStringList warnings = driverWarnings([&] {
        const Run exported =
            b.run({"archive", "export", "2", "--output", dir_.filePath("deux.txt")});
        QCOMPARE(exported.status, int(ArchiveFailed));
        QVERIFY2(exported.err.contains("une table de l'archive a disparu"),
                 qPrintable(exported.err));
        QVERIFY2(!exported.err.contains("Unable") && !exported.err.contains("mismatch"),
                 qPrintable(exported.err));
    });
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    drop("campaigns");
    QSqlDatabase::removeDatabase("drop");
    const Run list = b.run({"archive", "list"});
    QCOMPARE(list.status, int(ArchiveFailed));
    QVERIFY2(list.err.contains("la table des campagnes a disparu de la base"),
             qPrintable(list.err));
    // Nothing was made in its place.
    QCOMPARE(b.run({"archive", "list"}).status, int(ArchiveFailed));
}

// [Archive] File= in the installation file: relative to that file's folder, ~ the home folder,
// never a folder named ~ in the current one.
void TestArchive::archiveFileSetting() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString ini = dir_.filePath("install/NivalisP2012-install.ini");
    QDir().mkpath(dir_.filePath("install"));
    const QList<std::pair<QString, QString>> cases{
        {"archives/labo.sqlite", dir_.filePath("install/archives/labo.sqlite")},
        {"~/archives/labo.sqlite", QDir(home.path()).filePath("archives/labo.sqlite")},
        {"/absolute/labo.sqlite", "/absolute/labo.sqlite"}};
    for (const auto& [written, expected] : cases) {
        {
            QSettings file(ini, QSettings::IniFormat);
            file.setValue("Archive/File", written);
        }
        const QSettings file(ini, QSettings::IniFormat);
        QCOMPARE(ArchiveSettings::read(file).file, expected);
    }
    qputenv("HOME", oldHome);
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("~")));
}

// The window and the tool keep one archive and one recovery folder, whatever their program's
// name; the tool's former folder is brought in once.
void TestArchive::onePackageFolderForEveryProgram() {
    if (settings_.backend == ArchiveSettings::Backend::PostgreSQL)
        QSKIP("the former folders held SQLite archives");
    const QString name = QCoreApplication::applicationName();
    QStringList folders;
    for (const char* program : {"nivalis", "NivalisP2012"}) {
        QCoreApplication::setApplicationName(program);
        folders << ArchiveSettings::dataFolder() << QFileInfo(ArchiveSettings::defaultFile()).path()
                << QFileInfo(ArchiveSettings::defaultPendingFolder()).path()
                << QFileInfo(RecoveryFile::defaultPath()).path();
    }
    QCoreApplication::setApplicationName(name);
    QVERIFY2(QSet<QString>(folders.begin(), folders.end()).size() == 1,
             qPrintable(folders.join(", ")));
    QVERIFY(folders.first().endsWith("/NivalisP2012"));

    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QDir(data.filePath("nivalis")).removeRecursively();
    QDir(data.filePath("NivalisP2012")).removeRecursively();
    {
        // The package's archive already holds one of the former's campaigns: it is not doubled.
        Archive archive(ArchiveSettings{});
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("62", 0, 5, true)).outcome, Archive::Stored::Added);
    }
    QFile::remove(data.filePath("NivalisP2012/brought-in-from-nivalis"));
    ArchiveSettings former;
    former.file = data.filePath("nivalis/archive.sqlite");
    former.pendingFolder = data.filePath("nivalis/archive-pending");
    {
        Archive archive(former);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(makeDownload("61", 0, 5, true)).id,
                                   {"Mairie", "", "", "", "", ""}));
        QVERIFY(archive.store(makeDownload("62", 0, 5, true)).outcome == Archive::Stored::Added);
        QVERIFY(keepForLater(former.pendingFolder, makeDownload("63", 0, 5, true)));
    }
    Bench& b = bench();
    b.archive = ArchiveSettings{};
    QCOMPARE(instrumentsOf(listed(b)), (QStringList{"62", "61", "63"}));
    QCOMPARE(listed(b).at(1).toObject().value("site").toString(), QStringLiteral("Mairie"));
    QCOMPARE(pendingCount(former.pendingFolder), 0);
    // Once only: what the former folder gets later stays there.
    {
        Archive archive(former);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("64", 0, 5, true)).outcome == Archive::Stored::Added);
    }
    QCOMPARE(instrumentsOf(listed(b)), (QStringList{"62", "61", "63"}));
}
