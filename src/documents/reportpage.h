// What the report's files share: the page machinery that lays out and draws the report, the
// survey's report and the documents made on the same pages, and its helpers.
#pragma once

#include "documents/report.h"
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

inline const QColor Ink(0x22, 0x29, 0x33);
inline const QColor MutedInk(0x5f, 0x6b, 0x7a);
inline const QColor Accent(0x1d, 0x6f, 0xb8);
inline const QColor Rule(0xd5, 0xdb, 0xe3);
inline const QColor Panel(0xf1, 0xf5, 0xfa);

inline const QColor Warning(0xb4, 0x23, 0x18);

struct Pair {
    QString label;
    QString value;
};

inline QString orDash(const QString& text) {
    const QString simplified = text.trimmed();
    return simplified.isEmpty() ? QStringLiteral("—") : simplified;
}

// An address given on several lines, on one.
inline QString oneLine(const QString& text) {
    QStringList parts = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return orDash(parts.join(QStringLiteral(", ")));
}

inline QString flagsText(const Measurement& m) {
    QStringList flags;
    if (m.shock)
        flags << CampaignText::tr("C", "annex: the shock flag, as its legend names it");
    if (m.batteryFault)
        flags << CampaignText::tr("P", "annex: the battery fault flag, as its legend names it");
    return flags.join(u' ');
}

// The pages, drawn from top to bottom; lengths in millimetres of the device. Laid out twice:
// once without drawing to count the pages, then for real with "page x / y" known.
class ReportPage {
public:
    ReportPage(QPainter& painter, const QRectF& page, bool drawing, int pages,
               std::function<void()> newPage, QString footer)
        : p_(painter), mm_(painter.device()->logicalDpiY() / 25.4),
          body_(page.adjusted(18 * mm_, 14 * mm_, -18 * mm_, -12 * mm_)), y_(body_.top()),
          drawing_(drawing), pages_(pages), newPage_(std::move(newPage)),
          footerText_(std::move(footer)) {}

    int page() const { return page_; }
    double mm() const { return mm_; }
    // What is left of the page, in millimetres.
    double leftMm() const { return (bottom() - y_) / mm_; }

    QFont font(double points, bool bold = false) const {
        QFont font = p_.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    double lineHeight(double factor = 1) const {
        return QFontMetricsF(p_.font(), p_.device()).height() * factor;
    }

    void text(const QRectF& box, int flags, const QString& text) {
        if (drawing_)
            p_.drawText(box, flags, text);
    }

    void fill(const QRectF& box, const QColor& color) {
        if (drawing_)
            p_.fillRect(box, color);
    }

    // What is left of the page is too little for height: the rest goes on the next page.
    void ensure(double height) {
        if (y_ + height > bottom())
            breakPage();
    }

    void breakPage() {
        footer();
        if (drawing_ && newPage_)
            newPage_();
        ++page_;
        y_ = body_.top();
    }

    void finish() { footer(); }

    void title(const QString& title, const QString& subtitle, const QImage& logo) {
        p_.setFont(font(19, true));
        p_.setPen(Ink);
        const double height = lineHeight();
        text(QRectF(body_.left(), y_, body_.width(), height), Qt::AlignLeft, title);
        if (!logo.isNull()) {
            // The laboratory's logo in the corner, at most 14 mm high and 45 mm wide.
            const QSizeF size =
                QSizeF(logo.size()).scaled(QSizeF(45 * mm_, 14 * mm_), Qt::KeepAspectRatio);
            if (drawing_)
                p_.drawImage(QRectF(body_.right() - size.width(), y_, size.width(), size.height()),
                             logo);
        } else {
            p_.setFont(font(9));
            p_.setPen(MutedInk);
            text(QRectF(body_.left(), y_, body_.width(), height), Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("NivalisP2012"));
        }
        y_ += height + 1 * mm_;
        p_.setFont(font(11.5));
        p_.setPen(Accent);
        const double line = lineHeight();
        text(QRectF(body_.left(), y_, body_.width(), line), Qt::AlignLeft, subtitle);
        y_ += line + 2.5 * mm_;
        fill(QRectF(body_.left(), y_, body_.width(), 0.6 * mm_), Accent);
        y_ += 4 * mm_;
    }

    void heading(const QString& title, double following) {
        // Never alone at the foot of a page: at least two lines of what it heads go with it.
        constexpr double AtLeastMm = 9;
        p_.setFont(font(11, true));
        const double line = lineHeight();
        ensure(line + 1.5 * mm_ + std::max(following, AtLeastMm * mm_));
        // A new page's footer left its own font.
        p_.setFont(font(11, true));
        p_.setPen(Accent);
        text(QRectF(body_.left(), y_, body_.width(), line), Qt::AlignLeft, title);
        y_ += line + 1.5 * mm_;
    }

    // The width the labels of rows take in a table of pairs.
    double pairsLabelWidth(const QList<Pair>& rows) {
        p_.setFont(font(9));
        const QFontMetricsF metrics(p_.font(), p_.device());
        double labelWidth = 0;
        for (const Pair& pair : rows)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(pair.label));
        return labelWidth + 3 * mm_;
    }

