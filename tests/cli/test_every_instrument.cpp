/*
 * Runs the tool as a child process against simulator processes and judges it by its exit code, its
 * standard output and the files it leaves. startSimulator() adds each running simulator to the
 * shared lists, and runTool() hands the collected links to the tool through its environment, so a
 * case starts its simulators before it runs the tool. Settings, scenarios, links, results and
 * archive live in one temporary directory per case, so runs within a case share them and cases do
 * not.
 */
#include "sim/instrument.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

// nivalis download --all against several nivalis-sim on pseudo-terminals, paced at 9600 baud:
// the real serial ports, the real tool, the real archive.
class TestEveryInstrument : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls these two by name around each case, and cleanup() runs after a failed case
    // too, so the simulators are stopped either way.
    void init();
    void cleanup();
    void instrumentsDownloadedAtOnce();
    void aLostLinkSpoilsNoOther();
    void instrumentsOfOneNumberKeepTheirFiles();

private:
    // An instrument numbered so, whose replies meet the faults given; its link's path.
    QString startSimulator(int number, const QJsonArray& faults = {});
    // The tool in French, its archive in the test's folder; its status, or -1 when it hangs.
    int runTool(const QStringList& arguments, QString* out = nullptr);
    // Bare file names sorted by name, without the folder; callers put "out/" back in front.
    QStringList resultFiles() const;

    std::unique_ptr<QTemporaryDir> dir_; // a new one for each case
    // Its size also numbers the next scenario and link, so it is emptied together with links_.
    std::vector<std::unique_ptr<QProcess>> simulators_;
    // In starting order, which is the order the cases expect the tool's output lines in.
    QStringList links_;
};

namespace {

// The expected output spells this out as "150/150 mesures", so those texts must change with it.
constexpr int Measurements = 150;

} // namespace

void TestEveryInstrument::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Made beforehand because a case may put a file there before the tool has run.
    QVERIFY(QDir(dir_->path()).mkpath("out"));
    // runTool() makes this directory the tool's working directory, so the settings lie where the
    // tool starts. The expected French texts depend on them.
    QFile settings(dir_->filePath("NivalisP2012.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CONFIG]\nLanguage=1036\n");
}

// Each simulator gets up to three seconds to end by itself; destroying its QProcess then kills one
// that is still running.
void TestEveryInstrument::cleanup() {
    for (const auto& simulator : simulators_) {
        simulator->terminate();
        simulator->waitForFinished(3000);
    }
    simulators_.clear();
    links_.clear();
}

// An empty result means failure. The process, if it was created, stays in simulators_ for
// cleanup(), but its link is not offered to the tool.
QString TestEveryInstrument::startSimulator(int number, const QJsonArray& faults) {
    // The number is written in its two fields of the block: tens, then units.
    QByteArray block = nivalis::SimInstrument::plausible().block();
    // Each digit replaces one half of a byte and leaves the other half as it was. For 32, the 3
    // goes to the low half of byte 28 and the 2 to the high half of byte 29. The number must stay
    // within 0 to 99 for both to be decimal digits.
    block[28] = char((quint8(block[28]) & 0xF0) | (number / 10));
    block[29] = char(((number % 10) << 4) | (quint8(block[29]) & 0x0F));
    // Named by their order: two instruments may carry one number.
    const qsizetype index = simulators_.size();
    QFile scenario(dir_->filePath(QStringLiteral("scenario%1.json").arg(index)));
    if (!scenario.open(QIODevice::WriteOnly))
        return {};
    scenario.write(QJsonDocument(QJsonObject{{"block", QString::fromLatin1(block.toHex())},
                                             {"measurements", Measurements},
                                             {"faults", faults}})
                       .toJson());
    // Closing flushes the scenario to disk before the simulator is started on it.
    scenario.close();
    const QString link = dir_->filePath(QStringLiteral("tty%1").arg(index));
    auto& simulator = simulators_.emplace_back(std::make_unique<QProcess>());
    simulator->start(NIVALIS_SIM, {"--link", link, "--scenario", scenario.fileName()});
    // Waits up to five seconds for the first output, so that the tool is never run against a
    // simulator that has not announced itself.
    if (!simulator->waitForReadyRead(5000) || !simulator->readLine().contains("serving on"))
        return {};
    links_ << link;
    return link;
}

