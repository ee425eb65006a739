/*
 * Follows measurements from a simulated instrument through the main window to the result file, the
 * chart, the report and the archive, and checks what happens to them on cancel, failure, close and
 * restart. The instrument is added before the window starts, then the read panel is opened and the
 * download run. The click that starts a download returns when it has ended, so a timer does
 * whatever must happen in between. The lines then count as unsaved until a save succeeds. Scripted
 * answers and paths have to be set before the action that asks for them.
 */
#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

void TestShell::listKeepsTheBlockOfItsDownload() {
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    // The header and the lines are copied now, because the panel is about to read the block of
    // another campaign and these are the reference for what gets saved.
    const InstrumentHeader first = rig.window->readPanel().measurementHeader();
    const QStringList lines = rig.window->readPanel().measurementLines();
    QCOMPARE(first.Period, QString("60"));
    // While the block and the lines belong to the same campaign, there is no notice.
    QVERIFY(!rig.visible("LabelCampagneLecture"));

    // A new campaign before the lines are saved, then its block read on the read panel.
    rig.menu(2);
    rig.click("ButtonConserver");
    rig.control<QLineEdit>("EditCommentsHeaderTransfert")->setText("Salon");
    // The period goes from 60 to 15 so that a mix-up of the two campaigns shows in the file and in
    // the chart.
    rig.control<QComboBox>("EditPeriodeHeaderTransfert")->setCurrentText("15");
    rig.click("ButtonInit");
    QCOMPARE(rig.dialogs.last(), QString("     Initialisation terminée      "));
    rig.menu(1);
    // The panel now shows the new block while the list still holds the old lines; the notice names
    // the start of the campaign those lines come from.
    QCOMPARE(rig.control<QLineEdit>("EditCommentsLecture")->text().trimmed(), QString("Salon"));
    QVERIFY(rig.visible("LabelCampagneLecture"));
    QVERIFY(rig.control<QLabel>("LabelCampagneLecture")->text().contains(first.StartDateTime));

    // The file, the chart and its statistics belong to the first campaign.
    rig.dialogs.savePath = rig.workDir.filePath("first.txt");
    rig.click("ButtonSauver");
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Built from the first header: with the block now on the panel, the file would carry "Salon"
    // and a period of 15.
    QCOMPARE(saved.readAll(), buildResultFile(first, lines));
    rig.click("ButtonGraphique");
    auto* view = rig.window->findChild<QWidget*>("CampaignWindow");
    QVERIFY(view);
    const QString settings = view->findChild<QLabel*>("LabelSettings")->text();
    // The chart, too, has to take its period from the download, 60, and not from the block read
    // since, 15.
    QVERIFY2(settings.contains("Pas de mesure 60 mn"), qPrintable(settings));
    view->close();
}

// Both ways of failing are crossed with both languages. The %1 in the long texts stays open here,
// since the path is known only once the test has chosen its folder.
void TestShell::downloadWarnsOnceOfARecoveryCopyItCannotWrite_data() {
    QTest::addColumn<bool>("full"); // else a folder that cannot be made
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("atOnce"); // on the waiting display while the download goes on
    const QString frenchText =
        QStringLiteral("     Lecture terminée      \r\nAttention : la copie de secours %1 n'a pas "
                       "pu être écrite ; enregistrez les mesures avant de quitter le programme.");
    const QString englishText =
        QStringLiteral("     Download complete      \r\nWarning: the recovery copy %1 could not be "
                       "written; save the measurements before leaving the program.");
    const QString frenchAtOnce = "\r\nAttention : la copie de secours ne peut pas être écrite.";
    const QString englishAtOnce = "\r\nWarning: the recovery copy cannot be written.";
    QTest::newRow("full disk, French") << true << QByteArray() << frenchText << frenchAtOnce;
    QTest::newRow("full disk, English") << true << english << englishText << englishAtOnce;
    QTest::newRow("no folder, French") << false << QByteArray() << frenchText << frenchAtOnce;
    QTest::newRow("no folder, English") << false << english << englishText << englishAtOnce;
}

