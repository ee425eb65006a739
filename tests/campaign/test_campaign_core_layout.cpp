#include "test_campaign_core.h"

using namespace nivalis;
using namespace nivalis::test;

// What a spreadsheet shows of a cell: the number format of the style the cell names.
QString shownFormat(const QString& xlsx, const QString& sheet, const QString& cell) {
    const QRegularExpression style(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(cell));
    const QRegularExpressionMatch styled = style.match(unzipped(xlsx, sheet));
    if (!styled.hasMatch())
        return {};
    const QString styles = unzipped(xlsx, "xl/styles.xml");
    const QString cellXfs = styles.section("<cellXfs", 1).section("</cellXfs>", 0, 0);
    const QStringList xfs = cellXfs.split("<xf ").mid(1);
    const QString xf = xfs.value(styled.captured(1).toInt());
    const QString id = QRegularExpression("numFmtId=\"(\\d+)\"").match(xf).captured(1);
    if (id == "1")
        return "0"; // the built-in whole number
    if (id == "2")
        return "0.00";
    return QRegularExpression(
               QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
        .match(styles)
        .captured(1);
}

// Column widths as the sheet gives them, by column from 1.
QMap<int, double> columnWidths(const QString& sheetXml) {
    QMap<int, double> widths;
    const QRegularExpression col(
        QStringLiteral("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([0-9.]+)\""));
    for (const QRegularExpressionMatch& m : col.globalMatch(sheetXml)) {
        for (int c = m.captured(1).toInt(); c <= m.captured(2).toInt(); ++c)
            widths[c] = m.captured(3).toDouble();
    }
    return widths;
}

void TestCampaignCore::spreadsheetShowsHeadingsWholeAndFiguresRounded() {
    const Campaign campaign = fourHours();
    const CampaignStatistics s = computeStatistics(campaign);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    ReportDetails details;
    details.site = "École Jules Ferry, bâtiment B, salle des maîtres";
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, s, {0, details}).ok());
    // Every heading within its column (a width counts characters of the default font).
    const QStringList headings{
        "Date et heure", "Pile (V)",  "Taux de comptage (c/h)", "Concentration (Bq/m³)", "Choc",
        "Défaut pile",   "Impulsions"};
    const QMap<int, double> periods = columnWidths(unzipped(xlsx, "xl/worksheets/sheet1.xml"));
    for (int c = 0; c < headings.size(); ++c)
        QVERIFY2(periods.value(c + 1) >= headings.at(c).size() + 1, qPrintable(headings.at(c)));
    const QMap<int, double> figures = columnWidths(unzipped(xlsx, "xl/worksheets/sheet2.xml"));
    QVERIFY(figures.value(1) >= QString("Périodes au-dessus du niveau de référence").size() + 1);
    QVERIFY(figures.value(2) >= details.site.size() + 1);
    // Figures shown as the window shows them; the cells keep every digit.
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet1.xml", "B2"), QString("0.0"));
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet1.xml", "D2"), QString("0"));
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet2.xml", "B3"), QString("0.0")); // background
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet2.xml", "B10"), QString("0"));  // the mean
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet2.xml", "B12"), QString("0"));  // C*
    QVERIFY(std::abs(cellNumber(unzipped(xlsx, "xl/worksheets/sheet2.xml"), "B12") -
                     *s.decisionThreshold) < 1e-9);
}