    // Label and value pairs, the labels as wide as the longest (or as labelWidth, for tables one
    // under the other whose values start at one place); a value goes on over as many lines as
    // it holds or needs, and the rows below make room for it.
    void pairs(const QString& title, const QList<Pair>& rows, double labelWidth = 0) {
        labelWidth = std::max(labelWidth, pairsLabelWidth(rows));
        p_.setFont(font(9));
        const QFontMetricsF metrics(p_.font(), p_.device());
        const double line = metrics.height() * 1.35;
        heading(title, line);
        p_.setFont(font(9));
        const double valueWidth = body_.width() - labelWidth - 2 * mm_;
        for (const Pair& pair : rows) {
            const double height =
                std::max(line, wrappedHeight(pair.value, valueWidth) + (line - metrics.height()));
            ensure(std::min(height, bottom() - body_.top()));
            p_.setPen(MutedInk);
            text(QRectF(body_.left(), y_, labelWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                 pair.label);
            p_.setPen(Ink);
            if (height <= line) {
                text(QRectF(body_.left() + labelWidth, y_, valueWidth, line),
                     Qt::AlignLeft | Qt::AlignVCenter, pair.value);
                y_ += line;
            } else {
                // Starts level with its label, and goes on over the next page if it must.
                y_ += (line - metrics.height()) / 2;
                flow(pair.value, body_.left() + labelWidth, valueWidth);
                y_ += (line - metrics.height()) / 2;
            }
        }
        y_ += 4 * mm_;
    }

    // The mean in large type over the other statistics, one column per part looked at.
    void statistics(const QStringList& columns, const QList<QList<StatisticsRow>>& tables) {
        p_.setFont(font(9, true));
        double labelWidth = 0;
        for (const StatisticsRow& row : tables.first())
            labelWidth = std::max(
                labelWidth, QFontMetricsF(p_.font(), p_.device()).horizontalAdvance(row.label));
        labelWidth += 8 * mm_;
        const double column = (body_.width() - labelWidth) / columns.size();
        p_.setFont(font(8.5, true));
        const double headLine = lineHeight(1.3);
        ensure(headLine + tables.first().size() * lineHeight(1.6));
        p_.setPen(MutedInk);
        for (int c = 0; c < columns.size(); ++c)
            text(QRectF(body_.left() + labelWidth + c * column, y_, column, headLine),
                 Qt::AlignLeft | Qt::AlignVCenter, columns.at(c));
        y_ += headLine;
        const int rows = int(tables.first().size());
        for (int r = 0; r < rows; ++r) {
            const bool mean = r == 0;
            p_.setFont(font(mean ? 14 : 9, mean));
            // A value wider than its column goes on over a second line rather than into the
            // next column.
            double tallest = 0;
            for (int c = 0; c < tables.size(); ++c)
                tallest =
                    std::max(tallest, wrappedHeight(tables.at(c).at(r).value, column - 2 * mm_));
            const double line = std::max(lineHeight(mean ? 1.5 : 1.3), tallest + lineHeight(0.3));
            ensure(line);
            if (mean)
                fill(QRectF(body_.left(), y_, body_.width(), line), Panel);
            p_.setFont(font(9, mean));
            p_.setPen(mean ? Ink : MutedInk);
            text(QRectF(body_.left() + 2 * mm_, y_, labelWidth, line),
                 Qt::AlignLeft | Qt::AlignVCenter, tables.first().at(r).label);
            p_.setFont(font(mean ? 14 : 9, mean));
            p_.setPen(mean ? Accent : Ink);
            for (int c = 0; c < tables.size(); ++c)
                text(QRectF(body_.left() + labelWidth + c * column, y_, column - 2 * mm_, line),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, tables.at(c).at(r).value);
            y_ += line;
            fill(QRectF(body_.left(), y_, body_.width(), 0.2 * mm_), Rule);
        }
        y_ += 4 * mm_;
    }

    // A drawing of its own across the page, heightMm high.
    template <typename Paint> void drawing(double heightMm, const Paint& paint) {
        ensure(heightMm * mm_);
        p_.setFont(font(7.5));
        const QRectF area(body_.left(), y_, body_.width(), heightMm * mm_);
        if (drawing_)
            paint(p_, area);
        y_ += area.height() + 3 * mm_;
    }

    void chart(const Campaign& campaign, const ReportOptions& options, double heightMm,
               const QList<QDateTime>& unusual) {
        ensure(heightMm * mm_);
        p_.setFont(font(7.5));
        const QRectF area(body_.left(), y_, body_.width(), heightMm * mm_);
        // The mean the report states, over the hours its protocol keeps.
        const std::optional<MeanBand> mean =
            meanBandOf(computeStatistics(campaign, protocolRange(campaign, options.skipHours),
                                         options.referenceLevel, options.calibration));
        if (drawing_)
            ChartRenderer::paint(
                p_, area, campaign, std::nullopt,
                {options.referenceLevel, options.range, options.unit, unusual, mean});
        y_ += area.height() + 3 * mm_;
    }

    // Laid out line by line, so that a paragraph longer than what is left of the page goes on
    // over the next pages.
    void paragraph(const QString& paragraph, double points, const QColor& color,
                   bool bold = false) {
        p_.setFont(font(points, bold));
        p_.setPen(color);
        flow(paragraph, body_.left(), body_.width());
        y_ += 2 * mm_;
    }

    // An empty framed box of height, its label in its top left corner and a note in its
    // bottom, kept whole on one page: where the approver signs by hand.
    void box(const QString& label, const QString& note, double height) {
        ensure(height + 2 * mm_);
        if (drawing_) {
            p_.save();
            p_.setPen(QPen(MutedInk, 0.25 * mm_));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(QRectF(body_.left(), y_, body_.width() * 0.6, height));
            p_.restore();
        }
        p_.setFont(font(8));
        p_.setPen(MutedInk);
        const double line = lineHeight();
        const QRectF inside(body_.left() + 2 * mm_, y_ + 1 * mm_, body_.width() * 0.6 - 4 * mm_,
                            height - 2 * mm_);
        text(QRectF(inside.left(), inside.top(), inside.width(), line), Qt::AlignLeft, label);
        if (!note.isEmpty())
            text(QRectF(inside.left(), inside.bottom() - 2 * line, inside.width(), 2 * line),
                 Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, note);
        y_ += height + 4 * mm_;
    }

    // Short items in columns, column by column, going on over as many pages as they need.
    void columns(const QStringList& items, int count) {
        p_.setFont(font(8));
        p_.setPen(Ink);
        const double line = lineHeight(1.25);
        const double width = body_.width() / count;
        for (qsizetype done = 0; done < items.size();) {
            ensure(line);
            const qsizetype rows = std::min<qsizetype>(qsizetype((bottom() - y_) / line),
                                                       (items.size() - done + count - 1) / count);
            for (qsizetype i = 0; i < rows * count && done + i < items.size(); ++i)
                text(QRectF(body_.left() + (i / rows) * width, y_ + (i % rows) * line, width, line),
                     Qt::AlignLeft | Qt::AlignVCenter, items.at(done + i));
            done += rows * count;
            y_ += rows * line;
        }
        y_ += 3 * mm_;
    }

    // Every period: time stamp, concentration and flags, in four blocks of columns per page.
    void annex(const Campaign& campaign, ConcentrationUnit unit) {
        constexpr int Blocks = 4;
        const QList<Measurement>& periods = campaign.measurements;
        const double block = body_.width() / Blocks;
        for (qsizetype done = 0; done < periods.size();) {
            breakPage();
            heading(CampaignText::tr("Annexe : toutes les périodes de mesure"), 0);
            paragraph(
                CampaignText::tr("C : choc (sonde déplacée ou heurtée) ; P : défaut de pile. "
                                 "Les heures sont celles de la sonde, à la fin de chaque période."),
                7.5, MutedInk);
            p_.setFont(font(7, true));
            const double line = lineHeight(1.2);
            const qsizetype rows = std::max<qsizetype>(1, qsizetype((bottom() - y_ - line) / line));
            // The last page heads only the blocks its periods fill.
            const qsizetype left = std::min(periods.size() - done, rows * Blocks);
            const int used = int((left + rows - 1) / rows);
            p_.setPen(MutedInk);
            for (int b = 0; b < used; ++b)
                annexRow(body_.left() + b * block, block, 0, line,
                         {labels::dateAndTime(), unitLabel(unit), CampaignText::tr("Ind.")});
            y_ += line;
            fill(QRectF(body_.left(), y_, used * block, 0.2 * mm_), Rule);
            p_.setFont(font(7));
            p_.setPen(Ink);
            for (qsizetype i = 0; i < rows * Blocks && done + i < periods.size(); ++i) {
                const Measurement& m = periods.at(done + i);
                annexRow(body_.left() + (i / rows) * block, block, (i % rows) * line, line,
                         {formatTimeStamp(m.time),
                          m.concentration ? formatLevelNumber(double(*m.concentration), unit)
                                          : QString("—"),
                          flagsText(m)});
            }
            done += rows * Blocks;
        }
    }

    // A table whose cells wrap inside their columns (widths: each one's share of the page's
    // width); a row that the page cannot hold goes on the next, under the headings again. The
    // row marked stands out.
    void table(const QStringList& headings, const QList<QStringList>& rows,
               const QList<double>& widths, qsizetype marked = -1) {
        const double points = 7.5;
        const auto height = [&](const QStringList& cells) {
            double tallest = lineHeight();
            double x = 0;
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const double width = widths.at(c) * body_.width();
                tallest = std::max(tallest, wrappedHeight(cells.at(c), width - 1.5 * mm_));
                x += width;
            }
            return tallest + 1.6 * mm_;
        };
        const auto row = [&](const QStringList& cells, double rowHeight) {
            double x = body_.left();
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const double width = widths.at(c) * body_.width();
                text(
                    QRectF(x + 0.5 * mm_, y_ + 0.8 * mm_, width - 1.5 * mm_, rowHeight - 1.6 * mm_),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cells.at(c));
                x += width;
            }
            y_ += rowHeight;
        };
        const auto head = [&] {
            p_.setFont(font(points, true));
            const double headHeight = height(headings);
            p_.setFont(font(points));
            ensure(headHeight + (rows.isEmpty() ? 0 : height(rows.first())));
            p_.setFont(font(points, true));
            p_.setPen(MutedInk);
            row(headings, headHeight);
            fill(QRectF(body_.left(), y_, body_.width(), 0.3 * mm_), Rule);
            p_.setFont(font(points));
        };
        head();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const double rowHeight = height(rows.at(r));
            if (y_ + rowHeight > bottom()) {
                breakPage();
                head();
            }
            if (r == marked)
                fill(QRectF(body_.left(), y_, body_.width(), rowHeight), Panel);
            p_.setPen(Ink);
            row(rows.at(r), rowHeight);
            fill(QRectF(body_.left(), y_, body_.width(), 0.15 * mm_), Rule);
        }
        y_ += 4 * mm_;
    }