int TestEveryInstrument::runTool(const QStringList& arguments, QString* out) {
    QProcess tool;
    tool.setWorkingDirectory(dir_->path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The ports travel as one list, joined with the platform's path separator.
    environment.insert("NIVALIS_EXTRA_PORTS", links_.join(QDir::listSeparator()));
    environment.insert("XDG_DATA_HOME", dir_->filePath("data"));
    tool.setProcessEnvironment(environment);
    tool.start(NIVALIS_TOOL, arguments);
    // After two minutes the run counts as hung; the QProcess destructor kills the tool on return.
    if (!tool.waitForFinished(120000))
        return -1;
    if (out)
        *out = QString::fromUtf8(tool.readAllStandardOutput());
    return tool.exitCode();
}

QStringList TestEveryInstrument::resultFiles() const {
    return QDir(dir_->filePath("out")).entryList({"NivP*.txt"}, QDir::Files, QDir::Name);
}

void TestEveryInstrument::instrumentsDownloadedAtOnce() {
    const QList<int> numbers{21, 22, 23, 24};
    for (int number : numbers)
        QVERIFY2(!startSimulator(number).isEmpty(), "nivalis-sim did not start");
    qint64 singles = 0;
    for (const QString& link : std::as_const(links_)) {
        QElapsedTimer clock;
        clock.start();
        // Written beside the link, as tty0.txt for tty0, so that resultFiles() counts only what
        // the --all run puts in "out".
        QCOMPARE(runTool({"download", "--port", link, "--output", link + ".txt"}), 0);
        singles += clock.elapsed();
    }

    QElapsedTimer clock;
    clock.start();
    QString out;
    QCOMPARE(runTool({"download", "--all", "--output-dir", dir_->filePath("out")}, &out), 0);
    const qint64 together = clock.elapsed();
    qInfo("one after the other %lld ms, at once %lld ms", singles, together);
    // Four equal downloads run at once should take about a quarter of the summed time. With 40 s
    // for the singles, the limit is 30 s, which a tool serving the ports in turn would exceed.
    QVERIFY2(together < singles * 3 / 4, qPrintable(out));

    // A line per instrument in the order of the ports, whole, then the summary.
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), numbers.size() + 1);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(links_.at(i) + " : instrument " +
                                        QString::number(numbers.at(i)) +
                                        ", 150/150 mesures ; "
                                        "enregistrées dans "),
                 qPrintable(lines.at(i)));
    QCOMPARE(lines.last(), "4 instruments : 4 téléchargés entièrement, 0 avec un problème");
    QCOMPARE(resultFiles().size(), numbers.size());
    for (const QString& name : resultFiles()) {
        QFile file(dir_->filePath("out/" + name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Twelve lines besides one per measurement: 162 line ends in a whole file.
        QCOMPARE(int(file.readAll().count("\r\n")), 12 + Measurements);
    }
    QString listed;
    QCOMPARE(runTool({"archive", "list", "--json"}, &listed), 0);
    // The single downloads went to the same archive, so eight downloads must leave four campaigns,
    // one per instrument.
    QCOMPARE(QJsonDocument::fromJson(listed.toUtf8()).object().value("campaigns").toArray().size(),
             numbers.size());
}

void TestEveryInstrument::aLostLinkSpoilsNoOther() {
    // The second instrument's adapter is pulled out after its third continuation reply.
    const QJsonArray lost{QJsonObject{{"command", 6}, {"occurrence", 5}, {"action", "vanish"}}};
    for (int number : {31, 32, 33})
        QVERIFY2(!startSimulator(number, number == 32 ? lost : QJsonArray{}).isEmpty(),
                 "nivalis-sim did not start");
    QString out;
    // One failed instrument changes the exit status to 4, though the others succeed.
    QCOMPARE(runTool({"download", "--all", "--output-dir", dir_->filePath("out")}, &out), 4);
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines.at(0).contains("150/150 mesures ; enregistrées dans"), qPrintable(out));
    QVERIFY2(lines.at(1).contains("instrument 32, ") &&
                 lines.at(1).contains("La liaison avec la sonde a été perdue"),
             qPrintable(out));
    QVERIFY2(lines.at(2).contains("150/150 mesures ; enregistrées dans"), qPrintable(out));
    QCOMPARE(lines.at(3), "3 instruments : 2 téléchargés entièrement, 1 avec un problème");
    // The interrupted instrument leaves a results file too, and below a campaign that is not
    // marked complete.
    QCOMPARE(resultFiles().size(), 3);
    QString listed;
    QCOMPARE(runTool({"archive", "list", "--json"}, &listed), 0);
    const QJsonArray campaigns =
        QJsonDocument::fromJson(listed.toUtf8()).object().value("campaigns").toArray();
    QCOMPARE(campaigns.size(), 3);
    int complete = 0;
    for (const QJsonValue& campaign : campaigns)
        complete += campaign.toObject().value("complete").toBool() ? 1 : 0;
    QCOMPARE(complete, 2);
}

void TestEveryInstrument::instrumentsOfOneNumberKeepTheirFiles() {
    // Downloaded in the same minute, they were given one file name, the second file replacing
    // the first; a file left there by an earlier run is not replaced either.
    for (int i = 0; i < 2; ++i)
        QVERIFY2(!startSimulator(41).isEmpty(), "nivalis-sim did not start");
    // Takes the name the tool would choose in this minute, such as NivP1503171445-41.txt, to
    // provoke a clash.
    const QString earlier =
        dir_->filePath("out/" + QDateTime::currentDateTime().toString("'NivP'yyMMddHHmm'-41.txt'"));
    QFile kept(earlier);
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("earlier");
    kept.close();
    QString out;
    QCOMPARE(runTool({"download", "--all", "--output-dir", dir_->filePath("out")}, &out), 0);
    // The earlier file matches the pattern as well: one kept and two new.
    QCOMPARE(resultFiles().size(), 3);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier"));
    for (const QString& name : resultFiles()) {
        QFile file(dir_->filePath("out/" + name));
        // Its content is checked above and has no measurement lines to count.
        if (file.fileName() == earlier)
            continue;
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(int(file.readAll().count("\r\n")), 12 + Measurements);
    }
}

QTEST_GUILESS_MAIN(TestEveryInstrument)
#include "test_every_instrument.moc"