void TestShell::downloadWarnsOnceOfARecoveryCopyItCannotWrite() {
    QFETCH(bool, full);
    QFETCH(QByteArray, settings);
    QFETCH(QString, expected);
    QFETCH(QString, atOnce);
    // Declared before the rig, so it is destroyed after it: the file system outlives the window
    // that writes to it. It stays empty in the rows without a folder.
    std::optional<SmallTmpfs> disk;
    if (full) {
        disk.emplace(64);
        if (!disk->mounted())
            QSKIP("mounting a small file system needs root");
        disk->fill(0);
    }
    // The French rows carry no settings of their own and get the language code 1036 here.
    ShellRig rig(settings.isEmpty() ? QByteArray("[CONFIG]\nLanguage=1036\n") : settings);
    // No folder can be created under /proc, not even by root, so the copy fails there whatever
    // rights the test runs with.
    rig.recoveryPath = full ? disk->filePath("recovery.txt") : "/proc/nivalis/recovery.txt";
    SimInstrument& instrument = rig.port.addInstrument(
        "COM3", SimInstrument::plausible(QDateTime::currentDateTime(), 2000));
    rig.start();
    rig.menu(1);
    const int before = rig.dialogs.shown.size();
    QTimer look;
    bool saidWhileReading = false;
    connect(&look, &QTimer::timeout, [&] {
        // The flag keeps the first success, and it counts only while lines are still missing. The
        // status is compared by its end because the progress text comes before the warning.
        saidWhileReading |=
            rig.window->readPanel().measurementLines().size() < instrument.recordCount() &&
            rig.window->splashScreen().status().endsWith(atOnce);
    });
    // The timer fires during the click below, as the download lets events through while it waits
    // for the instrument.
    look.start(1);
    rig.click("ButtonLecture");
    look.stop();
    QVERIFY(saidWhileReading);
    // The download went on to its end, and said so once with the warning.
    QCOMPARE(rig.window->readPanel().measurementLines().size(), instrument.recordCount());
    // One dialog more than before means that the warning is part of the closing message and not a
    // box of its own.
    QCOMPARE(rig.dialogs.shown.size(), before + 1);
    QCOMPARE(withoutWhere(rig.dialogs.last()),
             expected.arg(QDir::toNativeSeparators(rig.recoveryPath)));
    // With no recovery copy, saving is the way left to keep the measurements, so the button has to
    // be enabled.
    QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());
}

void TestShell::downloadAndSave() {
    ShellRig rig;
    // An archive of its own, empty: the download is its first campaign.
    rig.archiveOfItsOwn();
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    QVERIFY(!rig.control<QPushButton>("ButtonSauver")->isEnabled());
    // The button is disabled and would ignore a click, so its handler is called directly to reach
    // the message for an empty list.
    rig.window->ButtonSauverClick();
    QCOMPARE(rig.dialogs.last(), QString("     Pas de données à sauver      "));

    rig.click("ButtonLecture");
    const QStringList& lines = rig.window->readPanel().measurementLines();
    QCOMPARE(lines.size(), instrument.recordCount());
    QCOMPARE(rig.control<LinesView>("MemoLecture")->toPlainText(), lines.join(u'\n'));
    const QString count = QString::number(instrument.recordCount());
    QCOMPARE(rig.control<QLineEdit>("EditNombreLecture")->text(), count);
    // One arg() fills both places of %1: with 500 records the status ends as "500/500". The text
    // stays readable after the display is hidden.
    QCOMPARE(rig.window->splashScreen().status(),
             QString("Lecture en cours : %1/%1 mesures").arg(count));
    QVERIFY(!rig.window->splashScreen().isVisible());
    // How many, where, and under which number the archive keeps them.
    Archive archive(
        Installation::read(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"))
            .archive);
    // A second connection, opened from the installation's own settings, reads what the window has
    // stored rather than what it says it has.
    QVERIFY2(archive.open().ok(), qPrintable(archive.error()));
    QCOMPARE(archive.list()->size(), 1);
    const qint64 id = archive.list()->first().id;
    QCOMPARE(archive.download(id)->lines.size(), instrument.recordCount());
    QCOMPARE(
        rig.dialogs.last(),
        QString("     Lecture terminée      \r\n"
                "%1 mesures dans la liste de la lecture, pas encore dans un fichier résultat\r\n"
                "Dans l'archive : campagne n° %2")
            .arg(count)
            .arg(id));
    // Quitting before the save loses nothing the archive has: the question says so.
    rig.dialogs.answers = {QuestionNo};
    // The scripted Non refuses the close. The window then has to be as usable as before, with its
    // lines still unsaved, as the checks below require.
    QVERIFY(!rig.window->close());
    QCOMPARE(rig.dialogs.texts("question").constLast(),
             QString("     Les données n'ont pas été sauvées.      \r\n"
                     "     La lecture est déjà dans l'archive : campagne n° %1.      \r\n"
                     "     Quitter tout de même le logiciel ?")
                 .arg(id));
    QVERIFY(rig.window->isEnabled());
    QVERIFY(rig.window->DataUnsaved());
    QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());

    rig.dialogs.savePath = rig.workDir.filePath("campaign.txt");
    rig.click("ButtonSauver");
    // The proposed name is NivP with exactly ten digits, as in NivP2612141030.txt.
    QVERIFY(QRegularExpression(R"(^NivP\d{10}\.txt$)")
                .match(QFileInfo(rig.dialogs.proposedPath).fileName())
                .hasMatch());
    QCOMPARE(QFileInfo(rig.dialogs.proposedPath).absolutePath(), QDir::currentPath());
    QCOMPARE(rig.dialogs.saveFilter, QString("Fichier Résultat (*.txt)"));
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file is compared byte by byte with one built from the header and lines held in memory.
    QCOMPARE(saved.readAll(), buildResultFile(rig.window->panelHost().header, lines));
    QCOMPARE(rig.dialogs.last(),
             QString("     Les données ont été sauvées      \r\n%1 mesures dans %2\r\n"
                     "Dans l'archive : campagne n° %3")
                 .arg(count, QDir::toNativeSeparators(rig.dialogs.savePath))
                 .arg(id));
    QVERIFY(!rig.window->DataUnsaved());

    // Reading the block again leaves the lines.
    rig.menu(1);
    // Opening the read panel again must neither empty the list nor add to it.
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), lines.size());
}

