/*
 * Checks that a save is refused when it would land on one of the program's own files. One archive
 * is filled, a simulated instrument is read to leave a recovery file and unsaved data, and the
 * campaign and comparison windows are opened once and kept open. Two tables are then crossed: the
 * paths to protect, and the writers, small functions that put a path in the scripted dialogs and
 * press a button. Each pair passes if one error naming the path appears and the folders read the
 * same as before.
 */
#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

// Every output of the window (the result file of a download or of the archive, a campaign's
// report and workbook, the reports and workbooks of several, a site's report and workbook, a
// comparison), given one of the program's own files or a link to it, is refused with the file
// named and what it is; every own file stays as it was.
void TestArchiveWindow::noOutputReplacesTheProgramsOwnFiles() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    {
        ArchiveSettings settings;
        settings.file = file;
        Archive archive(settings);
        QVERIFY(archive.open());
        // Both campaigns share a site and take the instrument's number as their room, so that the
        // site report, the comparison and the reports of several all have something to work on.
        for (const auto& [number, hour] : {std::pair{"11", 0}, std::pair{"12", 100}})
            QVERIFY(archive.setDetails(archive.store(makeDownload(number, hour, 48, true)).id,
                                       {"École Jules Ferry", "", number, "Mairie", "", ""}));
    }
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    // The reading goes on after the click, so the test waits for its campaign to join the two
    // stored above. The recovery file and the unsaved data checked further down come from this
    // reading.
    QTRY_COMPARE(archived(file).size(), 3);
    const QString pending = ArchiveSettings::defaultPendingFolder();
    QVERIFY(QDir().mkpath(pending));
    const QString recovery = rig.workDir.filePath("recovery.txt");
    QVERIFY(QFileInfo(recovery).size() > 0);
    struct Own {
        const char* what;
        QString path;
    };
    // The test never creates new.txt in the pending folder: a path can be refused for where it
    // lies, without a file being there to overwrite.
    const QList<Own> owns{
        {"archive", file},
        {"journal", file + "-journal"},
        {"recovery copy", recovery},
        {"lock", recovery + ".lock"},
        {"tool's copy", QDir(ArchiveSettings::dataFolder()).filePath("nivalis-download-2.txt")},
        {"pending folder", pending + "/new.txt"},
        {"settings file", rig.settingsPath()},
        {"installation file", QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini")},
    };

    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    QTableWidget* table = window->table();
    // Selecting through the selection model with the Select flag adds each row to those already
    // chosen, where the table's selectRow could replace them. The clear at the start makes each
    // call independent of the last.
    const auto choose = [table](const QStringList& numbers) {
        table->clearSelection();
        for (int row = 0; row < table->rowCount(); ++row)
            if (numbers.contains(table->item(row, ArchiveWindow::InstrumentColumn)->text()))
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    };
    // True means that the button was found, not that it did anything: a disabled button ignores
    // click(). In that case no error is shown, and the caller's count of one error fails.
    const auto press = [](QWidget* in, const char* name) {
        auto* button = in->findChild<QPushButton*>(name);
        if (button)
            button->click();
        return button != nullptr;
    };
    QTemporaryDir elsewhere;
    choose({"11"});
    QVERIFY(press(window, "ButtonOuvrirCampagne"));
    auto* view = window->findChild<CampaignWindow*>();
    QVERIFY(view);
    choose({"11", "12"});
    QVERIFY(press(window, "ButtonAvantApres"));
    auto* compared = window->findChild<BeforeAfterWindow*>();
    QVERIFY(compared);
    // Each writer given the path, the way a user reaches it.
    const QList<std::pair<const char*, std::function<bool(const QString&)>>> writers{
        {"Enregistrer",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(rig.window.get(), "ButtonSauver");
         }},
        {"the archive's result file",
         [&](const QString& path) {
             choose({"11"});
             rig.dialogs.savePath = path;
             return press(window, "ButtonExporter");
         }},
        {"site report",
         [&](const QString& path) {
             choose({"11"});
             // The site report asks for two files, the PDF first and then the workbook. The empty
             // second answer declines the workbook, so a single error is expected.
             rig.dialogs.savePaths = {path, QString()};
             return press(window, "ButtonRapportSite");
         }},
        {"site workbook",
         [&](const QString& path) {
             choose({"11"});
             // The PDF must succeed here for the workbook to be reached, so it goes to a temporary
             // folder of its own, where it cannot change the folders being compared.
             rig.dialogs.savePaths = {elsewhere.filePath("site.pdf"), path};
             return press(window, "ButtonRapportSite");
         }},
        {"campaign report",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(view, "ButtonRapportPdf");
         }},
        {"campaign workbook",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(view, "ButtonExporter");
         }},
        {"comparison",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(compared, "ButtonEnregistrerPdf");
         }},
    };
    // The errors shown while a writer runs.
    const auto errorsOf = [&](const std::function<bool()>& run) {
        const qsizetype shown = rig.dialogs.shown.size();
        QStringList texts;
        // A missing button also comes back as one entry, which gets through the count of one. The
        // check of the text that follows then fails and prints these words.
        if (!run())
            return QStringList{QStringLiteral("no such button")} + texts + texts;
        for (const auto& dialog : rig.dialogs.shown.mid(shown))
            if (dialog.kind == "error")
                texts << dialog.text;
        return texts;
    };
    QVERIFY(QDir(rig.workDir.path()).mkdir("links"));
    const QStringList kept{rig.workDir.path(), rig.programDir.path(),
                           ArchiveSettings::dataFolder()};
    for (const Own& own : owns) {
        // The link lies under workDir, one of the folders compared, so it has to be made before
        // the snapshot. It takes its target's file name, which must differ between entries because
        // QFile::link does not replace an existing file.
        const QString link = rig.workDir.filePath("links/" + QFileInfo(own.path).fileName());
        QVERIFY(QFile::link(own.path, link));
        const QMap<QString, QByteArray> before = filesUnder(kept);
        // With 8 own files, 2 spellings and 7 writers, this makes 112 refusals, each checked
        // separately.
        for (const QString& spelling : {own.path, link}) {
            for (const auto& [writer, write] : writers) {
                const QString row =
                    QStringLiteral("%1 to the %2 as %3").arg(writer, own.what, spelling);
                const QStringList errors = errorsOf([&] { return write(spelling); });
                QVERIFY2(errors.size() == 1, qPrintable(row + ": " + errors.join(u'|')));
                // The message must show the path as the user gave it: for a link, that is the
                // link's own path. Native separators are accepted too, since they differ from Qt's
                // on Windows.
                QVERIFY2(errors.first().contains(QDir::toNativeSeparators(spelling)) ||
                             errors.first().contains(spelling),
                         qPrintable(row + ": " + errors.first()));
                QVERIFY2(filesUnder(kept) == before, qPrintable(row));
            }
        }
    }
    // The reports and workbooks of several campaigns go into a folder: never the folder of the
    // downloads waiting, nor one reached through a link to it.
    const QString pendingLink = rig.workDir.filePath("links/pending");
    QVERIFY(QFile::link(pending, pendingLink));
    // Taken afresh, because the links made since the earlier snapshots are now among the files
    // compared.
    const QMap<QString, QByteArray> before = filesUnder(kept);
    for (const QString& folder : {pending, pendingLink}) {
        choose({"11", "12"});
        rig.dialogs.folderPath = folder;
        const QStringList errors =
            errorsOf([&] { return press(window, "ButtonRapportsClasseurs"); });
        QVERIFY2(errors.size() == 1 && errors.first().contains("en attente"),
                 qPrintable(folder + ": " + errors.join(u'|')));
        QVERIFY2(filesUnder(kept) == before, qPrintable(folder));
    }
    // The reading was never written anywhere by the refused saves, so it must still count as
    // unsaved.
    QVERIFY(rig.window->DataUnsaved());
}
