/*
 * Builds what the command-line cases feed the tool and reads back what it leaves: JSON, members of
 * a zipped spreadsheet, single cells, printed figures. No helper here fails a test itself. A file
 * that cannot be opened, a parse that fails or a missing member gives an empty or absent result,
 * which the calling case has to check.
 */
#include "test_cli.h"

using namespace nivalis;

namespace nivalis::test {

QString clockToday() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" 08:05:00");
}

QJsonObject json(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

Fault fault(char command, Fault::Action action, const QByteArray& bytes) {
    return {quint8(command), 0, action, 0, bytes};
}

QString savedCampaign(const QTemporaryDir& dir, const QStringList& lines, const QString& number) {
    InstrumentHeader header;
    header.Number = number;
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 15/06/2014";
    header.MeasurementCount = "4";
    const QString path = dir.filePath("NivP1406151200.txt");
    QFile file(path);
    // The path is returned even when the file cannot be opened.
    if (file.open(QIODevice::WriteOnly))
        file.write(buildResultFile(
            header, lines.isEmpty() ? QStringList{"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10",
                                                  "10:00 15/06/2014\t3,6\t8\t400\t1\t0\t12",
                                                  "11:00 15/06/2014\t3,6\t5\t250\t0\t0\t9",
                                                  "12:00 15/06/2014\t3,6\t7\t350\t0\t1\t11"}
                                    : lines));
    return path;
}

QString unzipped(const QString& path, const QString& member) {
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString threeDigits(double value) {
    const double size = std::abs(value);
    // Two decimals less the power of ten: 35.2 gets 1, 3.52 gets 2, and 0.0352 would get 4 but is
    // held to 3. Zero skips the logarithm.
    const int decimals =
        size > 0 && size < 100 ? std::clamp(2 - int(std::floor(std::log10(size))), 0, 3) : 0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

double cellValue(const QString& sheet, const QString& cell) {
    // The closing quote after the cell's name keeps A1 from matching A10.
    const QRegularExpression value(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(cell));
    const QRegularExpressionMatch match = value.match(sheet);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

} // namespace nivalis::test

QTEST_MAIN(TestCli)
