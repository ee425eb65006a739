/*
 * Packs a campaign's columns into one text and reads it back, refusing a text that does not fit.
 * packSummary() writes the fields in a fixed order, and Unpacker takes them in that same order,
 * cutting at each separator and undoing the escapes only inside a field. SummaryReader makes one
 * Unpacker for each summary but keeps the table of repeated texts between calls. The field order,
 * the escapes and the codes of the outcomes are shared by both directions, so a change on one side
 * needs its match on the other.
 */
#include "summary.h"

#include "formats/civiltime.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace nivalis {

namespace {

constexpr QChar Unit(0x1F);

// The separator goes before the field, so the first field of a summary is written without this
// function. Escaping leaves no bare separator inside a field, which lets the reader cut the text
// before it looks at any escape.
void packField(QString& packed, const QString& text) {
    packed += Unit;
    for (const QChar c : text) {
        if (c == u'\\')
            packed += QStringLiteral("\\\\");
        else if (c == Unit)
            packed += QStringLiteral("\\u");
        else if (c == QChar(0))
            packed += QStringLiteral("\\0");
        else
            packed += c;
    }
}

// TimeFormat carries no zone and nothing is converted here, so the time must be in UTC already. An
// invalid time gives an empty field, which timeIn() reads back as no time.
QString packedTime(const QDateTime& time) {
    return time.isValid() ? time.toString(TimeFormat) : QString();
}

// Seventeen significant digits bring a finite double back to exactly the same value. An absent
// value gives an empty field, which keeps it apart from a zero, written "0".
QString packedNumber(const std::optional<double>& value) {
    return value ? QString::number(*value, 'g', 17) : QString();
}

QString unpacked(const QString& field) {
    QString plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash that ends the field has nothing to mark and is kept as it is.
        if (field.at(i) == u'\\' && i + 1 < field.size()) {
            ++i;
            // Undoes packField(): u gives the separator, 0 the character 0, and another character
            // stands for itself, so a doubled backslash gives one.
            plain += field.at(i) == u'u' ? Unit : field.at(i) == u'0' ? QChar(0) : field.at(i);
        } else {
            plain += field.at(i);
        }
    }
    return plain;
}

// The form of the summaries this program makes, their last field. A summary of another form is
// made again from its row.
constexpr char16_t Form[] = u"v4";

