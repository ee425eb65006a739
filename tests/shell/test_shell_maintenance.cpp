/*
 * Checks what the shell says and allows around maintenance: serial ports that refuse to open, the
 * password that unlocks maintenance mode, and the installation file holding that password's hash,
 * the web address, the reference level and the laboratory's texts. File tests work on copies or on
 * files they write, read them with Installation::read, and in several cases compare the result
 * with what the window or the nivalis-password tool reports. A file has to be in place before the
 * rig starts, since its faults are told after the first search. The tools run as child processes,
 * fed through a pipe or, for the hidden prompt, a pseudo-terminal.
 */
#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

// Maintenance ---------------------------------------------------------------------------------

void TestShell::refusedPortIsExplained_data() {
    QTest::addColumn<QByteArray>("settings");
    // The enumeration travels as an int, which Qt Test can store in a column without PortRefusal
    // being known to Qt's type system; the test casts it back.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("noInstrument");

    const QString frenchAccess = "Sous Linux, les ports série sont réservés au groupe dialout.\n"
                                 "Ajoutez-y l'utilisateur (sudo usermod -aG dialout $USER),\n"
                                 "puis fermez la session et rouvrez-la :\n"
                                 "le groupe ne compte qu'après une nouvelle connexion.";
    const QString englishAccess = "On Linux, serial ports are reserved for the dialout group.\n"
                                  "Add the user to it (sudo usermod -aG dialout $USER),\n"
                                  "then log out and log in again:\n"
                                  "the group only counts after a new login.";
    QTest::newRow("access denied, French")
        << QByteArray("[CONFIG]\nLanguage=1036\n") << int(PortRefusal::AccessDenied)
        << "Accès refusé au port COM7." << frenchAccess << "Aucun instrument n'a été détecté";
    QTest::newRow("access denied, English")
        << english << int(PortRefusal::AccessDenied) << "Access to port COM7 denied."
        << englishAccess << "No instrument was detected";
    QTest::newRow("in use, French")
        << QByteArray("[CONFIG]\nLanguage=1036\n") << int(PortRefusal::InUse)
        << "Le port COM7 est occupé par un autre programme."
        << "Fermez l'autre programme, puis réessayez."
        << "Aucun instrument n'a été détecté";
    QTest::newRow("in use, English")
        << english << int(PortRefusal::InUse) << "Port COM7 is in use by another program."
        << "Close the other program, then try again."
        << "No instrument was detected";
}

// COM3 opens but stays silent and COM7 refuses to open, so the search finds nothing. The refusal
// is then met twice: in the search's report and when the read entry opens the port.
void TestShell::refusedPortIsExplained() {
    QFETCH(QByteArray, settings);
    QFETCH(int, refusal);
    QFETCH(QString, refused);
    QFETCH(QString, advice);
    QFETCH(QString, noInstrument);

    ShellRig rig(settings);
    rig.port.addSilentPort("COM3");
    rig.port.addUnopenablePort("COM7", PortRefusal(refusal));
    rig.start();
    // The search names the port it could not open and what to do.
    QCOMPARE(rig.dialogs.last(), noInstrument + "\r\n" + refused + "\r\n" + advice);
    // The search leaves the port name on COM7, the last listed: the read entry opens it.
    rig.menu(1);
    QCOMPARE(rig.dialogs.shown.constLast().kind, QString("error"));
    QCOMPARE(rig.dialogs.last(), refused + "\n" + advice);
    // After the failed opening the window shows its connection panel, not the reading controls.
    QVERIFY(rig.visible("PanelInfoConnexion"));
}

