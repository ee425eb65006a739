#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// A GUI application: reports are drawn with fonts.

// A building of five rooms, beside a site whose name holds its own and another site: the
// survey takes the five alone, whatever the case of its name's accented capitals.
void TestArchive::surveyOfASite() {
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        const QList<std::tuple<QString, int, QString, QString>> rooms{
            {"21", 14, "École Jules Ferry", "Cave"},
            {"22", 10, "ÉCOLE JULES FERRY", "Salon"},
            {"23", 6, "école jules ferry", "Chambre"},
            {"24", 4, "École Jules Ferry", "Bureau"},
            {"25", 7, " École  Jules Ferry ", "Grenier"},
            {"26", 20, "École Jules Ferry annexe", "Préau"},
            {"27", 20, "Mairie", "Salle du conseil"}};
        int hour = 0;
        for (const auto& [number, impulses, site, room] : rooms) {
            const Archive::StoreResult stored = archive.store(roomDownload(number, hour, impulses));
            QCOMPARE(stored.outcome, Archive::Stored::Added);
            QVERIFY(archive.setDetails(stored.id, {site, "3 rue Haute", room, "Mairie", "", ""}));
            hour += 200;
        }
    }
    Bench& b = bench();
    const QString pdf = dir_.filePath("ferry.pdf");
    Run run = b.run({"survey", "--site", "École Jules Ferry", "--output", pdf});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains("5 campagne"), qPrintable(run.out));
    const QString words = pdfWords(pdf);
    for (const char* room : {"Cave", "Salon", "Chambre", "Bureau", "Grenier"})
        QVERIFY2(words.contains(QString::fromUtf8(room)), room);
    QVERIFY(!words.contains("Préau") && !words.contains("Salleduconseil"));
    // The cave's 500 Bq/m3 above the level, uncertainty included, is the building's conclusion.
    QVERIFY2(words.contains(QStringLiteral("«Cave»:500±44")), qPrintable(words));

    const QString xlsx = dir_.filePath("ferry.xlsx");
    run = b.run({"survey", "--site", "ÉCOLE JULES FERRY", "--format", "xlsx", "--output", xlsx});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, "xl/worksheets/sheet2.xml"});
    QVERIFY(unzip.waitForFinished(30000));
    const QString rooms = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY(rooms.contains("r=\"A6\"") && !rooms.contains("r=\"A7\""));
    QVERIFY(rooms.contains("<v>500</v>"));

    // Nothing of that site: said, with the sites whose names hold the text; exit status 1.
    run = b.run({"survey", "--site", "Gymnase", "--output", dir_.filePath("none.pdf")});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("Aucune campagne du site « Gymnase »")));
    run = b.run({"survey", "--site", "école", "--output", dir_.filePath("none.pdf")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("École Jules Ferry annexe"), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(dir_.filePath("none.pdf")));
    // Bad usage refused before the archive is asked.
    for (const QStringList& wrong :
         {QStringList{"--output", pdf}, QStringList{"--site", "Mairie"},
          QStringList{"--site", "Mairie", "--output", pdf, "--format", "odt"},
          QStringList{"--site", "Mairie", "--output", dir_.path()},
          QStringList{"--site", "Mairie", "--output", pdf, "--occupancy", "lun. 25:00-26:00"}})
        QCOMPARE(b.run(QStringList{"survey"} + wrong).status, 2);
    // A file that cannot be written.
    QCOMPARE(
        b.run({"survey", "--site", "Mairie", "--output", dir_.filePath("no/such/x.pdf")}).status,
        7);

    // The cellar measured again after its mitigation (50 Bq/m3): still five rooms, the cellar's
    // figures from its second round, the first set aside; the living room's 300 is then the
    // highest, not above the level.
    QDate mitigatedOn;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const Archive::StoreResult stored = archive.store(roomDownload("28", 1600, 5));
        QCOMPARE(stored.id, 8);
        QVERIFY(archive.setDetails(stored.id, {"École Jules Ferry", "", "cave", "", "", ""}));
        mitigatedOn = archive.campaign(8)->firstPeriod.date();
    }
    run = b.run({"survey", "--site", "École Jules Ferry", "--output", pdf});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains("6 campagne(s), 5 pièce(s)"), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("cave : n° 8, série 2 sur 2")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("Salon : n° 2\n")), qPrintable(run.out));
    QVERIFY2(pdfWords(pdf).contains(QStringLiteral("«Salon»:300±39")), qPrintable(pdfWords(pdf)));
    QVERIFY(pdfWords(pdf).contains(QStringLiteral("0pièce(s)sur5")));
    // The campaigns chosen by number, after --archive or as arguments; or by the dates begun.
    const QList<std::pair<QStringList, QString>> chosen{
        {{"--archive", "8", "--archive", "2"}, "2 campagne(s), 2 pièce(s)"},
        {{"--archive", "1", "8", "3"}, "3 campagne(s), 2 pièce(s)"},
        {{"--site", "École Jules Ferry", "--from", mitigatedOn.toString("dd/MM/yyyy")},
         "1 campagne(s), 1 pièce(s)"},
        {{"--site", "École Jules Ferry", "--to", mitigatedOn.addDays(-1).toString("yyyy-MM-dd")},
         "5 campagne(s), 5 pièce(s)"}};
    for (const auto& [options, said] : chosen) {
        run = b.run(QStringList{"survey", "--output", pdf} + options);
        QVERIFY2(run.status == 0 && run.out.contains(said),
                 qPrintable(options.join(' ') + ": " + run.out + run.err));
    }
    // The list names its columns, the campaign's number and its room among them.
    const QStringList rows = b.run({"archive", "list"}).out.split(u'\n');
    QCOMPARE(rows.first(), QStringLiteral("N°\tInstrument\tPremière période\tDernière période\t"
                                          "Périodes\tMoyenne ± U\tTéléchargement\tSite\tPièce\t"
                                          "Maintenance\tÉtalonnage"));
    const QStringList eighth = rows.filter(QRegularExpression("^8\t")).value(0).split(u'\t');
    QCOMPARE(eighth.value(1), QStringLiteral("28"));
    QCOMPARE(eighth.value(8), QStringLiteral("cave"));
    QVERIFY(b.run({"survey", "--archive", "1", "8", "--output", pdf})
                .out.contains(QStringLiteral("cave : n° 8, série 2 sur 2")));
    // A campaign given twice, one not a number, one with --site, a date unread: refused; one
    // the archive lacks: said, status 1.
    for (const QStringList& wrong :
         {QStringList{"--archive", "1", "1"}, QStringList{"--archive", "x"},
          QStringList{"--archive", "1", "--site", "Mairie"},
          QStringList{"--site", "Mairie", "--from", "31/02/2026"}})
        QCOMPARE(b.run(QStringList{"survey", "--output", pdf} + wrong).status, 2);
    run = b.run({"survey", "--archive", "1", "99", "--output", pdf});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("Aucune campagne n° 99")));
}

