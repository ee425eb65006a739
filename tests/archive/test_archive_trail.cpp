/*
 * Checks the trail, the numbered chain of events in which each one carries the hash of the one
 * before, and what it says about who changed the archive. The tests make campaigns through Archive
 * or the command line, in one case alter the tables by hand, then read the verdict from the check
 * and history commands. Event numbers and campaign ids are written out in the SQL and in the
 * expected messages, so each test needs an empty archive and a fixed order of calls. The expected
 * account comes from systemAccount, which asks the system and not the environment.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// Runs the Unix command id, which looks up the name of the effective user and ignores variables
// such as USER. On failure the result is empty, which is why callers check for that before
// comparing several values with it.
QString systemAccount() {
    QProcess id;
    id.start(QStandardPaths::findExecutable("id"), {"-un"});
    id.waitForFinished(30000);
    return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
}

// Every change made behind the program's back, in the trail or in a campaign's raw data, is
// found by `archive check`, which says where and exits with its own status.
void TestArchive::trailFindsWhatWasChangedBehindIt_data() {
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgres"); // empty: the same
    QTest::addColumn<QString>("found");
    // Event 3 is the site entered as Mairie. The row's hash stays as it was and no longer fits the
    // new text.
    QTest::newRow("event edited")
        << "UPDATE trail_events SET new_value = 'Autre' WHERE sequence = 3"
        << ""
        << "l'événement 3 a été modifié après coup";
    QTest::newRow("event deleted") << "DELETE FROM trail_events WHERE sequence = 3"
                                   << ""
                                   << "l'événement 4 suit l'événement 2";
    // Cutting the end off leaves no gap and no broken link. It is noticed because the number of
    // the last event is also kept apart from the events.
    QTest::newRow("last event deleted")
        << "DELETE FROM trail_events WHERE sequence = (SELECT MAX(sequence) FROM trail_events)"
        << ""
        << "la suite des événements s'arrête à 5 alors que le dernier inscrit est le 6";
    // The new event 7 takes the hash of event 6 for both of its hash columns: the link to its
    // predecessor fits, but its own hash does not match its content.
    QTest::newRow("event inserted")
        << "INSERT INTO trail_events SELECT sequence + 1, at, account, role, host, program, "
           "'details', campaign_id, 'site', 'Mairie', 'Ailleurs', '', hash, hash FROM "
           "trail_events WHERE sequence = 6"
        << ""
        << "l'événement 7 a été modifié après coup";
    // The two databases need different SQL to replace the first byte and keep the length. This
    // works as long as that byte is not already 1.
    QTest::newRow("record byte changed")
        << "UPDATE campaign_contents SET records = X'01' || substr(records, 2) WHERE "
           "campaign_id = 1"
        << "UPDATE campaign_contents SET records = set_byte(records, 0, 1) WHERE campaign_id = 1"
        << "les données brutes de la campagne 1 ne sont plus celles de leur empreinte";
    // Campaign 2 is also gone, but remove() left an event for it, so campaign 1 alone must be
    // reported.
    QTest::newRow("campaign deleted by hand")
        << "DELETE FROM campaign_contents WHERE campaign_id = 1; DELETE FROM campaigns WHERE "
           "id = 1"
        << ""
        << "la campagne 1 a disparu de l'archive sans événement de suppression";
    // Raw data and fingerprint are copied together and agree with each other. What gives campaign
    // 99 away is that no event tells of its arrival.
    QTest::newRow("campaign slipped in")
        << "INSERT INTO campaign_contents (campaign_id, parameter_block, records, lines, "
           "fingerprint) SELECT 99, parameter_block, records, lines, fingerprint FROM "
           "campaign_contents WHERE campaign_id = 1; INSERT INTO campaigns (id, first_period, "
           "summary, instrument_number, campaign_start, instrument_type, version, "
           "maintenance_date, background, background_time, coefficient, period, comment, "
           "measurement_count, announced, received, complete, downloaded_at, host, account, "
           "periods) SELECT 99, first_period, summary, instrument_number, campaign_start, "
           "instrument_type, version, maintenance_date, background, background_time, "
           "coefficient, period, comment, measurement_count, announced, received, complete, "
           "downloaded_at, host, account, periods FROM campaigns WHERE id = 1"
        << ""
        << "la campagne 99 n'a pas été archivée par le programme";
}

void TestArchive::trailFindsWhatWasChangedBehindIt() {
    QFETCH(QString, sqlite);
    QFETCH(QString, postgres);
    QFETCH(QString, found);
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        const qint64 one = archive.store(makeDownload("71", 0, 6, true)).id;
        const qint64 two = archive.store(makeDownload("72", 0, 4, true)).id;
        // The SQL of the data rows names campaign 1 literally.
        QCOMPARE(one, 1);
        // Two filled fields make two events, site and then room.
        QVERIFY(archive.setDetails(one, {"Mairie", "", "Cave", "", "", ""}, "saisie"));
        QVERIFY(archive.setCalibrationUncertainty("72", 50, 4.5));
        QVERIFY(archive.remove(two, "doublon"));
    }
    Bench& b = bench();
    // The archive must be intact first, otherwise the failure found later could not be put down to
    // the change by hand.
    Run run = b.run({"archive", "check", "--json"});
    QCOMPARE(run.status, 0);
    QJsonObject checked = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(checked.value("intact").toBool(), true);
    // Two stores, site, room, calibration uncertainty and removal: 2 + 2 + 1 + 1 = 6.
    QCOMPARE(checked.value("events").toInt(), 6);
    QCOMPARE(checked.value("campaigns").toInt(), 1);

    const bool server = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    // The Archive above is closed by now. An empty PostgreSQL text means that the SQLite one
    // serves for both.
    QVERIFY(changedByHand(settings_, server && !postgres.isEmpty() ? postgres : sqlite));
    run = b.run({"archive", "check"});
    QCOMPARE(run.status, int(ArchiveNotIntact));
    QVERIFY2(run.out.contains(found), qPrintable(run.out));
    QVERIFY2(run.out.contains("Archive altérée"), qPrintable(run.out));
    // The JSON form must give the same verdict and the same exit status as the text form.
    run = b.run({"archive", "check", "--json"});
    QCOMPARE(run.status, int(ArchiveNotIntact));
    checked = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(checked.value("intact").toBool(), false);
    QVERIFY(!checked.value("problems").toArray().isEmpty());
}

// Each change says when, who (the system's account, the server's role), where, what it was
// and what it became; a download's fingerprint is its bytes', an imported file's its own.
void TestArchive::trailSaysWhoChangedWhat() {
    const ArchivedDownload download = makeDownload("73", 0, 5, true);
    const ArchivedDownload other = makeDownload("74", 0, 3, true);
    QFile file(dir_.filePath("imported.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Kept in a variable because the import event is compared with the hash of exactly these
    // bytes.
    const QByteArray fileBytes = buildResultFile(other.header, other.lines);
    file.write(fileBytes);
    // Closing flushes the file; the import below opens it by name.
    file.close();
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(download).id, 1);
    }
    Bench& b = bench();
    QCOMPARE(b.run({"archive", "import", file.fileName()}).status, 0);
    QCOMPARE(b.run({"archive", "details", "1", "--site", "École", "--room", "Cave"}).status, 0);
    Run run = b.run({"archive", "history", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonArray events =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("events").toArray();
    // One archived, one imported, and one for each of the two fields given to the details command.
    QCOMPARE(events.size(), 4);
    const QString account = systemAccount();
    // An empty name would make the account comparisons below pass for an archive that records
    // nobody.
    QVERIFY(!account.isEmpty());
    // SQLite has no server and no roles, so its events carry an empty one.
    const QString role =
        settings_.backend == ArchiveSettings::Backend::PostgreSQL ? settings_.user : "";
    // The first event has no predecessor and must carry an empty previous hash; after that, each
    // event must repeat the hash of the one before.
    QString previous;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject e = events.at(i).toObject();
        QCOMPARE(e.value("sequence").toInt(), i + 1);
        QCOMPARE(e.value("account").toString(), account);
        QCOMPARE(e.value("role").toString(), role);
        QCOMPARE(e.value("previous_hash").toString(), previous);
        QVERIFY(QDateTime::fromString(e.value("at").toString(), Qt::ISODateWithMs)
                    .secsTo(QDateTime::currentDateTimeUtc()) < 120);
        previous = e.value("hash").toString();
    }
    const QJsonObject archived = events.at(0).toObject();
    QCOMPARE(archived.value("kind").toString(), "archived");
    // The fingerprint covers the parameter block followed by the records, in that order and with
    // nothing in between.
    QCOMPARE(archived.value("new_value").toString(),
             independentSha256(download.parameterBlock + download.records));
    const QJsonObject imported = events.at(1).toObject();
    QCOMPARE(imported.value("kind").toString(), "imported");
    // For an import, the hash of the file as a whole goes into the reason, since the parsed data
    // no longer shows what the file looked like.
    QVERIFY2(imported.value("reason").toString().contains(independentSha256(fileBytes)),
             qPrintable(imported.value("reason").toString()));
    const QJsonObject site = events.at(2).toObject();
    QCOMPARE(site.value("field").toString(), "site");
    QCOMPARE(site.value("old_value").toString(), "");
    QCOMPARE(site.value("new_value").toString(), "École");
    QCOMPARE(events.at(3).toObject().value("field").toString(), "room");
    // One campaign's own, in words.
    run = b.run({"archive", "history", "1"});
    QCOMPARE(run.status, 0);
    // Archived, site and room. The import created another campaign and must not appear here.
    QCOMPARE(run.out.count('\n'), 3);
    QVERIFY2(run.out.contains("site : «  » → « École »"), qPrintable(run.out));
    // An id that is not a number is a usage error, not an empty history.
    QCOMPARE(b.run({"archive", "history", "abc"}).status, int(BadUsage));
}

// A campaign leaves the archive only behind the maintenance password and with a reason; its
// event keeps what it was and who deleted it.
void TestArchive::deletionAsksThePasswordAndAReason() {
    const ArchivedDownload download = makeDownload("75", 0, 5, true);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(download).id, 1);
    }
    Bench& b = bench();
    // Without a reason the command is refused, whatever the password.
    QCOMPARE(b.run({"archive", "delete", "1"}).status, int(BadUsage));
    b.passwords = {"faux"};
    QCOMPARE(b.run({"archive", "delete", "1", "--reason", "doublon"}).status, int(BadUsage));
    // A wrong password must leave the campaign in place, not merely return an error status.
    QCOMPARE(listed(b).size(), 1);
    b.passwords = {"mirtol42"};
    const Run run = b.run({"archive", "delete", "1", "--reason", "doublon"});
    QCOMPARE(run.status, 0);
    QCOMPARE(listed(b).size(), 0);
    // The history is asked for by the id of a campaign that no longer exists: events outlive their
    // campaign.
    const QJsonArray events =
        QJsonDocument::fromJson(b.run({"archive", "history", "1", "--json"}).out.toUtf8())
            .object()
            .value("events")
            .toArray();
    // Archived and deleted. The two refused attempts left no event.
    QCOMPARE(events.size(), 2);
    const QJsonObject deleted = events.at(1).toObject();
    QCOMPARE(deleted.value("kind").toString(), "deleted");
    QCOMPARE(deleted.value("reason").toString(), "doublon");
    QCOMPARE(deleted.value("account").toString(), systemAccount());
    // The old value keeps the fingerprint, so the deleted data can still be identified if a copy
    // turns up.
    QVERIFY(deleted.value("old_value")
                .toString()
                .contains(independentSha256(download.parameterBlock + download.records)));
    // A deletion made through the program explains the missing campaign, so the archive still
    // counts as intact.
    QCOMPARE(b.run({"archive", "check"}).status, 0);
}

// Who downloaded or imported is the account the system runs the program under, whatever the
// environment says.
void TestArchive::downloadAccountIsTheSystems() {
    const QString account = systemAccount();
    QVERIFY(!account.isEmpty());
    QList<std::pair<const char*, QByteArray>> before;
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        // Saved before being overwritten, for the guard below.
        before.append({name, qgetenv(name)});
        qputenv(name, "impostor");
    }
    // QVERIFY and QCOMPARE return from the function when they fail, so the variables are put back
    // by a guard and not at the end. qgetenv gives an empty value for an unset variable, and such
    // a variable is unset again.
    const auto back = qScopeGuard([&before] {
        for (const auto& [name, value] : before)
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    });
    const ArchivedDownload made = makeDownload("90", 0, 5, true);
    // Filled by hand from a made download, so that archivedDownloadOf, which sets the account, can
    // run without an instrument.
    DownloadResult result;
    result.parameters = made.parameters;
    result.measurements = made.measurements;
    result.parameterBlock = made.parameterBlock;
    result.records = made.records;
    result.announced = made.announced;
    result.outcome = DownloadOutcome::Complete;
    const std::optional<ArchivedDownload> downloaded =
        archivedDownloadOf(result, made.header, made.lines);
    QVERIFY(downloaded);
    QCOMPARE(downloaded->account, account);
    QFile file(dir_.filePath("account.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const ArchivedDownload other = makeDownload("91", 0, 3, true);
    file.write(buildResultFile(other.header, other.lines));
    file.close();
    Archive archive(settings_);
    QVERIFY(archive.open());
    const ImportResult imported = importResultFile(archive, file.fileName());
    QVERIFY2(imported.outcome, qPrintable(imported.outcome.reason()));
    QCOMPARE(archive.campaign(imported.stored.id)->account, account);
    // A comparison check and a calibration entered say the same account.
    const qint64 a = archive.store(countedDownload("31", 0, spread(9000, 50))).id;
    // Same start as the first and a close count level; both then get the same site and room before
    // they are compared.
    const qint64 b = archive.store(countedDownload("32", 0, spread(9100, 50))).id;
    Bench& tool = bench();
    for (const qint64 id : {a, b})
        QCOMPARE(tool.run({"archive", "details", QString::number(id), "--site", "Mairie", "--room",
                           "Cave"})
                     .status,
                 0);
    QCOMPARE(tool.run({"qa", "compare", QString::number(a), QString::number(b)}).status, 0);
    // The password is supplied before the calibration is entered. The numbers that follow use the
    // decimal comma.
    tool.passwords = {"mirtol42"};
    QCOMPARE(tool.run({"archive", "instruments", "--instrument", "31", "--calibrated-on",
                       "10/03/2025", "--certificate", "C-1", "--facility", "F", "--coefficient",
                       "51,5", "--background", "3,8", "--coefficient-uncertainty", "3,5"})
                 .status,
             0);
    // This Archive was opened before the commands wrote to the database, so the reads also show
    // that it sees rows added by others.
    const auto checks = archive.qualityChecks();
    QVERIFY(checks && checks->size() == 1);
    QCOMPARE(checks->first().account, account);
    const auto calibrations = archive.calibrations("31");
    QVERIFY(calibrations && calibrations->size() == 1);
    QCOMPARE(calibrations->first().account, account);
}