void TestShell::password_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("how"); // 0 the OK button, 1 Enter, 2 Ctrl+Enter
    QTest::addColumn<bool>("granted");

    QTest::newRow("right, OK") << "mirtol42" << 0 << true;
    QTest::newRow("right, Enter") << "mirtol42" << 1 << true;
    QTest::newRow("right, Ctrl+Enter") << "mirtol42" << 2 << true;
    // This row and the next two show that the typed text is compared as it is: a blank at the end
    // is not trimmed, capitals are not folded, and an empty field does not pass.
    QTest::newRow("trailing blank") << "mirtol42 " << 0 << false;
    QTest::newRow("capitals") << "MIRTOL42" << 1 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void TestShell::password() {
    QFETCH(QString, typed);
    QFETCH(int, how);
    QFETCH(bool, granted);

    ShellRig rig;
    rig.start();
    rig.menu(4);
    TFormPassword& window = rig.window->maintenanceAccess().passwordWindow();
    QVERIFY(window.isVisible());
    // While the password is asked, the main window is disabled and shows the waiting image in
    // place of a panel, so no other menu entry can be used meanwhile.
    QVERIFY(!rig.window->isEnabled());
    QCOMPARE(rig.visiblePanel(), QString());
    QVERIFY(rig.visible("ImageWait"));

    auto* field = window.findChild<QLineEdit*>("EditPassword");
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(field, typed);
    if (how == 0)
        window.findChild<QPushButton*>("ButtonOK")->click();
    else
        QTest::keyClick(field, Qt::Key_Return, how == 2 ? Qt::ControlModifier : Qt::NoModifier);

    QCOMPARE(rig.window->MaintenanceMode(), granted);
    // The laboratory's settings open with it.
    QCOMPARE(rig.control<QPushButton>("ButtonLaboratoire")->isEnabled(), granted);
    // Maintenance mode shows in the title while it lasts.
    QCOMPARE(rig.window->windowTitle(),
             granted ? QString("Nivalis P 2012 — mode maintenance") : QString("Nivalis P 2012"));
    // A wrong password leaves its window open and the main window disabled, so the user can try
    // again at once. Success closes the one and enables the other.
    QCOMPARE(window.isVisible(), !granted);
    QCOMPARE(rig.window->isEnabled(), granted);
    if (granted) {
        QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
        QCOMPARE(rig.dialogs.texts("information").size(), 1);
    } else {
        QCOMPARE(rig.dialogs.last(), QString("     Mot de passe incorrect      "));
        // The field is emptied after a refusal, so a second attempt does not add to the first.
        QVERIFY(field->text().isEmpty());
    }
}

