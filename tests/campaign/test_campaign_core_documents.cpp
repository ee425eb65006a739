#include "test_campaign_core.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A page that keeps each text drawn with its box and page, the pages counted by the report's
// new-page calls.
class PlacedEngine : public QPaintEngine {
public:
    struct Placed {
        QString text;
        QRectF box;
        int page = 1;
    };
    QList<Placed> placed;
    int page = 1;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        placed << Placed{
            item.text(),
            QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()),
            page};
    }
    Type type() const override { return User; }
};

QList<PlacedEngine::Placed> placedTexts(const Campaign& campaign, const ReportOptions& options) {
    Page<PlacedEngine> page;
    QPainter painter(&page);
    paintReport(painter, QRectF(0, 0, 2480, 3508), campaign, options,
                [&page] { ++page.engine.page; });
    painter.end();
    return page.engine.placed;
}

// The first text drawn on page 1 that holds what, or an empty box.
QRectF boxOf(const QList<PlacedEngine::Placed>& texts, const QString& what) {
    for (const auto& placed : texts)
        if (placed.page == 1 && placed.text.contains(what))
            return placed.box;
    return {};
}

// Two texts of page 1 between the tops of from and to that are drawn over one another.
QString overlapping(const QList<PlacedEngine::Placed>& texts, double from, double to) {
    QList<PlacedEngine::Placed> part;
    for (const auto& placed : texts)
        if (placed.page == 1 && placed.box.top() >= from && placed.box.top() < to &&
            !placed.text.trimmed().isEmpty())
            part << placed;
    for (qsizetype i = 0; i < part.size(); ++i)
        for (qsizetype j = i + 1; j < part.size(); ++j)
            if (part.at(i)
                    .box.adjusted(1, 1, -1, -1)
                    .intersects(part.at(j).box.adjusted(1, 1, -1, -1)))
                return part.at(i).text + QStringLiteral(" / ") + part.at(j).text;
    return {};
}

// How a title stands in the PDF's document information: UTF-16 big-endian with its byte-order
// mark, brackets and backslashes escaped.
QByteArray pdfTextString(const QString& text) {
    QByteArray bytes("\xfe\xff");
    for (const QChar c : text) {
        for (const char byte : {char(c.unicode() >> 8), char(c.unicode() & 0xff)}) {
            if (byte == '(' || byte == ')' || byte == '\\')
                bytes += '\\';
            bytes += byte;
        }
    }
    return bytes;
}

// Sixty hourly periods from 09:00 on 15 June 2014 with a gap of three hours after the
// thirtieth, a shock at 14:00 on the 15th and a battery fault at 04:00 on the 17th; two lines
// without a date, which count as received; 80 announced; maintained more than a year before.
Campaign flaggedCampaign() {
    InstrumentHeader h = header("50", "4,0", "72");
    h.TypeIndex = 1;
    h.MaintenanceDate = "01/03/2013";
    h.MeasurementCount = "80";
    QList<quint8> flags(30, 0);
    flags[5] = 0x40;
    QList<quint8> later(30, 0);
    later[10] = 0x20;
    QList<int> counters;
    for (int i = 1; i <= 30; ++i)
        counters << 12 * i;
    const QStringList lines = downloadLines(h, at("15/06/2014 09:00"), counters, flags) +
                              downloadLines(h, at("16/06/2014 18:00"), counters, later);
    Campaign campaign = fromDownload(h, lines);
    campaign.skippedLines = 2;
    return campaign;
}

} // namespace

void TestCampaignCore::reportHoldsTheCampaign() {
    const Campaign campaign = fourHours();
    ReportOptions options;
    options.madeAt = at("02/07/2014 16:20");
    const QString french = reportText(campaign, options);
    for (const QString& expected :
         {QStringLiteral("Rapport de mesure du radon"), QStringLiteral("Cave nord"),
          QStringLiteral("325 ± 164 Bq/m³"), QStringLiteral("400 Bq/m³ le 15/06/2014 10:00"),
          QStringLiteral("Rapport établi le 02/07/2014 à 16:20"), QStringLiteral("Choc")})
        QVERIFY2(french.contains(expected), qPrintable(expected + " in\n" + french));
    QVERIFY(!french.contains(QStringLiteral("Plage sélectionnée")));

    options.range = TimeRange{at("15/06/2014 10:00"), at("15/06/2014 11:00")};
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&translator);
    const QString english = reportText(campaign, options);
    QCoreApplication::removeTranslator(&translator);
    // The selected range: 21 impulses in 2 hours, (10.5 - 4) x 50.
    for (const QString& expected :
         {QStringLiteral("Radon measurement report"), QStringLiteral("Selected range"),
          QStringLiteral("325 ± 230 Bq/m³"), QStringLiteral("Report made on 02/07/2014 at 16:20")})
        QVERIFY2(english.contains(expected), qPrintable(expected + " in\n" + english));
}