// The instrument's, the measurement's and the protocol's tables, one under the other, start
// their values at one place, as a reader's eye goes down them.
void TestCampaignCore::reportTablesStartTheirValuesAtOnePlace() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("rapport.pdf");
    QVERIFY(writeReport(pdf, fourHours(), {}).ok());
    QProcess boxes;
    boxes.start(QStandardPaths::findExecutable("pdftotext"), {"-bbox", pdf, "-"});
    QVERIFY(boxes.waitForFinished(30000));
    struct Word {
        double x, right, y;
        QString text;
    };
    QList<Word> words;
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromUtf8(boxes.readAll())))
        words.append({m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(),
                      m.captured(4)});
    // The first word right of a row's label: its value.
    const auto valueAfter = [&](const QString& label) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (words.at(i).text != label)
                continue;
            for (qsizetype j = i + 1; j < words.size(); ++j)
                if (std::abs(words.at(j).y - words.at(i).y) < 1 &&
                    words.at(j).x > words.at(j - 1).right + 8)
                    return words.at(j).x;
        }
        return -1.0;
    };
    const double instrument = valueAfter("Version");
    const double measurement = valueAfter("Commentaire");
    const double protocol = valueAfter("retenue"); // "Durée retenue"
    QVERIFY2(instrument > 0 && measurement > 0 && protocol > 0,
             qPrintable(QString("%1 %2 %3").arg(instrument).arg(measurement).arg(protocol)));
    QVERIFY2(std::abs(instrument - measurement) < 0.5 && std::abs(instrument - protocol) < 0.5,
             qPrintable(QString("%1 %2 %3").arg(instrument).arg(measurement).arg(protocol)));
}

// The annex's last page heads only the blocks of columns its periods fill: four periods, one.
void TestCampaignCore::annexHeadsOnlyTheColumnsItFills() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("rapport.pdf");
    ReportOptions options;
    options.annex = true;
    QVERIFY(writeReport(pdf, fourHours(), options).ok());
    QProcess info;
    info.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    const QString pages = QRegularExpression("Pages:\\s+(\\d+)")
                              .match(QString::fromUtf8(info.readAllStandardOutput()))
                              .captured(1);
    QProcess text;
    text.start(QStandardPaths::findExecutable("pdftotext"),
               {"-f", pages, "-l", pages, "-enc", "UTF-8", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString last = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(last.contains("Annexe"), qPrintable(last));
    QCOMPARE(last.count("Date et heure"), 1);
}

// A long campaign's workbook prints one page wide, its headings on every page, what was
// written and no more, on A4: not two hundred pages with its columns over separate ones.
void TestCampaignCore::workbookPrintsAsItReads() {
    Campaign campaign = fourHours();
    const QList<Measurement> four = campaign.measurements;
    campaign.measurements.clear();
    for (int i = 0; i < 5000; ++i) {
        Measurement m = four.at(i % 4);
        m.time = four.first().time.addSecs(3600LL * i);
        campaign.measurements << m;
    }
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    ExportOptions options{0};
    options.occupancy = computeOccupancy(
        campaign, *parseOccupancySchedule("lun.-ven. 08:00-18:00").schedule, std::nullopt);
    QVERIFY(
        writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, computeStatistics(campaign), options)
            .ok());
    const QString book = unzipped(xlsx, "xl/workbook.xml");
    auto defined = [&](const QString& name, int sheet) {
        const QRegularExpression entry(
            QStringLiteral("<definedName name=\"_xlnm.%1\" localSheetId=\"%2\">([^<]*)<")
                .arg(name)
                .arg(sheet));
        return entry.match(book).captured(1).section(u'!', 1);
    };
    // Periods: 7 columns, a heading row and 5,000 rows; the statistics' two columns.
    QCOMPARE(defined("Print_Area", 0), QString("$A$1:$G$5001"));
    QCOMPARE(defined("Print_Titles", 0), QString("$1:$1"));
    QVERIFY2(defined("Print_Area", 1).startsWith("$A$1:$B$"), qPrintable(book));
    QCOMPARE(defined("Print_Area", 2), QString("$A$1:$D$44"));
    for (const char* sheet : {"sheet1", "sheet2", "sheet3"}) {
        const QString xml = unzipped(xlsx, QStringLiteral("xl/worksheets/%1.xml").arg(sheet));
        QVERIFY2(xml.contains("<pageSetUpPr fitToPage=\"1\"/>"), sheet);
        const QString setup = QRegularExpression("<pageSetup [^>]*>").match(xml).captured();
        QVERIFY2(setup.contains("paperSize=\"9\"") && setup.contains("fitToHeight=\"0\"") &&
                     !setup.contains("fitToWidth") && !setup.contains("landscape"),
                 qPrintable(setup));
    }
}