// One summary's fields, read in their order and checked: every field there, each number whole
// and in its type's range, each time a real one. Numbers and times are read from the characters.
template <typename Char> class Unpacker {
public:
    using Field = std::basic_string_view<Char>;

    Unpacker(Field packed, SummaryReader::Texts& texts)
        : at_(packed.data()), end_(packed.data() + packed.size()), texts_(texts) {}

    // Takes the fields in the order of packSummary(). The campaign is filled as they are read, so
    // after a false it may hold part of the summary and cannot be used as it is.
    bool operator()(ArchivedCampaign& c, qint64 rowId) {
        if (!integerIn(next(), c.id) || c.id != rowId || !integerIn(next(), c.instrumentType))
            return false;
        c.instrumentNumber = shared(0, next());
        c.campaignStart = textOf(next());
        int complete = 0, outcome = 0;
        // The tests run from left to right and stop at the first failure, which keeps each next()
        // on its own field. Moving one test moves the field it reads.
        if (!timeIn(next(), c.firstPeriod) || !timeIn(next(), c.lastPeriod) ||
            !countIn(next(), c.periods) || !numberIn(next(), c.mean) ||
            !numberIn(next(), c.countingUncertainty) || !countIn(next(), c.announced) ||
            !countIn(next(), c.received) || !integerIn(next(), complete) || complete < 0 ||
            complete > 1 || !integerIn(next(), outcome) || outcome < 0 || outcome > 2 ||
            !countIn(next(), c.doubtfulLine) || !timeIn(next(), c.downloadedAt))
            return false;
        c.complete = complete != 0;
        c.outcome = outcomeOf(outcome);
        c.host = shared(1, next());
        c.account = shared(2, next());
        c.maintenanceDate = shared(3, next());
        c.sourceFile = shared(4, next());
        // Slots 0 to 4 belong to the five texts above and the details follow in the order of
        // DetailFields, which is how SummaryReader::Slots is counted.
        int slot = 5;
        for (const DetailField& detail : DetailFields)
            c.details.*detail.text = shared(slot++, next());
        const Field coefficient = next();
        if (!coefficient.empty() && !integerIn(coefficient, c.coefficient.emplace()))
            return false;
        if (!numberIn(next(), c.primary))
            return false;
        const Field form = next();
        // A cut summary sets missing_, and one with fields left over fails the next two tests, a
        // last separator counting as one more empty field. The 1 taken off leaves out the zero
        // that ends the literal.
        return !missing_ && at_ == end_ && !separatorLast_ &&
               std::equal(form.begin(), form.end(), std::begin(Form), std::end(Form) - 1);
    }

private:
    // An empty field and a missing one both come back empty; missing_ tells them apart. With "7",
    // a separator, and nothing after it, the first call gives "7", the second an empty field that
    // is really there, and the third sets missing_.
    Field next() {
        if (at_ == end_ && !separatorLast_) {
            missing_ = true;
            return {};
        }
        const Char* begin = at_;
        if constexpr (std::is_same_v<Char, char>) {
            // The bytes of a character beyond ASCII are 0x80 or more in UTF-8, so a byte equal to
            // the separator is the separator itself.
            const void* unit = std::memchr(at_, Unit.unicode(), size_t(end_ - at_));
            at_ = unit ? static_cast<const Char*>(unit) : end_;
        } else {
            while (at_ != end_ && *at_ != Char(Unit.unicode()))
                ++at_;
        }
        const Field field(begin, size_t(at_ - begin));
        separatorLast_ = at_ != end_;
        if (separatorLast_)
            ++at_;
        return field;
    }
    // A whole number, its digits alone, in the range of its type.
    template <typename Integer> static bool integerIn(Field field, Integer& value) {
        const bool negative = !field.empty() && field.front() == Char('-');
        const size_t first = negative ? 1 : 0;
        // Refuses an empty field and a lone minus sign. Nineteen digits are as many as the largest
        // qint64 has.
        if (field.size() <= first || field.size() - first > 19)
            return false;
        qint64 magnitude = 0;
        for (size_t i = first; i < field.size(); ++i) {
            // A character below '0' wraps round to a large unsigned value, so the single test
            // against 9 refuses what lies on either side of the digits.
            const unsigned digit = unsigned(field[i]) - unsigned('0');
            // Tested before multiplying, so that nothing overflows. For 9223372036854775808 the
            // first 18 digits give 922337203685477580, above (9223372036854775807 - 8) / 10 =
            // 922337203685477579, and the field is refused.
            if (digit > 9 || magnitude > (std::numeric_limits<qint64>::max() - qint64(digit)) / 10)
                return false;
            magnitude = magnitude * 10 + qint64(digit);
        }
        const qint64 whole = negative ? -magnitude : magnitude;
        if (whole < qint64(std::numeric_limits<Integer>::min()) ||
            whole > qint64(std::numeric_limits<Integer>::max()))
            return false;
        value = Integer(whole);
        return true;
    }
    static bool countIn(Field field, int& value) { return integerIn(field, value) && value >= 0; }
    // Empty: no value; else a finite number written whole.
    static bool numberIn(Field field, std::optional<double>& value) {
        value.reset();
        if (field.empty())
            return true;
        // packedNumber() writes 24 characters at most, as in -1.2345678901234567e-300. The copy
        // gives from_chars plain chars for both kinds of text.
        char digits[40];
        if (field.size() > sizeof digits)
            return false;
        for (size_t i = 0; i < field.size(); ++i)
            digits[i] = char(field[i]);
        double number = 0;
        const auto [end, ec] = std::from_chars(digits, digits + field.size(), number);
        // from_chars stops quietly at the first character it cannot use, so the end is compared to
        // refuse "1.5x". It also accepts "inf" and "nan", hence the last test.
        if (ec != std::errc() || end != digits + field.size() || !std::isfinite(number))
            return false;
        value = number;
        return true;
    }
    // Empty: no time; else yyyy-MM-ddTHH:mm:ss, as packedTime wrote it, a real date and time.
    static bool timeIn(Field text, QDateTime& time) {
        time = {};
        if (text.empty())
            return true;
        if (text.size() != 19)
            return false;
        for (size_t i = 0; i < text.size(); ++i) {
            const bool digit = text[i] >= Char('0') && text[i] <= Char('9');
            // The character wanted at this position, or 0 where a digit is wanted.
            const Char separator = i == 4 || i == 7     ? Char('-')
                                   : i == 10            ? Char('T')
                                   : i == 13 || i == 16 ? Char(':')
                                                        : Char(0);
            if (separator ? text[i] != separator : !digit)
                return false;
        }
        auto number = [text](int at, int length) {
            int value = 0;
            for (int i = at; i < at + length; ++i)
                value = value * 10 + int(text[i]) - '0';
            return value;
        };
        const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
        const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
        // February has 29 days here and the leap year is tested apart: 2024-02-29 passes,
        // 2023-02-29 does not.
        static constexpr int MonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > MonthDays[month - 1] ||
            (month == 2 && day == 29 && !QDate::isLeapYear(year)) || hour > 23 || minute > 59 ||
            second > 59)
            return false;
        time = utcTime(year, month, day, hour, minute, second);
        return true;
    }
    // The field's text; plain ASCII is widened without a decoder's round.
    static QString textOf(Field field) {
        if (field.empty())
            return {};
        bool escaped = false;
        QString text;
        if constexpr (std::is_same_v<Char, char>) {
            bool ascii = true;
            // One pass answers both questions: whether the bytes need decoding, and whether there
            // is an escape to undo.
            for (const char c : field)
                ascii = ascii && (c & 0x80) == 0, escaped = escaped || c == '\\';
            if (!ascii)
                return unpacked(QString::fromUtf8(field.data(), qsizetype(field.size())));
            text = QString(qsizetype(field.size()), Qt::Uninitialized);
            char16_t* out = reinterpret_cast<char16_t*>(text.data());
            for (const char c : field)
                *out++ = char16_t(c);
        } else {
            escaped = field.find(u'\\') != Field::npos;
            // This constructor copies the characters, so the text outlives the summary it was cut
            // from.
            text = QString(reinterpret_cast<const QChar*>(field.data()), qsizetype(field.size()));
        }
        return escaped ? unpacked(text) : text;
    }
    // A text that repeats, made the first time and then shared. Each slot holds, for a few
    // hashes, the field as it came (its characters, escapes and all) and the text made of it.
    QString shared(int slot, Field field) {
        // Besides saving a lookup, this guards the reads of the first and last byte below.
        if (field.empty())
            return {};
        const size_t bytes = field.size() * sizeof(Char);
        const auto* raw = reinterpret_cast<const unsigned char*>(field.data());
        // Enough to tell apart the texts of one slot; a collision only costs a text made again.
        const unsigned hash =
            unsigned(bytes) * 31u + raw[0] * 7u + raw[bytes - 1] + raw[bytes / 2] * 131u;
        // The hash only picks the cell; the comparison of the whole field decides. For the bytes
        // "abcd" it is 4 * 31 + 97 * 7 + 100 + 99 * 131 = 13872, so cell 48 of 64. A different
        // field landing there replaces the one held.
        SummaryReader::Held& held = texts_[size_t(slot)][hash % SummaryReader::Ways];
        if (held.raw.size() != bytes || std::memcmp(held.raw.data(), raw, bytes) != 0) {
            held.raw.assign(reinterpret_cast<const char*>(raw), bytes);
            held.text = textOf(field);
        }
        return held.text;
    }

    // Both point into the caller's characters, which must stay in place until the summary is read.
    const Char* at_;
    const Char* end_;
    bool separatorLast_ = true; // the field before ended with a separator: another follows
    bool missing_ = false;      // a field was asked for past the last
    SummaryReader::Texts& texts_;
};

} // namespace

