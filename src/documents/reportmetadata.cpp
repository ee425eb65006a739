/*
 * Turns a report's options and computed figures into plain "name=value" text, hashes that text,
 * and puts it all in the metadata of an issued PDF, from which it can be read back. One text
 * serves both the fingerprint and the embedded parameters, so hashing the embedded copy gives the
 * embedded fingerprint. On the way back, reportMetadata takes an element out of the PDF's bytes
 * and optionsOfParameters rebuilds options from the parameters; with the raw data, reportFigures
 * can then compute the figures again. Writer and reader share no table of names: a key or element
 * renamed on one side must be renamed on the other.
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

// The exact text is what gets hashed: a change to a name, the order of the lines or a number's
// format changes the fingerprint of the same parameters. An absent optional leaves its value empty
// but keeps its line, so no range reads "range=/".
QString reportParameters(const Campaign& campaign, const ReportOptions& options) {
    const ParameterBlock& p = campaign.parameters;
    // Seventeen significant digits bring a double back unchanged when it is read again. The unit
    // is written as its enumerator's number, so reordering ConcentrationUnit would change what
    // texts already written mean.
    const QStringList parts{
        QStringLiteral("coefficient=%1")
            .arg(p.coefficient ? QString::number(*p.coefficient) : QString()),
        QStringLiteral("background_tenths=%1")
            .arg(p.backgroundTenths() ? QString::number(*p.backgroundTenths()) : QString()),
        QStringLiteral("skip_hours=%1").arg(options.skipHours),
        QStringLiteral("range=%1/%2")
            .arg(options.range ? options.range->from.toString(Qt::ISODate) : QString(),
                 options.range ? options.range->to.toString(Qt::ISODate) : QString()),
        QStringLiteral("calibration_percent=%1").arg(options.calibration.percent, 0, 'g', 17),
        QStringLiteral("reference_bq_m3=%1").arg(options.referenceLevel, 0, 'g', 17),
        QStringLiteral("schedule=%1")
            .arg(options.occupancy ? options.occupancy->text() : QString()),
        QStringLiteral("unit=%1").arg(int(options.unit))};
    return parts.join(u'\n');
}

QString parametersFingerprint(const Campaign& campaign, const ReportOptions& options) {
    return QString::fromLatin1(
        QCryptographicHash::hash(reportParameters(campaign, options).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
}

QString reportFigures(const Campaign& campaign, const ReportOptions& options) {
    // The statistics cover the hours the protocol keeps; options.range and options.unit do not
    // enter here.
    const CampaignStatistics s =
        computeStatistics(campaign, protocolRange(campaign, options.skipHours),
                          options.referenceLevel, options.calibration);
    // A statistic that could not be computed gives an empty value, distinct from a zero.
    const auto number = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'g', 17) : QString();
    };
    return QStringList{
        QStringLiteral("periods=%1").arg(s.n),
        QStringLiteral("mean_bq_m3=%1").arg(number(s.mean)),
        QStringLiteral("uncertainty_bq_m3=%1").arg(number(s.uncertainty)),
        QStringLiteral("decision_threshold_bq_m3=%1").arg(number(s.decisionThreshold)),
        QStringLiteral("detection_limit_bq_m3=%1").arg(number(s.detectionLimit)),
        QStringLiteral("verdict=%1").arg(int(referenceVerdict(s)))}
        .join(u'\n');
}

// Coefficient and background belong to the campaign and are not read back; options without a line
// in the text, such as the details or the annex, keep their defaults.
std::optional<ReportOptions> optionsOfParameters(const QString& parameters) {
    QMap<QString, QString> values;
    for (const QString& line : parameters.split(u'\n')) {
        // Only the first equals sign separates, so a value may hold others. A line without a name
        // is skipped, and of two lines with one name the last wins.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    ReportOptions options;
    bool ok = true;
    // A missing key reads as an empty string, which fails to convert; ok then stays false whatever
    // is read after it.
    const auto number = [&](const char* key) {
        bool read = false;
        const double value = values.value(QString::fromLatin1(key)).toDouble(&read);
        ok = ok && read;
        return value;
    };
    options.skipHours = int(number("skip_hours"));
    options.calibration.percent = number("calibration_percent");
    options.referenceLevel = number("reference_bq_m3");
    const int unit = int(number("unit"));
    // Range and schedule may rightly be empty, so only the presence of their lines is required.
    if (!ok || !values.contains(QStringLiteral("range")) ||
        !values.contains(QStringLiteral("schedule")))
        return std::nullopt;
    options.unit = ConcentrationUnit(unit);
    // "range=/" splits into two empty parts and leaves the range unset; a filled first part must
    // come with two valid dates.
    if (const QStringList range = values.value(QStringLiteral("range")).split(u'/');
        range.size() == 2 && !range.first().isEmpty()) {
        options.range = TimeRange{QDateTime::fromString(range.at(0), Qt::ISODate),
                                  QDateTime::fromString(range.at(1), Qt::ISODate)};
        if (!options.range->from.isValid() || !options.range->to.isValid())
            return std::nullopt;
    }
    if (const QString schedule = values.value(QStringLiteral("schedule")); !schedule.isEmpty()) {
        const ScheduleParse parsed = parseOccupancySchedule(schedule);
        if (!parsed.schedule)
            return std::nullopt;
        options.occupancy = parsed.schedule;
    }
    return options;
}

namespace {

// Escapes <, >, & and the double quote; reportMetadata undoes exactly these four.
QByteArray xmlEscaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// The identity and the fingerprints in the PDF's own metadata too, where a program reads them;
// with the parameters and the figures, so that the figures can be computed again from the raw
// data.
QByteArray xmpOf(const ReportIdentity& identity, const Campaign& campaign,
                 const ReportOptions& options) {
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:nivalis=\"urn:nivalis:report:1\">"
           "<nivalis:ReportNumber>" +
           xmlEscaped(identity.number) + "</nivalis:ReportNumber><nivalis:Version>" +
           QByteArray::number(identity.version) + "</nivalis:Version><nivalis:RawDataSHA256>" +
           xmlEscaped(identity.rawData) + "</nivalis:RawDataSHA256><nivalis:ParametersSHA256>" +
           parametersFingerprint(campaign, options).toLatin1() +
           "</nivalis:ParametersSHA256><nivalis:Parameters>" +
           xmlEscaped(reportParameters(campaign, options)) +
           "</nivalis:Parameters><nivalis:Figures>" + xmlEscaped(reportFigures(campaign, options)) +
           "</nivalis:Figures></rdf:Description></rdf:RDF></x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

} // namespace

// Searches the raw bytes without parsing the PDF, so it depends on xmpOf writing its tags without
// attributes and on the packet standing uncompressed. An element present but empty gives an empty
// text, not nothing.
std::optional<QString> reportMetadata(const QByteArray& pdf, const QString& name) {
    const QByteArray open = "<nivalis:" + name.toLatin1() + ">";
    const QByteArray close = "</nivalis:" + name.toLatin1() + ">";
    // Where the bytes hold the element more than once, the last one counts.
    const qsizetype from = pdf.lastIndexOf(open);
    const qsizetype to = from < 0 ? -1 : pdf.indexOf(close, from);
    if (from < 0 || to < 0)
        return std::nullopt;
    QString text = QString::fromUtf8(pdf.mid(from + open.size(), to - from - open.size()));
    // The ampersand comes last: a literal "&lt;" is stored as "&amp;lt;", and undoing &amp; first
    // would turn it into "<".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Only a report with an identity carries its number in the title and the metadata packet.
QByteArray reportPdf(const Campaign& campaign, const ReportOptions& options) {
    return renderPdf(
        options.identity ? reportTitle() + u' ' + options.identity->number : reportTitle(),
        [&](QPainter& painter, const QRectF& page, const std::function<void()>& next) {
            paintReport(painter, page, campaign, options, next);
        },
        options.identity ? xmpOf(*options.identity, campaign, options) : QByteArray());
}

} // namespace nivalis
