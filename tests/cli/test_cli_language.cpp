/*
 * Checks the wording of the tool in French and in English. French is the text in the source, so it
 * appears when no translator is installed; for English a test loads the module and installs it on
 * the application, which affects the whole process until it is removed. Two tests run commands in
 * this process through Bench against a simulated instrument, while another starts the real
 * executable and chooses its language by a settings file. The data functions supply the rows that
 * the test functions of the same name fetch by column name.
 */
#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

// The report draws text, which needs a graphical application.
// Every command, on its paths that print, in French (the source texts) and in English (the
// module the program loads): the line expected, exactly, and in English no trace of French.
// FILE in the arguments stands for a saved campaign, UNDATED for one with a line without a
// date, OUT for a file to write; the instrument's battery status is given.
void TestCli::everyCommandInFrenchAndEnglish_data() {
    // The columns are filled by position, so their order has to match the chain of << in the
    // helper below. The test fetches them by these names and types.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("battery");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    // Takes the faults and the battery last, with defaults, so that rows for a healthy instrument
    // leave them out. It puts them back in the order of the columns.
    const auto row = [](const char* name, const QStringList& arguments, const QString& french,
                        const QString& english, const QList<Fault>& faults = {}, int battery = 0) {
        QTest::newRow(name) << arguments << faults << battery << french << english;
    };
    // Shared by the four commands of the loop below. It names the port, whereas detect with a port
    // given prints a shorter warning without it.
    const QString lowBattery = QStringLiteral(
        "Instrument détecté sur COM3 : tension pile trop faible. Remplacer la pile.");
    const QString lowBatteryEnglish = QStringLiteral(
        "Instrument detected on COM3: battery voltage too low. Replace the battery.");
    // One character outside the Basic Multilingual Plane, so it takes two UTF-16 units in a
    // QString.
    const QString smiley = QStringLiteral("\U0001F600");
    row("overview", {"--help"}, "Usage : nivalis COMMANDE [options]",
        "Usage: nivalis COMMAND [options]");
    row("help of a command", {"info", "--help"}, "Usage : nivalis info [options]",
        "Usage: nivalis info [options]");
    row("help's options", {"stats", "--help"}, "Options :", "Options:");
    row("ports", {"ports"}, "COM3", "COM3");
    row("detect", {"detect"}, "Instrument détecté sur COM3", "Instrument detected on COM3");
    row("detect, low battery", {"detect", "--port", "COM3"},
        "Tension pile trop faible. Remplacer la pile.",
        "Battery voltage too low. Replace the battery.", {}, 5);
    row("detect, nobody", {"detect"}, "Aucun instrument n'a été détecté",
        "No instrument was detected", {fault('P', Fault::NoAnswer)});
    row("info", {"info"}, "Numéro d'instrument : 17", "Instrument number: 17");
    // The blanks at the end are part of the expected line: the instrument's comment fills 16
    // characters and is printed without trimming.
    row("info, comment", {"info"}, "Commentaires : Cave nord       ", "Comments: Cave nord       ");
    // The same missing answer as in the row "detect, nobody", but with the port named: the message
    // is then about the instrument not answering and not about a search that found nothing.
    row("info, asleep", {"info", "--port", "COM3"}, "La sonde ne répond pas",
        "The instrument does not answer", {fault('P', Fault::NoAnswer)});
    // These four commands must print the same line for a low battery. download also gets a file to
    // write, and newRow copies the row's name, so the temporary string is enough.
    for (const char* command : {"info", "download", "clock", "stop"})
        row(qPrintable(QStringLiteral("%1, low battery").arg(command)),
            QStringList{command, "--port", "COM3"} + (command == QLatin1String("download")
                                                          ? QStringList{"--output", "OUT"}
                                                          : QStringList{}),
            lowBattery, lowBatteryEnglish, {}, 5);
    // An empty name is refused. It is not taken as no port given, which in the row "info" above
    // finds the instrument by itself.
    row("info, no port named", {"info", "--port", ""},
        "Aucun port indiqué : --port demande le nom d'un port.",
        "No port given: --port needs the name of a port.");
    // What follows the colon is the port's own error text, which is passed on as it stands and so
    // is the same in both languages.
    row("info, link lost", {"info", "--port", "COM3"},
        "La liaison avec la sonde a été perdue : The serial port was removed",
        "The link to the instrument was lost: The serial port was removed",
        {fault('e', Fault::Vanish)});
    row("stop, port that cannot be opened", {"stop", "--port", "COM9"},
        "Erreur du port série : Unable to open com port (Error: 5)",
        "Serial port error: Unable to open com port (Error: 5)");
    row("download", {"download", "--output", "OUT"}, "336 mesures enregistrées dans OUT",
        "336 measurements saved in OUT");
    row("clock", {"clock", "--set", clockToday()}, "Horloge réglée : " + clockToday(),
        "Clock set: " + clockToday());
    // The text has the right form but February has no 31st, so this is refused as a date and not
    // as a format.
    row("clock refused", {"clock", "--set", "31/02/2015 08:05:00"},
        "Valeur impossible pour « Horloge à transférer » : '31/02/2015 08:05:00' n'est pas une "
        "date et une heure qui existent",
        "Invalid value for \"Clock to transfer\": '31/02/2015 08:05:00' names no real date and "
        "time");
    // The simulated instrument holds 336 measurements that are not archived, so stop and init need
    // an option to go ahead. The row below with init alone shows the refusal.
    row("stop", {"stop", "--allow-unarchived"}, "L'instrument a été arrêté",
        "The instrument has been stopped");
    row("init", {"init", "--comment", "Salon", "--discard-measurements"}, "Initialisation terminée",
        "Initialisation complete");
    row("init, measurements not archived", {"init"},
        "336 des 336 mesures de la sonde ne sont pas dans l'archive.",
        "336 of the 336 measurements in the instrument are not in the archive.");
    // Without the count the command cannot tell whether measurements would be left unarchived, so
    // it says so.
    row("stop, count unread", {"stop"}, "Le nombre de mesures de la sonde n'a pas pu être lu.",
        "The number of measurements in the instrument could not be read.",
        {fault('L', Fault::NoAnswer)});
    row("init, comment outside the code page", {"init", "--comment", "Cave " + smiley},
        "Valeur impossible pour « Commentaires » : 'Cave " + smiley + "' contient '" + smiley +
            "', que l'instrument ne peut pas écrire",
        "Invalid value for \"Comments\": 'Cave " + smiley + "' holds '" + smiley +
            "', which the instrument cannot store");
    // Nine characters, eighteen UTF-16 units: refused for what they are, not their length.
    row("init, comment of nine wide characters", {"init", "--comment", smiley.repeated(9)},
        "Valeur impossible pour « Commentaires » : '" + smiley.repeated(9) + "' contient '" +
            smiley + "', que l'instrument ne peut pas écrire",
        "Invalid value for \"Comments\": '" + smiley.repeated(9) + "' holds '" + smiley +
            "', which the instrument cannot store");
    row("init, comment too long", {"init", "--comment", "ABCDEFGHIJKLMNOPQ"},
        "Valeur impossible pour « Commentaires » : 'ABCDEFGHIJKLMNOPQ' a 17 caractères, 16 au plus",
        "Invalid value for \"Comments\": 'ABCDEFGHIJKLMNOPQ' has 17 characters, 16 at most");
    row("stats", {"stats", "FILE"}, "Concentration moyenne (k = 2) : 325 ± 164 Bq/m³",
        "Mean concentration (k = 2): 325 ± 164 Bq/m³");
    // The UNDATED campaign has two lines, one of them dated 00/00/2014. That line is counted and
    // reported, and the statistics go on with the other.
    row("stats, undated line", {"stats", "UNDATED"}, "Lignes sans date ignorées : 1",
        "Undated lines ignored: 1");
    row("report", {"report", "FILE", "--output", "OUT"}, "Rapport écrit dans OUT",
        "Report written to OUT");
    row("download --all", {"download", "--all", "--output-dir", "DIR"},
        "1 instruments : 1 téléchargés entièrement, 0 avec un problème",
        "1 instruments: 1 downloaded whole, 0 with a problem");
}

