/*
 * Checks that concentrations computed in Bq/m3 are shown in the unit the reader chose, Bq/m3 or
 * pCi/L. The first cases convert, format and parse single values; the later ones carry the same
 * four-hour campaign through the statistics, the chart axis, the report and the exported workbook
 * and CSV. The figures stay in Bq/m3 inside the statistics, and the unit is passed in when text,
 * an axis or a cell is produced. The last case changes the application-wide display unit instead,
 * and must put it back for the tests that follow. Expected texts are French, with a decimal comma,
 * except where a translator is installed.
 */
#include "test_campaign_core.h"

using namespace nivalis;
using namespace nivalis::test;

// A level (the reference, a period's value) and a computed figure (a mean, a limit) in either
// unit: 1 pCi/L = 37 Bq/m3, a level to a tenth of a pCi/L, a figure to three significant
// digits, whole from 100 up, never finer than a thousandth.
void TestCampaignCore::unitsConvertAndFormat_data() {
    // The level column carries the unit's name after the number, while the figure column is the
    // bare number, so that a caller can join two figures before one unit, as in "8,78 ± 4,42
    // pCi/L".
    QTest::addColumn<double>("bqPerM3");
    QTest::addColumn<ConcentrationUnit>("unit");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("figure");
    const auto bq = ConcentrationUnit::BqPerM3;
    const auto pci = ConcentrationUnit::PciPerL;
    QTest::newRow("reference level") << 300.0 << bq << "300 Bq/m³"
                                     << "300";
    // 300 / 37 = 8.108: one decimal as a level, two decimals as a figure to reach three
    // significant digits.
    QTest::newRow("reference level in pCi/L") << 300.0 << pci << "8,1 pCi/L"
                                              << "8,11";
    QTest::newRow("the US action level") << 148.0 << pci << "4,0 pCi/L"
                                         << "4,00";
    QTest::newRow("one pCi/L") << 37.0 << pci << "1,0 pCi/L"
                               << "1,00";
    QTest::newRow("a hundred pCi/L") << 3700.0 << pci << "100,0 pCi/L"
                                     << "100";
    // 12345 / 37 = 333.65: the level keeps its tenth even above 100, where the figure is already
    // whole.
    QTest::newRow("a high cellar") << 12345.0 << pci << "333,6 pCi/L"
                                   << "334";
    QTest::newRow("a decision threshold") << 5.0 << pci << "0,1 pCi/L"
                                          << "0,135";
    QTest::newRow("a threshold in Bq/m3") << 5.0 << bq << "5 Bq/m³"
                                          << "5,00";
    // 0.02 / 37 = 0.00054: three significant digits would need five decimals, so the figure stops
    // at three decimals and rounds to 0,001. The level has no such digit to show and reads 0,0.
    QTest::newRow("under a thousandth") << 0.02 << pci << "0,0 pCi/L"
                                        << "0,001";
    QTest::newRow("a mean of 8.78") << 325.0 << pci << "8,8 pCi/L"
                                    << "8,78";
    // 369.85 / 37 = 9.996: the decimals must be chosen after rounding. Chosen from the unrounded
    // value, below 10, they would be two and give "10,00", four significant digits.
    QTest::newRow("rounds up to 10") << 369.85 << pci << "10,0 pCi/L"
                                     << "10,0";
    // The same edge at the next power of ten: 99.96 kept to one decimal would read "100,0", but
    // from 100 up a figure is whole.
    QTest::newRow("rounds up to 100") << 99.96 << bq << "100 Bq/m³"
                                      << "100";
    QTest::newRow("nothing") << 0.0 << pci << "0,0 pCi/L"
                             << "0";
    QTest::newRow("nothing in Bq/m3") << 0.0 << bq << "0 Bq/m³"
                                      << "0";
    // A primary result goes below zero when the campaign counts less than the background; the sign
    // is kept and the digits are chosen from the magnitude.
    QTest::newRow("a negative primary result") << -74.0 << pci << "-2,0 pCi/L"
                                               << "-2,00";
    // Beyond a 64-bit whole number, and beyond the whole digits a double holds exactly: three
    // significant digits, as every computed figure; a figure that is no number is none.
    QTest::newRow("a mean of 9.3e18") << 9.3e18 << bq << "9,30E+18 Bq/m³"
                                      << "9,30E+18";
    QTest::newRow("1e19 pCi/L") << 3.7e20 << pci << "1,00E+19 pCi/L"
                                << "1,00E+19";
    // Magnitude decides here too: 1.234e16 is past 2^53, about 9.007e15, from where a double no
    // longer holds each whole number.
    QTest::newRow("far below zero") << -1.234e16 << bq << "-1,23E+16 Bq/m³"
                                    << "-1,23E+16";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << bq << "—"
                              << "—";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << pci << "—"
                                  << "—";
}