void TestShell::downloadCancelled() {
    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument(
        "COM3", SimInstrument::plausible(QDateTime::currentDateTime(), 2000));
    rig.start();
    rig.menu(1);
    auto* cancel = rig.window->splashScreen().findChild<QPushButton*>("ButtonAnnuler");
    QVERIFY(cancel);
    // The button is offered only while a download runs: it is hidden before, and hidden again at
    // the end of the test.
    QVERIFY(cancel->isHidden());
    // The user's press comes once the first lines are in, while the download waits for a reply.
    QTimer press;
    bool offered = false;
    connect(&press, &QTimer::timeout, [&] {
        // Waiting for 40 lines makes sure that there is something to keep when the cancel comes.
        if (rig.window->readPanel().measurementLines().size() < 40)
            return;
        // Stopped before the click, so that the button is pressed once even if the download goes
        // on for a few more timer periods.
        press.stop();
        offered = cancel->isVisible() && cancel->isEnabled();
        cancel->click();
    });
    press.start(1);
    rig.click("ButtonLecture");
    QVERIFY(offered);
    // More lines than 40 may be in by the time the cancel takes effect, so the number kept is read
    // from the panel and used in the expected message.
    const int kept = int(rig.window->readPanel().measurementLines().size());
    QVERIFY(kept >= 40 && kept < instrument.recordCount());
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), kept);
    QCOMPARE(withoutWhere(rig.dialogs.last()),
             QString("Lecture interrompue à la demande de l'utilisateur.\r\n"
                     "Lecture incomplète : %1 mesures reçues sur %2 annoncées.\r\n"
                     "Les mesures reçues peuvent être enregistrées.")
                 .arg(kept)
                 .arg(instrument.recordCount()));
    QVERIFY(cancel->isHidden());
    QVERIFY(rig.window->isVisible());
    QVERIFY(rig.window->isEnabled());
    // A cancelled download is treated like a complete one afterwards: what came in is unsaved data
    // and can be saved.
    QVERIFY(rig.window->DataUnsaved());
    QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());
    // Now the window closes, after the question for the unsaved lines.
    rig.dialogs.answers = {QuestionYes};
    QVERIFY(rig.window->close());
}

void TestShell::unsavedLinesSurviveTheEndOfTheProgram_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("restored") << QuestionYes;
    QTest::newRow("given up") << QuestionNo;
}