// Cancelling must leave the mode as it was, whichever it was. The first pass runs without
// maintenance mode and cancels with Escape; the second grants the mode beforehand and cancels with
// the button.
void TestShell::cancelledPasswordKeepsMaintenanceMode() {
    ShellRig rig;
    rig.start();
    for (const bool before : {false, true}) {
        if (before)
            rig.window->maintenanceAccess().grant();
        rig.menu(4);
        TFormPassword& window = rig.window->maintenanceAccess().passwordWindow();
        QTest::keyClicks(window.findChild<QLineEdit*>("EditPassword"), "mirtol4");
        // "Annuler", or Escape in the field.
        if (before)
            window.findChild<QPushButton*>("ButtonAnnuler")->click();
        else
            QTest::keyClick(window.findChild<QLineEdit*>("EditPassword"), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(rig.window->MaintenanceMode(), before);
        QVERIFY(rig.window->isEnabled());
        QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
        // Shown again, the field starts empty.
        rig.menu(4);
        QVERIFY(window.findChild<QLineEdit*>("EditPassword")->text().isEmpty());
        // Closes the window opened for the check on the empty field, so that the next pass begins
        // from a usable main window.
        window.close();
    }
}

void TestShell::installationPasswordTool() {
    const Installation shipped =
        Installation::read(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini");
    QVERIFY(shipped.maintenancePassword.matches("mirtol42"));
    QVERIFY(!shipped.maintenancePassword.matches("mirtol4"));
    QVERIFY(!shipped.webAddress.isEmpty());

    QTemporaryDir folder;
    const QString path = folder.filePath("install.ini");
    QVERIFY(QFile::copy(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini", path));
    // QFile::copy takes over the source's permissions; in a read-only source tree the copy could
    // not be rewritten by the tool.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Runs the tool once on the copy with INPUT as its standard input and returns its exit code.
    // Closing the write channel gives the tool an end of file, so it cannot wait for more; the
    // limit is ten seconds.
    const auto run = [&](const QByteArray& input) {
        QProcess tool;
        tool.start(NIVALIS_BUILD_DIR "/nivalis-password", {path});
        tool.write(input);
        tool.closeWriteChannel();
        tool.waitForFinished(10000);
        return tool.exitCode();
    };
    QCOMPARE(run("Tr0ub4dor &3\n"), 0);
    const Installation changed = Installation::read(path);
    QVERIFY(changed.maintenancePassword.matches("Tr0ub4dor &3"));
    QVERIFY(!changed.maintenancePassword.matches("mirtol42"));
    // Setting a password replaces the password and keeps the file's other settings; the web
    // address stands for them here.
    QCOMPARE(changed.webAddress, shipped.webAddress);
    QFile stored(path);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // The file holds a salted hash, so even the beginning of the typed password must not be found
    // in it.
    QVERIFY(!stored.readAll().contains("Tr0ub4dor"));

    // Seventeen characters and an empty line are both refused with exit code 1, and the check
    // after them shows that a refused run keeps the earlier password.
    QCOMPARE(run("12345678901234567\n"), 1); // longer than the field takes
    QCOMPARE(run("\n"), 1);
    QVERIFY(Installation::read(path).maintenancePassword.matches("Tr0ub4dor &3"));
}

// A file that cannot serve is named with what is wrong with it, in both languages, once in the
// window and in nivalis-password; no password matches it. CONTENT is the shipped file's text,
// null for no file.
void TestShell::installationProblemSaidOnce_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    QFile shippedFile(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini");
    QVERIFY(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedFile.readAll();
    // Drops the lines that begin with KEY and rebuilds the rest. Splitting "a\nb\n" gives "a", "b"
    // and an empty part, so the result ends with one more newline, an empty line that changes no
    // setting.
    const auto without = [&shipped](const char* key) {
        QByteArray text;
        for (const QByteArray& line : shipped.split('\n'))
            if (!line.startsWith(key))
                text += line + '\n';
        return text;
    };
    // Removes the key before adding it again right under its group's header, so the file holds it
    // once and in the right group.
    const auto replaced = [&without](const char* key, const QByteArray& value) {
        return without(key).replace("[Maintenance]\n",
                                    QByteArray("[Maintenance]\n") + key + "=" + value + "\n");
    };
    const QString damagedFr = QStringLiteral("Le fichier d'installation %1 est endommagé : ");
    const QString damagedEn = QStringLiteral("The installation file %1 is damaged: ");
    // A null array means that no file is made, while QByteArray("") in the next row makes an empty
    // one. The two look alike to isEmpty(), so the test asks isNull().
    QTest::newRow("missing") << QByteArray() << "Le fichier d'installation %1 est introuvable."
                             << "The installation file %1 cannot be found.";
    QTest::newRow("empty") << QByteArray("") << "Le fichier d'installation %1 est vide."
                           << "The installation file %1 is empty.";
    QTest::newRow("hash removed") << without("PasswordHash")
                                  << damagedFr + "[Maintenance] PasswordHash manque."
                                  << damagedEn + "[Maintenance] PasswordHash is missing.";
    QTest::newRow("salt removed") << without("PasswordSalt")
                                  << damagedFr + "[Maintenance] PasswordSalt manque."
                                  << damagedEn + "[Maintenance] PasswordSalt is missing.";
    QTest::newRow("web address removed")
        << without("WebAddress") << damagedFr + "[Maker] WebAddress manque."
        << damagedEn + "[Maker] WebAddress is missing.";
    // QByteArray::fromHex skips characters that are not hexadecimal digits, so decoding alone
    // would turn these letters into an empty value without complaint; the text itself has to be
    // checked.
    QTest::newRow("hash not hexadecimal")
        << replaced("PasswordHash", QByteArray(64, 'z'))
        << damagedFr + "[Maintenance] PasswordHash n'est pas une valeur hexadécimale valide."
        << damagedEn + "[Maintenance] PasswordHash is not a valid hexadecimal value.";
    const QString iterationsFr =
        damagedFr + "[Maintenance] PasswordIterations n'est pas un nombre entier de 1 à 1000000.";
    const QString iterationsEn =
        damagedEn + "[Maintenance] PasswordIterations is not a whole number from 1 to 1000000.";
    QTest::newRow("iterations not a number")
        << replaced("PasswordIterations", "beaucoup") << iterationsFr << iterationsEn;
    // Checking a password of so many iterations would hang every attempt.
    QTest::newRow("iterations beyond reason")
        << replaced("PasswordIterations", "2147483647") << iterationsFr << iterationsEn;
    // Two things are wrong here, a salt that is not hexadecimal and missing keys, and one message
    // results: the missing iterations are told before the bad salt.
    QTest::newRow("a broken salt alone")
        << QByteArray("[Maintenance]\nPasswordSalt=zz\n")
        << damagedFr + "[Maintenance] PasswordIterations manque."
        << damagedEn + "[Maintenance] PasswordIterations is missing.";
    // A file of something else: nivalis-password must leave it as it is.
    const QString foreignFr = QStringLiteral(
        "Le fichier %1 n'est pas un fichier d'installation : il ne contient aucun réglage "
        "[Maintenance], [Maker], [Campaign], [Laboratory] ou [Archive].");
    const QString foreignEn = QStringLiteral(
        "The file %1 is not an installation file: it holds no setting of [Maintenance], [Maker], "
        "[Campaign], [Laboratory] or [Archive].");
    QTest::newRow("a result file")
        << QByteArray("N\xB0 Sonde : 17\r\nCommentaire : Cave\r\n27/03/2013 08:00\t3,5\t12\r\n")
        << foreignFr << foreignEn;
    QTest::newRow("another program's settings")
        << QByteArray("; kept by hand\n[Display]\nUnit=pCi/L\n") << foreignFr << foreignEn;
    // PasswordSalt is a known key, but outside [Maintenance] it does not make the file an
    // installation file: the group counts, not the key's name alone.
    QTest::newRow("settings outside any group")
        << QByteArray("PasswordSalt=00\nPATH=/usr/bin\n") << foreignFr << foreignEn;
}

// Follows one broken file through its readers: Installation::read in French and in English, then
// the window, then the nivalis-password tool. The expected texts hold %1 for the path, filled in
// with native separators.
void TestShell::installationProblemSaidOnce() {
    QFETCH(QByteArray, content);
    QFETCH(QString, french);
    QFETCH(QString, english);
    ShellRig rig;
    const QString path = QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini");
    // The rig's program folder may already hold an installation file; removing it gives the
    // "missing" row its case.
    QFile::remove(path);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(Installation::read(path).problem, french.arg(QDir::toNativeSeparators(path)));
    QTranslator module;
    QVERIFY(module.load(NIVALIS_BUILD_DIR "/NivalisP2012.ENG"));
    // The problem is worded while the file is read, so the translator has to be installed around
    // this second read. It is removed again at once, because the window below is expected to speak
    // French.
    QCoreApplication::installTranslator(&module);
    const Installation read = Installation::read(path);
    QCoreApplication::removeTranslator(&module);
    QCOMPARE(read.problem, english.arg(QDir::toNativeSeparators(path)));
    QVERIFY(!read.maintenancePassword.matches("mirtol42"));

    // With an instrument present the search succeeds, so the only error dialog left to count is
    // the one about the file.
    rig.port.addInstrument("COM3");
    rig.start();
    QCOMPARE(rig.dialogs.texts("error"), QStringList{french.arg(QDir::toNativeSeparators(path))});
    // A second search on the same file must not repeat the message: the count stays at one.
    rig.click("ButtonConnexion");
    rig.waitForSearch();
    QCOMPARE(rig.dialogs.texts("error").size(), 1);

    // The tool that sets the password says it too, in its English, and for an installation's
    // file that is there, replaces what the password needs; any other file it leaves alone.
    QProcess tool;
    tool.start(NIVALIS_BUILD_DIR "/nivalis-password", {path});
    tool.write("Tr0ub4dor &3\n");
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(10000));
    const QString told = QString::fromLocal8Bit(tool.readAllStandardError());
    QVERIFY2(told.startsWith("nivalis-password: " + english.arg(QDir::toNativeSeparators(path))),
             qPrintable(told));
    const bool foreign = english.contains("is not an installation file");
    // A missing file and a foreign one end in exit code 1 with no password set; a damaged
    // installation file is still repaired as far as the password goes, and gives 0.
    QCOMPARE(tool.exitCode(), content.isNull() || foreign ? 1 : 0);
    if (content.isNull())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (foreign) {
        QCOMPARE(file.readAll(), content);
        return;
    }
    // The other faults stay for the administrator to mend; the password's keys are sound.
    const QSettings mended(path, QSettings::IniFormat);
    // Built from the stored keys and not through Installation::read, because a file with another
    // fault, such as the removed web address, is still reported as damaged, and a damaged file
    // matches no password.
    const PasswordHash written{
        QByteArray::fromHex(mended.value("Maintenance/PasswordSalt").toByteArray()),
        mended.value("Maintenance/PasswordIterations").toInt(),
        QByteArray::fromHex(mended.value("Maintenance/PasswordHash").toByteArray())};
    QVERIFY(written.matches("Tr0ub4dor &3"));
}

// Ctrl-C at the hidden prompt, on a real pseudo-terminal: the program ends and the terminal has
// its echo back, as the user's shell needs it.
void TestShell::interruptedPasswordPromptLeavesTheEcho_data() {
    QTest::addColumn<QStringList>("command"); // INSTALL: a copy of the installation file
    QTest::newRow("nivalis-password")
        << QStringList{NIVALIS_BUILD_DIR "/nivalis-password", "INSTALL"};
    QTest::newRow("nivalis init") << QStringList{NIVALIS_BUILD_DIR "/nivalis", "init", "--number",
                                                 "5"};
}

void TestShell::interruptedPasswordPromptLeavesTheEcho() {
#ifndef Q_OS_UNIX
    QSKIP("pseudo-terminals are POSIX");
#else
    QFETCH(QStringList, command);
    QTemporaryDir folder;
    const QString copy = folder.filePath("install.ini");
    QVERIFY(QFile::copy(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini", copy));
    // The anchors restrict the replacement to a word that is exactly INSTALL, so a build path
    // containing those letters stays whole. The second command has no such word and runs
    // unchanged.
    command.replaceInStrings(QRegularExpression("^INSTALL$"), copy);
    std::vector<QByteArray> words;
    for (const QString& word : command)
        words.push_back(QFile::encodeName(word));
    // argv points into the bytes owned by words, which therefore must stay unchanged until execv.
    // Both are built before the fork, leaving the child nothing to do but execv or _exit.
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int master = -1;
    // forkpty makes the new terminal the child's controlling terminal; without that, a Ctrl-C
    // typed there would not become a signal for the child.
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    QVERIFY(child >= 0);
    if (child == 0) {
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffers inherited from
        // the test process, which must not run twice.
        _exit(127);
    }
    // The test keeps its own handle on the child's side of the terminal, so the settings can still
    // be read after the child has ended. O_NOCTTY keeps this terminal from becoming the test's
    // own.
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0);
    const auto echoing = [terminal] {
        termios settings{};
        tcgetattr(terminal, &settings);
        return (settings.c_lflag & ECHO) != 0;
    };
    QVERIFY(echoing());
    // The prompt, then the echo turned off for the password.
    QByteArray shown;
    QElapsedTimer waited;
    waited.start();
    // Waits for both the prompt and the echo being off, as the prompt may appear before the
    // terminal is switched. Output is gathered in shown because the prompt can arrive in pieces.
    while ((!shown.toLower().contains("password: ") || echoing()) && waited.elapsed() < 10000) {
        pollfd readable{master, POLLIN, 0};
        // The 50 ms limit lets the loop look at the echo again even when the child prints nothing
        // more.
        if (poll(&readable, 1, 50) > 0) {
            char bytes[256];
            const ssize_t got = read(master, bytes, sizeof bytes);
            if (got > 0)
                shown.append(bytes, got);
        }
    }
    QVERIFY2(!echoing(), shown.constData());
    // Byte 3 is what Ctrl-C sends. Written to the master side it passes through the terminal,
    // which turns it into SIGINT for the child, as a real key would.
    QCOMPARE(write(master, "\x03", 1), ssize_t(1));
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // The child has to end by the signal itself and not by an ordinary exit code, so that a
    // calling shell can tell it was interrupted.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    QVERIFY(echoing());
    close(terminal);
    close(master);
#endif
}

void TestShell::installationReferenceLevel_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<double>("level");
    QTest::newRow("set") << QByteArray("450") << 450.0;
    // The null array leaves "ReferenceLevel=" with nothing behind it, and the level falls back to
    // 300.
    QTest::newRow("missing") << QByteArray() << 300.0;
    QTest::newRow("not a number") << QByteArray("beaucoup") << 300.0;
    QTest::newRow("negative") << QByteArray("-5") << 300.0;
    // "inf" and, in the next row, "1e12" are accepted by Qt's conversion to double, so a
    // successful conversion is not enough: the value is also held to a range.
    QTest::newRow("infinite") << QByteArray("inf") << 300.0;
    QTest::newRow("beyond the view's range") << QByteArray("1e12") << 300.0;
}

void TestShell::installationReferenceLevel() {
    QFETCH(QByteArray, written);
    QFETCH(double, level);
    QTemporaryDir folder;
    const QString path = folder.filePath("install.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Campaign]\nReferenceLevel=" + written + "\n");
    file.close();
    QCOMPARE(Installation::read(path).referenceLevel, level);
}

// Hand-written settings with a comma, a '%' or a ';' are read as the texts they are; a value
// that cannot be read is said after the first search, never taken for one not set. LINES go
// into the shipped file's [Laboratory] group; UNREADABLE, the keys said.
void TestShell::installationTextsReadAsWritten_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("occupancy");
    QTest::addColumn<double>("calibration"); // -1: none
    QTest::addColumn<double>("level");
    QTest::addColumn<QStringList>("unreadable");
    // QSettings would split unquoted text at its commas into a list, so these values have to come
    // back whole. The uncertainty 10,5 is read as 10.5, and the backslash and n written in the
    // address become a line break.
    QTest::newRow("decimal comma, commas in the texts")
        << QByteArray("Name=Laboratoire Radon, Lyon\nAddress=12 rue Haute, 69000 Lyon\\nFrance\n"
                      "CalibrationUncertainty=10,5\nOccupancy=Mon,Tue,Thu,Fri 08:00-18:00\n")
        << "Laboratoire Radon, Lyon"
        << "12 rue Haute, 69000 Lyon\nFrance"
        << "Mon,Tue,Thu,Fri 08:00-18:00" << 10.5 << 300.0 << QStringList();
    // In an INI file QSettings takes an unquoted semicolon for the start of a comment, which would
    // cut the address to "BP 12". The uncertainty " 10 % " loses its blanks and percent sign and
    // gives 10.
    QTest::newRow("percent sign, semicolon, quotes as QSettings writes them")
        << QByteArray("Name=\"Labo \\\"Alpes\\\", Grenoble\"\nAddress=BP 12; 38000 Grenoble\n"
                      "CalibrationUncertainty= 10 % \n")
        << "Labo \"Alpes\", Grenoble"
        << "BP 12; 38000 Grenoble"
        << "" << 10.0 << 300.0 << QStringList();
    QTest::newRow("named twice: the last counts, as QSettings takes it")
        << QByteArray("Name=Ancien nom\nName=Nouveau, Lyon\n") << "Nouveau, Lyon"
        << ""
        << "" << -1.0 << 300.0 << QStringList();
    QTest::newRow("empty: none given") << QByteArray("CalibrationUncertainty=\n") << ""
                                       << ""
                                       << "" << -1.0 << 300.0 << QStringList();
    // Both values are reported with their group, key and text as written. The calibration then
    // counts as not given, and the reference level takes its default of 300.
    QTest::newRow("unreadable")
        << QByteArray("CalibrationUncertainty=ten\n[Campaign]\nReferenceLevel=300 Bq\n") << ""
        << ""
        << "" << -1.0 << 300.0
        << QStringList{"[Laboratory] CalibrationUncertainty « ten »",
                       "[Campaign] ReferenceLevel « 300 Bq »"};
    // 150 % is a readable number but outside the range, so it is reported like an unreadable one,
    // while 450,5 beside it is accepted as 450.5.
    QTest::newRow("beyond the range")
        << QByteArray("CalibrationUncertainty=150 %\n[Campaign]\nReferenceLevel=450,5\n") << ""
        << ""
        << "" << -1.0 << 450.5 << QStringList{"[Laboratory] CalibrationUncertainty « 150 % »"};
}

void TestShell::installationTextsReadAsWritten() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, occupancy);
    QFETCH(double, calibration);
    QFETCH(double, level);
    QFETCH(QStringList, unreadable);
    ShellRig rig;
    const QString path = QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    // Cuts the shipped file from [Laboratory] on, so that the row's own lines make up the whole
    // group. The shipped reference level goes too, as a row may bring its own [Campaign] value.
    content.truncate(content.indexOf("[Laboratory]"));
    content.replace("ReferenceLevel=300\n", "");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content + "[Laboratory]\n" + lines);
    file.close();

    const Installation read = Installation::read(path);
    // An unreadable optional value is no problem of the file as a whole: the password still
    // matches, and the value is listed in unreadable instead.
    QCOMPARE(read.problem, QString());
    QCOMPARE(read.laboratoryName, name);
    QCOMPARE(read.laboratoryAddress, address);
    QCOMPARE(read.laboratoryOccupancy, occupancy);
    QCOMPARE(read.calibrationUncertainty.value_or(-1), calibration);
    QCOMPARE(read.referenceLevel, level);
    QCOMPARE(read.unreadable.size(), unreadable.size());
    for (qsizetype i = 0; i < unreadable.size(); ++i)
        QVERIFY2(read.unreadable.at(i).startsWith(unreadable.at(i)),
                 qPrintable(read.unreadable.at(i)));
    QVERIFY(read.maintenancePassword.matches("mirtol42"));

    rig.port.addInstrument("COM3");
    rig.start();
    const QStringList said = rig.dialogs.texts("error");
    // However many values are unreadable, they are told in a single dialog, one to a line.
    QCOMPARE(said.size(), unreadable.isEmpty() ? 0 : 1);
    if (!unreadable.isEmpty())
        QCOMPARE(said.first(), read.unreadable.join(u'\n'));

    // The window's Laboratoire… rewrites the file through QSettings: what it does not change
    // stays the text it was.
    if (read.unreadable.isEmpty()) {
        // Changes one field, with a comma in it, and writes the group back; the other texts must
        // survive the rewrite and the password must still match. Rows with unreadable values are
        // left out of this part.
        Installation changed = read;
        changed.laboratoryApprover = QStringLiteral("M. Durand, directeur");
        QVERIFY(Installation::writeLaboratory(path, changed));
        const Installation after = Installation::read(path);
        QCOMPARE(after.laboratoryApprover, changed.laboratoryApprover);
        QCOMPARE(after.laboratoryName, name);
        QCOMPARE(after.laboratoryAddress, address);
        QCOMPARE(after.laboratoryOccupancy, occupancy);
        QCOMPARE(after.calibrationUncertainty.value_or(-1), calibration);
        QVERIFY(after.maintenancePassword.matches("mirtol42"));
    }
}