// Runs the row's command twice, in French and then in English. The folders and the Bench are made
// anew for each pass, so measurements discarded or archived by the first do not change what the
// second prints.
void TestCli::everyCommandInFrenchAndEnglish() {
    QFETCH(QStringList, arguments);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, battery);
    QFETCH(QString, french);
    QFETCH(QString, english);
    for (const bool inEnglish : {false, true}) {
        QTranslator module;
        if (inEnglish) {
            QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
            // Has to come before the command runs, since texts are translated at the moment they
            // are looked up. The application does not take ownership: the translator must live as
            // long as it is installed.
            QCoreApplication::installTranslator(&module);
        }
        QTemporaryDir dir;
        QStringList given = arguments;
        // The anchors limit the replacement to an argument that is exactly the placeholder. A
        // longer argument, or a path already put in, is left alone even if it contains the same
        // letters.
        given.replaceInStrings(QRegularExpression("^FILE$"), savedCampaign(dir));
        given.replaceInStrings(QRegularExpression("^OUT$"), dir.filePath("out"));
        given.replaceInStrings(QRegularExpression("^DIR$"), dir.path());
        // A folder of its own, so that this campaign's file cannot collide with the one saved for
        // FILE.
        QTemporaryDir other;
        given.replaceInStrings(QRegularExpression("^UNDATED$"),
                               savedCampaign(other, {"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10",
                                                     "00:00 00/00/2014\t3,6\t8\t400\t1\t0\t12"}));
        Bench bench;
        bench.port.addUnopenablePort("COM9");
        bench.instrument->setStatus(quint8(battery));
        // The faults belong to this pass's port, so they have to be added again for each language.
        for (const Fault& f : faults)
            bench.port.faults(Com).add(f);
        const Run run = bench.run(given);
        // Removed before the checks, because a failing check returns from the function at once. In
        // the French pass nothing was installed and the call has no effect.
        QCoreApplication::removeTranslator(&module);
        // Results and errors are searched together, so a row need not say on which of the two
        // streams its line is printed.
        const QString output = run.out + run.err;
        // The expected line may name the output file, so it gets the same path as the arguments
        // did.
        const QString expected =
            QString(inEnglish ? english : french).replace("OUT", dir.filePath("out"));
        QVERIFY2(
            output.split(u'\n').contains(expected),
            qPrintable(QStringLiteral("expected the line \"%1\" in:\n%2").arg(expected, output)));
        // French typography and words: a blank before a colon or a semicolon, accents,
        // guillemets, the commonest small words.
        static const QRegularExpression frenchTrace(
            QStringLiteral("\\s[:;]|[éèêàçùôî«»]|\\b(le|la|les|des|du|une|est|pas|sur|dans)\\b"));
        // Looks at the whole output and not just the expected line, so an untranslated text
        // elsewhere is caught too. Texts echoed from a row, such as the comment "Cave nord",
        // therefore have to be free of what the pattern looks for.
        if (inEnglish)
            QVERIFY2(!frenchTrace.match(output).hasMatch(), qPrintable(output));
    }
}

