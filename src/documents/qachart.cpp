/*
 * Judges the comparison checks of each instrument against control limits and writes the result as
 * a PDF of charts and sentences. For each series the points are first read into limits and marks,
 * and that one result feeds the chart's lines and rings, the limits paragraph and the warning
 * sentences, so all of them agree. Marks are lists parallel to the points, matched by index. The
 * run rules and the drawn line take list order as the order of the checks; nothing here sorts
 * them.
 */
#include "documents/qachart.h"

#include "documents/report.h"
#include "figures/campaigntext.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace nivalis {

namespace {

// Marks every point of a run at least `least` long, a run being what `together` holds for
// between each point and the one before.
template <typename Together>
void markRuns(QList<bool>& marks, qsizetype count, qsizetype least, Together together) {
    // The pass at i == count closes a run that reaches the last point. A run counts points, not
    // steps: 10, 12, 14, 16, 18, 20 has five rises but six points, enough for least = 6. Marks are
    // only ever set, so several calls can add to the same list. together is first asked about 1,
    // so it may look at i - 1.
    qsizetype start = 0;
    for (qsizetype i = 1; i <= count; ++i) {
        if (i < count && together(i))
            continue;
        if (i - start >= least)
            for (qsizetype k = start; k < i; ++k)
                marks[k] = true;
        start = i;
    }
}

// QString::number writes a point whatever the locale, so it is swapped afterwards: 12.34 with a
// comma gives "12,3".
QString number(double value, QChar decimalSeparator) {
    return QString::number(value, 'f', 1).replace(u'.', decimalSeparator);
}

const QColor Ink(0x22, 0x22, 0x22);
const QColor Grid(0xd8, 0xd8, 0xd8);
const QColor WarningInk(0xd0, 0x8a, 0x00);
const QColor ControlInk(0xb4, 0x23, 0x18);
const QColor LaboratoryInk(0x1f, 0x5f, 0xa8);

} // namespace

// The runs must have been read from these same points: their marks are looked up by index, and a
// shorter list would be read past its end.
void paintControlChart(QPainter& painter, const QRectF& area, const QList<ControlPoint>& points,
                       const ControlRuns& runs) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSizeF(7);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double left = metrics.horizontalAdvance(QStringLiteral("100 %")) + metrics.height();
    const QRectF plot(area.left() + left, area.top() + metrics.height() / 2,
                      area.width() - left - metrics.height(),
                      area.height() - 2.5 * metrics.height());
    // The scale reaches at least 80 %, with a tenth of headroom over the highest point or limit,
    // rounded up to a multiple of ten: a control limit of 67 needs 73.7 and stays at 80, a check
    // at 95 needs 104.5 and gives 110. Of the laboratory's lines only the control one is tested,
    // as the mean and warning never lie above it.
    double top = 80;
    for (const ControlPoint& p : points)
        top = std::max({top, p.rpd * 1.1, p.control * 1.1});
    if (runs.control)
        top = std::max(top, *runs.control * 1.1);
    top = std::ceil(top / 10) * 10;
    const auto y = [&](double rpd) { return plot.bottom() - rpd / top * plot.height(); };
    const double step = plot.width() / std::max<qsizetype>(1, points.size());
    const auto x = [&](qsizetype i) { return plot.left() + (i + 0.5) * step; };
    // Line widths, dots and small gaps follow the height of the chart, so it keeps its proportions
    // at another size.
    const double unit = area.height() / 200;

    // The scale in percent.
    for (double v = 0; v <= top + 1e-9; v += top > 100 ? 20 : 10) {
        painter.setPen(QPen(Grid, unit / 2));
        painter.drawLine(QPointF(plot.left(), y(v)), QPointF(plot.right(), y(v)));
        painter.setPen(Ink);
        painter.drawText(
            QRectF(area.left(), y(v) - metrics.height() / 2, left - unit * 2, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, CampaignText::tr("%1 %").arg(v));
    }
    painter.setPen(QPen(Ink, unit));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // The standard's limits follow each check's band.
    for (const auto& [limit, colour, style] :
         {std::tuple{&ControlPoint::warning, WarningInk, Qt::DashLine},
          std::tuple{&ControlPoint::control, ControlInk, Qt::SolidLine}}) {
        // Each check holds its limit over its whole slot, half a step either side. Where the limit
        // goes from 36 to 67 between two checks, lineTo(from) draws the vertical riser at the
        // border of their slots.
        QPainterPath path;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF from(x(i) - step / 2, y(points.at(i).*limit));
            const QPointF to(x(i) + step / 2, y(points.at(i).*limit));
            i == 0 ? path.moveTo(from) : path.lineTo(from);
            path.lineTo(to);
        }
        painter.setPen(QPen(colour, unit, style));
        painter.drawPath(path);
    }
    // The laboratory's own, from its checks.
    for (const auto& [value, style] :
         {std::pair{runs.mean, Qt::SolidLine}, std::pair{runs.warning, Qt::DashLine},
          std::pair{runs.control, Qt::DashDotLine}}) {
        // The laboratory's limits stay unset until there are enough checks, and then no line is
        // drawn.
        if (!value)
            continue;
        painter.setPen(QPen(LaboratoryInk, unit, style));
        painter.drawLine(QPointF(plot.left(), y(*value)), QPointF(plot.right(), y(*value)));
    }
    // The checks, those a run rule reads ringed.
    QPainterPath line;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF at(x(i), y(points.at(i).rpd));
        i == 0 ? line.moveTo(at) : line.lineTo(at);
    }
    painter.setPen(QPen(Ink, unit / 2));
    painter.drawPath(line);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF at(x(i), y(points.at(i).rpd));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Ink);
        painter.drawEllipse(at, unit * 2.5, unit * 2.5);
        if (runs.beyond.at(i) || runs.trend.at(i) || runs.oneSide.at(i)) {
            // The brush still holds the dot's ink; left on, it would fill the ring and hide the
            // dot in a larger disc.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ControlInk, unit));
            painter.drawEllipse(at, unit * 5, unit * 5);
        }
    }
    // The dates under the first, the last and a few between.
    painter.setPen(Ink);
    // The division drops the remainder: up to 11 checks give 1, 20 checks give 3, and a label then
    // has the width of three slots.
    const qsizetype every = std::max<qsizetype>(1, points.size() / 6);
    for (qsizetype i = 0; i < points.size(); i += every) {
        if (i + every >= points.size() && i != points.size() - 1)
            continue;
        painter.drawText(QRectF(x(i) - step * every / 2, plot.bottom() + unit * 2, step * every,
                                metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop,
                         points.at(i).when.toString(QStringLiteral("dd/MM/yy")));
        if (i == points.size() - 1)
            break;
        if (i + every >= points.size())
            i = points.size() - 1 - every;
    }
    painter.restore();
}