void TestCampaignCore::unitsConvertAndFormat() {
    QFETCH(double, bqPerM3);
    QFETCH(ConcentrationUnit, unit);
    QFETCH(QString, level);
    QFETCH(QString, figure);
    QCOMPARE(formatConcentration(bqPerM3, unit), level);
    QCOMPARE(formatMeasured(bqPerM3, unit), figure);
    // There and back gives the value again. The infinite and not-a-number rows pass here as well,
    // since QCOMPARE takes two infinities of one sign, or two NaN, as equal.
    QCOMPARE(fromUnit(toUnit(bqPerM3, unit), unit), bqPerM3);
    // Ties the conversion to the factor 37 itself: a wrong factor used in both directions would
    // still pass the round trip above.
    QCOMPARE(toUnit(bqPerM3, unit) * (unit == ConcentrationUnit::PciPerL ? 37 : 1), bqPerM3);
}

void TestCampaignCore::unitNamesParsed_data() {
    QTest::addColumn<QString>("text");
    // An int rather than the enumeration, so that a row can also expect no unit at all.
    QTest::addColumn<int>("unit"); // -1: none
    QTest::newRow("Bq/m3") << "Bq/m3" << int(ConcentrationUnit::BqPerM3);
    QTest::newRow("Bq/m³") << "Bq/m³" << int(ConcentrationUnit::BqPerM3);
    QTest::newRow("capitals") << "BQ/M3" << int(ConcentrationUnit::BqPerM3);
    QTest::newRow("pCi/L") << "pCi/L" << int(ConcentrationUnit::PciPerL);
    // Case and surrounding blanks do not count, so typed text is accepted as well as the exact
    // name.
    QTest::newRow("small letters, blanks") << " pci/l " << int(ConcentrationUnit::PciPerL);
    QTest::newRow("capitals pCi") << "PCI/L" << int(ConcentrationUnit::PciPerL);
    QTest::newRow("no volume") << "pCi" << -1;
    // The whole name must match: read as Bq/m3, a value in kBq/m3 would be wrong by a factor of
    // 1000.
    QTest::newRow("another unit") << "kBq/m3" << -1;
    QTest::newRow("per cubic foot") << "pCi/ft3" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestCampaignCore::unitNamesParsed() {
    QFETCH(QString, text);
    QFETCH(int, unit);
    const std::optional<ConcentrationUnit> parsed = parseUnit(text);
    QCOMPARE(parsed ? int(*parsed) : -1, unit);
    // The name shown for a unit must itself be readable, so that a name written out can be parsed
    // again.
    if (parsed)
        QCOMPARE(parseUnit(unitName(*parsed)), parsed);
}

// The four hours' figures by hand: C = 50 x (42 / 4 - 4) = 325 Bq/m3, U = 2 x 50 x
// sqrt(42 / 16 + 4 / 72) = 163.72, C* = 50 x 1.645 x sqrt(4 / 4 + 4 / 72) = 84.50, C# = 2 C* +
// 1.645^2 x 50 / 4 = 202.83 Bq/m3; divided by 37.
void TestCampaignCore::figuresInPicocuriesPerLitre() {
    const CampaignStatistics s = computeStatistics(fourHours());
    const auto pci = ConcentrationUnit::PciPerL;
    QCOMPARE(formatResult(s, pci), QStringLiteral("8,78 ± 4,42 pCi/L"));
    QCOMPARE(formatResult(s, ConcentrationUnit::BqPerM3), QStringLiteral("325 ± 164 Bq/m³"));
    QMap<QString, QString> rows;
    // Rows are looked up by their French label, so their order in the table does not matter here,
    // but a changed label makes the lookup return an empty string and the comparison fail.
    for (const StatisticsRow& row : statisticsRows(s, pci))
        rows.insert(row.label, row.value);
    QCOMPARE(rows.value("Concentration moyenne (k = 2)"), QStringLiteral("8,78 ± 4,42 pCi/L"));
    QCOMPARE(rows.value("Seuil de décision C*"), QStringLiteral("2,28 pCi/L"));
    QCOMPARE(rows.value("Limite de détection C#"), QStringLiteral("5,48 pCi/L"));
    // A single period's value is written as a level, to a tenth: 400 / 37 = 10.81 gives 10,8,
    // where a computed figure of the same size would also show one decimal.
    QCOMPARE(rows.value("Maximum sur une période"),
             QStringLiteral("10,8 pCi/L le 15/06/2014 10:00"));
    // 250 / 37 = 6.76: the level reads 6,8, not the 6,76 of a computed figure.
    QCOMPARE(rows.value("Minimum sur une période"),
             QStringLiteral("6,8 pCi/L le 15/06/2014 11:00"));
    QVERIFY(rows.contains("Périodes au-dessus de 8,1 pCi/L"));
    // A result under its detection limit: "< C#" in the unit, and the best estimate with its u.
    Campaign quiet = fourHours();
    // Four impulses in each hour equal the background of 4 c/h, so the net rate and the mean are
    // 0, under the decision threshold.
    for (Measurement& m : quiet.measurements)
        m.impulses = 4;
    const CampaignStatistics low = computeStatistics(quiet);
    QVERIFY(!low.detected());
    QCOMPARE(
        formatResult(low, pci),
        QStringLiteral("< %1 pCi/L (non détecté)").arg(formatMeasured(*low.detectionLimit, pci)));
    // The bare figure in pCi/L must be the one that Bq/m3 formatting gives for the value already
    // divided by 37: both units share the same digit rules.
    QCOMPARE(formatMeasured(*low.detectionLimit, pci),
             formatMeasured(*low.detectionLimit / 37, ConcentrationUnit::BqPerM3));
    for (const StatisticsRow& row : statisticsRows(low, pci))
        if (row.label.startsWith("Meilleure estimation"))
            QCOMPARE(row.value,
                     QStringLiteral("%1 pCi/L, u = %2 pCi/L")
                         .arg(formatMeasured(*low.bestEstimate / 37, ConcentrationUnit::BqPerM3),
                              formatMeasured(*low.bestEstimateUncertainty / 37,
                                             ConcentrationUnit::BqPerM3)));
}

void TestCampaignCore::axisStepsInTheUnitShown_data() {
    // The axis is asked to cover the highest value, in Bq/m3, in about the given number of rows.
    // The top is expected twice: as its label in the unit shown, and in Bq/m3, where the curve is
    // placed.
    QTest::addColumn<double>("highest");
    QTest::addColumn<double>("rows");
    QTest::addColumn<ConcentrationUnit>("unit");
    QTest::addColumn<QString>("top");
    QTest::addColumn<double>("topBqPerM3");
    QTest::addColumn<QString>("firstStep");
    const auto pci = ConcentrationUnit::PciPerL;
    // 324 / 5 = 64.8 for each row, taken up to a step of 100; four steps then reach 400, so fewer
    // rows than asked may be used.
    QTest::newRow("Bq/m3") << 324.0 << 5.0 << ConcentrationUnit::BqPerM3 << "400" << 400.0 << "100";
    // 8.76 pCi/L over five rows: steps of 2 pCi/L up to 10, 370 Bq/m3.
    QTest::newRow("pCi/L") << 324.0 << 5.0 << pci << "10" << 370.0 << "2";
    // The least a chart shows, 10.8 Bq/m3: 0.29 pCi/L in steps of a tenth.
    QTest::newRow("tenths of a pCi/L") << 10.8 << 3.0 << pci << "0,3" << 11.1 << "0,1";
    // 50 / 37 = 1.35 over three rows is 0.45 each, taken up to 0.5: the top is 1.5 pCi/L, or 55.5
    // Bq/m3.
    QTest::newRow("halves of a pCi/L") << 50.0 << 3.0 << pci << "1,5" << 55.5 << "0,5";
}

void TestCampaignCore::axisStepsInTheUnitShown() {
    QFETCH(double, highest);
    QFETCH(double, rows);
    QFETCH(ConcentrationUnit, unit);
    QFETCH(QString, top);
    QFETCH(double, topBqPerM3);
    QFETCH(QString, firstStep);
    const ValueAxis axis = valueAxis(highest, rows, unit);
    // Labels are numbered from the bottom: 0 is the origin and the number of ticks is the top.
    QCOMPARE(axis.label(axis.ticks), top);
    QCOMPARE(axis.label(1), firstStep);
    // Zero has the same decimals as the other labels of its axis, so "0,0" stands under "0,1".
    QCOMPARE(axis.label(0), axis.decimals == 0 ? QStringLiteral("0") : QStringLiteral("0,0"));
    QVERIFY(std::abs(axis.topBqPerM3() - topBqPerM3) < 1e-9);
    // The highest value must stay inside the plot, whatever rounding the conversion brings.
    QVERIFY(axis.topBqPerM3() >= highest);
}

// Every concentration of every page in pCi/L: the result, the limits, the reference level, the
// annex, the chart's and the profiles' axes; Bq/m3 only where the instrument's calibration
// and the unit's definition name it. In English too.
void TestCampaignCore::reportInPicocuriesPerLitre() {
    ReportOptions options;
    options.unit = ConcentrationUnit::PciPerL;
    options.occupancy = parseOccupancySchedule("lun.-ven. 08:00-18:00").schedule;
    options.madeAt = at("02/07/2014 16:20");
    const QString french = reportText(fourHours(), options);
    // These are searched anywhere in the text, so a short one such as "6,8" may be part of a
    // longer line.
    for (const QString& expected :
         {QStringLiteral("8,78 ± 4,42 pCi/L"), QStringLiteral("10,8 pCi/L le 15/06/2014 10:00"),
          QStringLiteral("2,28 pCi/L"), QStringLiteral("5,48 pCi/L"),
          QStringLiteral("Périodes au-dessus de 8,1 pCi/L"),
          QStringLiteral("dépassent le niveau de référence de 8,1 pCi/L"),
          QStringLiteral("Niveau de référence (8,1 pCi/L)"), QStringLiteral("8,1 pCi/L"),
          QStringLiteral("pCi/L (1 pCi/L = 37 Bq/m³)"), QStringLiteral("U = 4,42 pCi/L"),
          QStringLiteral("pCi/L — moyenne ± écart-type des périodes"), QStringLiteral("10,8"),
          QStringLiteral("6,8")})
        QVERIFY2(french.contains(expected), qPrintable(expected + " in\n" + french));
    const QStringList lines = french.split(u'\n');
    // Each line is checked for a leftover "Bq", which catches a concentration that was never
    // converted even when no expected text above names it. Two kinds of line may keep it: the
    // calibration coefficient and the definition of the pCi/L.
    for (const QString& line : lines) {
        const bool named = line.startsWith(QStringLiteral("Coefficient d'étalonnage (Bq/m³")) ||
                           line.contains(QStringLiteral("1 pCi/L = 37 Bq/m³"));
        QVERIFY2(named || !line.contains(QStringLiteral("Bq")), qPrintable(line));
    }
    // The axis in whole pCi/L, the annex's heading in the unit.
    QVERIFY(lines.contains(QStringLiteral("pCi/L")));
    // On a list, contains() compares whole lines, so this finds an axis label standing alone and
    // not the "10" inside "10,8".
    QVERIFY(lines.contains(QStringLiteral("10")));

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&translator);
    // The translator changes the words, the default locale the decimal sign: "8.78" needs both
    // this and the translator above.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString english = reportText(fourHours(), options);
    // French is put back before the checks below, because a failing QVERIFY2 leaves the function
    // at once and would let the next tests run in English.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCoreApplication::removeTranslator(&translator);
    for (const QString& expected :
         {QStringLiteral("8.78 ± 4.42 pCi/L"), QStringLiteral("Concentration unit"),
          QStringLiteral("pCi/L (1 pCi/L = 37 Bq/m³)"), QStringLiteral("8.1 pCi/L"),
          QStringLiteral("pCi/L — mean ± standard deviation of the periods")})
        QVERIFY2(english.contains(expected), qPrintable(expected + " in\n" + english));
}

