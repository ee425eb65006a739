#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// The text of a PDF page by page, as pdftotext reads it.
QStringList pdfPages(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", path, "-"});
    process.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A report of an archived campaign takes the laboratory's next number, said on every page with
// "page n / N", ends with its end mark, and keeps its SHA-256 with its event; made again after a
// change, it is the next version and names the report it replaces and what changed.
void TestArchive::reportsIssuedWithTheirNumbers() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("76", 0, 400, true)).id, 1);
    }
    Bench& b = bench();
    b.reportPrefix = "LAB";
    const int year = QDateTime::currentDateTimeUtc().date().year();
    const QString first = dir_.filePath("first.pdf");
    Run run = b.run({"report", "--archive", "1", "--output", first});
    QCOMPARE(run.status, 0);
    const QString one = QStringLiteral("LAB-%1-0001").arg(year);
    QVERIFY2(run.out.contains(one), qPrintable(run.out));
    const QStringList pages = pdfPages(first);
    QVERIFY(pages.size() >= 2);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages.at(i).contains(QStringLiteral("Rapport n° %1").arg(one)),
                 qPrintable(pages.at(i)));
        QVERIFY2(pages.at(i).contains(QStringLiteral("page %1 / %2").arg(i + 1).arg(pages.size())),
                 qPrintable(pages.at(i)));
        QCOMPARE(pages.at(i).contains(QStringLiteral("Fin du rapport n° %1").arg(one)),
                 i == pages.size() - 1);
    }
    QVERIFY(!pages.first().contains("Remplace"));
    // The raw data's fingerprint on the report and in its metadata; the parameters' too, which
    // follow what the figures are computed with.
    const ArchivedDownload held = makeDownload("76", 0, 400, true);
    const QString raw = independentSha256(held.parameterBlock + held.records);
    QVERIFY2(pages.first().simplified().contains(
                 QStringLiteral("Empreinte des données brutes (SHA-256) : %1").arg(raw)),
             qPrintable(pages.first()));
    QVERIFY(contentOf(first).contains("<nivalis:RawDataSHA256>" + raw.toLatin1()));
    auto parametersOf = [](const QString& path) {
        const QByteArray bytes = contentOf(path);
        const qsizetype at = bytes.indexOf("<nivalis:ParametersSHA256>");
        return at < 0 ? QByteArray() : bytes.mid(at + 26, 64);
    };
    const QString higher = dir_.filePath("higher.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--reference", "400", "--output", higher}).status,
             0);
    QCOMPARE(parametersOf(first).size(), 64);
    QVERIFY(parametersOf(higher) != parametersOf(first));
    QVERIFY(contentOf(higher).contains("<nivalis:RawDataSHA256>" + raw.toLatin1()));

    QCOMPARE(b.run({"archive", "details", "1", "--site", "Mairie"}).status, 0);
    const QString second = dir_.filePath("second.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", second}).status, 0);
    const QString two = QStringLiteral("LAB-%1-0003").arg(year);
    // pdftotext gives the ligature the PDF holds.
    const QString opening =
        pdfPages(second).first().simplified().replace(QStringLiteral("ﬁ"), QStringLiteral("fi"));
    QVERIFY2(opening.contains(QStringLiteral("Rapport n° %1, version 3").arg(two)),
             qPrintable(opening));
    const QString middle = QStringLiteral("LAB-%1-0002").arg(year);
    QVERIFY2(opening.contains(
                 QStringLiteral("Remplace le rapport n° %1 ; modifié depuis : site").arg(middle)),
             qPrintable(opening));

    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<QList<Archive::KeptReport>> kept = archive.reports(1);
    QVERIFY(kept && kept->size() == 3);
    QCOMPARE(kept->at(0).number, one);
    QCOMPARE(kept->at(0).sha256, independentSha256(contentOf(first)));
    QCOMPARE(kept->at(2).sha256, independentSha256(contentOf(second)));
    const std::optional<QList<TrailEvent>> events = archive.history(1);
    QVERIFY(events);
    QCOMPARE(events->last().kind, QString(KindReport));
    QVERIFY(events->last().newValue.contains(independentSha256(contentOf(second))));
    QCOMPARE(events->last().oldValue, middle);
    // A report that cannot be written spends no number.
    QCOMPARE(b.run({"report", "--archive", "1", "--output", dir_.filePath("none/x.pdf")}).status,
             int(FileNotWritten));
    QCOMPARE(archive.reports(1)->size(), 3);
}

