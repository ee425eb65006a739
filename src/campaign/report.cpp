/*
 * Lays out a campaign's report with a painter and can write it as a PDF. A small page class keeps
 * a vertical position that each block starts from and then moves down, so the order of the calls
 * is the order on the page; the footer alone is placed from the bottom. The same drawing routine
 * serves any paint device, because lengths are millimetres converted with the device's own
 * resolution. For a file, the page is drawn into memory, and the finished bytes are handed on for
 * writing in one go.
 */
#include "campaign/report.h"

#include "campaign/campaigntext.h"

#include "app/wholefile.h"
#include "campaign/chart.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace nivalis {

namespace {

// Ink is for the title and plain values, MutedInk for labels and side text, Accent for headings
// and the mean, Rule for thin lines, Panel for the band behind the mean.
const QColor Ink(0x22, 0x29, 0x33);
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor Accent(0x1d, 0x6f, 0xb8);
const QColor Rule(0xd5, 0xdb, 0xe3);
const QColor Panel(0xf1, 0xf5, 0xfa);

struct Pair {
    QString label;
    QString value;
};

// "hh:mm dd/mm/yyyy" of the header shown date first, as every other time of the report.
QString startText(const QString& startDateTime) {
    // The full form has 16 characters; anything shorter cannot be cut at fixed places and is shown
    // as it stands.
    if (startDateTime.size() < 16)
        return startDateTime.trimmed();
    // Position 6 is just past the five characters of the time and the space: "08:30 dd/mm/yyyy"
    // becomes "dd/mm/yyyy 08:30".
    return startDateTime.mid(6).trimmed() + u' ' + startDateTime.left(5);
}

// Nine rows are present in every report, with the header's values shown as read; the file name,
// the skipped lines and an incomplete reading add a row only when there is something to tell.
QList<Pair> identity(const Campaign& campaign) {
    const InstrumentHeader& h = campaign.header;
    QList<Pair> rows{
        {CampaignText::tr("N° de sonde"), h.Number},
        {CampaignText::tr("Version"), h.Version},
        {CampaignText::tr("Coefficient d'étalonnage (Bq/m³ par c/h)"), h.Coefficient},
        {CampaignText::tr("Bruit de fond (c/h)"), h.Background},
        {CampaignText::tr("Temps de mesure du bruit de fond (h)"), h.BackgroundTime},
        {CampaignText::tr("Pas de mesure"), CampaignText::tr("%1 mn").arg(h.Period)},
        {CampaignText::tr("Commentaire"), campaign.comment()},
        {CampaignText::tr("Début de la campagne"), startText(h.StartDateTime)},
        {CampaignText::tr("Nombre de mesures"), h.MeasurementCount},
    };
    if (!campaign.fileName.isEmpty())
        rows << Pair{CampaignText::tr("Fichier"), campaign.fileName};
    if (campaign.skippedLines > 0)
        rows << Pair{CampaignText::tr("Lignes sans date ignorées"),
                     QString::number(campaign.skippedLines)};
    if (const auto shortfall = campaign.shortfall())
        rows << Pair{CampaignText::tr("Lecture incomplète"),
                     CampaignText::tr("%1 mesures reçues sur %2 annoncées")
                         .arg(shortfall->received)
                         .arg(shortfall->announced)};
    return rows;
}

// The page, drawn from top to bottom; lengths in millimetres of the device.
class ReportPage {
public:
    // An inch is 25.4 mm, so at 300 dots per inch mm_ is about 11.8 device units and the 18 mm
    // side margin about 213. The margins are taken off the page here, so the caller passes the
    // whole sheet.
    ReportPage(QPainter& painter, const QRectF& page)
        : p_(painter), mm_(painter.device()->logicalDpiY() / 25.4),
          body_(page.adjusted(18 * mm_, 16 * mm_, -18 * mm_, -14 * mm_)), y_(body_.top()) {}