void TestCampaignCore::incompleteDownloadIsSaid() {
    Campaign campaign = fourHours();
    campaign.header.MeasurementCount = "4";
    campaign.parameters.measurementCount = 4;
    QVERIFY(!campaign.shortfall());
    QVERIFY(!reportText(campaign, {}).contains(QStringLiteral("Lecture incomplète")));
    // A file of 4 lines whose instrument announced 130: what its report says, read back too.
    campaign.header.MeasurementCount = "130";
    campaign.parameters.measurementCount = 130;
    const auto shortfall = campaign.shortfall();
    QVERIFY(shortfall);
    QCOMPARE(shortfall->received, 4);
    QCOMPARE(shortfall->announced, 130);
    const ReadResult read = readResultFile(buildResultFile(
        campaign.header, downloadLines(campaign.header, at("15/06/2014 09:00"), {10, 22, 31, 42})));
    QVERIFY(read.ok());
    QVERIFY(read.campaign->shortfall());
    const QString text = reportText(*read.campaign, {});
    QVERIFY2(text.contains(QStringLiteral("4 mesures reçues sur 130 annoncées")), qPrintable(text));
}

void TestCampaignCore::reportCarriesEveryField() {
    ReportOptions options;
    options.madeAt = at("02/07/2014 16:20");
    options.skipHours = 4;
    options.details = {"Laboratoire Radon Alpes", "12 rue des Lilas\n38000 Grenoble",
                       "Mairie de Vif",           "École Jean Jaurès",
                       "3 place du Marché, Vif",  "Sous-sol, salle B",
                       "Claire Martin",           "Fenêtres fermées pendant la mesure."};
    QTemporaryDir dir;
    const QString path = dir.filePath("rapport.pdf");
    QVERIFY(writeReport(path, flaggedCampaign(), options).ok());
    const QString text = pdfText(path);
    for (const QString& expected :
         QStringList{// who, for whom, where
                     "Laboratoire Radon Alpes", "12 rue des Lilas, 38000 Grenoble", "Mairie de Vif",
                     "École Jean Jaurès", "3 place du Marché, Vif", "Sous-sol, salle B",
                     "Claire Martin", "Fenêtres fermées pendant la mesure.",
                     // the instrument and its calibration, maintained too long before
                     "N° de sonde 17", "Nivalis P", "Coefficient d'étalonnage (Bq/m³ par c/h) 50",
                     "Bruit de fond (c/h) 4,0", "Temps de mesure du bruit de fond (h) 72",
                     "Date de maintenance 01/03/2013", "plus de 12 mois après la maintenance",
                     // the measurement
                     "Début de la première période 15/06/2014 08:00",
                     "Fin de la dernière période 17/06/2014 23:00", "Pas de mesure 60 mn",
                     "Nombre de périodes 60", "1 saut(s) des heures, 3 période(s) manquante(s)",
                     "62 mesures reçues sur 80 annoncées",
                     // the protocol and the result: 56 hours kept
                     "Premières heures écartées 4 h", "Durée retenue 2 j 8 h", "Campagne retenue",
                     "Concentration moyenne (k = 2)", "Seuil de décision C*",
                     "Limite de détection C#", "α = β = 5 %", "moyenne annuelle",
                     // the quality notes
                     "15/06/2014 14:00 choc", "17/06/2014 04:00 défaut pile",
                     "Lignes ignorées faute de date : 2",
                     "Interruption entre 16/06/2014 14:00 et "
                     "16/06/2014 18:00 (3 période(s) manquante(s))",
                     // the validity before the result: after the 4 h, the gap between 14:00
                     // and 18:00 on the 16th leaves runs of 26 h and 30 h
                     "Validité de la mesure", "non valide : mesurer à nouveau",
                     "Plus longue mesure continue 30 h (minimum 46 h)",
                     // the annex, and the pages counted: the validity section sends the chart
                     // to the second page, the details under it
                     "Annexe : toutes les périodes de mesure", "16/06/2014 18:00 400", "page 1 / 4",
                     "page 4 / 4", "Rapport établi le 02/07/2014 à 16:20"})
        QVERIFY2(text.contains(expected.normalized(QString::NormalizationForm_KC).remove(u' ')),
                 qPrintable(expected));

    options.annex = false;
    QVERIFY(writeReport(path, flaggedCampaign(), options).ok());
    const QString withoutAnnex = pdfText(path);
    QVERIFY(withoutAnnex.contains("page3/3") && !withoutAnnex.contains("Annexe:"));
}