// The program itself, its language chosen by the settings file in the working directory: its
// help, and the parser's own refusals (Qt's texts, in French from Qt's French module).
void TestCli::theProgramSpeaksItsLanguage_data() {
    // A Windows language identifier: 1036 for French and 2057 for English (United Kingdom).
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // the output's beginning
    // The expected text stops at the heading of the options, so adding or rewording an option does
    // not break the row.
    QTest::newRow("help, French") << 1036 << QStringList{"info", "--help"}
                                  << "Usage : nivalis info [options]\n"
                                     "Lit les paramètres de l'instrument.\n\nOptions :\n";
    QTest::newRow("help, English") << 2057 << QStringList{"info", "--help"}
                                   << "Usage: nivalis info [options]\n"
                                      "Reads the instrument's parameters.\n\nOptions:\n";
    // A command of a command: the tool's own help, not the parser's ("Utilisation", the
    // program's full path, no command).
    QTest::newRow("archive help, French")
        << 1036 << QStringList{"archive", "show", "--help"}
        << "Usage : nivalis archive show [options] ID\nMontre une campagne archivée.\n\n"
           "Options :\n";
    QTest::newRow("archive help, English")
        << 2057 << QStringList{"archive", "import", "--help"}
        << "Usage: nivalis archive import [options] FILE...\n"
           "Archives result files saved by the program.\n\nOptions:\n";
    // Asking for help prevails over --all: no instrument is looked for. The options follow the
    // usage line directly, with no sentence between them.
    QTest::newRow("every instrument's help, French")
        << 1036 << QStringList{"detect", "--all", "--help"}
        << "Usage : nivalis detect [options]\n\nOptions :\n";
    // The first line is the parser's, which is why the quotes around the option differ between the
    // languages; the second is the tool's pointer to its own help.
    QTest::newRow("unknown option, French") << 1036 << QStringList{"info", "--bogus"}
                                            << "Option inconnue \"bogus\".\n"
                                               "Voir : nivalis info --help\n";
    QTest::newRow("unknown option, English") << 2057 << QStringList{"info", "--bogus"}
                                             << "Unknown option 'bogus'.\n"
                                                "See: nivalis info --help\n";
}