// The workbook in pCi/L: its headings name the unit, its cells hold the figures divided by 37,
// unrounded; the CSV's concentrations too.
void TestCampaignCore::workbookInPicocuriesPerLitre() {
    const Campaign campaign = fourHours();
    // Leaving out the first two hours keeps 9 and 11 impulses: 20 in 2 h is 10 c/h, less 4, times
    // 50, hence the mean of 300 Bq/m3 expected in the statistics sheet.
    const CampaignStatistics s = computeStatistics(campaign, protocolRange(campaign, 2));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    ExportOptions options{2};
    options.unit = ConcentrationUnit::PciPerL;
    // No range is given, so the occupancy covers all four hours, unlike the statistics above.
    options.occupancy = computeOccupancy(
        campaign, *parseOccupancySchedule("lun.-ven. 08:00-18:00").schedule, std::nullopt);
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, s, options).ok());
    const QString periods = unzipped(xlsx, "xl/worksheets/sheet1.xml");
    // Row 1 holds the headings, so D2 is the first period, 300 Bq/m3. The tight tolerance would
    // refuse a cell rounded to 8.1 or 8.11.
    QVERIFY(std::abs(cellNumber(periods, "D2") - 300 / 37.0) < 1e-12);
    QVERIFY(std::abs(cellNumber(periods, "D3") - 400 / 37.0) < 1e-12);
    QCOMPARE(cellNumber(periods, "G5"), 11.0); // the impulses as they were
    // An xlsx workbook can keep its texts in this shared table, apart from the cells, so the
    // headings are searched here and not in the sheets.
    const QString strings = unzipped(xlsx, "xl/sharedStrings.xml");
    for (const char* heading :
         {"Concentration (pCi/L)", "Concentration moyenne (pCi/L)",
          "Incertitude élargie, k = 2 (pCi/L)", "Seuil de décision C* (pCi/L)",
          "Limite de détection C# (pCi/L)", "Niveau de référence (pCi/L)",
          "Résultat primaire y (pCi/L)", "Moyenne (pCi/L)", "Écart-type (pCi/L)",
          "Coefficient d'étalonnage (Bq/m³ par c/h)"})
        QVERIFY2(strings.contains(QString::fromUtf8(heading)), heading);
    QVERIFY(!strings.contains("Concentration moyenne (Bq/m³)"));
    const QString statistics = unzipped(xlsx, "xl/worksheets/sheet2.xml");
    QVERIFY(std::abs(cellNumber(statistics, "B10") - 300 / 37.0) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B11") - *s.uncertainty / 37) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B12") - *s.decisionThreshold / 37) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B13") - *s.detectionLimit / 37) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B15") - 300 / 37.0) < 1e-12);
    // The occupied hours (09:00 to 12:00 on a Sunday: none) and their profile by hour.
    const QString occupancy = unzipped(xlsx, "xl/worksheets/sheet3.xml");
    // 325 and not 300: the mean of the four hours, two more than the statistics sheet takes.
    QVERIFY(std::abs(cellNumber(occupancy, "C5") - 325 / 37.0) < 1e-12);

    const QString csv = dir.filePath("campagne.csv");
    QVERIFY(writeSpreadsheet(csv, SheetFormat::Csv, campaign, s, options).ok());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first three bytes are skipped as the UTF-8 byte order mark; left in, they would become
    // part of the first heading.
    const QStringList rows = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.first(), QStringLiteral("Date et heure,Pile (V),Taux de comptage (c/h),"
                                          "Concentration (pCi/L),Choc,Défaut pile,Impulsions"));
    QCOMPARE(rows.at(2).section(u',', 3, 3).toDouble(), 400 / 37.0); // every digit
    QCOMPARE(rows.at(2).section(u',', 4), QStringLiteral("1,0,12"));
}

// What the instrument sent is saved as it sent it, whatever the unit the user reads.
void TestCampaignCore::resultFileKeepsTheInstrumentsUnit() {
    const Campaign campaign = fourHours();
    // Counters are cumulative: 10, 22, 31 and 42 give the campaign's 10, 12, 9 and 11 impulses.
    const QStringList lines =
        downloadLines(campaign.header, at("15/06/2014 09:00"), {10, 22, 31, 42});
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    const QByteArray inBq = resultFile(campaign, lines);
    setDisplayUnit(ConcentrationUnit::PciPerL);
    const QByteArray inPci = resultFile(campaign, lines);
    // The shared unit is restored before the comparisons, which leave the function when they fail.
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    QCOMPARE(inPci, inBq);
    QVERIFY(inBq.contains("Rn222(Bq/m3)"));
    // The second period's 400 Bq/m3 stays a whole number between tabs; converted, it would be
    // 10.8.
    QVERIFY(inBq.contains("\t400\t"));
}
