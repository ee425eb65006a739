/*
 * Tests the chain of custody given with archive details: who placed and retrieved the instrument
 * and when, the closing and fan times, the seal. The first test follows one campaign from the
 * command to the archive, the JSON, the trail and the printed report; its second details command
 * changes what the later steps expect, so the order of the steps matters. The second test runs one
 * refused command per row, then looks in the archive for anything left behind.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// The chain of custody given to the tool is kept, each part an event of the trail with what it
// was and became, printed on the report, and its times are those the validity follows unless
// the command gives its own.
void TestArchive::custodyKeptTracedAndReported() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("81", 0, 60, true)).id, 1);
        // Site and room are set beforehand, to see below that a command giving custody alone
        // leaves them as they were.
        QVERIFY(archive.setDetails(1, {"Mairie", "", "Cave", "", "", ""}));
    }
    Run run = tool({"archive",
                    "details",
                    "1",
                    "--placed-at",
                    "01/02/2025 00:00",
                    "--placed-by",
                    "Ana",
                    "--placed-where",
                    "cave, près du mur nord",
                    "--closed-since",
                    "01/02/2025 03:00",
                    "--fan-since",
                    "2025-02-01 04:00",
                    "--retrieved-at",
                    "03/02/2025 12:30",
                    "--retrieved-by",
                    "Léo",
                    "--moved",
                    "no",
                    "--seal",
                    "intact"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Whether typed day first or year first, a time is kept as year-month-day with hours and
    // minutes, and --moved no is kept as as-placed. The JSON of archive show writes the same times
    // with a T and seconds.
    const CampaignCustody expected{"2025-02-01 00:00",
                                   "Ana",
                                   "cave, près du mur nord",
                                   "2025-02-01 03:00",
                                   "2025-02-01 04:00",
                                   "2025-02-03 12:30",
                                   "Léo",
                                   "as-placed",
                                   "intact"};
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const std::optional<ArchivedCampaign> held = archive.campaign(1);
        QVERIFY(held);
        QCOMPARE(held->details.custody, expected);
        // The other details as they were.
        QCOMPARE(held->details.site, QStringLiteral("Mairie"));
        QCOMPARE(held->details.room, QStringLiteral("Cave"));
    }
    // Shown with the campaign, as kept.
    const QJsonObject shown =
        QJsonDocument::fromJson(tool({"archive", "show", "1", "--json"}).out.toUtf8())
            .object()
            .value("custody")
            .toObject();
    QCOMPARE(shown.value("placed_at").toString(), QStringLiteral("2025-02-01T00:00:00"));
    QCOMPARE(shown.value("seal").toString(), expected.seal);
    QVERIFY(tool({"archive", "show", "1"}).out.contains(QStringLiteral("Léo")));
    // Each part its event, and a change its old value.
    QCOMPARE(tool({"archive", "details", "1", "--seal", "broken", "--moved", "yes"}).status, 0);
    run = tool({"archive", "history", "1", "--json"});
    QCOMPARE(run.status, 0);
    // Under each field, its changes in the order of the trail, written old>new; a part set for the
    // first time has nothing before the >.
    QHash<QString, QStringList> changes;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(run.out.toUtf8()).object().value("events").toArray()) {
        const QJsonObject e = value.toObject();
        if (e.value("kind").toString() == "details")
            changes[e.value("field").toString()]
                << e.value("old_value").toString() + u'>' + e.value("new_value").toString();
    }
    // A single entry: the second command did not give this part, so it wrote no event for it.
    QCOMPARE(changes.value("placed_at"), QStringList{">2025-02-01 00:00"});
    QCOMPARE(changes.value("placed_where"), QStringList{">cave, près du mur nord"});
    QCOMPARE(changes.value("retrieved_by"), QStringList{QStringLiteral(">Léo")});
    QCOMPARE(changes.value("seal"), (QStringList{">intact", "intact>broken"}));
    QCOMPARE(changes.value("found"), (QStringList{">as-placed", "as-placed>moved"}));
    QCOMPARE(tool({"archive", "check"}).status, 0);
    // On the report, in words.
    const QString pdf = dir_.filePath("custody.pdf");
    run = tool({"report", "--archive", "1", "--output", pdf});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString words = pdfWords(pdf);
    for (const QString& said :
         {QStringLiteral("Chaînedetraçabilité"), QStringLiteral("Posé01/02/202500:00,Ana,cave"),
          QStringLiteral("Bâtimentfermédepuis01/02/202503:00"),
          QStringLiteral("Retiré03/02/202512:30,Léo,trouvédéplacé,scellérompu")})
        QVERIFY2(words.contains(said), qPrintable(said + u'\n' + words));
    // The validity follows the custody's times: closed 12 h from 03:00, the fan 24 h from 04:00
    // (the laboratory's rules); --closed-since overrides the custody's.
    const auto reported = [this](const QStringList& options) {
        const QString path = dir_.filePath("validity.pdf");
        const Run made = tool(QStringList{"report", "--archive", "1", "--output", path} + options);
        // A failed run gives its error text instead, so that the checks below fail with the reason
        // printed.
        return made.status == 0 ? pdfWords(path) : made.err;
    };
    // Where the two periods end: 03:00 + 12 h is 15:00 the same day, 04:00 + 24 h is 04:00 the
    // next day.
    const QString closedTo = QStringLiteral("–01/02/202515:00:bâtimentfermé");
    const QString fanTo = QStringLiteral("–02/02/202504:00:ventilateurderemédiation");
    QVERIFY2(words.contains(closedTo) && words.contains(fanTo), qPrintable(words));
    // 06:00 + 12 h moves the end to 18:00; the fan's end stays, as its time still comes from the
    // custody.
    const QString given = reported({"--closed-since", "01/02/2025 06:00"});
    QVERIFY2(given.contains(QStringLiteral("–01/02/202518:00:bâtimentfermé")) &&
                 !given.contains(closedTo) && given.contains(fanTo),
             qPrintable(given));
    // Emptied, a part is no longer said.
    QCOMPARE(tool({"archive", "details", "1", "--fan-since", ""}).status, 0);
    // The closing ends at 15:00 again: the --closed-since given to the previous report served that
    // report and was not kept.
    const QString emptied = reported({});
    QVERIFY2(emptied.contains(closedTo) && !emptied.contains(QStringLiteral("ventilateurde")),
             qPrintable(emptied));
}

void TestArchive::custodyRefusedWhenItCannotBe_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("no such day") << QStringList{"--placed-at", "32/01/2025 10:00"};
    QTest::newRow("no time") << QStringList{"--closed-since", "demain"};
    QTest::newRow("moved, in other words") << QStringList{"--moved", "peut-être"};
    QTest::newRow("seal") << QStringList{"--seal", "cassé"};
    // Both times can be read; it is their order that is refused.
    QTest::newRow("retrieved before placed")
        << QStringList{"--placed-at", "02/02/2025 10:00", "--retrieved-at", "01/02/2025 10:00"};
}

// Nothing of a refused command is kept, the parts given beside the wrong one neither.
void TestArchive::custodyRefusedWhenItCannotBe() {
    QFETCH(QStringList, options);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("82", 0, 5, true)).id, 1);
    }
    // --placed-by Ana is acceptable by itself: had the command kept its parts one by one, the name
    // would be found in the custody below.
    const Run run = tool(QStringList{"archive", "details", "1", "--placed-by", "Ana"} + options);
    QCOMPARE(run.status, int(BadUsage));
    QVERIFY(!run.err.isEmpty());
    Archive archive(settings_);
    QVERIFY(archive.open());
    QCOMPARE(archive.campaign(1)->details.custody, CampaignCustody{});
    // The one event is that of storing the download; the refused command wrote none.
    QCOMPARE(archive.history(1)->size(), 1);
}
