/*
 * Checks that a download reaches the archive without the user saving it, even when the link drops
 * or the database is busy. The shell reads a simulated instrument and archives in the background,
 * so the cases poll the file or wait for unfinished() to fall to 0. What cannot be stored waits in
 * the default pending folder, which successive rigs share, and is archived when a later one
 * starts.
 */
#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

void TestArchiveWindow::downloadArchivedWithoutASave_data() {
    QTest::addColumn<bool>("linkLost");
    QTest::newRow("complete") << false;
    QTest::newRow("link lost") << true;
}

void TestArchiveWindow::downloadArchivedWithoutASave() {
    QFETCH(bool, linkLost);
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    if (linkLost)
        rig.port.faults("COM3").add({0x06, 3, Fault::Vanish, 0, {}});
    rig.menu(1);
    rig.click("ButtonLecture");
    // No result file has been saved, so the campaign found below can only come from the archiving.
    QVERIFY(rig.window->DataUnsaved());
    // Archived on a thread of its own, once the download has ended.
    QTRY_COMPARE(archived(file).size(), 1);
    const QList<ArchivedCampaign> campaigns = archived(file);
    QCOMPARE(campaigns.first().received, int(rig.window->readPanel().measurementLines().size()));
    QCOMPARE(campaigns.first().announced, instrument.recordCount());
    QCOMPARE(campaigns.first().complete, !linkLost);
    // A lost link must leave both marks: the campaign not complete, and fewer lines than
    // announced. Without the fault both checks turn round.
    QCOMPARE(campaigns.first().received < instrument.recordCount(), linkLost);
}

// A database busy with another program's work must not hold the window up: the download is
// the user's at once, and archived once the database is free.
void TestArchiveWindow::busyArchiveHoldsNothingUp() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    QVERIFY(archived(file).isEmpty()); // the archive made, empty
    const QString connection = QStringLiteral("another program");
    {
        // The connection and its query live in this block because Qt wants no copy of either left
        // when removeDatabase is called.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        rig.port.addInstrument("COM3", SimInstrument::plausible());
        rig.start();
        rig.menu(1);
        QElapsedTimer clock;
        clock.start();
        rig.click("ButtonLecture");
        // The COMMIT comes later on this same thread, so a click that waited for the lock could
        // end only by giving up.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(rig.window->isEnabled());
        // The download's message cannot name the archive's campaign yet, and says so.
        const QString downloaded =
            "     Lecture terminée      \r\n"
            "336 mesures dans la liste de la lecture, pas encore dans un "
            "fichier résultat\r\n"
            "L'archive les reçoit encore ; elle dira si elle n'y parvient pas.";
        QCOMPARE(rig.dialogs.texts("information").last(), downloaded);
        QCOMPARE(rig.window->archiving().unfinished(), 1);
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        other.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QTRY_COMPARE_WITH_TIMEOUT(rig.window->archiving().unfinished(), 0, 10000);
    QCOMPARE(archived(file).size(), 1);
    QVERIFY(rig.dialogs.texts("information").last().startsWith("     Lecture terminée      \r\n"));
}

void TestArchiveWindow::unreachableArchiveToldAndCaughtUpAtTheNextStart() {
    QString file;
    {
        ShellRig rig;
        // A plain file stands where the archive's folder would be, so nothing can be opened or
        // created beneath it.
        QFile blocker(rig.programDir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        pointAt(rig, blocker.fileName() + "/archive.sqlite");
        rig.port.addInstrument("COM3", SimInstrument::plausible());
        rig.start();
        rig.menu(1);
        // The user reads the download's message while the archive's report comes in: it is
        // shown once that message is closed, never over it.
        int open = 0;
        int mostOpen = 0;
        // Runs while a message is open and turns the event loop until the archiving has ended. A
        // report opened over that message would call this again and bring mostOpen to 2.
        rig.dialogs.whileShown = [&](const QString&) {
            mostOpen = std::max(mostOpen, ++open);
            QTest::qWait(0);
            QTRY_COMPARE_WITH_TIMEOUT(rig.window->archiving().unfinished(), 0, 10000);
            --open;
        };
        rig.click("ButtonLecture");
        // The handler holds open and mostOpen by reference, so it is taken off before they go out
        // of scope.
        rig.dialogs.whileShown = nullptr;
        QCOMPARE(mostOpen, 1);
        const QStringList told = rig.dialogs.texts("information");
        QCOMPARE(withoutWhere(told.at(told.size() - 2)), QString("     Lecture terminée      "));
        QVERIFY2(told.last().contains("prochain démarrage"), qPrintable(told.last()));
        QCOMPARE(pendingCount(ArchiveSettings::defaultPendingFolder()), 1);
    }
    ShellRig rig;
    file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    QVERIFY(rig.dialogs.texts("information").contains("Téléchargements en attente archivés : 1"));
    QCOMPARE(pendingCount(ArchiveSettings::defaultPendingFolder()), 0);
    QCOMPARE(archived(file).size(), 1);
}