    // Starts from the painter's current font, so the family carries through the report while size
    // and weight are set afresh by each call.
    QFont font(double points, bool bold = false) const {
        QFont font = p_.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    void title(const QString& title, const QString& subtitle) {
        p_.setFont(font(19, true));
        p_.setPen(Ink);
        // Metrics are asked for the painter's device; those of the screen would give heights that
        // do not fit a 300 dpi page.
        const double height = QFontMetricsF(p_.font(), p_.device()).height();
        p_.drawText(QRectF(body_.left(), y_, body_.width(), height), Qt::AlignLeft, title);
        p_.setFont(font(9));
        p_.setPen(MutedInk);
        // Shares the title's band at the right edge, which is why y_ moves only after both texts
        // are drawn.
        p_.drawText(QRectF(body_.left(), y_, body_.width(), height),
                    Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("NivalisP2012"));
        y_ += height + 1 * mm_;
        p_.setFont(font(11.5));
        p_.setPen(Accent);
        const double line = QFontMetricsF(p_.font(), p_.device()).height();
        p_.drawText(QRectF(body_.left(), y_, body_.width(), line), Qt::AlignLeft, subtitle);
        y_ += line + 2.5 * mm_;
        p_.fillRect(QRectF(body_.left(), y_, body_.width(), 0.6 * mm_), Accent);
        y_ += 5 * mm_;
    }

    void heading(const QString& text) {
        p_.setFont(font(11, true));
        p_.setPen(Accent);
        const double line = QFontMetricsF(p_.font(), p_.device()).height();
        p_.drawText(QRectF(body_.left(), y_, body_.width(), line), Qt::AlignLeft, text);
        y_ += line + 1.5 * mm_;
    }

    // Label and value pairs in two columns, each label column as wide as its longest label.
    void pairs(const QList<Pair>& rows) {
        p_.setFont(font(9));
        const QFontMetricsF metrics(p_.font(), p_.device());
        const double line = metrics.height() * 1.35;
        const double column = body_.width() / 2;
        // Rounded up, so the left column takes the odd row: 9 rows split into 5 and 4, 12 into 6
        // and 6. An empty list gives 0, and the loop below does not run.
        const int perColumn = int(rows.size() + 1) / 2;
        for (int c = 0; c * perColumn < rows.size(); ++c) {
            const QList<Pair> part = rows.mid(c * perColumn, perColumn);
            double labelWidth = 0;
            for (const Pair& pair : part)
                labelWidth = std::max(labelWidth, metrics.horizontalAdvance(pair.label));
            labelWidth += 4 * mm_;
            const double x = body_.left() + c * column;
            for (int i = 0; i < part.size(); ++i) {
                const double y = y_ + i * line;
                p_.setPen(MutedInk);
                p_.drawText(QRectF(x, y, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                            part.at(i).label);
                p_.setPen(Ink);
                // The value gets what the label leaves of the half page, less 2 mm to keep it off
                // the next column. It is drawn on one line, without wrapping.
                p_.drawText(QRectF(x + labelWidth, y, column - labelWidth - 2 * mm_, line),
                            Qt::AlignLeft | Qt::AlignVCenter, part.at(i).value);
            }
        }
        // Moves by the first column's height, which is at least that of the second.
        y_ += perColumn * line + 5 * mm_;
    }

    // The mean in large type over the other statistics, one column per part looked at.
    void statistics(const QStringList& columns, const QList<QList<StatisticsRow>>& tables) {
        // Labels are measured in bold, the weight the first row is drawn in, so the column is wide
        // enough for that row too. There must be at least one table, and columns and tables must
        // match in number.
        p_.setFont(font(9, true));
        double labelWidth = 0;
        for (const StatisticsRow& row : tables.first())
            labelWidth = std::max(
                labelWidth, QFontMetricsF(p_.font(), p_.device()).horizontalAdvance(row.label));
        // Of these 8 mm, 2 go to the indent of the labels, leaving 6 between the longest label and
        // the values.
        labelWidth += 8 * mm_;
        const double column = (body_.width() - labelWidth) / columns.size();
        p_.setFont(font(8.5, true));
        const double headLine = QFontMetricsF(p_.font(), p_.device()).height() * 1.3;
        // With the whole campaign alone there is nothing to tell apart, so the column titles are
        // left out.
        if (columns.size() > 1) {
            p_.setPen(MutedInk);
            for (int c = 0; c < columns.size(); ++c)
                p_.drawText(QRectF(body_.left() + labelWidth + c * column, y_, column, headLine),
                            Qt::AlignLeft | Qt::AlignVCenter, columns.at(c));
            y_ += headLine;
        }
        // The first table sets the rows and the labels for all; the others must have at least as
        // many rows, in the same order.
        const int rows = int(tables.first().size());
        for (int r = 0; r < rows; ++r) {
            // The mean is recognised by its place alone: whatever row comes first gets the large
            // type and the band.
            const bool mean = r == 0;
            p_.setFont(font(mean ? 14 : 9, mean));
            const double line =
                QFontMetricsF(p_.font(), p_.device()).height() * (mean ? 1.5 : 1.35);
            if (mean)
                p_.fillRect(QRectF(body_.left(), y_, body_.width(), line), Panel);
            // The label stays at 9 points even beside the 14-point mean. The line height was
            // measured with the value's font, so the small label is centred in the taller band.
            p_.setFont(font(9, mean));
            p_.setPen(mean ? Ink : MutedInk);
            p_.drawText(QRectF(body_.left() + 2 * mm_, y_, labelWidth, line),
                        Qt::AlignLeft | Qt::AlignVCenter, tables.first().at(r).label);
            p_.setFont(font(mean ? 14 : 9, mean));
            p_.setPen(mean ? Accent : Ink);
            for (int c = 0; c < tables.size(); ++c)
                p_.drawText(QRectF(body_.left() + labelWidth + c * column, y_, column, line),
                            Qt::AlignLeft | Qt::AlignVCenter, tables.at(c).at(r).value);
            y_ += line;
            p_.fillRect(QRectF(body_.left(), y_, body_.width(), 0.2 * mm_), Rule);
        }
        y_ += 5 * mm_;
    }

    void chart(const Campaign& campaign, const ReportOptions& options, double heightMm) {
        p_.setFont(font(7.5));
        const QRectF area(body_.left(), y_, body_.width(), heightMm * mm_);
        ChartRenderer::paint(p_, area, campaign, std::nullopt,
                             {options.referenceLevel, options.range});
        y_ += area.height() + 3 * mm_;
    }

    void note(const QString& text) {
        p_.setFont(font(7.5));
        p_.setPen(MutedInk);
        // The text may use all that is left of the body; it is measured first so that y_ moves by
        // the height the wrapped lines really take.
        const QRectF box(body_.left(), y_, body_.width(), body_.bottom() - y_);
        const QRectF used = p_.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, text);
        p_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, text);
        y_ += used.height() + 2 * mm_;
    }

