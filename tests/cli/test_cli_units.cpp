#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

// The installation's reference level where --reference is not given, --reference where it is:
// of the four periods (300, 400, 250 and 350 Bq/m3), one is above 350, three above 250.
void TestCli::theInstallationsReferenceLevel() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    bench.referenceLevel = 350;
    const QJsonObject installed = json(bench.run({"stats", path, "--json"}).out);
    QCOMPARE(installed.value("reference_bq_m3").toDouble(), 350.0);
    QCOMPARE(installed.value("above_reference").toInt(), 1);
    QVERIFY(bench.run({"stats", path})
                .out.contains(QStringLiteral("Périodes au-dessus de 350 Bq/m³ : 1 sur 4")));
    const QJsonObject given = json(bench.run({"stats", path, "--json", "--reference", "250"}).out);
    QCOMPARE(given.value("reference_bq_m3").toDouble(), 250.0);
    QCOMPARE(given.value("above_reference").toInt(), 3);
}

// --unit pCi/L, wherever it stands: every concentration stats, compare, export, report and the
// archive print is in pCi/L, 37 Bq/m3 each, by hand: the four hours' mean 325 Bq/m3 is 8.78 pCi/L,
// U = 163.7 Bq/m3 is 4.42, C* = 84.5 is 2.28, the highest period 400 is 10.8, the reference
// level 300 is 8.1.
void TestCli::concentrationsInTheUnitAsked() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    const auto number = [](double value, int decimals) {
        return QLocale().toString(value, 'f', decimals);
    };
    const Run text = bench.run({"stats", path, "--unit", "pCi/L"});
    QCOMPARE(text.status, 0);
    for (const QString& expected :
         {QStringLiteral("Concentration moyenne (k = 2) : %1 ± %2 pCi/L\n")
              .arg(number(8.78, 2), number(4.42, 2)),
          QStringLiteral("Seuil de décision C* : %1 pCi/L\n").arg(number(2.28, 2)),
          QStringLiteral("Maximum sur une période : %1 pCi/L le 15/06/2014 10:00\n")
              .arg(number(10.8, 1)),
          QStringLiteral("Périodes au-dessus de %1 pCi/L : 2 sur 4").arg(number(8.1, 1))})
        QVERIFY2(text.out.contains(expected), qPrintable(expected + " in\n" + text.out));
    QVERIFY2(!text.out.contains(QStringLiteral("Bq")), qPrintable(text.out));
    // Before the command, as --unit=, in any case: the same; Bq/m3 named is the default.
    QCOMPARE(bench.run({"--unit=PCI/L", "stats", path}).out, text.out);
    QCOMPARE(bench.run({"--unit=PCI/L", "stats", path, "--unit", "pCi/L"}).out, text.out);
    const QString inBq = bench.run({"stats", path}).out;
    QCOMPARE(bench.run({"stats", path, "--unit", "Bq/m³"}).out, inBq);
    QVERIFY(inBq.contains(QStringLiteral("325 ± 164 Bq/m³")));
    // Each run has its own: the one before leaves nothing behind.
    QCOMPARE(bench.run({"stats", path}).out, inBq);

    // The means of the archive, and the ratio's two sides.
    QVERIFY(bench.run({"archive", "import", path}).status == 0);
    const Run shown = bench.run({"archive", "show", "1", "--unit", "pCi/L"});
    QVERIFY2(shown.out.contains(
                 QStringLiteral("Moyenne : %1 ± %2 pCi/L\n").arg(number(8.8, 1), number(4.4, 1))),
             qPrintable(shown.out));
    const Run listed = bench.run({"archive", "list", "--unit", "pCi/L"});
    QVERIFY2(
        listed.out.contains(QStringLiteral("%1 ± %2 pCi/L").arg(number(8.8, 1), number(4.4, 1))),
        qPrintable(listed.out));
    // The same measurements by a second instrument: two campaigns.
    QTemporaryDir other;
    QVERIFY(bench.run({"archive", "import", savedCampaign(other, {}, "18")}).status == 0);
    const Run compared = bench.run({"compare", "1", "2", "--unit", "pCi/L"});
    QVERIFY2(compared.out.contains(QStringLiteral("Avant, campagne 1 : %1 ± %2 pCi/L\n")
                                       .arg(number(8.78, 2), number(4.42, 2))),
             qPrintable(compared.out));

    // The workbook names the unit in its headings and holds the figures in it.
    const QString xlsx = dir.filePath("campaign.xlsx");
    QCOMPARE(
        bench.run({"export", path, "--format", "xlsx", "--output", xlsx, "--unit", "pCi/L"}).status,
        0);
    QVERIFY(unzipped(xlsx, "xl/sharedStrings.xml").contains("Concentration moyenne (pCi/L)"));
    const QRegularExpression mean(QStringLiteral("<c r=\"B10\"[^>]*><v>([^<]*)</v>"));
    const QRegularExpressionMatch cell = mean.match(unzipped(xlsx, "xl/worksheets/sheet2.xml"));
    QVERIFY(cell.hasMatch());
    QVERIFY(std::abs(cell.captured(1).toDouble() - 325.0 / 37) < 1e-12);
    // The report, read back by another program.
    const QString pdf = dir.filePath("report.pdf");
    QCOMPARE(bench.run({"report", path, "--output", pdf, "--unit", "pCi/L"}).status, 0);
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    QVERIFY(process.waitForFinished(30000));
    const QString report = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& expected :
         {QStringLiteral("%1 ± %2 pCi/L").arg(number(8.78, 2), number(4.42, 2)),
          QStringLiteral("Niveau de référence %1 pCi/L").arg(number(8.1, 1)),
          QStringLiteral("pCi/L (1 pCi/L = 37 Bq/m³)")})
        QVERIFY2(report.contains(expected), qPrintable(expected + " in\n" + report));

    // The option in the commands' help, and its values offered by the completion.
    QVERIFY(bench.run({"stats", "--help"}).out.contains(QStringLiteral("--unit <UNITE>")));
    QVERIFY(bench.run({"archive", "show", "--help"}).out.contains(QStringLiteral("--unit")));
    QCOMPARE(bench.run({"__complete", "stats", "--unit", ""}).out,
             QStringLiteral("Bq/m3\npCi/L\n"));
}

