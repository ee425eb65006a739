/*
 * Lays out the report that compares two campaigns and writes it to a PDF. writeComparison passes
 * writePdf a callback that runs paintComparison, which builds the footer and gives paintDocument a
 * callback running layOut. layOut then adds the blocks in reading order, with text and rows taken
 * from the small helpers above it. Nothing is kept between calls: the content comes from the
 * Comparison and the time the caller gives.
 */
#include "documents/comparereport.h"

#include "documents/beforeafterchart.h"
#include "documents/report.h"
#include "figures/campaigntext.h"

#include <QPainter>
#include <algorithm>

namespace nivalis {

namespace {

// Text made only of whitespace counts as empty and gives the dash, because simplified() trims the
// ends and collapses inner runs before the test.
QString orDash(const QString& text) {
    const QString simplified = text.simplified();
    return simplified.isEmpty() ? QStringLiteral("—") : simplified;
}

// A detail as the first campaign gives it, else as the second does: both are of one place.
QString either(const Comparison& c, QString ReportDetails::*field) {
    // Simplified before the test, so a first detail holding only spaces still falls back to the
    // second campaign's.
    const QString first = (c.before.details.*field).simplified();
    return first.isEmpty() ? (c.after.details.*field).simplified() : first;
}

QString subtitle(const Comparison& c) {
    QString text = CampaignText::tr("Campagnes %1 et %2").arg(c.before.id).arg(c.after.id);
    // The separator is added together with the site, so a comparison without one ends cleanly
    // after the two numbers.
    if (const QString site = either(c, &ReportDetails::site); !site.isEmpty())
        text += QStringLiteral(" — ") + site;
    return text;
}

QList<StatisticsRow> people(const Comparison& c) {
    return {{CampaignText::tr("Laboratoire"), orDash(either(c, &ReportDetails::laboratoryName))},
            {CampaignText::tr("Client"), orDash(either(c, &ReportDetails::client))},
            {CampaignText::tr("Site"), orDash(either(c, &ReportDetails::site))},
            {CampaignText::tr("Adresse du site"),
             orDash(either(c, &ReportDetails::siteAddress).replace(u'\n', QStringLiteral(", ")))}};
}

// Room and site are read from this side alone, without the fallback of either(), so a difference
// between the two campaigns stays visible in their columns.
QList<StatisticsRow> sideRows(const ComparedCampaign& side) {
    return statisticsRows(side.statistics) +
           QList<StatisticsRow>{
               {CampaignText::tr("Pièce ou étage"), orDash(side.details.room)},
               {CampaignText::tr("Site"), orDash(side.details.site)},
               {CampaignText::tr("N° de sonde"), orDash(side.campaign.header.Number)}};
}

// Only explains the calculation; nothing is computed here beyond filling in the hours and the
// reference level. For example, 200 ± 20 before and 100 ± 10 after give R = 2 and U(R) = 2 ×
// √(0.01 + 0.01) ≈ 0.28; the interval 1.72 to 2.28 leaves out 1, so the change is significant.
QString method(const Comparison& c) {
    return CampaignText::tr("Le rapport R = C1 / C2 est celui de la moyenne d'avant à celle "
                            "d'après ; son incertitude élargie U(R) = R × √((U1 / C1)² + "
                            "(U2 / C2)²) (k = 2) ajoute en quadrature les incertitudes relatives "
                            "des deux moyennes : celles de comptage seules quand une même sonde "
                            "au même coefficient a mesuré les deux campagnes (l'erreur de son "
                            "étalonnage s'annule dans le rapport), avec celles d'étalonnage, "
                            "indépendantes, sinon. Un intervalle R ± U(R) qui contient 1 ne "
                            "montre pas de changement significatif. Une hausse est dite "
                            "par C2 / C1. Une moyenne qui ne dépasse pas son seuil de décision ne "
                            "donne pas de rapport. Premières heures écartées : %1 h ; niveau de "
                            "référence : %2.")
        .arg(c.skipHours)
        .arg(formatConcentration(c.referenceLevel));
}

// The order of the calls is the order on the pages. The logo comes from the first campaign only,
// unlike the details read through either().
void layOut(DocumentPages& pages, const Comparison& c) {
    pages.title(comparisonTitle(), subtitle(c), c.before.details.laboratoryLogo);
    pages.pairs(CampaignText::tr("Mesure réalisée par et pour"), people(c));
    pages.heading(CampaignText::tr("Résultat"), 12);
    pages.paragraph(c.sentence(), 14, DocumentPages::Tone::Conclusion);
    if (const QString warning = c.orderWarning(); !warning.isEmpty())
        pages.paragraph(warning, 9, DocumentPages::Tone::Warning);
    if (const QString note = c.calibrationNote(); !note.isEmpty())
        pages.paragraph(note, 9);
    pages.paragraph(method(c), 8, DocumentPages::Tone::Muted);
    pages.heading(CampaignText::tr("Les deux campagnes"), 40);
    pages.statistics({CampaignText::tr("Avant — campagne %1").arg(c.before.id),
                      CampaignText::tr("Après — campagne %1").arg(c.after.id)},
                     {sideRows(c.before), sideRows(c.after)});
    // The campaign number goes in before the warning, so a percent marker inside the warning's own
    // text is not replaced.
    for (const ComparedCampaign* side : {&c.before, &c.after})
        for (const QString& warning : campaignWarnings(side->campaign, side->statistics))
            pages.paragraph(CampaignText::tr("Campagne %1 — %2").arg(side->id).arg(warning), 9,
                            DocumentPages::Tone::Warning);
    if (const QString approver = either(c, &ReportDetails::approver); !approver.isEmpty())
        pages.paragraph(CampaignText::tr("Rapport approuvé par : %1").arg(approver), 9);
    // On the first page when there is room left for it, else at the top of the next.
    const double room = pages.leftMm() - 12;
    // With 90 mm left, room is 78 and the chart takes 78; with 200 left it is capped at 120. With
    // 70 left, room is 58, under the minimum of 65, so the full 120 is asked for, more than this
    // page can hold.
    const double height = room >= 65 ? std::min(120.0, room) : 120;
    pages.heading(CampaignText::tr("Concentration avant et après"), height);
    pages.drawing(height, [&c](QPainter& painter, const QRectF& area) {
        BeforeAfterChart::paint(painter, area, c, false);
    });
}

} // namespace

QString comparisonTitle() {
    return CampaignText::tr("Comparaison avant / après");
}

int paintComparison(QPainter& painter, const QRectF& page, const Comparison& comparison,
                    const QDateTime& madeAt, const std::function<void()>& newPage) {
    // The two-string arg fills %1 and %2 in one pass; each later arg takes the lowest marker
    // remaining, so the campaign numbers must follow in this order.
    const QString footer = CampaignText::tr("Comparaison établie le %1 à %2 — campagnes %3 et %4")
                               .arg(madeAt.toString(QStringLiteral("dd/MM/yyyy")),
                                    madeAt.toString(QStringLiteral("HH:mm")))
                               .arg(comparison.before.id)
                               .arg(comparison.after.id);
    return paintDocument(
        painter, page, footer, [&](DocumentPages& pages) { layOut(pages, comparison); }, newPage);
}

Outcome writeComparison(const QString& path, const Comparison& comparison,
                        const QDateTime& madeAt) {
    // The outcome is writePdf's; the number paintComparison returns is not used here.
    return writePdf(path, comparisonTitle(),
                    [&](QPainter& painter, const QRectF& page, const std::function<void()>& next) {
                        paintComparison(painter, page, comparison, madeAt, next);
                    });
}

} // namespace nivalis