// Writes the settings file into an empty folder and starts the executable there, so the language
// comes from the working directory and not from the folder the executable is in.
void TestCli::theProgramSpeaksItsLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QFile settings(folder.filePath("NivalisP2012.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[CONFIG]\nLanguage=%1\n").arg(language).toLatin1());
    // The file must be complete on disk before the tool starts and reads its language.
    settings.close();
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(QStringLiteral(NIVALIS_TOOL), arguments);
    QVERIFY(tool.waitForFinished(10000));
    // Help and refusals are read in the same way by joining the two streams. The comparison is
    // with the beginning, so nothing may be printed ahead of the expected text.
    const QString output =
        QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    QVERIFY2(output.startsWith(expected), qPrintable(output));
}

// The fields of an archived campaign as the tool's other commands write them: the labels of the
// parameter block's fields, each language with its own typography.
void TestCli::archivedCampaignShownInItsLanguage() {
    QTemporaryDir dir;
    Bench bench;
    // The download also archives the campaign, as number 1, which is why it can be shown below
    // without an import.
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QStringList french = bench.run({"archive", "show", "1"}).out.split(u'\n');
    // "Site : " ends with a blank because the field is empty: it is still shown, with its label.
    for (const QString& line :
         {QStringLiteral("Numéro d'instrument : 17"),
          QStringLiteral("Coef d'étalonnage (Bq/m³/c/h) : 50"), QStringLiteral("Site : ")})
        QVERIFY2(french.contains(line), qPrintable(line));
    QTranslator module;
    QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
    QCoreApplication::installTranslator(&module);
    // The same archived campaign, not downloaded again: the labels are translated when it is shown
    // and are not stored with it.
    const QStringList english = bench.run({"archive", "show", "1"}).out.split(u'\n');
    // Removed before the checks below, which could otherwise return and leave English in force
    // while the function ends.
    QCoreApplication::removeTranslator(&module);
    for (const QString& line :
         {QStringLiteral("Instrument number: 17"),
          QStringLiteral("Calibration factor (Bq/m³/c/h): 50"), QStringLiteral("Site: ")})
        QVERIFY2(english.contains(line), qPrintable(english.join(u'\n')));
}