// verify: 0 for a report as issued; else what differs: its bytes, its campaign's details since,
// a newer version.
void TestArchive::verifyTellsWhetherAReportStandsAsIssued() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("78", 0, 30, true)).id, 1);
    }
    Bench& b = bench();
    b.reportPrefix = "LAB";
    const QString first = dir_.filePath("first.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", first}).status, 0);
    auto verified = [&](const QString& path, int status) {
        const Run run = b.run({"verify", path, "--json"});
        [&] { QCOMPARE(run.status, status); }();
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    };
    QJsonObject v = verified(first, 0);
    QCOMPARE(v.value("intact").toBool(), true);
    // Its figures computed again from the archived raw data with the report's parameters.
    QCOMPARE(v.value("figures_recomputed").toBool(), true);
    QCOMPARE(v.value("figures_differ").toArray(), QJsonArray{});
    const QString one = v.value("number").toString();
    QVERIFY(one.startsWith("LAB-"));
    QCOMPARE(v.value("sha256").toString(), independentSha256(contentOf(first)));
    const Run said = b.run({"verify", first});
    QVERIFY2(said.out.startsWith("Intact : rapport n° " + one), qPrintable(said.out));

    QByteArray bytes = contentOf(first);
    bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
    const QString altered = dir_.filePath("altered.pdf");
    {
        QFile file(altered);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    v = verified(altered, int(ReportNotIntact));
    QCOMPARE(v.value("altered").toBool(), true);
    QCOMPARE(v.value("number").toString(), one);
    QVERIFY(b.run({"verify", altered}).out.contains("Le fichier a été modifié"));

    QCOMPARE(b.run({"archive", "details", "1", "--room", "Cave"}).status, 0);
    v = verified(first, int(ReportNotIntact));
    QCOMPARE(v.value("changed_since").toArray(), QJsonArray{"room"});
    QCOMPARE(v.value("altered").toBool(), false);

    const QString second = dir_.filePath("second.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", second}).status, 0);
    v = verified(second, 0);
    QCOMPARE(v.value("version").toInt(), 2);
    v = verified(first, int(ReportNotIntact));
    QCOMPARE(v.value("replaced_by").toString(), verified(second, 0).value("number").toString());

    // A record byte changed in the archive: the report no longer stands on its raw data.
    QVERIFY(changedByHand(settings_, settings_.backend == ArchiveSettings::Backend::PostgreSQL
                                         ? "UPDATE campaign_contents SET records = "
                                           "set_byte(records, 0, 1) WHERE campaign_id = 1"
                                         : "UPDATE campaign_contents SET records = X'01' || "
                                           "substr(records, 2) WHERE campaign_id = 1"));
    QCOMPARE(verified(second, int(ReportNotIntact)).value("data_changed").toBool(), true);
    // Measurements' lines changed behind the archive, its bytes left alone: the figures
    // computed again are not the report's. 30 periods of 10 impulses; the five of 300 Bq/m3
    // (every seventh) now of 60: C = 50 x (sum / 30 h - 4) moves by 50 x 5 x 50 / 30 Bq/m3.
    const QString line = QStringLiteral("\t3.6\t6\t300\t0\t0\t10");
    QVERIFY(changedByHand(settings_,
                          QStringLiteral("UPDATE campaign_contents SET lines = replace(lines, "
                                         "'%1', '%2') WHERE campaign_id = 1")
                              .arg(line, QString(line).replace("\t10", "\t60"))));
    v = verified(second, int(ReportNotIntact));
    const QStringList differ = v.value("figures_differ").toVariant().toStringList();
    const QRegularExpressionMatch moved =
        QRegularExpression("^mean_bq_m3 : ([0-9.e+-]+) sur le rapport, ([0-9.e+-]+) recalculé$")
            .match(differ.filter("mean_bq_m3").value(0));
    QVERIFY2(moved.hasMatch(), qPrintable(differ.join(" | ")));
    QVERIFY(std::abs(moved.captured(2).toDouble() - moved.captured(1).toDouble() -
                     50.0 * 5 * 50 / 30) < 1e-6);
    // A figure of the report's metadata changed where the bytes are otherwise the report's:
    // the figure on the report is not the one its data give.
    QByteArray figures = contentOf(second);
    const qsizetype mean = figures.indexOf("periods=", figures.indexOf("<nivalis:Figures>"));
    QVERIFY(mean > 0);
    figures[mean + 8] = figures.at(mean + 8) == '9' ? '8' : '9';
    const QString edited = dir_.filePath("edited.pdf");
    {
        QFile file(edited);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(figures);
    }
    v = verified(edited, int(ReportNotIntact));
    QCOMPARE(v.value("altered").toBool(), true);
    QVERIFY2(v.value("figures_differ").toVariant().toStringList().filter("periods : ").size() == 1,
             qPrintable(v.value("figures_differ").toVariant().toStringList().join(" | ")));
    // A PDF of no report of this archive.
    QFile foreign(dir_.filePath("foreign.pdf"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("%PDF-1.4\n%%EOF\n");
    foreign.close();
    QCOMPARE(verified(foreign.fileName(), int(ReportNotIntact)).value("known").toBool(), false);
}

// PCs sharing one archive issue reports at once: each number once, every event chained.
void TestArchive::twentyPcsNeverIssueOneNumberTwice() {
    constexpr int Workers = 20;
    constexpr int Each = 5;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("77", 0, 10, true)).id, 1);
    }
    QList<std::shared_ptr<QProcess>> workers;
    for (int worker = 0; worker < Workers; ++worker) {
        auto process = std::make_shared<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(NIVALIS_ARCHIVE_WORKER,
                       {QString::number(worker), QString::number(Each), settings_.file, "reports"});
        workers << process;
    }
    for (const auto& process : workers) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitCode(), 0);
    }
    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<QList<Archive::KeptReport>> kept = archive.reports();
    QVERIFY(kept);
    QCOMPARE(kept->size(), Workers * Each);
    QSet<QString> numbers;
    QSet<int> versions;
    for (const Archive::KeptReport& report : *kept) {
        numbers << report.number;
        versions << report.version;
    }
    QCOMPARE(numbers.size(), Workers * Each);
    QCOMPARE(versions.size(), Workers * Each);
    const std::optional<ArchiveCheck> checked = archive.check();
    QVERIFY(checked);
    QVERIFY(checked->intact());
    QCOMPARE(checked->events, 1 + Workers * Each);
}

