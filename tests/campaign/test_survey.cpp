#include "campaignfixtures.h"
#include "documents/export.h"
#include "documents/report.h"
#include "documents/surveychart.h"
#include "figures/survey.h"
#include "figures/units.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A room of the crafted building: a hundred hourly periods of the same count of impulses, so
// that C = 50 x (a - 4) Bq/m3; each line's concentration steps a little around it, and one
// period stands out at its peak.
struct CraftedRoom {
    QString room;
    int impulses;
    // Index, from 0 to 99, of the period whose concentration is replaced by the peak. Its impulses
    // stay those of the other periods, so the peak changes the highest period but not a mean taken
    // from the counts.
    int peakAt;
    qint64 peak;
};

const QList<CraftedRoom> Building{
    {"Salon", 10, 20, 420}, {"Cave", 14, 37, 900},   {"Chambre", 6, 50, 180},
    {"Bureau", 4, 5, 60},   {"Grenier", 7, 99, 260},
};

// Each campaign starts id days after 2 February at 01:00 and has one period an hour. The cave, id
// 2, starts on 4 February at 01:00; its peak at index 37 comes 37 hours later, on 5 February at
// 14:00.
SurveyCampaign craftedCampaign(qint64 id, const CraftedRoom& room) {
    SurveyCampaign c;
    c.id = id;
    c.room = room.room;
    c.campaign.header = header("50", "4,0", "72");
    c.campaign.header.Number = QString::number(100 + id);
    c.campaign.parameters = parametersOf(c.campaign.header);
    const QDateTime first = at("02/02/2026 01:00").addDays(id);
    for (int i = 0; i < 100; ++i) {
        Measurement m;
        m.time = first.addSecs(qint64(i) * 3600);
        m.impulses = room.impulses;
        // The i % 3 makes the concentrations differ by 0, 1 or 2 Bq/m3 from the value the impulses
        // give. A mean averaged from this column would miss the exact 500 expected for the cave,
        // so the table also proves that the mean comes from the impulses.
        m.concentration = i == room.peakAt ? room.peak : 50 * (room.impulses - 4) + i % 3;
        c.campaign.measurements << m;
    }
    return c;
}

Survey craftedSurvey() {
    QList<SurveyCampaign> campaigns;
    for (int i = 0; i < Building.size(); ++i)
        campaigns << craftedCampaign(i + 1, Building.at(i));
    return computeSurvey(QStringLiteral("École Jules Ferry"), campaigns, 300, 0);
}

// The pointer goes into survey.rooms, so the survey must outlive it. A name that is not there
// gives a null pointer, which the caller has to check before use.
const SurveyRoom* roomNamed(const Survey& survey, const QString& name) {
    for (const SurveyRoom& room : survey.rooms)
        if (room.room == name)
            return &room;
    return nullptr;
}

} // namespace

class TestSurvey : public QObject {
    Q_OBJECT
private slots:
    void tableOfRooms_data();
    void tableOfRooms();
    void conclusionIsTheHighestRoom();
    void roomMeasuredAgainCountsOnce();
    void reportAndWorkbookReadBack();
    void chartDrawsEveryRoomInItsColour();
};

void TestSurvey::tableOfRooms_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<qint64>("highest");
    QTest::addColumn<QString>("highestAt");
    QTest::addColumn<int>("verdict");
    // By hand: C = 50 (a - 4); U = 2 x 50 sqrt(a / 100 + 4 / 72); C* = 50 x 1.645 sqrt(4 / 100 +
    // 4 / 72) = 25.4252; C# = 2 C* + 1.645^2 x 50 / 100 = 52.2034.
    QTest::newRow("cave") << "Cave" << 500.0 << 44.2217 << qint64(900) << "05/02/2026 14:00"
                          << int(ReferenceVerdict::Above);
    QTest::newRow("salon") << "Salon" << 300.0 << 39.4405 << qint64(420) << "03/02/2026 21:00"
                           << int(ReferenceVerdict::Indistinguishable);
    QTest::newRow("chambre") << "Chambre" << 100.0 << 33.9935 << qint64(180) << "07/02/2026 03:00"
                             << int(ReferenceVerdict::Below);
    QTest::newRow("grenier") << "Grenier" << 150.0 << 35.4338 << qint64(260) << "11/02/2026 04:00"
                             << int(ReferenceVerdict::Below);
    QTest::newRow("bureau") << "Bureau" << 0.0 << 30.9121 << qint64(60) << "06/02/2026 06:00"
                            << int(ReferenceVerdict::NotDetected);
}