void TestCampaignCore::spreadsheetCellsReadBack() {
    const Campaign campaign = fourHours();
    const CampaignStatistics s = computeStatistics(campaign, protocolRange(campaign, 2));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    QCOMPARE(sheetFormatOf(xlsx), SheetFormat::Xlsx);
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, s, {2}).ok());
    const QString periods = unzipped(xlsx, "xl/worksheets/sheet1.xml");
    // Times as dates (days since 30/12/1899), concentrations and flags as numbers.
    const QList<std::pair<QString, double>> cells{
        {"A2", 41805.375}, {"D2", 300}, {"E2", 0}, {"A3", 41805 + 10 / 24.0},
        {"D3", 400},       {"E3", 1},   {"F5", 1}, {"G5", 11}};
    for (const auto& [cell, expected] : cells)
        QVERIFY2(std::abs(cellNumber(periods, cell) - expected) < 1e-6, qPrintable(cell));
    QVERIFY(unzipped(xlsx, "xl/sharedStrings.xml").contains("Concentration (Bq/m³)"));
    QVERIFY(unzipped(xlsx, "xl/workbook.xml").contains("name=\"Statistiques\""));
    // The statistics of the last two hours: 20 impulses, 300 Bq/m3, and the hours left out.
    const QString statistics = unzipped(xlsx, "xl/worksheets/sheet2.xml");
    QCOMPARE(cellNumber(statistics, "B5"), 2.0);
    QCOMPARE(cellNumber(statistics, "B6"), 2.0);
    QCOMPARE(cellNumber(statistics, "B7"), 41805 + 10 / 24.0);
    QCOMPARE(cellNumber(statistics, "B10"), 300.0);
    QVERIFY(std::abs(cellNumber(statistics, "B12") - *s.decisionThreshold) < 1e-9);

    const QString csv = dir.filePath("campagne.csv");
    QCOMPARE(sheetFormatOf(csv), SheetFormat::Csv);
    QVERIFY(writeSpreadsheet(csv, SheetFormat::Csv, campaign, s, {}).ok());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // the mark of UTF-8, which spreadsheets look for
    const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.first(), QStringLiteral("Date et heure,Pile (V),Taux de comptage (c/h),"
                                          "Concentration (Bq/m³),Choc,Défaut pile,Impulsions"));
    QCOMPARE(rows.at(2), QStringLiteral("2014-06-15 10:00,") + rows.at(2).section(u',', 1, 1) +
                             QStringLiteral(",8,400,1,0,12"));
    QCOMPARE(rows.size(), 6); // four periods, and the end of the last line
    QVERIFY(!sheetFormatOf(dir.filePath("campagne.ods")));
}

void TestCampaignCore::reportIsWrittenWholeOrNotAtAll() {
    QTemporaryDir dir;
    const QString path = dir.filePath("rapport.pdf");
    QVERIFY(writeReport(path, fourHours(), {}).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.contains("/Type /Page\n") || pdf.contains("/Type /Page\r"));
    QVERIFY(pdf.contains(pdfTextString(QStringLiteral("Rapport de mesure du radon"))));
    QVERIFY(pdf.size() > 4000);

    const QString nowhere = dir.filePath("missing/rapport.pdf");
    QVERIFY(!writeReport(nowhere, fourHours(), {}).reason().isEmpty());
    QVERIFY(!QFile::exists(nowhere));
}

