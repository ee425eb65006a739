// Result files read back: any bytes, and every file the program itself writes from a block and
// records, then the statistics and the chart of what was read.
#include "fuzzinput.h"
#include "targets.h"

#include "documents/chart.h"
#include "figures/campaign.h"
#include "figures/statistics.h"
#include "formats/header.h"
#include "formats/record.h"
#include "formats/resultfile.h"

#include <QImage>
#include <QPainter>

namespace nivalis::fuzz {

namespace {

// What the window and the report do with a campaign read back.
void useCampaign(const Campaign& campaign) {
    const CampaignStatistics statistics = computeStatistics(campaign);
    check(statistics.n == campaign.measurements.size(), "every dated period counts");
    statisticsRows(statistics);
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    ChartRenderer::paint(painter, QRectF(image.rect()), campaign, std::nullopt, {});
}

void readAnyBytes(FuzzInput& input) {
    const ReadResult result = readResultFile(input.rest());
    if (!result.ok()) {
        check(result.error.line >= 1 && !result.error.message.isEmpty(),
              "a refused file names the line and the reason");
        return;
    }
    useCampaign(*result.campaign);
}

// The file a download and a save write: a block as the instrument sends it, records converted
// as the download converts them.
void readWrittenFile(FuzzInput& input) {
    const QDateTime pcNow = input.pcClock();
    QByteArray reply = QByteArray(3, '\0') + input.bytes(BlockSize);
    reply.append(reinterpret_cast<const char*>(HeaderTemplate.data()) + reply.size() - 3,
                 BlockSize - (reply.size() - 3));
    InstrumentHeader header;
    decodeParameterReply(reply, Regional::french(), header);
    header.MeasurementCount = QString::number(input.inRange(0, 65535));

    QStringList lines;
    int PreviousCounter = 0;
    while (!input.exhausted()) {
        MeasurementRecord record{};
        const QByteArray bytes = input.bytes(8);
        std::copy(bytes.begin(), bytes.end(), record.begin());
        lines << ConvertMesure(record, PreviousCounter,
                               {header.Coefficient, header.Background, header.Period}, pcNow,
                               Regional::french());
    }

    // Without lines there is nothing to save: no file is written.
    if (lines.isEmpty())
        return;
    const ReadResult result = readResultFile(buildResultFile(header, lines));
    check(result.ok(), "a file the program writes reads back", result.error.message);
    const Campaign& campaign = *result.campaign;
    check(campaign.measurements.size() + campaign.skippedLines + campaign.repeatedLines +
                  campaign.linesBeforeStart ==
              lines.size(),
          "every line is a period, an undated line, a repeated one or one before the start");
    // Line breaks of a comment are written as blanks, to keep it on its row.
    const QString comment = QString(header.Comment).replace(u'\r', u' ').replace(u'\n', u' ');
    check(campaign.header.Comment == comment && campaign.header.Number == header.Number &&
              campaign.header.Coefficient == header.Coefficient &&
              campaign.header.Background == header.Background &&
              campaign.header.Period == header.Period,
          "the header reads back as written");
    useCampaign(campaign);
}

} // namespace

void resultFile(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    FuzzInput input(data, size);
    if (input.byte() & 1)
        readAnyBytes(input);
    else
        readWrittenFile(input);
}

} // namespace nivalis::fuzz