// A campaign's schedule of occupied hours is a detail of its own: set by the tool, refused
// when it cannot be read, used by its report and workbook when none is given, and brought in
// from an archive of the schema before it with nothing lost.
void TestArchive::scheduleKeptWithTheDetails() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("31", 0, 100, true)).id, 1);
        QVERIFY(archive.setDetails(1, {"Mairie", "1 place", "Cave", "Ville", "Ana", "sec"}));
    }
    // Back to the second schema, as the previous program left it.
    {
        QSqlDatabase db = directConnection(settings_, "previous");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec("ALTER TABLE campaigns DROP COLUMN occupancy"),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.exec("DELETE FROM schema_version WHERE version = 3"));
        // Its summaries began with the type, not the id.
        QVERIFY2(query.exec("UPDATE campaigns SET summary = "
                            "substr(summary, length(CAST(id AS TEXT)) + 2)"),
                 qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("previous");
    Bench& b = bench();
    const QJsonObject shown = [&] {
        const Run run = b.run({"archive", "show", "1", "--json"});
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }();
    QCOMPARE(shown.value("room").toString(), QStringLiteral("Cave"));
    QCOMPARE(shown.value("notes").toString(), QStringLiteral("sec"));
    QCOMPARE(shown.value("occupancy").toString(), QString());
    QCOMPARE(shown.value("received").toInt(), 100);

    const QString xlsx = dir_.filePath("cave.xlsx");
    auto sheets = [&] {
        QProcess unzip;
        unzip.start("unzip", {"-p", xlsx, "xl/workbook.xml"});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QCOMPARE(b.run({"export", "--archive", "1", "--format", "xlsx", "--output", xlsx}).status, 0);
    QVERIFY(!sheets().contains(QStringLiteral("Heures d'occupation")));

    QCOMPARE(b.run({"archive", "details", "1", "--occupancy", "lun. 25:00-26:00"}).status, 2);
    QCOMPARE(listed(b).first().toObject().value("occupancy").toString(), QString());
    Run run = b.run({"archive", "details", "1", "--occupancy", "lun.-ven.  08:00-18:00"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject campaign = listed(b).first().toObject();
    QCOMPARE(campaign.value("occupancy").toString(), QStringLiteral("lun.-ven. 08:00-18:00"));
    QCOMPARE(campaign.value("technician").toString(), QStringLiteral("Ana"));

    QCOMPARE(b.run({"export", "--archive", "1", "--format", "xlsx", "--output", xlsx}).status, 0);
    QVERIFY(sheets().contains(QStringLiteral("Heures d&apos;occupation")) ||
            sheets().contains(QStringLiteral("Heures d'occupation")));
    const QString pdf = dir_.filePath("cave.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", pdf}).status, 0);
    QVERIFY(pdfWords(pdf).contains(QStringLiteral("Heuresd'occupation:lun.–ven.08:00–18:00")) ||
            pdfWords(pdf).contains(QStringLiteral("Heuresd’occupation")));
    // One given for the run goes before the campaign's.
    QCOMPARE(b.run({"report", "--archive", "1", "--output", pdf, "--occupancy", "sam. 09:00-12:00"})
                 .status,
             0);
    QVERIFY2(pdfWords(pdf).contains(QStringLiteral("sam.09:00–12:00")), qPrintable(pdfWords(pdf)));
}

// The list states the same U as the campaign's stats: with the calibration's uncertainty in
// force (the register's entry for the instrument, else the laboratory's default), its counting
// part alone under its own name; both as a script of the test's own computes them.
void TestArchive::listedUncertaintyIsTheWholeOne() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // y = 50 x (impulses - 4) Bq/m3: 300, -50 (a mean of 0, each line's 0 Bq/m3) and 300.
        const ArchivedDownload below = belowBackground("18", 200);
        for (const ArchivedDownload& download :
             {roomDownload("17", 0, 10), below, roomDownload("19", 400, 10)})
            QCOMPARE(archive.store(download).outcome, Archive::Stored::Added);
        QVERIFY(archive.setCalibrationUncertainty("17", 50, 10));
    }
    Bench& b = bench();
    b.laboratoryCalibration = 5;
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 3);
    const QList<std::pair<double, QString>> inForce{
        {10, "register"}, {5, "laboratory"}, {5, "laboratory"}};
    for (qsizetype i = 0; i < campaigns.size(); ++i) {
        const QJsonObject campaign = campaigns.at(i).toObject();
        const QString id = QString::number(campaign.value("id").toInt());
        const QString file = dir_.filePath(QStringLiteral("campagne-%1.txt").arg(id));
        QCOMPARE(b.run({"archive", "export", id, "--output", file}).status, 0);
        QProcess script;
        script.start("python3", {NIVALIS_UNCERTAINTY_SCRIPT, file, "50", "4,0", "72", "60",
                                 QString::number(inForce.at(i).first)});
        QVERIFY(script.waitForFinished(30000));
        const QStringList expected =
            QString::fromUtf8(script.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(expected.size(), 2);
        const double whole = campaign.value("uncertainty_bq_m3").toDouble();
        QVERIFY2(qAbs(whole - expected.at(0).toDouble()) < 1e-9 * whole,
                 qPrintable(
                     QStringLiteral("%1: %2, expected %3").arg(id).arg(whole).arg(expected.at(0))));
        QCOMPARE(campaign.value("calibration_uncertainty_percent").toDouble(), inForce.at(i).first);
        QCOMPARE(campaign.value("calibration_uncertainty_source").toString(), inForce.at(i).second);
        QVERIFY(qAbs(campaign.value("counting_uncertainty_bq_m3").toDouble() -
                     expected.at(1).toDouble()) < 1e-6);
        // The stats of its result file give the same U.
        const Run stats = b.run({"stats", file, "--json"});
        QCOMPARE(stats.status, 0);
        const double statsU = QJsonDocument::fromJson(stats.out.toUtf8())
                                  .object()
                                  .value("uncertainty_bq_m3")
                                  .toDouble();
        QVERIFY2(qAbs(statsU - whole) < 1e-9 * whole, qPrintable(stats.out));
    }
    // The text list and `show` state it as the stats do, whole Bq/m3.
    const Run list = b.run({"archive", "list"});
    const QString first =
        QString::number(qRound(campaigns.at(0).toObject().value("uncertainty_bq_m3").toDouble()));
    QVERIFY2(list.out.split(u'\n').value(1).contains(QStringLiteral("± %1 Bq/m³").arg(first)),
             qPrintable(list.out));
    const Run shown = b.run({"archive", "show", "1"});
    QVERIFY2(shown.out.contains(QStringLiteral("± %1 Bq/m³").arg(first)), qPrintable(shown.out));
    QVERIFY2(shown.out.contains("10 %"), qPrintable(shown.out));
}