void TestShell::unsavedLinesSurviveTheEndOfTheProgram() {
    QFETCH(int, answer);
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    // Copies are needed, as the window that holds the lines and the header is destroyed below.
    const QStringList lines = rig.window->readPanel().measurementLines();
    const InstrumentHeader header = rig.window->panelHost().header;
    const QString recovery = rig.workDir.filePath("recovery.txt");
    // The copy has to exist as soon as the download is over, without any save or close.
    QVERIFY(QFile::exists(recovery));

    // The program ends without its close question (a crash, a power cut); the next start asks.
    rig.window.reset();
    // Set before start(), which asks about the copy as it runs.
    rig.dialogs.answers = {answer};
    rig.start();
    // value(0) gives an empty string if no question was asked, so the check below fails with a
    // message instead of stopping on an index out of range.
    const QString question = rig.dialogs.texts("question").value(0);
    QVERIFY2(question.contains(QString::number(lines.size())), qPrintable(question));
    if (answer == QuestionNo) {
        // Giving up removes the copy for good, so a later start has nothing left to ask about.
        QVERIFY(!QFile::exists(recovery));
        QVERIFY(rig.window->readPanel().measurementLines().isEmpty());
        QVERIFY(!rig.window->DataUnsaved());
        return;
    }
    QCOMPARE(rig.window->readPanel().measurementLines(), lines);
    // The header comes back with the lines; without it the file saved below could not match the
    // one from before the restart.
    QCOMPARE(rig.window->panelHost().header.Comment, header.Comment);
    QVERIFY(rig.control<QWidget>("PanelLecture")->isVisible());
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), lines.size());
    // Restored lines are still unsaved: the copy is not a result file, and closing has to ask
    // again.
    QVERIFY(rig.window->DataUnsaved());

    // Saved as usual: the same file as right after the download, and the copy is gone.
    rig.dialogs.savePath = rig.workDir.filePath("campaign.txt");
    rig.click("ButtonSauver");
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), buildResultFile(header, lines));
    // The copy is dropped only after a save, when the lines are in a file of the user's.
    QVERIFY(!QFile::exists(recovery));
}

