/*
 * Keeps a download on disk as a text file: a magic line, "key=value" rows, the LINES mark, then
 * one row per measurement line with its record in hexadecimal. claim() picks a free name and locks
 * it, start() writes the header, append() adds rows and remove() deletes the file. After an
 * interrupted run, leftOver() finds and locks the remaining copies, read() parses one, and
 * downloadResultOf() turns it into an ordinary download result. Both writers go through written(),
 * and append() needs the file that start() opened.
 */
#include "recovery.h"

#include "formats/resultfile.h"

#include "app/archivesettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace nivalis {

namespace {

// Version 1 held the lines alone; version 2 puts each line after the hexadecimal of its record
// and a tab, and the parameter block's bytes among the fields.
OperationResult notWritten(const QString& reason) {
    return OperationResult::failed(OperationResult::NotWritten, reason);
}

// Both magics are 19 bytes long, so read() can skip Magic.size() bytes whichever version it meets.
const QByteArray MagicV1 = "NIVALIS-RECOVERY 1\n";
const QByteArray Magic = "NIVALIS-RECOVERY 2\n";
const QByteArray LinesMark = "LINES\n";
const QByteArray BlockKey = "ParameterBlock";
constexpr int RecordBytes = 8;

// The header's texts by name, in a fixed order.
struct Field {
    // start() and read() walk the same table, so a text added to it is both written and read back.
    // A key that read() finds nowhere is ignored, and a missing one leaves the header's default.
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

// Percent-encoding turns '=' into %3D and a line end into %0A. A comment of several lines
// therefore stays on one row and cannot imitate the LINES mark.
QByteArray encoded(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

QString decoded(QByteArrayView bytes) {
    return QUrl::fromPercentEncoding(bytes.toByteArray());
}

// The copies beside base: base itself, then base-2, base-3...
QString numbered(const QString& base, int number) {
    if (number == 1)
        return base;
    // With number 2, "nivalis-download.txt" becomes "nivalis-download-2.txt" in the same folder;
    // leftOver() matches this same pattern.
    const QFileInfo info(base);
    return info.dir().filePath(
        QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(number).arg(info.suffix()));
}

QString lockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

} // namespace

QString RecoveryFile::defaultPath() {
    return QDir(ArchiveSettings::dataFolder()).filePath(QStringLiteral("download-in-progress.txt"));
}

QString RecoveryFile::toolPath() {
    return QFileInfo(defaultPath()).dir().filePath(QStringLiteral("nivalis-download.txt"));
}

RecoveryFile::RecoveryFile(const QString& path) : path_(path), file_(path), lock_(lockPath(path)) {
    // Only a program that is no longer running gives up its lock.
    lock_.setStaleLockTime(0);
}

// When no name can be had, the caller gets base without its lock, and start() then tries to take
// that lock itself.
std::unique_ptr<RecoveryFile> RecoveryFile::claim(const QString& base) {
    constexpr int MostCopies = 1000;
    for (int number = 1; number <= MostCopies; ++number) {
        auto copy = std::make_unique<RecoveryFile>(numbered(base, number));
        // The lock file lies in the same folder, so the folder has to exist before lock() is
        // tried.
        QDir().mkpath(QFileInfo(copy->path()).absolutePath());
        // The lock comes before the check of the file, so that no other program can claim the name
        // in between. When a copy already waits there, the object is destroyed and its lock
        // released with it.
        if (copy->lock() && !QFileInfo::exists(copy->path()))
            return copy;
    }
    return std::make_unique<RecoveryFile>(base);
}

std::vector<std::unique_ptr<RecoveryFile>> RecoveryFile::leftOver(const QString& base) {
    const QFileInfo info(base);
    const QString stem = info.completeBaseName();
    // Matches "stem.suffix" and "stem-12.suffix". The anchors keep the ".lock" files out, and
    // escaping makes the dots and other signs of the name literal.
    const QRegularExpression name(
        QStringLiteral("^%1(-[0-9]+)?\\.%2$")
            .arg(QRegularExpression::escape(stem), QRegularExpression::escape(info.suffix())));
    std::vector<std::unique_ptr<RecoveryFile>> copies;
    for (const QString& file : info.dir().entryList(QDir::Files, QDir::Name)) {
        if (!name.match(file).hasMatch())
            continue;
        auto copy = std::make_unique<RecoveryFile>(info.dir().filePath(file));
        // A copy still being written has its lock held and is passed over. The others stay locked
        // for as long as the caller keeps the returned objects.
        if (copy->lock())
            copies.push_back(std::move(copy));
    }
    return copies;
}

// QLockFile must not be locked twice by the same thread, hence the first test: claim() takes the
// lock and start() asks for it again. The timeout of 0 makes a held lock fail at once instead of
// waiting.
bool RecoveryFile::lock() {
    return lock_.isLocked() || lock_.tryLock(0);
}

OperationResult RecoveryFile::start(const InstrumentHeader& header,
                                    const QByteArray& parameterBlock) {
    // QFile refuses to open a file already open, so one left from an earlier start() is closed
    // first.
    file_.close();
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Must come before the opening below, which truncates: without the lock it would wipe a copy
    // another program is writing.
    if (!lock())
        return notWritten(lock_.error() == QLockFile::LockFailedError
                              ? QStringLiteral("%1 is in use by another program").arg(path_)
                              : QStringLiteral("%1 cannot be locked").arg(lockPath(path_)));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return notWritten(file_.errorString());
    QByteArray text = Magic;
    text += "TypeIndex=" + QByteArray::number(header.TypeIndex) + '\n';
    for (const Field& field : Fields)
        text += QByteArray(field.key) + '=' + encoded(header.*field.text) + '\n';
    text += BlockKey + '=' + parameterBlock.toHex() + '\n';
    text += LinesMark;
    return written(text);
}

OperationResult RecoveryFile::append(const QStringList& lines, QByteArrayView records) {
    if (!file_.isOpen())
        return notWritten(file_.errorString());
    if (lines.isEmpty())
        return OperationResult::done();
    // A line of measurements holds no line end: the lines are written as they are, in one piece.
    // Written into one buffer without a text of its own for each line: this runs for every
    // record of a download. A character takes at most 3 bytes of UTF-8.
    static constexpr char Hex[] = "0123456789abcdef";
    // Room for the worst case: a line of 10 characters reserves 16 hexadecimal digits, 30 bytes of
    // text, the tab and the line end, 48 in all. The loop below writes through a bare pointer
    // without checks, so this sum must cover whatever it writes.
    qsizetype room = 0;
    for (const QString& line : lines)
        room += 2 * RecordBytes + 3 * line.size() + 2;
    QByteArray text(room, Qt::Uninitialized);
    char* out = text.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line whose record is missing or incomplete gets the tab alone; read() then finds an
        // empty record there.
        const qsizetype at = i * RecordBytes;
        if (at + RecordBytes <= records.size()) {
            for (int k = 0; k < RecordBytes; ++k) {
                // The unsigned type keeps both halves between 0 and 15 as indexes into Hex: 0xA5
                // gives "a5".
                const auto byte = quint8(records[at + k]);
                *out++ = Hex[byte >> 4];
                *out++ = Hex[byte & 0xF];
            }
        }
        *out++ = '\t';
        const QString& line = lines.at(i);
        const auto* chars = reinterpret_cast<const char16_t*>(line.constData());
        // Plain ASCII is copied unit by unit; other text, such as an accent, needs the conversion
        // and its temporary buffer.
        if (std::all_of(chars, chars + line.size(), [](char16_t c) { return c < 0x80; })) {
            out = std::copy(chars, chars + line.size(), out);
        } else {
            const QByteArray utf8 = line.toUtf8();
            out = std::copy(utf8.cbegin(), utf8.cend(), out);
        }
        *out++ = '\n';
    }
    text.truncate(out - text.constData());
    return written(text);
}

// A short write counts as a failure. The flush empties QFile's own buffer, which would be lost if
// the program ended abruptly.
OperationResult RecoveryFile::written(const QByteArray& bytes) {
    if (file_.write(bytes) == bytes.size() && file_.flush())
        return OperationResult::done();
    return notWritten(file_.errorString());
}

// The lock is released last, so that leftOver() in another program cannot take the copy while it
// is being deleted.
void RecoveryFile::remove() {
    file_.close();
    QFile::remove(path_);
    lock_.unlock();
}

std::optional<RecoveryFile::Content> RecoveryFile::read() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const qsizetype linesAt = bytes.indexOf("\n" + LinesMark);
    const bool withRecords = bytes.startsWith(Magic);
    if ((!withRecords && !bytes.startsWith(MagicV1)) || linesAt < 0)
        return std::nullopt;