void TestCampaignCore::reportKeepsLongAndBrokenTextsOnItsPages() {
    ReportOptions options;
    options.annex = false;
    options.details.client = QStringLiteral("Mairie de Vif\nService technique\nBâtiment C");
    options.details.technician = QStringLiteral("Claire Martin");
    QStringList words;
    for (int i = 0; i < 3000; ++i)
        words << QStringLiteral("remarque%1").arg(i);
    options.details.notes = words.join(u' ');
    const QList<PlacedEngine::Placed> texts = placedTexts(fourHours(), options);
    // The client's three lines, each of its own, over none of the rows around them.
    for (const char* line : {"Mairie de Vif", "Service technique", "Bâtiment C"})
        QVERIFY2(!boxOf(texts, line).isEmpty(), qPrintable(line));
    const QString overlap = overlapping(texts, 0, boxOf(texts, CampaignText::tr("Résultat")).top());
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    QVERIFY(boxOf(texts, "Service technique").top() > boxOf(texts, "Mairie de Vif").top());
    QVERIFY(boxOf(texts, "Bâtiment C").top() > boxOf(texts, "Service technique").top());
    QVERIFY(boxOf(texts, "Site").top() > boxOf(texts, "Bâtiment C").top());
    // Everything drawn lies on its page, the notes' last word included.
    int pages = 0;
    for (const auto& placed : texts) {
        QVERIFY2(placed.box.bottom() <= 3508 && placed.box.top() >= 0,
                 qPrintable(QStringLiteral("%1 at %2 on page %3")
                                .arg(placed.text.left(40))
                                .arg(placed.box.top())
                                .arg(placed.page)));
        pages = std::max(pages, placed.page);
    }
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const auto& placed) {
        return placed.text.contains(QStringLiteral("remarque2999"));
    }));
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
}

void TestCampaignCore::reportStatisticsColumnsStayApart() {
    // A zoom on the last two hours: two columns of statistics, in French, of a cellar of
    // 30,000 to 40,000 Bq/m3.
    ReportOptions options;
    options.annex = false;
    options.range = TimeRange{at("15/06/2014 11:00"), at("15/06/2014 12:00")};
    const InstrumentHeader h = header("5000", "4,0", "72");
    const Campaign cellar =
        fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42}));
    const QList<PlacedEngine::Placed> texts = placedTexts(cellar, options);
    const double from = boxOf(texts, QStringLiteral("Campagne entière")).top();
    const double to = boxOf(texts, QStringLiteral("dépassent le niveau de référence")).top();
    QVERIFY(from > 0 && to > from);
    const QString overlap = overlapping(texts, from, to);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    // Each column's texts end before the next column begins.
    const double second = boxOf(texts, QStringLiteral("Plage sélectionnée")).left();
    for (const auto& placed : texts)
        if (placed.page == 1 && placed.box.top() > from && placed.box.top() < to &&
            placed.box.left() < second &&
            placed.box.left() > boxOf(texts, "Campagne entière").left() - 1)
            QVERIFY2(placed.box.right() < second, qPrintable(placed.text));
}

void TestCampaignCore::englishAnnexFlagsAsItsLegend() {
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&translator);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    const bool written = writeReport(path, fourHours(), {}).ok();
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(written);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("S:shock")) && text.contains(QStringLiteral("B:battery")));
    // 10:00 has a shock, 12:00 a battery fault.
    QVERIFY2(text.contains(QStringLiteral("15/06/201410:00400S")), qPrintable(text.right(400)));
    QVERIFY(text.contains(QStringLiteral("15/06/201412:00350B")));
}

void TestCampaignCore::workbookSplitsWhatACellCannotHold() {
    const Campaign campaign = fourHours();
    ReportDetails details;
    details.site = QStringLiteral("Cave");
    // 40,000 characters, each two bytes in UTF-8, the 32,767th a pair of surrogates: a cell
    // holds 32,767 of them.
    details.notes = QString(32766, QChar(u'þ')) + QStringLiteral("😀") + QString(7233, u'ÿ');
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, computeStatistics(campaign),
                             {0, details})
                .ok());
    const QString strings = unzipped(xlsx, "xl/sharedStrings.xml");
    QVERIFY(strings.contains(QStringLiteral("Remarques (suite 2)")));
    QCOMPARE(strings.count(u'þ'), 32766);
    QCOMPARE(strings.count(QStringLiteral("😀")), 1);
    QCOMPARE(strings.count(u'ÿ'), 7233);
    // Split after the emoji, not through it: 32,767 characters in the first piece.
    QVERIFY(strings.contains(QStringLiteral("þ😀</t>")));
}