// A PKCS#12 file made with the openssl program, its certificate valid from `from` to `to`
// (yyyyMMddHHmmssZ), for the person named, its passphrase "secret".
static QString testCertificate(const QDir& dir, const QString& name, const QString& from,
                               const QString& to) {
    const auto openssl = [&](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStandardPaths::findExecutable("openssl"), arguments);
        const bool ran = process.waitForFinished(60000) && process.exitCode() == 0;
        if (!ran)
            qWarning() << arguments << process.readAllStandardError();
        return ran;
    };
    // openssl ca sets both dates, which openssl req -x509 cannot put in the past.
    QFile config(dir.filePath("ca.cnf"));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write("[ca]\ndefault_ca=own\n[own]\ndatabase=index.txt\nnew_certs_dir=.\n"
                 "serial=serial\ndefault_md=sha256\npolicy=any\nunique_subject=no\n"
                 "[any]\ncommonName=supplied\n");
    config.close();
    QFile(dir.filePath("index.txt")).open(QIODevice::WriteOnly | QIODevice::Append);
    if (!QFile::exists(dir.filePath("serial"))) {
        QFile serial(dir.filePath("serial"));
        serial.open(QIODevice::WriteOnly);
        serial.write("01\n");
    }
    const QString p12 = name + ".p12";
    if (!openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                  name + ".csr", "-subj", "/CN=" + name + "/O=Labo Radon"}) ||
        !openssl({"ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", name + ".key",
                  "-in", name + ".csr", "-out", name + ".pem", "-notext", "-startdate", from,
                  "-enddate", to}) ||
        !openssl({"pkcs12", "-export", "-inkey", name + ".key", "-in", name + ".pem", "-out", p12,
                  "-passout", "pass:secret"}))
        return {};
    return dir.filePath(p12);
}