    Content content;
    // The header's rows lie between the magic and the line end that precedes the mark.
    const QList<QByteArray> rows = bytes.mid(Magic.size(), linesAt - Magic.size()).split('\n');
    for (const QByteArray& row : rows) {
        const qsizetype equals = row.indexOf('=');
        const QByteArray key = row.left(equals);
        const QByteArray value = row.mid(equals + 1);
        if (key == "TypeIndex")
            content.header.TypeIndex = value.toInt();
        if (key == BlockKey)
            content.parameterBlock = QByteArray::fromHex(value);
        for (const Field& field : Fields) {
            if (key == field.key)
                content.header.*field.text = decoded(value);
        }
    }
    QList<QByteArray> lines = bytes.mid(linesAt + 1 + LinesMark.size()).split('\n');
    lines.removeLast(); // empty after the last line end, or a line cut short by the crash
    for (const QByteArray& line : lines) {
        if (!withRecords) {
            content.lines << QString::fromUtf8(line);
            continue;
        }
        const qsizetype tab = line.indexOf('\t');
        // A row without exactly 8 bytes of record adds nothing here, and the total checked below
        // no longer fits: 3 lines need 24 bytes, and with one bad record only 16 are there.
        const QByteArray record = QByteArray::fromHex(line.left(tab));
        content.lines << QString::fromUtf8(line.mid(tab + 1));
        content.records += record.size() == RecordBytes ? record : QByteArray();
    }
    // Records that do not go one with each line could not be told apart: the lines alone stay.
    if (content.records.size() != content.lines.size() * RecordBytes)
        content.records.clear();
    if (content.lines.isEmpty())
        return std::nullopt;
    return content;
}

DownloadResult downloadResultOf(const RecoveryFile::Content& copy) {
    DownloadResult result;
    result.parameters = parametersOf(copy.header);
    // A header without a count announces 0, so the outcome is Complete. With 100 announced and 80
    // lines kept, it is Incomplete.
    result.announced = result.parameters.measurementCount.value_or(0);
    result.received = int(copy.lines.size());
    result.slotsReceived = result.received;
    result.outcome = result.received >= result.announced ? DownloadOutcome::Complete
                                                         : DownloadOutcome::Incomplete;
    result.parameterBlock = copy.parameterBlock;
    result.records = copy.records;
    result.measurements = measurementsOfLines(copy.lines);
    return result;
}

} // namespace nivalis
