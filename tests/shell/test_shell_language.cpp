/*
 * Exercises how the shell window chooses, changes and stores its language, and where the program
 * looks for its language modules, installation file and settings. Window tests build a ShellRig on
 * a settings text, start it, then click; answers to questions are queued before the click that
 * raises them. A restart shows as entries recorded by the rig's launcher, which the tests count.
 * Functions ending in _data fill the table that Qt Test feeds, row by row, to the function of the
 * same name. The others work directly on temporary folder trees.
 */
#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

// Language ------------------------------------------------------------------------------------

void TestShell::languageSwitch_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("written"); // 0: nothing written, no restart

    QTest::newRow("English, English flag") << english << "ButtonLangueEn" << false << 0 << 0;
    QTest::newRow("English, French flag") << english << "ButtonLangueFr" << false << 0 << 1036;
    QTest::newRow("French, English flag")
        << QByteArray("[CONFIG]\nLanguage=1036\n") << "ButtonLangueEn" << false << 0 << 2057;
    // The stored language belongs to neither flag, so both flags count as a change: 1031 becomes
    // 2057 here and 1036 in the next row.
    QTest::newRow("German, English flag")
        << QByteArray("[CONFIG]\nLanguage=1031\n") << "ButtonLangueEn" << false << 0 << 2057;
    QTest::newRow("German, French flag")
        << QByteArray("[CONFIG]\nLanguage=1031\n") << "ButtonLangueFr" << false << 0 << 1036;
    // The click is the same in these two rows; the answer alone decides between a file left as it
    // was and 1036 written.
    QTest::newRow("unsaved, Non") << english << "ButtonLangueFr" << true << QuestionNo << 0;
    QTest::newRow("unsaved, Oui") << english << "ButtonLangueFr" << true << QuestionYes << 1036;
}

void TestShell::languageSwitch() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, flag);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(int, written);

    ShellRig rig(settings);
    rig.start();
    rig.window->readPanel().setDataUnsaved(unsaved);
    // Queued before the click because the question is answered while the click is being handled.
    // Rows without unsaved data expect no question, so their 0 goes unused.
    rig.dialogs.answers = {answer};
    rig.click(flag);

    QCOMPARE(rig.dialogs.texts("question").size(), unsaved ? 1 : 0);
    // The question is put in the language in force before the switch, so the expected text follows
    // the starting settings and not the flag clicked.
    if (unsaved)
        QCOMPARE(rig.dialogs.texts("question").constFirst(),
                 settings == english
                     ? QString("     The data have not been saved.      \r\n"
                               "     The program will restart in the other language and offer "
                               "to restore them.      \r\n"
                               "     Change the language now?")
                     : QString("     Les données n'ont pas été sauvées.      \r\n"
                               "     Le logiciel va redémarrer dans l'autre langue et proposera "
                               "de les restaurer.      \r\n"
                               "     Changer de langue maintenant ?"));
    QFile file(rig.settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (written == 0) {
        // Comparing the whole file, not just the language value, also catches a rewrite that keeps
        // the value but alters the rest.
        QCOMPARE(file.readAll(), settings);
        QVERIFY(rig.launcher.started.isEmpty());
        QCOMPARE(rig.launcher.terminations, 0);
        return;
    }
    QCOMPARE(QSettings(rig.settingsPath(), QSettings::IniFormat).value("CONFIG/Language").toInt(),
             written);
    // The launcher records program and working directory joined by '|'. The new process has to
    // start in the same directory, or it could read other settings than those just written.
    QCOMPARE(rig.launcher.started,
             QStringList{rig.programFile + u'|' + rig.window->StartDirectory});
    QCOMPARE(rig.launcher.terminations, 1);
    // Ending for the restart asks nothing more.
    QVERIFY(rig.window->close());
    QCOMPARE(rig.dialogs.texts("question").size(), unsaved ? 1 : 0);
}

// The restart closes the campaign view and the archive window: the switch asks first, naming
// them, and "Non" leaves everything as it was.
void TestShell::fileDialogsSpeakTheProgramsLanguage_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("type");
    // The suffix stands last in French and first in English, so the type is translated as a phrase
    // with a place for the suffix, not word by word.
    QTest::newRow("French") << QByteArray("[CONFIG]\nLanguage=1036\n") << "Dossier"
                            << "Fichier txt";
    QTest::newRow("English") << english << "Folder"
                             << "txt File";
}

