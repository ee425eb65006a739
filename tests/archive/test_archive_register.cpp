/*
 * Checks campaign details, downloads from several ports and the register of instruments, by
 * running the tool on a simulated bench and reading its answers. The register's entries come from
 * the headers of stored campaigns; an uncertainty typed by hand is attached to an instrument's
 * number and one of its coefficients. Entering it takes the maintenance password, which the bench
 * supplies from a list and drops once used, so what is left in that list tells whether it was
 * asked for.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// Edits one campaign in two runs with different fields, to check that the second run leaves the
// first one's values in place.
void TestArchive::detailsEditedByTheTool() {
    Bench& b = bench();
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("31", 0, 4, true)).id, 1);
    }
    // The apostrophe, semicolon and percent sign must come back as typed; an unescaped apostrophe
    // would end a quoted SQL text early.
    QCOMPARE(b.run({"archive", "details", "1", "--site", "Mairie", "--client", "Ville", "--notes",
                    "l'ancienne cave ; 50% humide"})
                 .status,
             0);
    QCOMPARE(b.run({"archive", "details", "1", "--technician", "Zoé", "--room", "2e étage",
                    "--address", "1 rue Haute"})
                 .status,
             0);
    const QJsonObject campaign = listed(b).first().toObject();
    QCOMPARE(campaign.value("site").toString(), QStringLiteral("Mairie"));
    QCOMPARE(campaign.value("client").toString(), QStringLiteral("Ville"));
    QCOMPARE(campaign.value("technician").toString(), QStringLiteral("Zoé"));
    QCOMPARE(campaign.value("room").toString(), QStringLiteral("2e étage"));
    QCOMPARE(campaign.value("address").toString(), QStringLiteral("1 rue Haute"));
    QCOMPARE(campaign.value("notes").toString(), QStringLiteral("l'ancienne cave ; 50% humide"));

    const Run missing = b.run({"archive", "details", "2", "--site", "x"});
    QCOMPARE(missing.status, int(InstrumentFailed));
    QVERIFY(missing.err.contains("Aucune campagne n° 2"));
    QCOMPARE(b.run({"archive", "show", "abc"}).status, int(BadUsage));
}

// A campaign begun more than twelve months after its header's maintenance date is marked overdue,
// and the register splits an instrument's campaigns where its headers change. Each header is
// altered first and the parameters made from it afterwards, so that the two agree.
void TestArchive::instrumentRegisterAndMaintenanceWarning() {
    // Instrument 17 maintained on 01/01/2024, recalibrated and maintained again on 01/03/2025.
    ArchivedDownload due = makeDownload("17", 0, 3, true); // 01/02/2025: 13 months after
    due.header.MaintenanceDate = "01/01/2024";
    due.parameters = parametersOf(due.header);
    ArchivedDownload onTime = makeDownload("17", -24 * 40, 3, true); // 23/12/2024: 12 months
    onTime.header.MaintenanceDate = "01/01/2024";
    onTime.parameters = parametersOf(onTime.header);
    // 40 days after 1 February 2025 is 13/03/2025, twelve days after the new maintenance.
    ArchivedDownload recalibrated = makeDownload("17", 24 * 40, 3, true);
    recalibrated.header.MaintenanceDate = "01/03/2025";
    recalibrated.header.Coefficient = "52";
    recalibrated.parameters = parametersOf(recalibrated.header);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (const ArchivedDownload& download :
             {due, onTime, recalibrated, makeDownload("18", 0, 3, true)})
            QCOMPARE(archive.store(download).outcome, Archive::Stored::Added);
    }
    Bench& b = bench();
    QList<bool> overdue;
    // By date the overdue campaign stands between the two others, although it was stored first.
    for (const QJsonValue& campaign : listed(b, {"--instrument", "17"}))
        overdue << campaign.toObject().value("maintenance_overdue").toBool();
    QCOMPARE(overdue, (QList<bool>{false, true, false}));
    const Run shown = b.run({"archive", "show", "1"});
    QVERIFY2(shown.out.contains("plus de douze mois après la maintenance du 01/01/2024"),
             qPrintable(shown.out));
    QVERIFY(!b.run({"archive", "show", "2"}).out.contains("douze mois"));

    const Run run = b.run({"archive", "instruments", "--instrument", "17", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonArray seen =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("instruments").toArray();
    // Three campaigns of 17 make two entries, for coefficients 50 and 52; the option leaves 18
    // out.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).toObject().value("coefficient"), QJsonValue(50));
    QCOMPARE(seen.at(0).toObject().value("maintenance_date").toString(),
             QStringLiteral("2024-01-01"));
    // due and onTime share this entry. Its first campaign is the earlier by date, which was stored
    // second.
    QCOMPARE(seen.at(0).toObject().value("campaigns").toInt(), 2);
    QCOMPARE(seen.at(0).toObject().value("first_campaign").toString(),
             QStringLiteral("2024-12-23T00:00:00"));
    QCOMPARE(seen.at(1).toObject().value("coefficient"), QJsonValue(52));
    QCOMPARE(seen.at(1).toObject().value("campaigns").toInt(), 1);
}

// Runs detect and download over all ports, with one silent, one link lost and one battery low:
// trouble on one port must not stop the others.
void TestArchive::everyInstrumentOnThePc() {
    Bench& b = bench();
    // A second instrument, of another number, after a port where nothing answers, and a third
    // whose battery is low.
    b.port.addSilentPort("COM4");
    SimInstrument& second = b.port.addInstrument("COM5", SimInstrument::plausible());
    QByteArray block = second.block();
    // The cast to an unsigned byte lets the sum wrap from 255 to 0. Only a copy is changed, so it
    // must be handed back with setBlock.
    block[28] = char(quint8(block[28]) + 1);
    second.setBlock(block);
    b.port.addInstrument("COM6", SimInstrument::plausible()).setStatus(1);

    const Run detected = b.run({"detect", "--all", "--json"});
    QCOMPARE(detected.status, 0);
    // The silent COM4 is passed over, and a low battery is reported without changing the command's
    // status. The whole text is compared, so an added or renamed key fails here.
    QCOMPARE(detected.out, QStringLiteral("{\"instruments\":[{\"battery_low\":false,\"port\":"
                                          "\"COM3\",\"status\":0},{\"battery_low\":false,"
                                          "\"port\":\"COM5\",\"status\":0},{\"battery_low\":"
                                          "true,\"port\":\"COM6\",\"status\":1}]}\n"));

    // The second instrument's link is lost in the middle: the worst status is its own.
    b.port.faults("COM5").add({0x06, 5, Fault::Vanish, 0, {}});
    QTemporaryDir output;
    const Run run = b.run({"download", "--all", "--output-dir", output.path()});
    QCOMPARE(run.status, int(DownloadIncomplete));
    const QStringList printed = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), 4);
    QVERIFY2(printed.at(0).startsWith("COM3 : instrument ") &&
                 printed.at(0).contains("336/336 mesures ; enregistrées dans"),
             qPrintable(printed.at(0)));
    QVERIFY2(printed.at(1).contains("Lecture incomplète"), qPrintable(printed.at(1)));
    QVERIFY(printed.at(2).startsWith("COM6 : tension pile trop faible"));
    QCOMPARE(printed.at(3), QStringLiteral("3 instruments : 1 téléchargés entièrement, 2 avec un "
                                           "problème"));
    // The full reading from COM3 and the part read from COM5 are both kept, as files and as
    // campaigns; COM6 gives neither.
    QCOMPARE(QDir(output.path()).entryList(QDir::Files).size(), 2);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 2);
    // The two booleans add up to 1 when exactly one campaign is complete, whichever is listed
    // first.
    QCOMPARE(campaigns.at(0).toObject().value("complete").toBool() +
                 campaigns.at(1).toObject().value("complete").toBool(),
             1);
}

// Campaigns of one instrument that write their decimals differently must share one register entry,
// so the values have to be matched as numbers, not as text.
void TestArchive::registerIsOneInstrumentWhateverTheSeparator() {
    ArchivedDownload english = makeDownload("17", 300, 3, true);
    english.header.Background = "4.0";
    for (QString& line : english.lines)
        line.replace("3,6", "3.6");
    // Parameters and measurements derive from the header and the lines, so both are made again
    // once the text has changed.
    english.parameters = parametersOf(english.header);
    english.measurements = measurementsOfLines(english.lines);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("17", 0, 3, true)).outcome, Archive::Stored::Added);
        QCOMPARE(archive.store(english).outcome, Archive::Stored::Added);
    }
    const Run run = bench().run({"archive", "instruments", "--json"});
    const QJsonArray seen =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("instruments").toArray();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().toObject().value("background_cph"), QJsonValue(4.0));
    QCOMPARE(seen.first().toObject().value("campaigns").toInt(), 2);
}

// An uncertainty belongs to one coefficient of one instrument: 17 goes from 50 to 52, and each
// keeps its own figure.
void TestArchive::calibrationUncertaintyKeptWithItsHistory() {
    ArchivedDownload recalibrated = makeDownload("17", 24 * 40, 3, true);
    recalibrated.header.Coefficient = "52";
    recalibrated.parameters = parametersOf(recalibrated.header);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("17", 0, 3, true)).outcome == Archive::Stored::Added);
        QVERIFY(archive.store(recalibrated).outcome == Archive::Stored::Added);
    }
    Bench& b = bench();
    // The order matters: for 52, 5.5 takes the place of 6.5, while the 4 for 50 stands. The last
    // two are refused and must change nothing.
    const QList<std::pair<QStringList, int>> entries{
        {{"--calibration-uncertainty", "6,5"}, int(Done)}, // the latest coefficient, 52
        {{"--calibration-uncertainty", "4", "--coefficient", "50"}, int(Done)},
        {{"--calibration-uncertainty", "5.5"}, int(Done)}, // a later entry for 52 counts
        {{"--calibration-uncertainty", "abc"}, int(BadUsage)},
        {{"--calibration-uncertainty", "150"}, int(BadUsage)},
    };
    for (const auto& [options, status] : entries) {
        // Set again on each pass, since an accepted entry uses the password up.
        b.passwords = {"mirtol42"};
        QCOMPARE(
            b.run(QStringList{"archive", "instruments", "--instrument", "17"} + options).status,
            status);
    }
    b.passwords = {"mirtol42"};
    QCOMPARE(b.run({"archive", "instruments", "--calibration-uncertainty", "3"}).status,
             int(BadUsage));

    const Run json = b.run({"archive", "instruments", "--json"});
    const QJsonArray seen =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value("instruments").toArray();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).toObject().value("calibration_uncertainty_percent").toDouble(), 4.0);
    QCOMPARE(seen.at(1).toObject().value("calibration_uncertainty_percent").toDouble(), 5.5);
    const Run text = b.run({"archive", "instruments"});
    QVERIFY2(text.out.contains("\tincertitude 5,5 %\n"), qPrintable(text.out));

    Archive archive(settings_);
    QVERIFY(archive.open());
    // Looked up by the coefficient itself: 51 lies between two known ones and still gives nothing,
    // as does an instrument without an entry.
    QCOMPARE(archive.calibrationUncertainty("17", 52), std::optional<double>(5.5));
    QCOMPARE(archive.calibrationUncertainty("17", 51), std::nullopt);
    QCOMPARE(archive.calibrationUncertainty("18", 50), std::nullopt);
    QVERIFY(!archive.setCalibrationUncertainty("17", 50, -1));
}

// An instrument's entry in the register takes the laboratory's protected default's place in
// every report of it: it is protected the same way.
void TestArchive::calibrationUncertaintyBehindTheMaintenancePassword() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("17", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    Bench& b = bench();
    // No --coefficient is given, so the entry goes to the only one stored, 50, which registered
    // looks up.
    const QStringList entry{
        "archive", "instruments", "--instrument", "17", "--calibration-uncertainty", "2"};
    const auto registered = [this] {
        Archive archive(settings_);
        return archive.open() ? archive.calibrationUncertainty("17", 50) : std::nullopt;
    };
    for (const QStringList& answers : {QStringList{}, QStringList{"wrong"}}) {
        b.passwords = answers;
        const Run refused = b.run(entry);
        QCOMPARE(refused.status, int(BadUsage));
        QVERIFY2(refused.err.startsWith("Mot de passe incorrect\n"), qPrintable(refused.err));
        QCOMPARE(registered(), std::nullopt);
    }
    // A file that can check no password is said instead of asking for one.
    b.installationProblem = QStringLiteral("Le fichier d'installation X est vide.");
    b.passwords = {"mirtol42"};
    const Run damaged = b.run(entry);
    QCOMPARE(damaged.status, int(BadUsage));
    QCOMPARE(damaged.err, QStringLiteral("Le fichier d'installation X est vide.\n"));
    // The right password is still in the list, so it was not asked for; the next run uses this
    // same one.
    QCOMPARE(b.passwords.size(), 1);
    QCOMPARE(registered(), std::nullopt);

    b.installationProblem.clear();
    const Run given = b.run(entry);
    QCOMPARE(given.status, int(Done));
    QVERIFY(b.passwords.isEmpty());
    QCOMPARE(registered(), std::optional<double>(2));
    // Listing the register changes nothing: no password asked.
    QCOMPARE(b.run({"archive", "instruments"}).status, int(Done));
}

// One range, 0 < u <= 100 and a normal number, stated the same by the refusal, the help and
// the archive. TYPED as given to --calibration-uncertainty; STORED, what is then registered.
void TestArchive::calibrationUncertaintyRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored"); // -1: refused
    QTest::newRow("100") << "100" << 100.0;
    QTest::newRow("100 %") << "100 %" << 100.0;
    QTest::newRow("decimal comma") << "0,5" << 0.5;
    QTest::newRow("0") << "0" << -1.0;
    QTest::newRow("-0") << "-0" << -1.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("beyond 100") << "100.001" << -1.0;
    // Any comparison with nan is false, so a test only for values below or above the range would
    // let it through.
    QTest::newRow("nan") << "nan" << -1.0;
    QTest::newRow("inf") << "inf" << -1.0;
    // Between 0 and 100, but under the smallest normal double, about 2.2e-308: only the rule on
    // normal numbers refuses it.
    QTest::newRow("subnormal") << "1e-320" << -1.0;
    QTest::newRow("text") << "ten" << -1.0;
}

// Runs once for each row above. The tool is tried first, then the archive is called directly for a
// refused value, and last the help is read, all held to the same wording of the range.
void TestArchive::calibrationUncertaintyRange() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("17", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    Bench& b = bench();
    b.passwords = {"mirtol42"};
    const Run run =
        b.run({"archive", "instruments", "--instrument", "17", "--calibration-uncertainty", typed});
    const QString range = QStringLiteral("de plus de 0 à 100");
    Archive archive(settings_);
    QVERIFY(archive.open());
    if (stored < 0) {
        QCOMPARE(run.status, int(BadUsage));
        QVERIFY2(run.err.contains("pourcentage " + range + " : " + typed + '\n'),
                 qPrintable(run.err));
        // Refused before the password is asked for.
        QCOMPARE(b.passwords.size(), 1);
        QCOMPARE(archive.calibrationUncertainty("17", 50), std::nullopt);
        // The archive holds the same range whoever asks it.
        bool ok = false;
        // "ten" gives no number, so that row ends with the tool's refusal. A value that converts
        // goes to the archive, which must refuse it and name the same range.
        const double number = QString(typed).replace(u',', u'.').toDouble(&ok);
        if (ok) {
            QVERIFY(!archive.setCalibrationUncertainty("17", 50, number));
            QVERIFY2(archive.error().contains(range), qPrintable(archive.error()));
            QCOMPARE(archive.calibrationUncertainty("17", 50), std::nullopt);
        }
    } else {
        QCOMPARE(run.status, int(Done));
        QCOMPARE(archive.calibrationUncertainty("17", 50), std::optional<double>(stored));
    }
    const Run help = b.run({"archive", "instruments", "--help"});
    // simplified folds line breaks and runs of spaces, so the match does not depend on where the
    // help wraps.
    QVERIFY2(help.out.simplified().contains("k = 1, " + range + ")"), qPrintable(help.out));
}
