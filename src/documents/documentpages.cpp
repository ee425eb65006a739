/*
 * Turns a layout callback into painted pages or into a PDF. paintPages is the common path: it runs
 * the callback twice on a ReportPage, so the callback must lay out the same content both times or
 * the page count will not match. paintDocument goes through it with a DocumentPages, a thin
 * wrapper that passes its calls on to the ReportPage and adapts some arguments. renderPdf gives a
 * paint function an A4 painter and returns the finished bytes, which writePdf hands over to be
 * written to a file.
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

// A blank path, like an image that cannot be read, gives a null QImage and no error.
QImage logoOf(const QString& path) {
    if (path.trimmed().isEmpty())
        return {};
    QImageReader reader(path.trimmed());
    // Applies the orientation stored in the image's metadata; without it a rotated photo would
    // come out on its side.
    reader.setAutoTransform(true);
    return reader.read();
}

// Lays the pages out twice, once to count them and once to draw them, each new page white.
int paintPages(QPainter& painter, const QRectF& page, const QString& footer,
               const std::function<void(ReportPage&)>& layOut, const std::function<void()>& newPage,
               const QString& endMark) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto run = [&](bool drawing, int pages, const std::function<void()>& next) {
        ReportPage report(painter, page, drawing, pages, next, footer);
        report.setEndMark(endMark);
        // Fills the first page; later pages are filled in the callback given to the drawing pass.
        if (drawing)
            painter.fillRect(page, Qt::white);
        layOut(report);
        report.finish();
        return report.page();
    };
    // The counting pass gets 0 as its page count and an empty callback, so newPage is not called
    // for it.
    const int pages = run(false, 0, {});
    // Each new page of a PDF starts white, and so does each page drawn over the last.
    run(true, pages, [&] {
        if (newPage)
            newPage();
        painter.fillRect(page, Qt::white);
    });
    painter.restore();
    return pages;
}

DocumentPages::DocumentPages(ReportPage& page) : page_(page) {}

double DocumentPages::mm() const {
    return page_.mm();
}

double DocumentPages::leftMm() const {
    return page_.leftMm();
}

void DocumentPages::title(const QString& title, const QString& subtitle, const QString& logo) {
    page_.title(title, subtitle, logoOf(logo));
}

// followingMm is scaled to painter units here, whereas drawing() hands its height on in
// millimetres.
void DocumentPages::heading(const QString& title, double followingMm) {
    page_.heading(title, followingMm * page_.mm());
}

void DocumentPages::pairs(const QString& title, const QList<StatisticsRow>& rows) {
    QList<Pair> pairs;
    for (const StatisticsRow& row : rows)
        pairs << Pair{row.label, row.value};
    page_.pairs(title, pairs);
}

void DocumentPages::statistics(const QStringList& columns,
                               const QList<QList<StatisticsRow>>& tables) {
    page_.statistics(columns, tables);
}

void DocumentPages::paragraph(const QString& text, double points, Tone tone) {
    switch (tone) {
    case Tone::Text:
        return page_.paragraph(text, points, Ink);
    case Tone::Muted:
        return page_.paragraph(text, points, MutedInk);
    case Tone::Warning:
        return page_.paragraph(text, points, Warning, true);
    case Tone::Conclusion:
        return page_.paragraph(text, points, Accent, true);
    }
}

void DocumentPages::drawing(double heightMm,
                            const std::function<void(QPainter&, const QRectF&)>& paint) {
    page_.drawing(heightMm, paint);
}

void DocumentPages::breakPage() {
    page_.breakPage();
}

int paintDocument(QPainter& painter, const QRectF& page, const QString& footer,
                  const std::function<void(DocumentPages&)>& layOut,
                  const std::function<void()>& newPage) {
    return paintPages(
        painter, page, footer,
        [&](ReportPage& report) {
            // Made anew for each of the two passes, so the wrapper carries nothing from the
            // counting to the drawing.
            DocumentPages pages(report);
            layOut(pages);
        },
        newPage);
}

// A PDF made in memory.
QByteArray
renderPdf(const QString& title,
          const std::function<void(QPainter&, const QRectF&, const std::function<void()>&)>& paint,
          const QByteArray& xmp) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and then the writer, in reverse order of
        // declaration. The PDF is complete only after that, so the buffer must be read outside the
        // block.
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // With no margins, width() and height() span the whole sheet: at 300 dots an inch, 210 mm
        // is about 2480 units.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("NivalisP2012"));
        if (!xmp.isEmpty())
            writer.setDocumentXmpMetadata(xmp);
        QPainter painter(&writer);
        paint(painter, QRectF(0, 0, writer.width(), writer.height()),
              [&writer] { writer.newPage(); });
    }
    return pdf.data();
}

Outcome
writePdf(const QString& path, const QString& title,
         const std::function<void(QPainter&, const QRectF&, const std::function<void()>&)>& paint) {
    // Drawn in memory first: the file is then written whole, or the old one is left untouched.
    return writeWholeFile(path, renderPdf(title, paint));
}

} // namespace nivalis