// Qt's own file dialog says its folders, types and dates in the program's language, whatever
// the system's, in columns wide enough for them.
void TestShell::fileDialogsSpeakTheProgramsLanguage() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, folder);
    QFETCH(QString, type);
    ShellRig rig(settings);
    rig.start();
    QTemporaryDir files;
    QVERIFY(QDir(files.path()).mkdir("Campagnes"));
    QFile file(QDir(files.path()).filePath("NivP2601151030.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2048 bytes are 2 KiB, so the size column begins with "2" whatever the unit is called in the
    // language under test.
    file.write(QByteArray(2048, 'x'));
    // Buffered bytes written after setFileTime would move the modification time to now, so they go
    // to disk first.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 1, 15), QTime(10, 30)),
                             QFileDevice::FileModificationTime));
    file.close();
    QFileDialog dialog(rig.window.get(), "Fichiers", files.path());
    prepareFileDialog(dialog);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    const QModelIndex root = model->index(files.path());
    // QFileSystemModel lists a folder in the background; the cells are read once both entries, the
    // subfolder and the text file, have arrived.
    QTRY_COMPARE(model->rowCount(root), 2);
    const QAbstractItemModel* shown = dialog.proxyModel();
    // Reads a cell as the view shows it: the index found in the file model is mapped to the proxy,
    // and the text is asked of the proxy. Asking the model directly would miss whatever the proxy
    // changes.
    const auto cell = [&](const QString& name, int column) {
        const QModelIndex source = model->index(QDir(files.path()).filePath(name), column);
        return shown->data(dialog.proxyModel()->mapFromSource(source)).toString();
    };
    QCOMPARE(cell("Campagnes", 2), folder);
    QCOMPARE(cell("NivP2601151030.txt", 2), type);
    QCOMPARE(cell("NivP2601151030.txt", 3), QString("15/01/2026 10:30"));
    QVERIFY2(cell("NivP2601151030.txt", 1).startsWith("2"),
             qPrintable(cell("NivP2601151030.txt", 1)));
    auto* view = dialog.findChild<QTreeView*>("treeView");
    QVERIFY(view);
    // The width may be set after the dialog is shown, hence the wait on the date column; the type
    // column is then checked without another.
    QTRY_VERIFY(view->header()->sectionSize(3) >=
                view->fontMetrics().horizontalAdvance("15/01/2026 10:30"));
    QVERIFY(view->header()->sectionSize(2) >= view->fontMetrics().horizontalAdvance(type));
}

// Reads a simulated instrument, saves the campaign, then opens the graph and the archive, so that
// two windows stand beside the main one. The flag is clicked twice, answered Non and then Oui.
// Saving first keeps the question about unsaved data out of the count.
void TestShell::languageSwitchAsksWhenWindowsAreOpen() {
    ShellRig rig(QByteArray("[CONFIG]\nLanguage=1036\n"));
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    rig.dialogs.savePath = rig.workDir.filePath("campagne.txt");
    rig.click("ButtonSauver");
    rig.click("ButtonGraphique");
    rig.menu(0);
    rig.click("ButtonArchive");
    QStringList titles;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget != rig.window.get())
            titles << widget->windowTitle();
    QCOMPARE(titles.size(), 2);
    const QString question = "     Le redémarrage fermera ces fenêtres : %1.      \r\n"
                             "     Changer de langue maintenant ?";
    rig.dialogs.answers = {QuestionNo};
    rig.click("ButtonLangueEn");
    QCOMPARE(rig.dialogs.texts("question").size(), 1);
    const QString asked = rig.dialogs.texts("question").constLast();
    // QApplication::topLevelWidgets() promises no order, so the question may name the two windows
    // either way round.
    QVERIFY2(asked == question.arg(titles.join(", ")) ||
                 asked == question.arg(QStringList{titles.at(1), titles.at(0)}.join(", ")),
             qPrintable(asked));
    QVERIFY(rig.launcher.started.isEmpty());
    QCOMPARE(rig.window->LanguageId(), 1036);

    rig.dialogs.answers = {QuestionYes};
    rig.click("ButtonLangueEn");
    // The rig keeps earlier dialogs: one question from the refused click and one from this click
    // make two.
    QCOMPARE(rig.dialogs.texts("question").size(), 2);
    QCOMPARE(rig.launcher.terminations, 1);
}

