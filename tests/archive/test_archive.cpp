/*
 * Builds the downloads, database states and command runs that the cases of TestArchive share. The
 * free functions make downloads whose figures can be worked out by hand, flatten archived
 * campaigns to text for comparison, and call outside programs for an independent view of the
 * database or of a hash. The fixture starts each case with init, which drops the tables and
 * discards the bench. Both bench() and tool() set themselves up from settings_ on first use, so a
 * case that alters settings_ must do so before calling them.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

namespace nivalis::test {

// A failed run only warns here; output that is not a JSON object gives an empty array, so callers
// notice by the count.
QJsonArray listed(Bench& bench, const QStringList& options) {
    const Run run = bench.run(QStringList{"archive", "list", "--json"} + options);
    if (run.status != 0)
        qWarning() << run.err;
    return QJsonDocument::fromJson(run.out.toUtf8()).object().value("campaigns").toArray();
}

QStringList instrumentsOf(const QJsonArray& campaigns) {
    QStringList numbers;
    for (const QJsonValue& campaign : campaigns)
        numbers << QString::number(campaign.toObject().value("instrument").toDouble());
    return numbers;
}

ArchivedDownload roomDownload(const QString& number, int startHour, int impulses) {
    ArchivedDownload download = makeDownload(number, startHour, 100, true);
    for (QString& line : download.lines) {
        QStringList cells = line.split(u'\t');
        // With 14 impulses this cell becomes 50 x (14 - 4) = 500; with 3 it becomes -50.
        cells[3] = QString::number(50 * (impulses - 4));
        cells[6] = QString::number(impulses);
        line = cells.join(u'\t');
    }
    // Parsed again from the edited lines, or the measurements would keep the figures makeDownload
    // gave them.
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

ArchivedDownload belowBackground(const QString& number, int startHour) {
    ArchivedDownload download = roomDownload(number, startHour, 3);
    // The tabs on both sides make only a whole cell of -50 match, and the 3 impulses stay as they
    // were.
    for (QString& line : download.lines)
        line.replace(QStringLiteral("\t-50\t"), QStringLiteral("\t0\t"));
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

ArchivedDownload countedDownload(const QString& number, int startHour, const QList<int>& impulses) {
    ArchivedDownload download = makeDownload(number, startHour, int(impulses.size()), true);
    download.header.Coefficient = "1";
    download.header.Background = "0";
    const QDateTime start(QDate(2025, 2, 1), QTime(0, 0));
    download.lines.clear();
    // Each line is stamped one hour further on, the first at startHour + 1: from hour 0, 01:00 on
    // 01/02/2025. The count fills all three %1 cells.
    for (qsizetype i = 0; i < impulses.size(); ++i)
        download.lines << start.addSecs((startHour + i + 1) * 3600)
                                  .toString(QStringLiteral("HH:mm dd/MM/yyyy")) +
                              QStringLiteral("\t3,6\t%1\t%1\t0\t0\t%1").arg(impulses.at(i));
    // Derived after the header's coefficient and background were replaced, so that the parameters
    // agree with them.
    download.parameters = parametersOf(download.header);
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

QList<int> spread(int total, int hours) {
    QList<int> impulses;
    // The first total % hours periods take one impulse more: 10 over 4 hours gives 3, 3, 2, 2.
    // Zero hours gives an empty list without dividing.
    for (int i = 0; i < hours; ++i)
        impulses << total / hours + (i < total % hours ? 1 : 0);
    return impulses;
}

QStringList listedFields(const ArchivedCampaign& c) {
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // figures. A missing figure is written as -1.
    QStringList fields{QString::number(c.id),
                       c.instrumentNumber,
                       QString::number(c.instrumentType),
                       c.campaignStart,
                       c.firstPeriod.toString(Qt::ISODate),
                       c.lastPeriod.toString(Qt::ISODate),
                       QString::number(c.periods),
                       QString::number(c.mean.value_or(-1), 'g', 17),
                       QString::number(c.primary.value_or(-1), 'g', 17),
                       QString::number(c.uncertainty.value_or(-1), 'g', 17),
                       QString::number(c.announced),
                       QString::number(c.received),
                       QString::number(int(c.complete)),
                       QString::number(int(c.outcome)),
                       QString::number(c.doubtfulLine),
                       c.downloadedAt.toString(Qt::ISODate),
                       c.host,
                       c.account,
                       c.maintenanceDate,
                       c.sourceFile};
    for (const DetailField& detail : DetailFields)
        fields << c.details.*detail.text;
    return fields;
}

// No listing and an empty listing both come out as an empty list.
QList<QStringList> listedFields(const std::optional<QList<ArchivedCampaign>>& campaigns) {
    QList<QStringList> all;
    for (const ArchivedCampaign& c : campaigns.value_or(QList<ArchivedCampaign>{}))
        all << listedFields(c);
    return all;
}

QList<QStringList> threeCampaigns(const ArchiveSettings& settings) {
    Archive archive(settings);
    if (!archive.open())
        return {};
    archive.store(makeDownload("17", 0, 24, true));
    ArchivedDownload doubtful = makeDownload("18", 100, 30, false, 40);
    doubtful.outcome = DownloadOutcome::Inconsistent;
    doubtful.doubtfulLine = 12;
    // The id that store returns is the one given the details; a failure here returns an empty
    // list.
    if (!archive.setDetails(archive.store(doubtful).id, {"Mairie", "1 place", "Cave", "Ville",
                                                         "Ana", "sec", "lun.-ven. 08:00-18:00"}))
        return {};
    archive.store(makeDownload("19", 300, 36, true));
    return listedFields(archive.list());
}

bool changedByHand(const ArchiveSettings& settings, const QString& sql) {
    QProcess client;
    if (settings.backend == ArchiveSettings::Backend::PostgreSQL)
        client.start(QStandardPaths::findExecutable("psql"),
                     {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", settings.host, "-p",
                      QString::number(settings.port), "-U", settings.user, "-d", settings.database,
                      "-c", sql});
    else
        client.start(QStandardPaths::findExecutable("sqlite3"), {settings.file, sql});
    // A client that is not installed fails to start, which waitForFinished reports as false, like
    // a timeout.
    if (!client.waitForFinished(30000) || client.exitCode() != 0) {
        qWarning() << client.readAllStandardError();
        return false;
    }
    return true;
}

QString independentSha256(const QByteArray& bytes) {
    QProcess sum;
    sum.start(QStandardPaths::findExecutable("sha256sum"), {"-"});
    sum.write(bytes);
    // sha256sum reads standard input to its end, so without this it would wait until the timeout.
    sum.closeWriteChannel();
    sum.waitForFinished(30000);
    return QString::fromLatin1(sum.readAllStandardOutput()).section(u' ', 0, 0);
}

} // namespace nivalis::test

void TestArchive::init() {
    QVERIFY(dir_.isValid());
    settings_ = testSettings(dir_.filePath("archive.sqlite"));
    settings_.pendingFolder = dir_.filePath("pending");
    // dir_ outlives a single case, so downloads left pending by the one before must be cleared.
    QDir(settings_.pendingFolder).removeRecursively();
    QVERIFY(dropTables(settings_));
    bench_.reset();
}

Bench& TestArchive::bench() {
    if (!bench_) {
        bench_ = std::make_unique<Bench>();
        bench_->port.addSilentPort("COM1");
        bench_->instrument = &bench_->port.addInstrument(Com, SimInstrument::plausible());
        // A copy: later changes to settings_ do not reach a bench already made.
        bench_->archive = settings_;
        bench_->recoveryPath = dir_.filePath("download-in-progress.txt");
    }
    return *bench_;
}

Run TestArchive::tool(const QStringList& arguments) {
    const QString program = dir_.filePath("tool/nivalis");
    // Done once per test folder: later calls, in other cases too, reuse this program and the
    // installation file written with it.
    if (!QFileInfo::exists(program)) {
        QDir().mkpath(dir_.filePath("tool"));
        QFile::copy(QStringLiteral(NIVALIS_TOOL), program);
        QFile shipped(
            QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"));
        shipped.open(QIODevice::ReadOnly);
        QFile ini(dir_.filePath("tool/NivalisP2012-install.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(shipped.readAll());
        const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
        // The leading newline puts the section on a line of its own even if the shipped file lacks
        // a final one. Each arg call fills the lowest placeholders left, so the calls must follow
        // their numbering.
        ini.write(QStringLiteral("\n[Archive]\nBackend=%1\nFile=%2\nHost=%3\nPort=%4\n"
                                 "Database=%5\nUser=%6\n")
                      .arg(postgres ? "PostgreSQL" : "SQLite", settings_.file, settings_.host)
                      .arg(settings_.port)
                      .arg(settings_.database, settings_.user)
                      .toUtf8());
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps data written under the user's data folder inside the test's own.
    environment.insert("XDG_DATA_HOME", dir_.filePath("tool-data"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir_.path());
    process.start(program, arguments);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // A crash is reported as -1, which no normal exit status on Unix can equal.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QTEST_MAIN(TestArchive)