void TestShell::campaignViewFromTheMemoAndFromAFile() {
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    // With no lines there is nothing to draw, so the chart button waits for the download.
    QVERIFY(!rig.control<QPushButton>("ButtonGraphique")->isEnabled());
    rig.click("ButtonLecture");
    QVERIFY(rig.control<QPushButton>("ButtonGraphique")->isEnabled());
    rig.click("ButtonGraphique");
    QCOMPARE(rig.window->findChildren<QWidget*>("CampaignWindow").size(), 1);

    rig.dialogs.savePath = rig.workDir.filePath("campaign.txt");
    rig.click("ButtonSauver");
    rig.dialogs.openPath = rig.dialogs.savePath;
    rig.click("ButtonOuvrir");
    // The view of the file opens beside the first one, which stays: one from the list and one from
    // the file make two.
    QCOMPARE(rig.window->findChildren<QWidget*>("CampaignWindow").size(), 2);

    // A file that is not a result file: a message naming the line, and no window.
    QFile foreign(rig.workDir.filePath("foreign.txt"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("hello\r\n");
    foreign.close();
    rig.dialogs.openPath = foreign.fileName();
    rig.click("ButtonOuvrir");
    QCOMPARE(rig.dialogs.shown.constLast().kind, QString("error"));
    // Still two: the refused file left no empty view behind.
    QCOMPARE(rig.window->findChildren<QWidget*>("CampaignWindow").size(), 2);
}

// Lecture, Graphique, Détails…, Rapport PDF: the details reach the report and the archive.
void TestShell::reportOfADownloadNamesItsDetails() {
    ShellRig rig;
    // An archive of its own, empty.
    rig.archiveOfItsOwn();
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    const ArchiveSettings settings =
        Installation::read(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"))
            .archive;
    Archive archive(settings);
    QVERIFY2(archive.open().ok(), qPrintable(archive.error()));
    // The list is asked again until the campaign appears, for up to 20 seconds, so the test does
    // not depend on the archive being written at once.
    QTRY_VERIFY_WITH_TIMEOUT(archive.list() && archive.list()->size() == 1, 20000);
    // The download's own message, and the archiving's, are read first.
    QTest::qWait(200);
    rig.click("ButtonGraphique");
    auto* view = rig.window->findChild<CampaignWindow*>("CampaignWindow");
    QVERIFY(view);
    ReportDetails details;
    details.site = QStringLiteral("École Jean Jaurès");
    details.siteAddress = QStringLiteral("3 place du Marché\n38450 Vif");
    details.room = QStringLiteral("Sous-sol");
    details.client = QStringLiteral("Mairie de Vif");
    details.technician = QStringLiteral("Claire Martin");
    details.notes = QStringLiteral("Fenêtres fermées");
    // The scripted dialog hands these details back when the view asks for them, so they have to be
    // set before the button is pressed.
    rig.dialogs.details = details;
    view->findChild<QPushButton*>("ButtonDetails")->click();
    QVERIFY2(rig.dialogs.texts("error").isEmpty(),
             qPrintable(rig.dialogs.texts("error").join(u'\n')));
    QVERIFY(view->findChild<QLabel*>("LabelDetails")->text().contains("Mairie de Vif"));
    const qint64 id = archive.list()->first().id;
    // Read back through the test's own connection, which shows that the details were stored with
    // the campaign and not just kept in the view.
    const CampaignDetails kept = archive.campaign(id)->details;
    QCOMPARE(kept.site, details.site);
    QCOMPARE(kept.address, details.siteAddress);
    QCOMPARE(kept.client, details.client);
    QCOMPARE(kept.technician, details.technician);
    QCOMPARE(kept.notes, details.notes);

    rig.dialogs.savePath = rig.workDir.filePath("rapport.pdf");
    view->findChild<QPushButton*>("ButtonRapportPdf")->click();
    QProcess pdftotext;
    // The final "-" sends the text to standard output. The tool has to be installed: if it is not
    // found, the process does not start and the wait below fails.
    pdftotext.start(QStandardPaths::findExecutable("pdftotext"),
                    {"-enc", "UTF-8", rig.dialogs.savePath, "-"});
    QVERIFY(pdftotext.waitForFinished(30000));
    // Line breaks and runs of spaces become single spaces, so a phrase that the page layout has
    // wrapped is still found.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    // The address was given on two lines and is expected on one, joined by a comma. The last two
    // phrases are not among the details set above: the report adds them itself.
    for (const char* expected :
         {"École Jean Jaurès", "3 place du Marché, 38450 Vif", "Sous-sol", "Mairie de Vif",
          "Claire Martin", "Fenêtres fermées", "le comptage des impulsions, le comptage du bruit",
          "non renseignée, comptée nulle"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    view->close();
}

void TestShell::saveCancelledOrFailed_data() {
    QTest::addColumn<QString>("path");
    // An empty path is what the scripted save dialog returns for a cancel.
    QTest::newRow("cancelled") << QString();
    QTest::newRow("folder missing") << QString("missing/campaign.txt");
}

void TestShell::saveCancelledOrFailed() {
    QFETCH(QString, path);
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    // The empty path is passed on as it is, since joining it to the folder would turn the cancel
    // into a save on the folder's own path.
    rig.dialogs.savePath = path.isEmpty() ? path : rig.workDir.filePath(path);
    const qsizetype before = rig.dialogs.shown.size();
    rig.click("ButtonSauver");

    // Neither a cancel nor a failed write may mark the lines as saved.
    QVERIFY(rig.window->DataUnsaved());
    const QList<ScriptedDialogs::Shown> after = rig.dialogs.shown.mid(before);
    QCOMPARE(after.size(), path.isEmpty() ? 1 : 2); // the save dialog, then the error
    if (!path.isEmpty()) {
        QCOMPARE(after.at(1).kind, QString("error"));
        // The error has to name the file in the platform's own notation, as the user would type
        // it.
        QVERIFY(after.at(1).text.contains(QDir::toNativeSeparators(rig.dialogs.savePath)));
    }
    QVERIFY(!QFile::exists(rig.dialogs.savePath));
}

void TestShell::closeQuestion_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    // The answer is Non here although the window closes: with nothing unsaved no question is
    // asked, so the answer goes unused.
    QTest::newRow("saved") << false << QuestionNo << true;
    QTest::newRow("unsaved, Non") << true << QuestionNo << false;
    QTest::newRow("unsaved, Oui") << true << QuestionYes << true;
}

void TestShell::closeQuestion() {
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, closes);

    ShellRig rig;
    rig.start();
    // The flag is set directly, which tests the question without an instrument or a download.
    rig.window->readPanel().setDataUnsaved(unsaved);
    rig.dialogs.answers = {answer};
    QCOMPARE(rig.window->close(), closes);
    // A refused close has to leave the window on screen, an accepted one has to hide it.
    QCOMPARE(rig.window->isVisible(), !closes);
    QCOMPARE(rig.dialogs.texts("question"),
             unsaved ? QStringList{"     Les données n'ont pas été sauvées.      \r\n"
                                   "     Quitter tout de même le logiciel ?"}
                     : QStringList{});
    // Closing does not clear the flag, even after Oui: leaving without saving is not the same as
    // having saved.
    QCOMPARE(rig.window->DataUnsaved(), unsaved);
}
