#include "formats/record.h"
#include "formats/resultfile.h"
#include "link/qtserialport.h"
#include "operations/operations.h"
#include "sim/instrument.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace nivalis;

// The real serial port against nivalis-sim on a pseudo-terminal, at 9600 baud.
class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchDownloadAndSave();

private:
    QString startSimulator(const QList<QByteArray>& records);

    QTemporaryDir dir_;
    QProcess simulator_;
};

void TestEndToEnd::init() {
    QVERIFY(dir_.isValid());
}

void TestEndToEnd::cleanup() {
    simulator_.terminate();
    simulator_.waitForFinished(3000);
}

QString TestEndToEnd::startSimulator(const QList<QByteArray>& records) {
    QJsonArray hex;
    for (const QByteArray& record : records)
        hex.append(QString::fromLatin1(record.toHex()));
    QFile scenario(dir_.filePath("scenario.json"));
    if (!scenario.open(QIODevice::WriteOnly))
        return {};
    scenario.write(QJsonDocument(QJsonObject{{"records", hex}}).toJson());
    scenario.close();

    const QString link = dir_.filePath("ttyNivalis");
    simulator_.start(NIVALIS_SIM, {"--link", link, "--scenario", scenario.fileName()});
    if (!simulator_.waitForReadyRead(5000))
        return {};
    return simulator_.readLine().contains("serving on") ? link : QString();
}

void TestEndToEnd::searchDownloadAndSave() {
    QList<QByteArray> records;
    QDateTime time(QDate(2026, 11, 30), QTime(18, 0));
    for (int i = 0; i < 40; ++i)
        records << makeRecord(time.addSecs(3600 * i), 3.5, 9980 + 13 * i, i == 7);
    const QString link = startSimulator(records);
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");

    qputenv("NIVALIS_EXTRA_PORTS", link.toLocal8Bit());
    QtSerialPort port;
    Timings timings;
    timings.commandTimeoutMs = 1000; // 139 ms per reply at 9600 baud leaves a wide margin
    Link exchange(port, timings);
    QCOMPARE(searchInstrument(exchange), 0);
    QCOMPARE(port.portName(), link);

    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    QCOMPARE(downloadMeasurements(exchange, Regional::french(), {header, lines, unsaved}).outcome,
             DownloadOutcome::Complete);
    QCOMPARE(lines.size(), records.size());
    QVERIFY(unsaved);
    QCOMPARE(lines.at(7).section('\t', 4, 4), QStringLiteral("1"));
    // 9993 then 10006 stored as 0006: the wrap is counted with 9999.
    QCOMPARE(lines.at(2).section('\t', 6, 6), QStringLiteral("12"));

    const QString path = dir_.filePath("result.txt");
    QCOMPARE(saveResultFile(path, header, lines), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes, buildResultFile(header, lines));
    QVERIFY(bytes.startsWith("N\xB0 Sonde : 17\r\n"));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
