/*
 * Feeds JSON text to parseScenario() and checks the instrument and fault plan that come back, or
 * the message of the ScenarioError it throws. No files or ports are involved. Keys that are left
 * out are compared with a plausible instrument built for the same moment.
 */
#include "sim/scenario.h"

#include <QTest>

using namespace nivalis;

namespace {

// A fixed moment, passed to both parseScenario() and plausible(), so that the two instruments can
// be compared exactly and runs do not depend on the clock.
const QDateTime Now(QDate(2024, 11, 5), QTime(10, 37));

} // namespace

class TestSimScenario : public QObject {
    Q_OBJECT
private slots:
    void keysSetTheInstrument();
    void missingKeysKeepThePlausibleInstrument();
    void badScenarios_data();
    void badScenarios();
};

void TestSimScenario::keysSetTheInstrument() {
    QByteArray block = SimInstrument::templateBlock();
    block[26] = 15;
    // Covers the accepted spellings: hexadecimal with or without spaces and in either case, and a
    // fault's command as a letter or a number. The count of 700 disagrees with the 2 records on
    // purpose, to show that a given count wins.
    const QByteArray json = R"({
        "status": 5,
        "block": ")" + block.toHex(' ') +
                            R"(",
        "records": ["AE A6 2A 22 23 01 00 40", "aea62a2224010000"],
        "count": 700,
        "faults": [{"command": "L", "occurrence": 2, "action": "truncate", "amount": 40},
                   {"command": 6, "action": "append", "bytes": "0102"}]
    })";
    const Scenario scenario = parseScenario(json, Now);
    const SimInstrument& instrument = scenario.instrument;
    QCOMPARE(instrument.status(), quint8(5));
    QCOMPARE(instrument.block(), block);
    QCOMPARE(instrument.memory(), QByteArray::fromHex("AEA62A2223010040aea62a2224010000"));
    QCOMPARE(instrument.announcedCount(), 700);

    const QList<Fault> faults = scenario.faults.faults();
    // QCOMPARE leaves the test on a mismatch, so the indexing below stays within the list.
    QCOMPARE(faults.size(), 2);
    QCOMPARE(faults[0].command, quint8('L'));
    QCOMPARE(faults[0].occurrence, 2);
    QCOMPARE(faults[0].action, Fault::Truncate);
    QCOMPARE(faults[0].amount, 40);
    QCOMPARE(faults[1].command, quint8(0x06));
    // The second fault names no occurrence, which must read as 0.
    QCOMPARE(faults[1].occurrence, 0);
    QCOMPARE(faults[1].action, Fault::Append);
    QCOMPARE(faults[1].bytes, QByteArray("\x01\x02"));
}

void TestSimScenario::missingKeysKeepThePlausibleInstrument() {
    const SimInstrument plausible = SimInstrument::plausible(Now);
    const SimInstrument all = parseScenario("{}", Now).instrument;
    QCOMPARE(all.status(), plausible.status());
    QCOMPARE(all.block(), plausible.block());
    QCOMPARE(all.memory(), plausible.memory());
    QCOMPARE(all.announcedCount(), plausible.recordCount());

    // Records without a count: the count follows the records given.
    const SimInstrument few = parseScenario(R"({"records": ["0011223344556677"]})", Now).instrument;
    QCOMPARE(few.block(), plausible.block());
    QCOMPARE(few.announcedCount(), 1);

    // A longer campaign of the same instrument, ending at the same hour.
    const SimInstrument longer = parseScenario(R"({"measurements": 2000})", Now).instrument;
    QCOMPARE(longer.recordCount(), 2000);
    // Record 1999 is the last of 2000, counted from 0. Its bytes 1 to 3 must equal those of record
    // 335 of the plausible instrument; the other bytes may differ.
    QCOMPARE(longer.record(1999).mid(1, 3), plausible.record(335).mid(1, 3));
}

// Each row pairs a bad scenario with a fragment its message must contain, enough to show which key
// or record is at fault. The limits are tried one step outside: 256 for a byte, 65536 for a
// two-byte count, -1 below zero.
void TestSimScenario::badScenarios_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("says");
    QTest::newRow("not JSON") << QByteArray("{status: 1}") << "not valid JSON";
    QTest::newRow("not an object") << QByteArray("[1]") << "JSON object";
    QTest::newRow("unknown key") << QByteArray(R"({"stauts": 1})") << "\"stauts\"";
    QTest::newRow("status too big") << QByteArray(R"({"status": 256})") << "\"status\"";
    QTest::newRow("status as text") << QByteArray(R"({"status": "0"})") << "\"status\"";
    QTest::newRow("too many measurements")
        << QByteArray(R"({"measurements": 65536})") << "\"measurements\"";
    QTest::newRow("count negative") << QByteArray(R"({"count": -1})") << "\"count\"";
    QTest::newRow("block too short") << QByteArray(R"({"block": "0102"})") << "51 bytes, not 2";
    QTest::newRow("block not hex") << QByteArray(R"({"block": "zz"})") << "hexadecimal";
    QTest::newRow("odd digits") << QByteArray(R"({"records": ["00112233445566778"]})")
                                << "record 1";
    // The second record is wrong as well, with 9 bytes, so the message must be about the first,
    // and records are numbered from 1.
    QTest::newRow("empty record") << QByteArray(R"({"records": ["", "001122334455667788"]})")
                                  << "record 1 must be 8 bytes, not 0";
    QTest::newRow("records not a list") << QByteArray(R"({"records": "00"})") << "list";
    QTest::newRow("unknown action")
        << QByteArray(R"({"faults": [{"command": "e", "action": "explode"}]})") << "fault 1";
    QTest::newRow("two-letter command")
        << QByteArray(R"({"faults": [{"command": "LL", "action": "delay"}]})") << "\"command\"";
}

void TestSimScenario::badScenarios() {
    QFETCH(QByteArray, json);
    QFETCH(QString, says);
    try {
        parseScenario(json, Now);
        // Reached only if nothing was thrown; an exception of an unrelated type is not caught here
        // and fails the test too.
        QFAIL("accepted");
    } catch (const ScenarioError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(says), error.what());
    }
}

QTEST_GUILESS_MAIN(TestSimScenario)
#include "test_simscenario.moc"