void TestSurvey::tableOfRooms() {
    QFETCH(QString, room);
    QFETCH(double, mean);
    QFETCH(double, uncertainty);
    QFETCH(qint64, highest);
    QFETCH(QString, highestAt);
    QFETCH(int, verdict);
    const Survey survey = craftedSurvey();
    QCOMPARE(survey.rooms.size(), 5);
    const SurveyRoom* r = roomNamed(survey, room);
    QVERIFY(r);
    const CampaignStatistics& s = r->statistics;
    QCOMPARE(s.n, 100);
    QVERIFY(qAbs(*s.mean - mean) < 1e-6);
    QVERIFY2(qAbs(*s.uncertainty - uncertainty) < 1e-3,
             qPrintable(QString::number(*s.uncertainty)));
    QVERIFY(qAbs(*s.decisionThreshold - 25.4252) < 1e-3);
    QVERIFY(qAbs(*s.detectionLimit - 52.2034) < 1e-3);
    QCOMPARE(s.highest->concentration, highest);
    QCOMPARE(formatTimeStamp(s.highest->time), highestAt);
    QCOMPARE(int(r->verdict), verdict);
    QCOMPARE(r->instrument, QString::number(100 + r->id));
}

void TestSurvey::conclusionIsTheHighestRoom() {
    const Survey survey = craftedSurvey();
    // In the order of their names.
    QStringList names;
    for (const SurveyRoom& room : survey.rooms)
        names << room.room;
    QCOMPARE(names, (QStringList{"Bureau", "Cave", "Chambre", "Grenier", "Salon"}));
    QCOMPARE(survey.rooms.at(survey.highest).room, QStringLiteral("Cave"));
    QCOMPARE(survey.verdict(), ReferenceVerdict::Above);
    const QString conclusion = surveyConclusion(survey);
    QVERIFY2(conclusion.contains(QStringLiteral("« Cave » : 500 ± 44.2 Bq/m³")),
             qPrintable(conclusion));
    // The single campaign's report says the same words of the same verdict.
    QVERIFY(conclusion.contains(verdictSentence(ReferenceVerdict::Above)));
    QVERIFY(conclusion.contains(QStringLiteral("1 pièce(s) sur 5")));

    // The cave mitigated: the building's highest is then the living room, not told apart from
    // the level.
    QList<SurveyCampaign> after;
    for (int i = 0; i < Building.size(); ++i) {
        CraftedRoom room = Building.at(i);
        if (room.room == "Cave")
            room.impulses = 5;
        after << craftedCampaign(i + 1, room);
    }
    const Survey mitigated = computeSurvey("École", after, 300, 0);
    QCOMPARE(mitigated.rooms.at(mitigated.highest).room, QStringLiteral("Salon"));
    QCOMPARE(mitigated.verdict(), ReferenceVerdict::Indistinguishable);
    QVERIFY(surveyConclusion(mitigated).contains(QStringLiteral("0 pièce(s) sur 5")));
    // No room with a mean: said, with no room named.
    const Survey empty = computeSurvey("École", {}, 300, 0);
    QCOMPARE(empty.highest, -1);
    QCOMPARE(empty.verdict(), ReferenceVerdict::NoMean);
}

// The cellar measured again after its mitigation, its name typed otherwise: one room, whose
// figures are the later round's wherever the campaigns come in the list; a campaign naming no
// room stays a room of its own.
void TestSurvey::roomMeasuredAgainCountsOnce() {
    QList<SurveyCampaign> campaigns;
    CraftedRoom mitigated{" cave ", 5, 10, 120};
    campaigns << craftedCampaign(9, mitigated); // listed first, measured last
    for (int i = 0; i < Building.size(); ++i)
        campaigns << craftedCampaign(i + 1, Building.at(i));
    campaigns << craftedCampaign(7, {"", 8, 1, 300}) << craftedCampaign(8, {"", 9, 1, 300});
    const Survey survey = computeSurvey("École", campaigns, 300, 0);
    QStringList names;
    for (const SurveyRoom& room : survey.rooms)
        names << room.room;
    QCOMPARE(names.size(), 7);
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()),
             (QSet<QString>{"Bureau", "Campagne n° 7", "Campagne n° 8", "cave", "Chambre",
                            "Grenier", "Salon"}));
    const SurveyRoom* cave = roomNamed(survey, "cave");
    QVERIFY(cave);
    QCOMPARE(cave->id, 9);
    QCOMPARE(cave->round, 2);
    QCOMPARE(cave->rounds, 2);
    QCOMPARE(cave->earlier, QList<qint64>{2});
    // By hand: 50 x (5 - 4), the peak aside in the mean's count of impulses.
    QCOMPARE(*cave->statistics.mean, 50.0);
    QCOMPARE(surveyRoundText(*cave), QStringLiteral("n° 9, série 2 sur 2"));
    QCOMPARE(surveyRoundText(*roomNamed(survey, "Salon")), QStringLiteral("n° 1"));
    // The building's highest is then the living room; the cellar's 500 Bq/m3 of before counts
    // nowhere.
    QCOMPARE(survey.rooms.at(survey.highest).room, QStringLiteral("Salon"));
    const QString conclusion = surveyConclusion(survey);
    QVERIFY2(conclusion.contains(QStringLiteral("0 pièce(s) sur 7")), qPrintable(conclusion));
    const QString note = surveyRoundsNote(survey);
    QVERIFY2(note.contains(QStringLiteral("« cave » : série 2 sur 2, campagne n° 9")) &&
                 note.contains(QStringLiteral("n° 2")),
             qPrintable(note));
    QVERIFY(surveyRoundsNote(craftedSurvey()).isEmpty());
}