// In pCi/L, the JSON keeps every key it had, the figures in Bq/m3 included, and gives each
// of them its twin in pCi/L, nested ones too, with the unit named.
void TestCli::unitJsonKeepsTheBecquerelFigures() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    const QStringList stats{"stats", path, "--json", "--occupancy", "Sun 00:00-24:00"};
    const QJsonObject plain = json(bench.run(stats).out);
    const QJsonObject converted = json(bench.run(stats + QStringList{"--unit", "pCi/L"}).out);
    QVERIFY(!plain.contains("unit"));
    QCOMPARE(converted.value("unit").toString(), QStringLiteral("pCi/L"));
    int twins = 0;
    const std::function<void(const QJsonObject&, const QJsonObject&)> check =
        [&](const QJsonObject& before, const QJsonObject& after) {
            for (auto it = before.begin(); it != before.end(); ++it) {
                const QJsonValue value = after.value(it.key());
                if (it.value().isArray()) {
                    const QJsonArray items = it.value().toArray();
                    QCOMPARE(value.toArray().size(), items.size());
                    for (qsizetype i = 0; i < items.size(); ++i)
                        check(items.at(i).toObject(), value.toArray().at(i).toObject());
                    continue;
                }
                if (it.value().isObject()) {
                    check(it.value().toObject(), value.toObject());
                    continue;
                }
                QCOMPARE(value, it.value());
                if (!it.key().endsWith(QStringLiteral("_bq_m3")))
                    continue;
                const QJsonValue twin = after.value(it.key().chopped(6) + QStringLiteral("_pci_l"));
                ++twins;
                if (it.value().isNull())
                    QVERIFY2(twin.isNull() && !twin.isUndefined(), qPrintable(it.key()));
                else
                    QVERIFY2(std::abs(twin.toDouble() * 37 - it.value().toDouble()) < 1e-9,
                             qPrintable(it.key()));
            }
        };
    check(plain, converted);
    QVERIFY(twins > 30);
    QCOMPARE(converted.value("mean_pci_l").toDouble(), 325.0 / 37);
    QCOMPARE(converted.value("reference_pci_l").toDouble(), 300.0 / 37);
    QCOMPARE(converted.value("occupied_mean_pci_l").toDouble(), 325.0 / 37);
    // The period stamped 10:00 ends in hour 9.
    QCOMPARE(converted.value("profile_by_hour")
                 .toArray()
                 .at(9)
                 .toObject()
                 .value("mean_pci_l")
                 .toDouble(),
             400.0 / 37);

    QVERIFY(bench.run({"archive", "import", path}).status == 0);
    QTemporaryDir other;
    QVERIFY(bench.run({"archive", "import", savedCampaign(other, {}, "18")}).status == 0);
    QCOMPARE(json(bench.run({"compare", "1", "2", "--json", "--unit", "pcI/l"}).out)
                 .value("before_mean_pci_l")
                 .toDouble(),
             325.0 / 37);
    const QJsonObject list = json(bench.run({"archive", "list", "--json", "--unit", "pCi/L"}).out);
    QCOMPARE(list.value("unit").toString(), QStringLiteral("pCi/L"));
    QCOMPARE(list.value("campaigns").toArray().at(0).toObject().value("mean_pci_l").toDouble(),
             325.0 / 37);
    // What holds no concentration is left as it was.
    QCOMPARE(bench.run({"ports", "--json", "--unit", "pCi/L"}).out,
             bench.run({"ports", "--json"}).out);
}