// These codes are written into the summaries, so a number must keep its meaning for as long as
// Form stays the same.
int outcomeCode(DownloadOutcome outcome) {
    switch (outcome) {
    case DownloadOutcome::Complete:
        return 0;
    case DownloadOutcome::Inconsistent:
        return 2;
    default:
        return 1;
    }
}

// A code other than 0 and 2 reads as Incomplete. Unpacker refuses those outside 0 to 2 before it
// comes here.
DownloadOutcome outcomeOf(int code) {
    return code == 0   ? DownloadOutcome::Complete
           : code == 2 ? DownloadOutcome::Inconsistent
                       : DownloadOutcome::Incomplete;
}

// A field added, removed or moved here needs the same change in Unpacker and a new Form. Without
// the new Form, a stored summary with the same number of fields could pass the checks with its
// values in the wrong places.
QString packSummary(const ArchivedCampaign& c) {
    QString packed;
    packed.reserve(200);
    packed += QString::number(c.id);
    packField(packed, QString::number(c.instrumentType));
    for (const QString& field :
         {c.instrumentNumber, c.campaignStart, packedTime(c.firstPeriod), packedTime(c.lastPeriod),
          QString::number(c.periods), packedNumber(c.mean), packedNumber(c.countingUncertainty),
          QString::number(c.announced), QString::number(c.received),
          QString::number(int(c.complete)), QString::number(outcomeCode(c.outcome)),
          QString::number(c.doubtfulLine), packedTime(c.downloadedAt), c.host, c.account,
          c.maintenanceDate, c.sourceFile})
        packField(packed, field);
    for (const DetailField& detail : DetailFields)
        packField(packed, c.details.*detail.text);
    packField(packed, c.coefficient ? QString::number(*c.coefficient) : QString());
    packField(packed, packedNumber(c.primary));
    packField(packed, QString::fromUtf16(Form));
    return packed;
}

// Reading changes texts_ without a lock, so one reader cannot serve two threads at once.
bool SummaryReader::read(ArchivedCampaign& campaign, std::string_view utf8, qint64 id) {
    return Unpacker<char>(utf8, texts_)(campaign, id);
}

bool SummaryReader::read(ArchivedCampaign& campaign, std::u16string_view text, qint64 id) {
    return Unpacker<char16_t>(text, texts_)(campaign, id);
}

} // namespace nivalis
