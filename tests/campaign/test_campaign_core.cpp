/*
 * Holds the helpers that the campaign tests share and the program's entry point. A report is
 * painted on a page that stores only its text items, so tests can search its wording; other
 * helpers read numbers out of a sheet's XML and build result files in memory.
 */
#include "test_campaign_core.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A page that keeps the texts drawn on it and nothing else.
class TextEngine : public QPaintEngine {
public:
    QStringList texts;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return User; }
};

using TextPage = Page<TextEngine>;

} // namespace

namespace nivalis::test {

void denseRanges() {
    QTest::addColumn<QDateTime>("from"); // invalid: the whole campaign
    QTest::addColumn<QDateTime>("to");
    QTest::newRow("whole") << QDateTime() << QDateTime();
    // The dense campaign has periods at 06:00 and then 08:05 on 16 July, so these two days put its
    // break in mid-curve.
    QTest::newRow("zoom") << at("15/07/2014 06:00") << at("17/07/2014 06:00");
}

QString reportText(const Campaign& campaign, const ReportOptions& options) {
    TextPage page;
    QPainter painter(&page);
    paintReport(painter, QRectF(0, 0, 2480, 3508), campaign, options);
    painter.end();
    return page.engine.texts.join(u'\n');
}

double cellNumber(const QString& sheet, const QString& cell) {
    // The quote that closes the cell's name keeps B1 from matching B10.
    const QRegularExpression value(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(cell));
    const QRegularExpressionMatch match = value.match(sheet);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

QByteArray resultFile(const Campaign& campaign, const QStringList& lines) {
    InstrumentHeader h = campaign.header;
    // Counting the lines given keeps the file from reading as an incomplete download.
    h.MeasurementCount = QString::number(lines.size());
    return buildResultFile(h, lines);
}

} // namespace nivalis::test

QTEST_MAIN(TestCampaignCore)