// The result file, the download's lines and the archive's export keep the instrument's Bq/m3,
// byte for byte, whatever the unit.
void TestCli::unitLeavesTheInstrumentsFilesAlone() {
    QTemporaryDir dir;
    Bench bench;
    const QString plain = dir.filePath("plain.txt");
    const QString inPci = dir.filePath("pci.txt");
    QCOMPARE(bench.run({"download", "--output", plain}).status, 0);
    QCOMPARE(bench.run({"download", "--unit", "pCi/L", "--output", inPci}).status, 0);
    QVERIFY(!contentOf(plain).isEmpty());
    QCOMPARE(contentOf(inPci), contentOf(plain));
    QVERIFY(contentOf(plain).contains("Rn222(Bq/m3)"));
    const QString exported = dir.filePath("exported.txt");
    QCOMPARE(bench.run({"archive", "export", "1", "--output", exported, "--unit", "pCi/L"}).status,
             0);
    QCOMPARE(contentOf(exported), contentOf(plain));
}

// The listing's JSON is written as it goes: it stays the compact form Qt gives the same values,
// byte for byte, whatever its texts hold and in either unit.
void TestCli::listingJsonIsQtsCompactForm() {
    QTemporaryDir dir;
    Bench bench;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("first.txt")}).status, 0);
    QCOMPARE(bench.run({"archive", "import", savedCampaign(dir, {}, "18")}).status, 0);
    const QString site = QString::fromUtf8("\"Cave\" \\ École\x01\x7F😀 \u2028\t/");
    const QString notes = QStringLiteral("dit \"oui\"");
    QCOMPARE(bench.run({"archive", "details", "1", "--site", site, "--notes", notes}).status, 0);
    for (const QStringList& unit : {QStringList{}, QStringList{"--unit", "pCi/L"}}) {
        const QString out = bench.run(QStringList{"archive", "list", "--json"} + unit).out;
        const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8());
        QCOMPARE(out, QString::fromUtf8(document.toJson(QJsonDocument::Compact)) + u'\n');
        const QJsonArray campaigns = document.object().value("campaigns").toArray();
        QCOMPARE(campaigns.size(), 2);
        const auto first = std::find_if(campaigns.begin(), campaigns.end(), [](const auto& c) {
            return c.toObject().value("id").toInt() == 1;
        });
        QVERIFY(first != campaigns.end());
        QCOMPARE(first->toObject().value("site").toString(), site);
        QCOMPARE(first->toObject().value("notes").toString(), notes);
        QCOMPARE(document.object().contains("unit"), !unit.isEmpty());
    }
}
