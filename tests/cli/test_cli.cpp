#include "cli/cli.h"
#include "formats/resultfile.h"
#include "operations/operations.h"
#include "sim/simport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace nivalis;

namespace {

const QString Com = QStringLiteral("COM3");

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// An instrument on COM3 after a silent COM1, and the tool run against them.
struct Bench {
    SimPort port;
    SimInstrument* instrument = nullptr;
    QStringList passwords; // answers to the password prompt, in order

    Bench() {
        port.addSilentPort("COM1");
        instrument = &port.addInstrument(Com, SimInstrument::plausible());
    }
    Run run(const QStringList& arguments) {
        Run result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        CliEnvironment environment{port,
                                   out,
                                   err,
                                   Timings::fast(),
                                   Regional::french(),
                                   false,
                                   [this]() -> std::optional<QString> {
                                       if (passwords.isEmpty())
                                           return std::nullopt;
                                       return passwords.takeFirst();
                                   },
                                   [](const QString& p) { return p == "mirtol42"; }};
        result.status = runCli(arguments, environment);
        out.flush();
        err.flush();
        return result;
    }
    QStringList commandsSent() const {
        QStringList letters;
        for (const QString& event : port.events(Com))
            if (event.startsWith("write "))
                letters << event.mid(6, 2);
        return letters;
    }
};

QJsonObject json(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

Fault fault(char command, Fault::Action action, const QByteArray& bytes = {}) {
    return {quint8(command), 0, action, 0, bytes};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void portsInSearchOrder();
    void detect_data();
    void detect();
    void infoAsTextAndJson();
    void downloadWritesTheProgramsResultFile();
    void downloadWritesNothingWithoutMeasurements_data();
    void downloadWritesNothingWithoutMeasurements();
    void clockReadAndSet();
    void stop_data();
    void stop();
    void initOverlaysTheBlockRead();
    void initRefusesBeforeSendingAnything_data();
    void initRefusesBeforeSendingAnything();
    void initProtectedFieldsWithThePassword();
    void portErrorAndUsage();
};

void TestCli::portsInSearchOrder() {
    SimPort port;
    port.addSilentPort("COM10");
    port.addSilentPort(QStringLiteral("COM5") + QChar(u'\0') + "junk");
    Bench bench;
    const Run text = bench.run({"ports"});
    QCOMPARE(text.status, 0);
    QCOMPARE(text.out, QStringLiteral("COM1\nCOM3\n"));
    const Run listed = bench.run({"ports", "--json"});
    QCOMPARE(json(listed.out).value("ports").toVariant().toStringList(),
             (QStringList{"COM1", "COM3"}));
}

void TestCli::detect_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("exit");
    QTest::newRow("ready") << 0 << true << 0;
    QTest::newRow("low battery") << 5 << true << 0;
    QTest::newRow("nobody") << 0 << false << 1;
}

void TestCli::detect() {
    QFETCH(int, status);
    QFETCH(bool, present);
    QFETCH(int, exit);
    Bench bench;
    bench.instrument->setStatus(quint8(status));
    if (!present)
        bench.port.faults(Com).add(fault('P', Fault::NoAnswer));
    const Run run = bench.run({"detect", "--json"});
    QCOMPARE(run.status, exit);
    const QJsonObject object = json(run.out);
    QCOMPARE(object.value("found").toBool(), present);
    if (present) {
        QCOMPARE(object.value("port").toString(), Com);
        QCOMPARE(object.value("battery_low").toBool(), status != 0);
    }
}

void TestCli::infoAsTextAndJson() {
    Bench bench;
    const Run text = bench.run({"info"});
    QCOMPARE(text.status, 0);
    QVERIFY(text.out.contains(QStringLiteral("Numéro d'instrument : 17\n")));
    QVERIFY(text.out.contains(QStringLiteral("Bruit de fond (c/h) : 4,0\n")));
    const QJsonObject object = json(bench.run({"info", "--json", "--port", Com}).out);
    QCOMPARE(object.value("coefficient").toString(), QStringLiteral("50"));
    QCOMPARE(object.value("type").toString(), QStringLiteral("Nivalis P"));
}

void TestCli::downloadWritesTheProgramsResultFile() {
    QTemporaryDir dir;
    Bench bench;
    const QString path = dir.filePath("campaign.txt");
    const Run run = bench.run({"download", "--output", path});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.contains(QStringLiteral("336/336")));

    // What the window's save writes after the same download.
    Link link(bench.port, Timings::fast());
    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    downloadMeasurements(link, Regional::french(), {header, lines, unsaved});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), buildResultFile(header, lines));
}