// A report signed with the laboratory's certificate: a PDF signature poppler's pdfsig finds
// valid over the whole file, kept by its signed bytes so that verify finds it intact, its event
// saying who signed it. A wrong passphrase or an expired certificate is refused before a number
// is spent, and leaves the file of that name as it was.
void TestArchive::signedReportValidByPdfsig() {
    if (QStandardPaths::findExecutable("pdfsig").isEmpty() ||
        QStandardPaths::findExecutable("openssl").isEmpty())
        QSKIP("pdfsig (poppler-utils) and openssl are needed");
    if (!signingAvailable())
        QSKIP("built without OpenSSL");
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("79", 0, 60, true)).id, 1);
        QCOMPARE(archive.store(makeDownload("80", 0, 60, true)).id, 2);
    }
    const QDir certificates(dir_.filePath("certificates"));
    QVERIFY(QDir().mkpath(certificates.path()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString stamp = QStringLiteral("yyyyMMddHHmmss'Z'");
    const QString valid =
        testCertificate(certificates, "Marie Curie", now.addDays(-1).toString(stamp),
                        now.addDays(30).toString(stamp));
    const QString expired = testCertificate(certificates, "Pierre Ancien", "20200101000000Z",
                                            now.addDays(-2).toString(stamp));
    QVERIFY(!valid.isEmpty() && !expired.isEmpty());
    Bench& b = bench();
    b.reportPrefix = "LAB";

    const QString output = dir_.filePath("signed.pdf");
    // Without a certificate named, --sign is refused.
    QVERIFY(b.run({"report", "--archive", "1", "--output", output, "--sign"})
                .err.contains("SigningCertificate"));
    QVERIFY(!QFile::exists(output));
    // A calibration of the register past due at the report's date.
    b.passwords = {"mirtol42"};
    QCOMPARE(b.run({"archive", "instruments", "--instrument", "79", "--calibrated-on", "10/03/2025",
                    "--certificate", "LNHB-2025-117", "--facility", "LNHB Saclay", "--coefficient",
                    "51,5", "--background", "3,8", "--coefficient-uncertainty", "3,5", "--interval",
                    "12"})
                 .status,
             0);
    b.signingCertificate = valid;
    b.passwords = {"secret"};
    const Run run = b.run(
        {"report", "--archive", "1", "--output", output, "--sign", "--approver", "Dr A. Morel"});
    QCOMPARE(run.status, 0);
    // What a signed report states: who approves it and when, a place for the signature, the
    // standards, the decision rule, the instrument's calibration and that it is past due.
    // pdftotext gives the ligatures the PDF holds.
    const QString stated =
        pdfPages(output).join(u' ').simplified().replace(QStringLiteral("ﬁ"), QStringLiteral("fi"));
    for (const QString& expected :
         {QStringLiteral("Approuvé par Dr A. Morel"),
          QStringLiteral("Date %1").arg(QDate::currentDate().toString("dd/MM/yyyy")),
          QStringLiteral("Signé électroniquement par Marie Curie"), QStringLiteral("ISO 11665-5"),
          QStringLiteral("ISO 11929"),
          QStringLiteral("Règle de décision l'incertitude est prise en compte"),
          QStringLiteral("dépassé quand C − U le dépasse, non dépassé quand C + U reste en "
                         "dessous"),
          QStringLiteral("Certificat d'étalonnage n° LNHB-2025-117 du 10/03/2025, LNHB Saclay"),
          QStringLiteral("Incertitude du certificat u_rel(w) = 3"),
          QStringLiteral("Prochain étalonnage 10/03/2026 — échu à la date du rapport")})
        QVERIFY2(stated.contains(expected), qPrintable(expected + "\n" + stated));
    QVERIFY2(run.out.contains("signé par Marie Curie"), qPrintable(run.out));
    QProcess pdfsig;
    pdfsig.start(QStandardPaths::findExecutable("pdfsig"), {output});
    QVERIFY(pdfsig.waitForFinished(30000));
    const QString said = QString::fromUtf8(pdfsig.readAllStandardOutput());
    QVERIFY2(said.contains("Signature Validation: Signature is Valid."), qPrintable(said));
    QVERIFY2(said.contains("Total document signed"), qPrintable(said));
    QVERIFY2(said.contains("Signature Type: ETSI.CAdES.detached"), qPrintable(said));
    QVERIFY2(said.contains("Signer Certificate Common Name: Marie Curie"), qPrintable(said));
    // The report as it was drawn is still there, whole, before the signature's revision.
    const QStringList pages = pdfPages(output);
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages.last().contains("Fin du rapport n° LAB-"));
    const Run verified = b.run({"verify", output, "--json"});
    QCOMPARE(verified.status, 0);
    QCOMPARE(QJsonDocument::fromJson(verified.out.toUtf8()).object().value("sha256").toString(),
             independentSha256(contentOf(output)));
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const std::optional<QList<TrailEvent>> events = archive.history(1);
        QVERIFY(events);
        QVERIFY2(events->last().newValue.endsWith("signed by Marie Curie"),
                 qPrintable(events->last().newValue));
        QCOMPARE(archive.reports(1)->size(), 1);
    }
    // An altered signed report: pdfsig and verify both see it.
    QByteArray bytes = contentOf(output);
    bytes[bytes.size() / 4] = char(bytes.at(bytes.size() / 4) ^ 0x01);
    const QString altered = dir_.filePath("altered.pdf");
    {
        QFile file(altered);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QProcess alteredSig;
    alteredSig.start(QStandardPaths::findExecutable("pdfsig"), {altered});
    QVERIFY(alteredSig.waitForFinished(30000));
    QVERIFY(!QString::fromUtf8(alteredSig.readAllStandardOutput()).contains("Signature is Valid"));
    QCOMPARE(b.run({"verify", altered}).status, int(ReportNotIntact));

    // Several reports at once: the passphrase asked once for all of them.
    b.signingCertificate = valid;
    b.passwords = {"secret"};
    const QString folder = dir_.filePath("signed");
    const Run several = b.run({"report", "--archive", "1", "2", "--output-dir", folder, "--sign"});
    QCOMPARE(several.status, 0);
    for (const char* name : {"campagne-1.pdf", "campagne-2.pdf"}) {
        QProcess each;
        each.start(QStandardPaths::findExecutable("pdfsig"), {QDir(folder).filePath(name)});
        QVERIFY(each.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(each.readAllStandardOutput())
                     .contains("Signature Validation: Signature is Valid."),
                 name);
    }
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.reports(1)->size(), 2);
    }

    // Refused: nothing issued, the file there left as it was, no file where there was none.
    struct Refusal {
        QString certificate;
        QStringList answers;
        QString said;
    };
    for (const Refusal& refusal :
         {Refusal{valid, {"faux"}, "La phrase secrète n'ouvre pas"},
          Refusal{valid, {}, "Aucune phrase secrète"},
          Refusal{expired, {"secret"}, "Pierre Ancien a expiré le"},
          Refusal{certificates.filePath("none.p12"), {"secret"}, "ne peut pas être lu"}}) {
        b.signingCertificate = refusal.certificate;
        b.passwords = refusal.answers;
        const QString fresh = dir_.filePath("fresh.pdf");
        const Run refused = b.run({"report", "--archive", "1", "--output", fresh, "--sign"});
        QCOMPARE(refused.status, int(BadUsage));
        QVERIFY2(refused.err.contains(refusal.said), qPrintable(refused.err));
        QVERIFY(!QFile::exists(fresh));
        b.passwords = refusal.answers;
        const QByteArray before = contentOf(output);
        QCOMPARE(b.run({"report", "--archive", "1", "--output", output, "--sign"}).status,
                 int(BadUsage));
        QCOMPARE(contentOf(output), before);
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.reports(1)->size(), 2);
    }
}