namespace {} // namespace

// The laboratory's limits come first because two rules depend on them: the beyond rule also tests
// the laboratory's control line, and the one-side rule needs the mean. The trend rule works
// without them, from six points on.
ControlRuns readControlRuns(const QList<ControlPoint>& points) {
    ControlRuns runs;
    const qsizetype n = points.size();
    runs.beyond = runs.trend = runs.oneSide = QList<bool>(n, false);
    if (n >= LaboratoryLimitChecks) {
        double sum = 0;
        for (const ControlPoint& p : points)
            sum += p.rpd;
        const double mean = sum / n;
        double squares = 0;
        for (const ControlPoint& p : points)
            squares += (p.rpd - mean) * (p.rpd - mean);
        // Dividing by n - 1 gives the sample standard deviation. A mean of 10 with s = 4 puts the
        // warning line at 18 and the control line at 22.
        const double s = std::sqrt(squares / (n - 1));
        runs.mean = mean;
        runs.warning = mean + 2 * s;
        runs.control = mean + 3 * s;
    }
    // A check exactly on its band's control limit counts as beyond it, while the laboratory's own
    // line has to be exceeded. That second test is skipped while the line is unset.
    for (qsizetype i = 0; i < n; ++i)
        runs.beyond[i] = points.at(i).rpd >= points.at(i).control ||
                         (runs.control && points.at(i).rpd > *runs.control);
    const auto rpd = [&](qsizetype i) { return points.at(i).rpd; };
    // Rises and falls are searched apart, so a turning point can belong to both runs. The
    // comparisons are strict: two equal values in a row end a run.
    markRuns(runs.trend, n, 6, [&](qsizetype i) { return rpd(i) > rpd(i - 1); });
    markRuns(runs.trend, n, 6, [&](qsizetype i) { return rpd(i) < rpd(i - 1); });
    if (runs.mean) {
        const double mean = *runs.mean;
        // A run on one side: the point and the one before both above, or both below.
        markRuns(runs.oneSide, n, 8,
                 [&](qsizetype i) { return rpd(i) > mean && rpd(i - 1) > mean; });
        // A check exactly on the mean is on neither side and breaks the run.
        markRuns(runs.oneSide, n, 8,
                 [&](qsizetype i) { return rpd(i) < mean && rpd(i - 1) < mean; });
    }
    return runs;
}

QString controlChartTitle() {
    return CampaignText::tr("Cartes de contrôle des instruments");
}

