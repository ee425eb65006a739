#include "recovery.h"

#include "app/archivesettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace nivalis {

namespace {

const QByteArray Magic = "NIVALIS-RECOVERY 1\n";
const QByteArray LinesMark = "LINES\n";

// The header's texts by name, in a fixed order.
struct Field {
    const char* key;
    QString InstrumentHeader::*text;
};
const Field Fields[] = {
    {"Version", &InstrumentHeader::Version},
    {"MaintenanceDate", &InstrumentHeader::MaintenanceDate},
    {"Background", &InstrumentHeader::Background},
    {"BackgroundTime", &InstrumentHeader::BackgroundTime},
    {"Coefficient", &InstrumentHeader::Coefficient},
    {"Period", &InstrumentHeader::Period},
    {"Number", &InstrumentHeader::Number},
    {"Comment", &InstrumentHeader::Comment},
    {"StartDateTime", &InstrumentHeader::StartDateTime},
    {"MeasurementCount", &InstrumentHeader::MeasurementCount},
};

QByteArray encoded(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

QString decoded(QByteArrayView bytes) {
    return QUrl::fromPercentEncoding(bytes.toByteArray());
}

} // namespace

QString RecoveryFile::defaultPath() {
    return QDir(ArchiveSettings::dataFolder()).filePath(QStringLiteral("download-in-progress.txt"));
}

RecoveryFile::RecoveryFile(const QString& path) : path_(path), file_(path) {}

Outcome RecoveryFile::start(const InstrumentHeader& header) {
    file_.close();
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Outcome::failed(file_.errorString());
    QByteArray text = Magic;
    text += "TypeIndex=" + QByteArray::number(header.TypeIndex) + '\n';
    for (const Field& field : Fields)
        text += QByteArray(field.key) + '=' + encoded(header.*field.text) + '\n';
    text += LinesMark;
    return written(text);
}

Outcome RecoveryFile::append(const QStringList& lines) {
    if (!file_.isOpen())
        return Outcome::failed(file_.errorString());
    if (lines.isEmpty())
        return Outcome::done();
    // A line of measurements holds no line end: the lines are written as they are, in one piece.
    QString text = lines.join(u'\n');
    text += u'\n';
    return written(text.toUtf8());
}

Outcome RecoveryFile::written(const QByteArray& bytes) {
    if (file_.write(bytes) == bytes.size() && file_.flush())
        return Outcome::done();
    return Outcome::failed(file_.errorString());
}

void RecoveryFile::remove() {
    file_.close();
    QFile::remove(path_);
}

std::optional<RecoveryFile::Content> RecoveryFile::read() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const qsizetype linesAt = bytes.indexOf("\n" + LinesMark);
    if (!bytes.startsWith(Magic) || linesAt < 0)
        return std::nullopt;

    Content content;
    const QList<QByteArray> rows = bytes.mid(Magic.size(), linesAt - Magic.size()).split('\n');
    for (const QByteArray& row : rows) {
        const qsizetype equals = row.indexOf('=');
        const QByteArray key = row.left(equals);
        const QByteArray value = row.mid(equals + 1);
        if (key == "TypeIndex")
            content.header.TypeIndex = value.toInt();
        for (const Field& field : Fields) {
            if (key == field.key)
                content.header.*field.text = decoded(value);
        }
    }
    QList<QByteArray> lines = bytes.mid(linesAt + 1 + LinesMark.size()).split('\n');
    lines.removeLast(); // empty after the last line end, or a line cut short by the crash
    for (const QByteArray& line : lines)
        content.lines << QString::fromUtf8(line);
    if (content.lines.isEmpty())
        return std::nullopt;
    return content;
}

} // namespace nivalis