void TestSurvey::reportAndWorkbookReadBack() {
    QTemporaryDir dir;
    const Survey survey = craftedSurvey();
    ReportDetails details;
    details.laboratoryName = "Labo Radon";
    details.client = "Mairie";
    const QString pdf = dir.filePath("site.pdf");
    QVERIFY(writeSurveyReport(pdf, survey, {details}).ok());
    QProcess info;
    info.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(said.contains(QRegularExpression("Pages:\\s+[12]\\n")), qPrintable(said));
    QProcess text;
    text.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"École Jules Ferry", "Grenier", "500 ± 44.2 Bq/m³", "dépassé",
                                 "non détecté", "900 Bq/m³ le 05/02/2026 14:00", "Mairie"})
        QVERIFY2(words.contains(QString::fromUtf8(expected)), expected);

    const QString xlsx = dir.filePath("site.xlsx");
    QVERIFY(writeSurveyWorkbook(xlsx, survey, details).ok());
    const QString book = unzipped(xlsx, "xl/workbook.xml");
    for (const char* sheet : {"Bâtiment", "Pièces", "Périodes"})
        QVERIFY2(book.contains(QStringLiteral("name=\"%1\"").arg(QString::fromUtf8(sheet))), sheet);
    // Printed one page wide: the rooms' many columns on a page on its side, their heading row
    // and the periods' two on every page.
    QVERIFY2(book.contains("<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"1\">"
                           "'Pièces'!$1:$1<") &&
                 book.contains("<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"2\">"
                               "'Périodes'!$1:$2<"),
             qPrintable(book));
    for (const auto& [sheet, side] : {std::pair{"sheet1", "portrait"}, {"sheet2", "landscape"}}) {
        const QString setup =
            QRegularExpression("<pageSetup [^>]*>")
                .match(unzipped(xlsx,
                                QStringLiteral("xl/worksheets/%1.xml").arg(QLatin1String(sheet))))
                .captured();
        QVERIFY2(setup.contains("fitToHeight=\"0\"") &&
                     setup.contains(QLatin1String("landscape")) ==
                         (side == QLatin1String("landscape")),
                 qPrintable(setup));
    }
    // The rooms' row 3 (the cave): its campaign, mean, U, C*, C# and highest period as numbers.
    const QString rooms = unzipped(xlsx, "xl/worksheets/sheet2.xml");
    auto cell = [&](const QString& name) {
        const QRegularExpression value(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(name));
        return value.match(rooms).captured(1);
    };
    QCOMPARE(cell("A3"), QString("2"));
    QCOMPARE(cell("F3"), QString("100"));
    QCOMPARE(cell("G3").toDouble(), 500.0);
    QVERIFY(qAbs(cell("H3").toDouble() - 44.2217) < 1e-3);
    QVERIFY(qAbs(cell("I3").toDouble() - 25.4252) < 1e-3);
    QVERIFY(qAbs(cell("J3").toDouble() - 52.2034) < 1e-3);
    QCOMPARE(cell("L3"), QString("900"));
    // In pCi/L the same cells hold the figures in pCi/L, under headings that say so.
    setDisplayUnit(ConcentrationUnit::PciPerL);
    const QString pciXlsx = dir.filePath("site-pci.xlsx");
    const bool pciWritten = writeSurveyWorkbook(pciXlsx, survey, details).ok();
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    QVERIFY(pciWritten);
    const QString pciRooms = unzipped(pciXlsx, "xl/worksheets/sheet2.xml");
    auto pciCell = [&](const QString& name) {
        const QRegularExpression value(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(name));
        return value.match(pciRooms).captured(1).toDouble();
    };
    QVERIFY(qAbs(pciCell("G3") - 500.0 / 37) < 1e-9);
    QVERIFY(qAbs(pciCell("H3") - 44.2217 / 37) < 1e-4);
    QVERIFY(qAbs(pciCell("L3") - 900.0 / 37) < 1e-9);
    const QString pciStrings = unzipped(pciXlsx, "xl/sharedStrings.xml");
    QVERIFY(pciStrings.contains(QStringLiteral("Concentration moyenne (pCi/L)")));
    QVERIFY(!pciStrings.contains(QStringLiteral("Bq/m³")));
    const QString strings = unzipped(xlsx, "xl/sharedStrings.xml");
    QVERIFY(strings.contains("École Jules Ferry"));
    QVERIFY(strings.contains(surveyConclusion(survey).toHtmlEscaped().left(40)));
    // Every period of every room, two columns a room under its name.
    const QString periods = unzipped(xlsx, "xl/worksheets/sheet3.xml");
    QVERIFY(periods.contains("r=\"J102\""));
    QVERIFY(!periods.contains("r=\"A103\"") && !periods.contains("r=\"K3\""));
    const QRegularExpression cave("<c r=\"D40\"[^>]*><v>900</v>");
    QVERIFY(cave.match(periods).hasMatch());
}