void TestShell::languageSwitchStopsWhenTheSettingsCannotBeWritten() {
    ShellRig rig(QByteArray{});
    // A folder bearing the settings file's name makes writing fail whatever rights the test runs
    // with, which a read-only file would not do for an administrator.
    QVERIFY(QDir(rig.workDir.path()).mkdir("NivalisP2012.ini"));
    rig.start();
    QCOMPARE(rig.window->LanguageId(), 2057);
    rig.click("ButtonLangueFr");
    QCOMPARE(rig.dialogs.shown.constLast().kind, QString("error"));
    // The message is in English because the failed switch leaves the window in the language it
    // had.
    QCOMPARE(rig.dialogs.last(),
             QString("Unable to write to %1").arg(rig.window->StartDirectory + "NivalisP2012.ini"));
    QVERIFY(rig.launcher.started.isEmpty());
    QCOMPARE(rig.launcher.terminations, 0);
}

void TestShell::languageModules() {
    // The module's suffix replaces the program's, and the three-letter form comes before the
    // two-letter one, which is the order of trial.
    QCOMPARE(languageModuleCandidates("C:/Nivalis/NivalisP2012.exe", 2057),
             QStringList({"C:/Nivalis/NivalisP2012.ENG", "C:/Nivalis/NivalisP2012.EN"}));
    // The dot in the folder name must not be taken for the start of a suffix: cutting there would
    // give /opt/nivalis.FRA.
    QCOMPARE(languageModuleCandidates("/opt/nivalis.v1/NivalisP2012", 1036),
             QStringList({"/opt/nivalis.v1/NivalisP2012.FRA", "/opt/nivalis.v1/NivalisP2012.FR"}));
    QCOMPARE(languageModuleCandidates("/opt/NivalisP2012", 4108).constFirst(),
             QString("/opt/NivalisP2012.FRS"));
    // An unknown language gives an empty list rather than a default module.
    QVERIFY(languageModuleCandidates("/opt/NivalisP2012", 9999).isEmpty());

    // Only the two-letter module is there: it serves.
    QTemporaryDir folder;
    // The English module is copied under its two-letter name, so the first candidate,
    // NivalisP2012.ENG, is missing and load() has to go on to the second.
    QVERIFY(QFile::copy(NIVALIS_BUILD_DIR "/NivalisP2012.ENG", folder.filePath("NivalisP2012.EN")));
    LanguageModule module;
    QVERIFY(module.load(folder.filePath("NivalisP2012"), 2057));
    QCOMPARE(module.activeFile(), folder.filePath("NivalisP2012.EN"));
    // translate() consults installed translators only, so this shows that load() also put the
    // module to use. The French source text is the lookup key, and its blanks must match exactly.
    QCOMPARE(QCoreApplication::translate("nivalis::ReadPanel", "     Lecture terminée      "),
             QString("     Download complete      "));
    // A file that is no translation is refused and leaves the active one.
    QFile bogus(folder.filePath("NivalisP2012.FRA"));
    QVERIFY(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a module");
    bogus.close();
    QVERIFY(!module.load(folder.filePath("NivalisP2012"), 1036));
    QCOMPARE(module.activeFile(), folder.filePath("NivalisP2012.EN"));
}

void TestShell::installedProgramFindsItsFiles() {
#ifndef Q_OS_LINUX
    QSKIP("Only Linux installs the program in the file-system hierarchy");
#endif
    // An unpacked package: the program in usr/bin, its module and installation file elsewhere.
    QTemporaryDir root;
    QTemporaryDir userConfig;
    // Points the user's configuration folder at a temporary one before the window starts, so that
    // the settings written below do not land in the real user's folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
    QVERIFY(QDir(root.path()).mkpath("usr/bin"));
    QVERIFY(QDir(root.path()).mkpath("usr/share/nivalisp2012"));
    QVERIFY(QDir(root.path()).mkpath("etc/nivalisp2012"));
    QVERIFY(QFile::copy(NIVALIS_BUILD_DIR "/NivalisP2012.ENG",
                        root.filePath("usr/share/nivalisp2012/NivalisP2012.ENG")));
    QSettings installation(root.filePath("etc/nivalisp2012/NivalisP2012-install.ini"),
                           QSettings::IniFormat);
    installation.setValue("Maker/WebAddress", "https://maker.example/installed");
    installation.sync();

    // The working directory of a program started from the menu says nothing of its language.
    ShellRig rig("[CONFIG]\nLanguage=1036\n", false);
    rig.programFile = root.filePath("usr/bin/NivalisP2012");
    rig.start();
    // The rig's settings ask for 1036, yet the window opens in 2057: an installed program does not
    // take its language from the working directory.
    QCOMPARE(rig.window->LanguageId(), 2057);
    QCOMPARE(rig.control<QPushButton>("ButtonLecture")->text(), QString("Download"));
    QCOMPARE(rig.control<QLabel>("AdvSmoothLabel4")->text(),
             QString("https://maker.example/installed"));

    // The language goes to the user's configuration folder, made where it is missing.
    rig.click("ButtonLangueFr");
    const QString settings = userConfig.filePath("NivalisP2012/NivalisP2012.ini");
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value("CONFIG/Language").toInt(), 1036);
    QCOMPARE(rig.launcher.started.size(), 1);
    // The variable holds for the whole test process; left set, it would send later tests to a
    // folder deleted with userConfig.
    qunsetenv("XDG_CONFIG_HOME");
}