    void footer(const QString& left) {
        p_.setFont(font(8));
        const double line = QFontMetricsF(p_.font(), p_.device()).height();
        // Measured up from the bottom of the body. y_ is neither read nor moved, so the footer's
        // place does not depend on how much was drawn above.
        const double y = body_.bottom() - line;
        p_.fillRect(QRectF(body_.left(), y - 2 * mm_, body_.width(), 0.2 * mm_), Rule);
        p_.setPen(MutedInk);
        p_.drawText(QRectF(body_.left(), y, body_.width(), line), Qt::AlignLeft, left);
    }

private:
    QPainter& p_;
    // Members are initialised in the order they are declared, and each of these is computed from
    // the one before: the body needs mm_, and y_ needs the body's top. Keep the order.
    const double mm_;
    const QRectF body_;
    double y_;
};

QString subtitle(const Campaign& campaign) {
    QString text = CampaignText::tr("Sonde n° %1").arg(campaign.header.Number);
    if (!campaign.comment().isEmpty())
        text += QStringLiteral(" — ") + campaign.comment();
    return text;
}

} // namespace

QString reportTitle() {
    return CampaignText::tr("Rapport de mesure du radon");
}

void paintReport(QPainter& painter, const QRectF& page, const Campaign& campaign,
                 const ReportOptions& options) {
    // The blocks change font, pen and hints; saving here and restoring at the end gives the caller
    // its painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The device may not start out white, as with a window or an image.
    painter.fillRect(page, Qt::white);
    ReportPage report(painter, page);
    report.title(reportTitle(), subtitle(campaign));
    report.heading(CampaignText::tr("Instrument et réglages"));
    report.pairs(identity(campaign));

    // Columns and tables grow together, one title for each table, as the statistics block
    // requires.
    QStringList columns{CampaignText::tr("Campagne entière")};
    QList<QList<StatisticsRow>> tables{
        statisticsRows(computeStatistics(campaign, std::nullopt, options.referenceLevel))};
    if (options.range) {
        columns << CampaignText::tr("Plage sélectionnée");
        tables << statisticsRows(
            computeStatistics(campaign, options.range, options.referenceLevel));
    }
    report.heading(CampaignText::tr("Résultats"));
    report.statistics(columns, tables);
    report.heading(CampaignText::tr("Concentration au cours du temps"));
    // The body of an A4 sheet is 297 - 16 - 14 = 267 mm high; the chart takes 112 of them, and
    // what the blocks leave goes to the note and the footer.
    report.chart(campaign, options, 112);
    // The formula printed here has to stay in step with computeStatistics. As an example, 480
    // impulses in 2880 minutes make 480 × 60 / 2880 = 10 c/h; with a background of 1 and a
    // coefficient of 20, C = 20 × 9 = 180 Bq/m³.
    report.note(CampaignText::tr(
        "La concentration moyenne est calculée à partir du total des impulsions "
        "comptées : C = Coef × (ΣA × 60 / T − Bdf), T étant la durée mesurée en "
        "minutes. Son incertitude élargie (k = 2) tient compte du comptage des "
        "impulsions et de celui du bruit de fond. La concentration d'une période est "
        "celle de sa ligne de mesure ; les heures sont celles de la sonde."));
    // The time comes from the options rather than from the clock, so drawing the same options
    // again prints the same footer.
    report.footer(CampaignText::tr("Rapport établi le %1 à %2")
                      .arg(options.madeAt.toString(QStringLiteral("dd/MM/yyyy")),
                           options.madeAt.toString(QStringLiteral("HH:mm"))));
    painter.restore();
}

QString writeReport(const QString& path, const Campaign& campaign, const ReportOptions& options) {
    // Drawn in memory first: the file is then written whole, or the old one is left untouched.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in this inner block so that both are gone before the buffer is
        // read: the painter, destroyed first, ends the document, and until then the PDF in memory
        // is incomplete.
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // ReportPage sets its own margins. With none here, width() and height() cover the whole
        // sheet, about 2480 units across for 210 mm at 300 dpi; they are read after size, margins
        // and resolution are set.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        writer.setTitle(reportTitle());
        writer.setCreator(QStringLiteral("NivalisP2012"));
        QPainter painter(&writer);
        paintReport(painter, QRectF(0, 0, writer.width(), writer.height()), campaign, options);
    }
    return writeWholeFile(path, pdf.data());
}

} // namespace nivalis