void TestCli::downloadWritesNothingWithoutMeasurements_data() {
    QTest::addColumn<bool>("empty");
    QTest::newRow("no answer to L") << false;
    QTest::newRow("empty memory") << true;
}

void TestCli::downloadWritesNothingWithoutMeasurements() {
    QFETCH(bool, empty);
    QTemporaryDir dir;
    Bench bench;
    if (empty)
        bench.instrument->setRecords({});
    else
        bench.port.faults(Com).add(fault('L', Fault::NoAnswer));
    const QString path = dir.filePath("campaign.txt");
    QCOMPARE(bench.run({"download", "--output", path}).status, 1);
    QVERIFY(!QFile::exists(path));
}

void TestCli::clockReadAndSet() {
    Bench bench;
    const Run read = bench.run({"clock", "--json"});
    QCOMPARE(read.status, 0);
    QCOMPARE(json(read.out).value("clock").toString().size(), 19);

    QCOMPARE(bench.run({"clock", "--set", "31/12/2015 08:05:00"}).status, 0);
    QVERIFY(bench.port.events(Com).contains("write 48000508f112"));

    const int before = bench.port.events(Com).size();
    QCOMPARE(bench.run({"clock", "--set", "31/02/2015 08:05:00"}).status, 2);
    QCOMPARE(bench.port.events(Com).size(), before);
}

void TestCli::stop_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::newRow("stopped") << QList<Fault>{} << 0;
    QTest::newRow("refused") << QList<Fault>{fault('A', Fault::WrongAck)} << 1;
    QTest::newRow("asleep") << QList<Fault>{fault('P', Fault::NoAnswer)} << 1;
}

void TestCli::stop() {
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    Bench bench;
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    QCOMPARE(bench.run({"stop", "--port", Com}).status, exit);
}

void TestCli::initOverlaysTheBlockRead() {
    Bench bench;
    const QByteArray before = bench.instrument->block();
    const Run run = bench.run({"init", "--period", "15", "--comment", "Salon"});
    QCOMPARE(run.status, 0);
    const QByteArray after = bench.instrument->block();
    QCOMPARE(quint8(after.at(26)), quint8(15));
    QCOMPARE(after.mid(30, 16), QByteArray("Salon           "));
    QCOMPARE(after.mid(22, 1), before.mid(22, 1)); // the coefficient is kept
    QCOMPARE(after.mid(28, 2), before.mid(28, 2)); // and the number
    QVERIFY(bench.commandsSent().contains("41"));
    QVERIFY(!bench.commandsSent().contains("48")); // the clock is kept
}

void TestCli::initRefusesBeforeSendingAnything_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("period") << QStringList{"--period", "45"} << "5, 15, 30";
    QTest::newRow("coefficient") << QStringList{"--coefficient", "300"} << "Coef";
    QTest::newRow("clock") << QStringList{"--set-clock", "25/13/2026 10:00:00"} << "Horloge";
    QTest::newRow("no password") << QStringList{"--number", "12"} << "Mot de passe";
    QTest::newRow("both clocks") << QStringList{"--keep-clock", "--set-clock", "now"} << "--keep";
}

void TestCli::initRefusesBeforeSendingAnything() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    Bench bench;
    bench.passwords = {"wrong"};
    const Run run = bench.run(QStringList{"init"} + arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY(bench.port.events("COM1").isEmpty());
    QVERIFY(bench.port.events(Com).isEmpty());
}

void TestCli::initProtectedFieldsWithThePassword() {
    Bench bench;
    bench.passwords = {"mirtol42"};
    const Run run = bench.run({"init", "--number", "7", "--coefficient", "45", "--background",
                               "2,5", "--set-clock", "now"});
    QCOMPARE(run.status, 0);
    const QByteArray block = bench.instrument->block();
    QCOMPARE(block.mid(28, 2), QByteArray("\x00\x71", 2));
    QCOMPARE(quint8(block.at(22)), quint8(45));
    QCOMPARE(quint8(block.at(13)), quint8(25));
    QVERIFY(bench.commandsSent().contains("48"));
}

void TestCli::portErrorAndUsage() {
    Bench bench;
    bench.port.addUnopenablePort("COM9");
    const Run broken = bench.run({"stop", "--port", "COM9"});
    QCOMPARE(broken.status, 3);
    QVERIFY(broken.err.startsWith("Unable to open com port"));

    QCOMPARE(bench.run({"frobnicate"}).status, 2);
    QCOMPARE(bench.run({"download"}).status, 2);
    QCOMPARE(bench.run({"info", "--bogus"}).status, 2);
    const Run help = bench.run({"download", "--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("--output"));
    QVERIFY(bench.port.events(Com).isEmpty());
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