void TestSurvey::chartDrawsEveryRoomInItsColour() {
    const Survey survey = craftedSurvey();
    const SurveyChartSeries series(survey);
    QCOMPARE(series.lines().size(), 5);
    QImage image(1200, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const ChartLayout layout =
        SurveyChart::paint(painter, QRectF(image.rect()), series, std::nullopt, 300);
    painter.end();
    QVERIFY(layout.isValid());
    // The legend names every room, and no text covers another.
    for (const SurveyRoom& room : survey.rooms)
        QVERIFY(std::any_of(layout.texts.cbegin(), layout.texts.cend(),
                            [&](const auto& t) { return t.second == room.room; }));
    for (qsizetype i = 0; i < layout.texts.size(); ++i)
        for (qsizetype j = i + 1; j < layout.texts.size(); ++j)
            QVERIFY2(!layout.texts.at(i).first.intersects(layout.texts.at(j).first),
                     qPrintable(layout.texts.at(i).second + " / " + layout.texts.at(j).second));
    // Dates under the time axis, each a day the rooms were measured on (02/02 to 11/02/2026),
    // at least one for every two days.
    int dates = 0;
    for (const auto& [box, text] : layout.texts) {
        if (box.top() < layout.plot.bottom())
            continue;
        // A day's label, or the date under the hours of a day.
        QDate day = QDate::fromString(text, "dd/MM/yyyy");
        if (!day.isValid())
            day = QDate::fromString(text + "/2026", "dd/MM/yyyy");
        if (!day.isValid())
            continue;
        QVERIFY2(day >= QDate(2026, 2, 2) && day <= QDate(2026, 2, 11), qPrintable(text));
        ++dates;
    }
    QVERIFY2(dates >= 5, qPrintable(QString::number(dates)));
    // Two rooms given one name (a survey made elsewhere than from the archive) are two names in
    // the legend.
    Survey twice = survey;
    twice.rooms[1].room = twice.rooms.at(0).room;
    const SurveyChartSeries twiceSeries(twice);
    QStringList names;
    for (const SurveyChartSeries::Line& line : twiceSeries.lines())
        names << line.name;
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
    QVERIFY2(names.contains(twice.rooms.at(0).room +
                            QStringLiteral(" (n° %1)").arg(twice.rooms.at(1).id)),
             qPrintable(names.join(u'|')));
    // Each room's line is there in its own colour.
    for (int index = 0; index < 5; ++index) {
        const QRgb wanted = surveyRoomColor(index).rgb();
        bool found = false;
        for (int y = int(layout.plot.top()); y < int(layout.plot.bottom()) && !found; ++y)
            for (int x = int(layout.plot.left()); x < int(layout.plot.right()) && !found; ++x)
                found = (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
        QVERIFY2(found, qPrintable(QString::number(index)));
    }

    // In pCi/L the unit over the axis and its values are pCi/L, the lines where they were.
    setDisplayUnit(ConcentrationUnit::PciPerL);
    QImage inPci(1200, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter pciPainter(&inPci);
    const ChartLayout pci =
        SurveyChart::paint(pciPainter, QRectF(inPci.rect()), series, std::nullopt, 300);
    pciPainter.end();
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    QStringList texts;
    for (const auto& [box, text] : pci.texts)
        texts << text;
    QVERIFY2(texts.contains(QStringLiteral("pCi/L")) && !texts.contains(QStringLiteral("Bq/m³")),
             qPrintable(texts.join(u'|')));
    QVERIFY2(
        texts.contains(
            QStringLiteral("Niveau de référence (%1 pCi/L)").arg(QLocale().toString(8.1, 'f', 1))),
        qPrintable(texts.join(u'|')));
    QVERIFY(pci.top >= layout.top * 0.9 && pci.top <= layout.top * 1.5);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it;
// without the include the link fails.
QTEST_MAIN(TestSurvey)
#include "test_survey.moc"