// A program two folders below a root that holds the system's configuration folder is no
// installed program: what is installed on the machine must not change where it looks.
void TestShell::installedLayoutNeedsItsOwnDataFolder() {
#ifndef Q_OS_LINUX
    QSKIP("Only Linux installs the program in the file-system hierarchy");
#endif
    QTemporaryDir root;
    for (const char* folder : {"usr/bin", "usr/share/nivalisp2012", "etc/nivalisp2012", "a/b"})
        QVERIFY(QDir(root.path()).mkpath(folder));
    QFile system(root.filePath("etc/nivalisp2012/NivalisP2012-install.ini"));
    QVERIFY(system.open(QIODevice::WriteOnly));
    system.close();

    const ProgramLayout packaged(root.filePath("usr/bin/NivalisP2012"));
    QVERIFY(packaged.installed());
    QCOMPARE(packaged.installationFile(), system.fileName());
    // Two folders up from a/b lies the same root, with the same etc/nivalisp2012 and
    // usr/share/nivalisp2012. What differs is that a/share/nivalisp2012 does not exist, so the
    // installation file is sought beside the program.
    const ProgramLayout elsewhere(root.filePath("a/b/NivalisP2012"));
    QVERIFY(!elsewhere.installed());
    QCOMPARE(elsewhere.installationFile(), root.filePath("a/b/NivalisP2012-install.ini"));
}

// The Windows installer puts the programs in Program Files, which a user cannot write, and the
// Start menu's shortcut decides the working directory: the settings go with the archive.
void TestShell::windowsInstallationKeepsSettingsWithTheArchive() {
#ifndef Q_OS_WIN
    QSKIP("Only the Windows installer leaves its uninstaller beside the programs");
#endif
    QTemporaryDir programs;
    const QString programFile = QDir(programs.path()).filePath("NivalisP2012.exe");
    const ProgramLayout unpacked(programFile);
    // Without the uninstaller beside the program, the working directory handed in comes back
    // unchanged as the settings folder.
    QCOMPARE(unpacked.settingsDirectory("C:\\Travail\\"), QString("C:\\Travail\\"));

    QFile uninstaller(QDir(programs.path()).filePath("uninstall.exe"));
    QVERIFY(uninstaller.open(QIODevice::WriteOnly));
    uninstaller.close();
    const ProgramLayout installed(programFile);
    QVERIFY(installed.installedByWindowsInstaller());
    // The trailing backslash is part of the result, as in the directory passed in: file names are
    // appended to such a string without a separator.
    const QString expected = QDir::toNativeSeparators(ArchiveSettings::dataFolder()) + u'\\';
    QCOMPARE(installed.settingsDirectory("C:\\Travail\\"), expected);
    QVERIFY(expected.endsWith(QString("\\NivalisP2012\\")));
}
