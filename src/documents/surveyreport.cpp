/*
 * Composes the report of a surveyed building and writes it as a PDF. The same layout function runs
 * twice over the same data, first without drawing to count the pages, then drawing with that
 * count, so both runs must take the same decisions about space. Tables and texts are prepared from
 * the survey by small helpers and handed in reading order to the page object, which keeps the
 * position on the page. The chart's series is built once and serves both runs.
 */
#include "documents/reportpage.h"

#include "figures/campaigntext.h"

#include "app/wholefile.h"
#include "documents/chart.h"
#include "documents/profilechart.h"
#include "documents/surveychart.h"
#include "figures/labels.h"
#include "figures/survey.h"
#include "formats/fieldnames.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>

namespace nivalis {

// The survey of a building: its rooms on one page or more, laid out with the report's own
// page machinery.
QList<QStringList> roomRows(const Survey& survey) {
    // One row per room in the survey's order, which must hold because survey.highest is passed to
    // the table beside these rows. The nine cells follow the nine headings and widths in
    // layOutSurvey; a column added here needs both there.
    QList<QStringList> rows;
    for (const SurveyRoom& room : survey.rooms) {
        const CampaignStatistics& s = room.statistics;
        const auto measured = [](const std::optional<double>& value) {
            return value ? formatMeasured(*value) : QStringLiteral("—");
        };
        rows << QStringList{room.room,
                            surveyRoundText(room),
                            room.instrument,
                            surveyDates(room),
                            formatResult(s),
                            measured(s.decisionThreshold),
                            measured(s.detectionLimit),
                            highestPeriodText(room),
                            verdictWords(room.verdict)};
    }
    return rows;
}

namespace {

QList<Pair> surveyPeople(const Survey& survey, const ReportDetails& d) {
    // The site's name comes from the survey itself, the other names and addresses from the
    // report's details.
    return {
        {CampaignText::tr("Laboratoire"), orDash(d.laboratoryName)},
        {CampaignText::tr("Adresse du laboratoire"), oneLine(d.laboratoryAddress)},
        {CampaignText::tr("Client"), orDash(d.client)},
        {CampaignText::tr("Site"), orDash(survey.site)},
        {CampaignText::tr("Adresse du site"), oneLine(d.siteAddress)},
        {CampaignText::tr("Pièces mesurées"), QString::number(survey.rooms.size())},
    };
}

QString resultOrDash(const CampaignStatistics& s) {
    // A schedule can leave one side without a single period; a dash then stands where there is no
    // mean to give.
    return s.n > 0 ? formatResult(s) : QStringLiteral("—");
}

void surveyOccupancy(ReportPage& report, const Survey& survey) {
    // Only rooms with an occupancy schedule get a row, so this table can be shorter than the main
    // one. When none has one, the heading is left out too.
    QList<QStringList> rows;
    for (const SurveyRoom& room : survey.rooms)
        if (room.occupancy)
            rows << QStringList{room.room, room.occupancy->schedule.text(),
                                resultOrDash(room.occupancy->occupied),
                                resultOrDash(room.occupancy->unoccupied)};
    if (rows.isEmpty())
        return;
    report.heading(CampaignText::tr("Heures d'occupation"), 0);
    // The four widths are shares of the table and add up to 1.
    report.table({CampaignText::tr("Pièce ou étage"), CampaignText::tr("Horaire"),
                  CampaignText::tr("Pendant l'occupation"), CampaignText::tr("Hors occupation")},
                 rows, {0.22, 0.30, 0.24, 0.24});
}

QString surveyMethods(const Survey& survey) {
    // The hours left out are the only value filled in. The per cent sign after the 5 has no digit
    // behind it, so arg leaves it alone.
    return CampaignText::tr(
               "Chaque pièce est une campagne de l'archive. Sa concentration moyenne, son "
               "incertitude élargie U (k = 2) et ses limites caractéristiques, le seuil de "
               "décision C* et la limite de détection C# (α = β = 5 %), sont calculées comme "
               "dans le rapport de mesure d'une campagne, sur les impulsions comptées pendant la "
               "durée retenue. Premières heures écartées : %1 h. La conclusion du bâtiment est "
               "celle de sa pièce à la concentration moyenne la plus haute. Le niveau de "
               "référence s'applique à une moyenne annuelle ; la concentration varie avec la "
               "saison, le temps et l'occupation des lieux.")
        .arg(survey.skipHours);
}

// Called once with drawing false and pages 0, then with drawing true and the count from the first
// call. Whatever changes the height of a block must not depend on `drawing`, or the count would no
// longer match the pages drawn. Returns the page reached at the end.
int layOutSurvey(QPainter& painter, const QRectF& page, const Survey& survey,
                 const SurveyChartSeries& series, const SurveyReportOptions& options, bool drawing,
                 int pages, const std::function<void()>& newPage) {
    const QString footer =
        CampaignText::tr("Rapport de site établi le %1 à %2 — %3")
            .arg(options.madeAt.toString(QStringLiteral("dd/MM/yyyy")),
                 options.madeAt.toString(QStringLiteral("HH:mm")), orDash(survey.site));
    ReportPage report(painter, page, drawing, pages, newPage, footer);
    // Covers the first page only; the later ones are filled by the callback in paintSurveyReport.
    if (drawing)
        painter.fillRect(page, Qt::white);
    report.title(surveyReportTitle(), orDash(survey.site), logoOf(options.details.laboratoryLogo));
    report.pairs(CampaignText::tr("Mesure réalisée par et pour"),
                 surveyPeople(survey, options.details));
    report.heading(CampaignText::tr("Conclusion"), 0);
    report.paragraph(surveyConclusion(survey), 9.5, Ink, true);
    report.heading(CampaignText::tr("Pièces mesurées"), 0);
    // Nine headings, nine widths that add up to 1, and the cells of roomRows, all in the same
    // order.
    report.table(
        {CampaignText::tr("Pièce ou étage"), CampaignText::tr("Campagne"),
         CampaignText::tr("Sonde"), CampaignText::tr("Dates"), CampaignText::tr("Moyenne ± U"),
         QStringLiteral("C*"), QStringLiteral("C#"), CampaignText::tr("Période la plus haute"),
         CampaignText::tr("Niveau de référence")},
        roomRows(survey), {0.14, 0.10, 0.07, 0.13, 0.17, 0.06, 0.06, 0.16, 0.11}, survey.highest);
    report.paragraph(CampaignText::tr("U : incertitude élargie (k = 2) ; C* : seuil de décision "
                                      "et C# : limite de détection, en Bq/m³. La ligne marquée "
                                      "est celle de la moyenne la plus haute."),
                     7.5, MutedInk);
    if (const QString rounds = surveyRoundsNote(survey); !rounds.isEmpty())
        report.paragraph(rounds, 8, Ink);
    surveyOccupancy(report, survey);
    // The legend takes a row for every few rooms; lower, on what is left of the page, rather
    // than alone on the next when little is missing.
    const double wanted = std::min(150.0, 90.0 + 4.0 * double(survey.rooms.size() / 4));
    // Sets 12 mm aside from what is left of the page. For a wanted height of 98, 100 mm left gives
    // a chart of 88, while 75 mm left gives only 63, under the minimum of 70, so the full 98 is
    // asked for.
    const double room = report.leftMm() - 12;
    const double height = room >= 70 ? std::min(wanted, room) : wanted;
    // Unlike the other headings, this one is told the height of what follows, turned from
    // millimetres into the painter's units.
    report.heading(CampaignText::tr("Concentration au cours du temps"), height * report.mm());
    // No range is given, so the chart covers every room's campaign. The layout it returns has no
    // use on paper.
    report.drawing(height, [&](QPainter& p, const QRectF& area) {
        SurveyChart::paint(p, area, series, std::nullopt, survey.referenceLevel);
    });
    report.heading(CampaignText::tr("Méthode"), 0);
    report.paragraph(surveyMethods(survey), 7.5, MutedInk);
    // An approver made only of spaces counts as none.
    if (!options.details.approver.trimmed().isEmpty())
        report.paragraph(CampaignText::tr("Rapport approuvé par : %1")
                             .arg(options.details.approver.simplified()),
                         9, Ink, true);
    report.finish();
    return report.page();
}

} // namespace

QString surveyReportTitle() {
    return CampaignText::tr("Rapport de site : mesure du radon");
}

int paintSurveyReport(QPainter& painter, const QRectF& page, const Survey& survey,
                      const SurveyReportOptions& options, const std::function<void()>& newPage) {
    // Built before both runs, so the points are sorted once.
    const SurveyChartSeries series(survey);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The counting run: it gets no page callback, and its result is the total given to the drawing
    // run.
    const int pages = layOutSurvey(painter, page, survey, series, options, false, 0, {});
    // The caller may pass no callback, and calling an empty std::function throws. The new page is
    // started first, then painted white; the other way round would wipe the page just finished.
    const auto next = [&] {
        if (newPage)
            newPage();
        painter.fillRect(page, Qt::white);
    };
    layOutSurvey(painter, page, survey, series, options, true, pages, next);
    painter.restore();
    return pages;
}

Outcome writeSurveyReport(const QString& path, const Survey& survey,
                          const SurveyReportOptions& options) {
    // Painter, page area and page change come from writePdf, whose outcome is the result here. The
    // page count is not needed for a file.
    return writePdf(
        path, surveyReportTitle(),
        [&](QPainter& painter, const QRectF& page, const std::function<void()>& newPage) {
            paintSurveyReport(painter, page, survey, options, newPage);
        });
}

} // namespace nivalis