private:
    double bottom() const { return body_.bottom() - 8 * mm_; }

    // The height of text in the painter's font wrapped to width, its line breaks kept.
    double wrappedHeight(const QString& text, double width) const {
        return p_.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text)
            .height();
    }

    // Text in the painter's font from the current line down, wrapped to width at x, a new page
    // wherever the page is full; its own line breaks start new lines.
    void flow(const QString& text, double x, double width) {
        const QFontMetricsF metrics(p_.font(), p_.device());
        const double leading = metrics.lineSpacing();
        for (const QString& part : text.split(u'\n')) {
            QTextLayout layout(part, p_.font(), p_.device());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                ensure(leading);
                if (drawing_)
                    line.draw(&p_, QPointF(x, y_ - line.y()));
                y_ += leading;
            }
        }
    }

    void annexRow(double x, double width, double dy, double line, const QStringList& cells) {
        const double y = y_ + dy;
        text(QRectF(x, y, width * 0.52, line), Qt::AlignLeft | Qt::AlignVCenter, cells.at(0));
        text(QRectF(x + width * 0.52, y, width * 0.22, line), Qt::AlignRight | Qt::AlignVCenter,
             cells.at(1));
        text(QRectF(x + width * 0.78, y, width * 0.2, line), Qt::AlignLeft | Qt::AlignVCenter,
             cells.at(2));
    }

    void footer() {
        p_.setFont(font(8));
        const double line = lineHeight();
        const double y = body_.bottom() - line;
        fill(QRectF(body_.left(), y - 2 * mm_, body_.width(), 0.2 * mm_), Rule);
        p_.setPen(MutedInk);
        text(QRectF(body_.left(), y, body_.width(), line), Qt::AlignLeft, footerText_);
        text(QRectF(body_.left(), y, body_.width(), line), Qt::AlignRight,
             CampaignText::tr("page %1 / %2").arg(page_).arg(pages_));
        // Nothing can be added after it unseen: the last page says where the report ends,
        // below its footer, where no content goes.
        if (page_ == pages_ && !endMark_.isEmpty()) {
            p_.setFont(font(8, true));
            p_.setPen(Accent);
            text(QRectF(body_.left(), y + line, body_.width(), line), Qt::AlignHCenter, endMark_);
        }
    }

public:
    void setEndMark(const QString& mark) { endMark_ = mark; }

private:
    QPainter& p_;
    const double mm_;
    const QRectF body_;
    double y_;
    const bool drawing_;
    const int pages_;
    int page_ = 1;
    std::function<void()> newPage_;
    QString footerText_;
    QString endMark_;
};

QImage logoOf(const QString& path);

// Lays the pages out twice, once to count them and once to draw them, each new page white.
int paintPages(QPainter& painter, const QRectF& page, const QString& footer,
               const std::function<void(ReportPage&)>& layOut, const std::function<void()>& newPage,
               const QString& endMark = {});

QByteArray
renderPdf(const QString& title,
          const std::function<void(QPainter&, const QRectF&, const std::function<void()>&)>& paint,
          const QByteArray& xmp = {});

} // namespace nivalis