// Gives one sentence for each rule that marked something, in the fixed order beyond, trend, one
// side; no marks give an empty list. Checks are named by their own number, not their place in the
// list, and one that breaks two rules appears in both sentences.
QStringList controlRunSentences(const QList<ControlPoint>& points, const ControlRuns& runs) {
    QStringList sentences;
    const auto said = [&](const QList<bool>& marks, const QString& what) {
        QStringList checks;
        for (qsizetype i = 0; i < points.size(); ++i)
            if (marks.at(i))
                checks << QString::number(points.at(i).check);
        if (!checks.isEmpty())
            sentences << what.arg(checks.join(QStringLiteral(", ")));
    };
    said(runs.beyond, CampaignText::tr("Au-delà de la ligne de contrôle : contrôle(s) n° %1."));
    said(runs.trend, CampaignText::tr("Six ou plus en hausse ou en baisse à la suite : contrôles "
                                      "n° %1."));
    said(runs.oneSide, CampaignText::tr("Huit ou plus d'un même côté de la moyenne : contrôles "
                                        "n° %1."));
    return sentences;
}

// The percentages are fixed in the text, whereas the chart draws the limits each point carries, so
// a change of bands has to be made here too. The number of checks comes from the constant that
// readControlRuns tests.
QString controlChartLegend() {
    return CampaignText::tr("Lignes : avertissement (tirets orange) et contrôle "
                            "(rouge) de la tranche de chaque contrôle, 28 et 36 % "
                            "à partir de 150 Bq/m³, 50 et 67 % de 75 à 150 Bq/m³ ; "
                            "à partir de %1 contrôles, les limites du laboratoire "
                            "(bleu) : la moyenne, plus deux écarts-types (tirets) "
                            "et trois (tirets-points). Cerclés de rouge : les "
                            "points que lit une règle de la carte.")
        .arg(LaboratoryLimitChecks);
}

// The nested callbacks capture the arguments and locals by reference, so they are usable only
// until this call returns. The outcome of writePdf is handed back unchanged. The decimal separator
// serves the limits paragraph alone, as the chart's scale shows whole numbers.
Outcome writeControlCharts(const QString& path, const QList<ControlSeries>& series,
                           const QStringList& summary, const QString& logo, QChar decimalSeparator,
                           const QDateTime& madeAt) {
    const QString footer = CampaignText::tr("Cartes établies le %1 à %2")
                               .arg(madeAt.toString(QStringLiteral("dd/MM/yyyy")),
                                    madeAt.toString(QStringLiteral("HH:mm")));
    return writePdf(
        path, controlChartTitle(),
        [&](QPainter& painter, const QRectF& page, const std::function<void()>& next) {
            paintDocument(
                painter, page, footer,
                [&](DocumentPages& pages) {
                    pages.title(controlChartTitle(),
                                CampaignText::tr("Écart relatif (RPD) des contrôles "
                                                 "de comparaison"),
                                logo);
                    pages.heading(CampaignText::tr("Fréquence des contrôles"), 10);
                    for (const QString& line : summary)
                        pages.paragraph(line, 9);
                    pages.paragraph(controlChartLegend(), 8, DocumentPages::Tone::Muted);
                    for (const ControlSeries& s : series) {
                        const ControlRuns runs = readControlRuns(s.points);
                        pages.heading(CampaignText::tr("Instrument %1 — %n contrôle(s)", nullptr,
                                                       int(s.points.size()))
                                          .arg(s.instrument),
                                      75);
                        // A series without points gets no drawing, but its heading and the
                        // paragraphs on its limits and unjudged checks are still written.
                        if (!s.points.isEmpty())
                            pages.drawing(70, [&](QPainter& p, const QRectF& area) {
                                paintControlChart(p, area, s.points, runs);
                            });
                        // The three limits are set together, so testing the mean covers the other
                        // two.
                        if (runs.mean)
                            pages.paragraph(CampaignText::tr("Limites du laboratoire : moyenne "
                                                             "%1 %, avertissement %2 %, "
                                                             "contrôle %3 %.")
                                                .arg(number(*runs.mean, decimalSeparator),
                                                     number(*runs.warning, decimalSeparator),
                                                     number(*runs.control, decimalSeparator)),
                                            9);
                        else
                            pages.paragraph(CampaignText::tr("Limites du laboratoire à partir "
                                                             "de %1 contrôles.")
                                                .arg(LaboratoryLimitChecks),
                                            8, DocumentPages::Tone::Muted);
                        for (const QString& sentence : controlRunSentences(s.points, runs))
                            pages.paragraph(sentence, 9, DocumentPages::Tone::Warning);
                        // These checks are counted apart from the points, so they enter neither
                        // the mean nor the run rules.
                        if (s.unjudged > 0)
                            pages.paragraph(CampaignText::tr("%n contrôle(s) sous 75 Bq/m³, "
                                                             "jugé(s) sur leur écart, hors de "
                                                             "la carte.",
                                                             nullptr, s.unjudged),
                                            8, DocumentPages::Tone::Muted);
                    }
                },
                next);
        });
}

} // namespace nivalis
