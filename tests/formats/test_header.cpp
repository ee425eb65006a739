/*
 * Checks the translation between the instrument's 51-byte parameter block and the texts a user
 * sees, in both directions. Field tests pick a decoder or encoder by name from table rows, so one
 * slot covers many fields; whole-block tests run decodeParameterReply and buildInitPayload.
 * HeaderTemplate is the common reference: encoders start from a copy of it, and any byte outside
 * the field must keep its value. Offsets differ by frame: a block byte sits three places later in
 * a reply and one place later in a payload. Refused entries must throw an EncodeError that names
 * the field.
 */
#include "formats/bytes.h"
#include "formats/header.h"

#include <QLocale>
#include <QtTest>

using namespace nivalis;
using Field = EncodeError::Field;

// Qt Test stores column values through Qt's meta-type system, so the enum is declared to it for
// the Field columns below. The macro has to stand at global scope, outside the unnamed namespace,
// and ahead of the first addColumn<Field>.
Q_DECLARE_METATYPE(EncodeError::Field)

namespace {

const Regional French = Regional::french();

// Builds a full 133-byte reply: three leading bytes, the 51 of the block and 79 zeros. Block byte
// n is thus reply byte n + 3, the shift behind the lengths in the short-reply test.
QByteArray parameterReply(const Block& block) {
    return QByteArray("e\x01\x02") + toByteArray(block) + QByteArray(133 - 54, '\x00');
}

// Runs the decoder a table row names and gives its result as text, so that all rows share one
// column type. Most decoders get single bytes, and a row must supply as many as its decoder reads;
// "start" gets the whole array because it handles too few bytes itself.
QString decode(const QString& decoder, const QByteArray& bytes, const Regional& regional) {
    const auto at = [&](int i) { return quint8(bytes.at(i)); };
    if (decoder == "version")
        return DecodeVersion(at(0));
    if (decoder == "maintenance")
        return DecodeMaintenanceDate(at(0), at(1));
    if (decoder == "type")
        return QString::number(DecodeInstrumentType(at(0)));
    if (decoder == "background")
        return DecodeBackground(at(0), regional);
    if (decoder == "backgroundTime")
        return DecodeBackgroundTime(at(0));
    if (decoder == "coefficient")
        return DecodeCoefficient(at(0));
    if (decoder == "period")
        return DecodePeriod(at(0));
    if (decoder == "number")
        return DecodeInstrumentNumber(at(0), at(1));
    if (decoder == "start")
        return DecodeStartDateTime(bytes);
    if (decoder == "count")
        return DecodeMeasurementCount(at(0), at(1));
    // A misspelt name aborts the run instead of returning a text that a row might happen to
    // expect.
    qFatal("no decoder %s", qPrintable(decoder));
}

// Runs the encoder a table row names on the caller's block. An EncodeError passes through to the
// test, which is how the refusal tests see it. Type rows must hold plain numbers, since toInt()
// turns other text into 0, a valid type.
void encode(const QString& encoder, Block& block, const QString& text, const Regional& regional) {
    if (encoder == "number")
        EncodeInstrumentNumber(block, text);
    else if (encoder == "type")
        EncodeInstrumentType(block, text.toInt());
    else if (encoder == "start")
        EncodeStartDateTime(block, text);
    else if (encoder == "maintenance")
        EncodeMaintenanceDate(block, text);
    else if (encoder == "period")
        EncodePeriod(block, text);
    else if (encoder == "coefficient")
        EncodeCoefficient(block, text);
    else if (encoder == "background")
        EncodeBackground(block, text, regional);
    else if (encoder == "backgroundTime")
        EncodeBackgroundTime(block, text);
    else if (encoder == "comment")
        EncodeComment(block, text);
    else if (encoder == "new comment") {
        // The printable-text rule lies in checkNewComment, not in EncodeComment, which also has to
        // write back a comment the instrument already holds. The check comes first so that a
        // refusal leaves the block untouched.
        checkNewComment(text);
        EncodeComment(block, text);
    } else
        qFatal("no encoder %s", qPrintable(encoder));
}

// A set of entries that buildInitPayload accepts under French settings, hence the comma in "4,0".
// The values are matched to the members by position, so a change in the member order of
// TransferFields must be followed here.
TransferFields validFields() {
    return {"23", 1, "08:30 15/06/2014", "03/04/2005", "5", "50", "4,0", "72", "Test"};
}

// Replaces one entry with a value its encoder refuses, such as 100 for a two-digit number, 256 for
// a one-byte coefficient or the day before the first maintenance date. An unknown name changes
// nothing; a row made only of such names would fail because the payload gets built.
void breakField(TransferFields& fields, const QString& name) {
    if (name == "number")
        fields.number = "100";
    else if (name == "type")
        fields.typeIndex = 5;
    else if (name == "start")
        fields.startDateTime = "__:__ __/__/____";
    else if (name == "maintenance")
        fields.maintenanceDate = "31/12/1997";
    else if (name == "period")
        fields.period = "";
    else if (name == "coefficient")
        fields.coefficient = "256";
    else if (name == "background")
        fields.background = "4;0";
    else if (name == "backgroundTime")
        fields.backgroundTime = "-1";
}

} // namespace

class TestHeader : public QObject {
    Q_OBJECT

private slots:
    void decodesTemplateReply() {
        InstrumentHeader header;
        // The count is not part of the parameter reply: a value set beforehand must survive the
        // decoding, as the last comparison checks.
        header.MeasurementCount = "77";
        decodeParameterReply(parameterReply(HeaderTemplate), French, header);

        QCOMPARE(header.Version, "5");
        QCOMPARE(header.MaintenanceDate, "03/04/2005");
        QCOMPARE(header.TypeIndex, 1);
        QCOMPARE(header.Background, "4,0");
        QCOMPARE(header.BackgroundTime, "72");
        QCOMPARE(header.Coefficient, "50");
        QCOMPARE(header.Period, "5");
        QCOMPARE(header.Number, "23");
        // All 16 characters are kept; the padding spaces are not trimmed.
        QCOMPARE(header.Comment, "Test            ");
        QCOMPARE(header.StartDateTime, "08:58 21/03/2013");
        QCOMPARE(header.MeasurementCount, "77");
    }

    void decodesFields_data() {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QChar>("decimalSeparator");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* decoder, const char* hex,
                            const char* expected, QChar decimal = u',') {
            // The separator column comes before the expected text, although the lambda takes it
            // last so that it can default to a comma. The order here must follow the addColumn
            // calls.
            QTest::newRow(name) << QString(decoder) << QByteArray::fromHex(hex) << decimal
                                << QString(expected);
        };
        row("version 255", "version", "FF", "255");
        // The date is a count of days from 01/01/1998, high byte first: 0x0A59 is 10 * 256 + 89 =
        // 2649.
        row("maintenance 2649 days", "maintenance", "0A59", "03/04/2005");
        row("maintenance first day", "maintenance", "0000", "01/01/1998");
        row("maintenance last day", "maintenance", "FFFF", "06/06/2177");
        // A low byte of 0x80 or more must be taken as unsigned: 0x0A80 is 2688, whereas a signed
        // byte would lose 256 days.
        row("maintenance low byte 0x80", "maintenance", "0A80", "12/05/2005");
        row("type beyond the list", "type", "02", "2");
        row("background 40", "background", "28", "4,0");
        row("background 0", "background", "00", "0,0");
        row("background 0x96", "background", "96", "15,0");
        row("background 255", "background", "FF", "25,5");
        row("background decimal point", "background", "19", "2.5", u'.');
        row("background time", "backgroundTime", "48", "72");
        row("coefficient 130", "coefficient", "82", "130");
        row("period", "period", "0F", "15");
        // The tens are the low nibble of the first byte and the units the high nibble of the
        // second: 02 31 gives 2 and 3. The tens are not limited to 9, so 0C 31 gives 12 * 10 + 3 =
        // 123.
        row("number 23", "number", "0231", "23");
        row("number 29", "number", "0291", "29");
        row("number 0", "number", "0001", "0");
        row("number leading zero", "number", "0051", "5");
        row("number tens nibble 12", "number", "0C31", "123");
        row("number outer nibbles ignored", "number", "F23F", "23");
        row("start template", "start", "0858210313", "08:58 21/03/2013");
        // Each nibble is written as a number, so 0x0C gives 0 and then 12, hence "012".
        row("start nibble above 9", "start", "0C00010115", "012:00 01/01/2015");
        row("start cut short", "start", "08582103", "");
        // The count has its low byte first, the reverse of the maintenance date: 82 00 is 130 and
        // 00 01 is 256.
        row("count low byte first", "count", "8200", "130");
        row("count high byte", "count", "0001", "256");
        row("count maximum", "count", "FFFF", "65535");
    }

    void decodesFields() {
        QFETCH(QString, decoder);
        QFETCH(QByteArray, bytes);
        QFETCH(QChar, decimalSeparator);
        QFETCH(QString, expected);
        QCOMPARE(decode(decoder, bytes, Regional{decimalSeparator}), expected);
    }

    void decodesCommentThroughCodePage() {
        Block block = HeaderTemplate;
        // 0x80 and 0x9C are the euro sign and the oe ligature in Windows-1252 but control
        // characters in Latin-1, so they show which code page is used. Five bytes and eleven
        // spaces fill the 16-byte field.
        const QByteArray comment = QByteArray::fromHex("809CE9B041") + QByteArray(11, ' ');
        std::copy(comment.begin(), comment.end(), block.begin() + 30);
        InstrumentHeader header;
        decodeParameterReply(parameterReply(block), French, header);
        QCOMPARE(header.Comment,
                 QString::fromUtf16(u"\u20AC\u0153\u00E9\u00B0A") + QString(11, u' '));
    }

    // Each field is decoded exactly when all its bytes arrived; the others become empty.
    void shortReplyLeavesMissingFieldsEmpty() {
        const QByteArray full = parameterReply(HeaderTemplate);
        InstrumentHeader complete;
        decodeParameterReply(full, French, complete);
        // Pairs each text with the number of reply bytes it needs, one more than the index of its
        // last byte. The maintenance date, in bytes 4 and 5, needs 6: a reply of 5 bytes leaves it
        // empty, though its first byte arrived.
        const std::pair<QString InstrumentHeader::*, int> fieldEnds[] = {
            {&InstrumentHeader::Version, 4},        {&InstrumentHeader::MaintenanceDate, 6},
            {&InstrumentHeader::Background, 17},    {&InstrumentHeader::BackgroundTime, 18},
            {&InstrumentHeader::Coefficient, 26},   {&InstrumentHeader::Period, 30},
            {&InstrumentHeader::Number, 33},        {&InstrumentHeader::Comment, 49},
            {&InstrumentHeader::StartDateTime, 54},
        };
        for (int length = 0; length <= 54; ++length) {
            // Starting from a fully decoded header shows that missing fields are cleared; from a
            // blank one, stale values left in place would go unnoticed.
            InstrumentHeader header = complete;
            decodeParameterReply(QByteArrayView(full).first(length), French, header);
            for (const auto& [member, end] : fieldEnds)
                QCOMPARE(header.*member, length >= end ? complete.*member : QString());
            // The type is an int, so it stays out of the table and uses -1 for "not received". It
            // lies in reply byte 7 and needs 8 bytes.
            QCOMPARE(header.TypeIndex, length >= 8 ? 1 : -1);
        }
    }

    void regionalFromLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QChar>("decimalSeparator");
        QTest::newRow("French") << "fr_FR" << QChar(u',');
        QTest::newRow("British") << "en_GB" << QChar(u'.');
        QTest::newRow("American") << "en_US" << QChar(u'.');
        QTest::newRow("German") << "de_DE" << QChar(u',');
        QTest::newRow("Dutch") << "nl_NL" << QChar(u',');
        QTest::newRow("C") << "C" << QChar(u'.');
    }

    void regionalFromLocale() {
        QFETCH(QString, locale);
        QFETCH(QChar, decimalSeparator);
        // The locale is named in the row, so the result does not depend on the settings of the
        // machine running the test.
        const Regional regional = Regional::fromLocale(QLocale(locale));
        QCOMPARE(regional.decimalSeparator, decimalSeparator);
    }

    // The panels' masks and the tool's help write the instrument's dates dd/mm/yyyy: every
    // setting reads and writes them so, and only the decimal separator follows the settings.
    void datesKeepTheirSlashesUnderEverySetting_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("background");
        QTest::newRow("French") << "fr_FR"
                                << "4,0";
        QTest::newRow("British") << "en_GB"
                                 << "4.0";
        QTest::newRow("American") << "en_US"
                                  << "4.0";
        QTest::newRow("German") << "de_DE"
                                << "4,0";
        QTest::newRow("Dutch") << "nl_NL"
                               << "4,0";
    }

    void datesKeepTheirSlashesUnderEverySetting() {
        QFETCH(QString, locale);
        QFETCH(QString, background);
        const Regional regional = Regional::fromLocale(QLocale(locale));
        InstrumentHeader header;
        decodeParameterReply(parameterReply(HeaderTemplate), regional, header);
        // German dates are usually written with dots and American ones month first; neither habit
        // may reach these texts.
        QCOMPARE(header.MaintenanceDate, "03/04/2005");
        QCOMPARE(header.StartDateTime, "08:58 21/03/2013");
        QCOMPARE(header.Background, background);

        // The texts decoded give back the block they came from.
        TransferFields fields{header.Number,          header.TypeIndex,      header.StartDateTime,
                              header.MaintenanceDate, header.Period,         header.Coefficient,
                              header.Background,      header.BackgroundTime, header.Comment};
        // mid(1) drops the command byte, leaving the 51 bytes of the block.
        QCOMPARE(buildInitPayload(fields, regional).mid(1).toHex(' '),
                 toByteArray(HeaderTemplate).toHex(' '));
        // Steps of 7 keep the loop short while covering the whole range; the last value is 65534,
        // and the row tables test 65535 itself.
        for (int days = 0; days <= 0xFFFF; days += 7) {
            Block block = HeaderTemplate;
            block[1] = quint8(days >> 8);
            block[2] = quint8(days & 0xFF);
            decodeParameterReply(parameterReply(block), regional, header);
            fields.maintenanceDate = header.MaintenanceDate;
            // The two date bytes are at 1 and 2 in the block, and one further on in the payload,
            // behind the command byte.
            QCOMPARE(buildInitPayload(fields, regional).mid(2, 2), toByteArray(block).mid(1, 2));
        }
        // Both 12 and 5 are valid months, so swapping day and month would give another real date
        // instead of an error. Only the bytes, 0x0A80 for 2688 days, tell the two apart.
        fields.maintenanceDate = "12/05/2005";
        QCOMPARE(buildInitPayload(fields, regional).mid(2, 2).toHex(), "0a80");
    }

    void encodesFields_data() {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QChar>("decimalSeparator");
        const auto row = [](const char* encoder, const QString& text, int offset, const char* hex,
                            QChar decimal = u',') {
            const QString name = QStringLiteral("%1 '%2'").arg(encoder, text);
            QTest::newRow(qPrintable(name))
                << QString(encoder) << text << offset << QByteArray::fromHex(hex) << decimal;
        };
        // Only the inner nibbles belong to the number; the 0 and the final 1 around 2 and 3 are
        // the template's own.
        row("number", "23", 28, "0231");
        row("number", "7", 28, "0071");
        row("number", "+7", 28, "0071");
        row("number", "0", 28, "0001");
        row("number", "99", 28, "0991");
        row("type", "0", 4, "00");
        row("type", "1", 4, "01");
        // -1, the index a short reply leaves, is accepted and stored as 0xFF.
        row("type", "-1", 4, "FF");
        row("start", "08:58 21/03/2013", 46, "0858210313");
        // Only the last two digits of the year are stored, so 1999 becomes 99 and the century is
        // lost.
        row("start", "23:59 31/12/1999", 46, "2359311299");
        row("maintenance", "03/04/2005", 1, "0A59");
        row("maintenance", "3/4/2005", 1, "0A59");
        row("maintenance", "12/05/2005", 1, "0A80");
        row("maintenance", "01/01/1998", 1, "0000");
        row("maintenance", "06/06/2177", 1, "FFFF");
        row("period", "60", 26, "3C");
        row("period", "0", 26, "00");
        row("coefficient", "45", 22, "2D");
        row("coefficient", "255", 22, "FF");
        row("background", "4,0", 13, "28");
        row("background", "2,5", 13, "19");
        // The byte counts tenths, and an exact half goes to the even neighbour: 2.5 gives 2, while
        // 7.5 gives 8 and 3.5 gives 4. Just past the half, 2.501 rounds up to 3.
        row("background", "0,25", 13, "02");
        row("background", "0,75", 13, "08");
        row("background", "0,35", 13, "04");
        row("background", "0,2501", 13, "03");
        row("background", "0,2499", 13, "02");
        row("background", "15,0", 13, "96");
        row("background", "25,5", 13, "FF");
        // The range is checked after rounding: 255.4 becomes 255 and fits. In the same way -0,04
        // is -0.4 tenths and becomes 0, not a refused negative.
        row("background", "25,54", 13, "FF");
        row("background", "3", 13, "1E");
        row("background", ",5", 13, "05");
        row("background", "-0,04", 13, "00");
        row("background", "2.5", 13, "19", u'.');
        // Either separator is read, whatever the regional settings say.
        row("background", "2.5", 13, "19");
        row("background", "2,5", 13, "19", u'.');
        row("backgroundTime", "72", 14, "48");
        // One character takes one byte, and spaces fill the field to 16, so a shorter comment
        // leaves nothing of the template's behind.
        row("comment", "é", 30, "E9202020202020202020202020202020");
        row("comment", "", 30, "20202020202020202020202020202020");
        row("comment", "ABCDEFGHIJKLMNOP", 30, "4142434445464748494A4B4C4D4E4F50");
        row("comment", "€Ÿ?", 30, "809F3F20202020202020202020202020");
    }

    // The field gets its bytes and every other byte keeps the template's value.
    void encodesFields() {
        QFETCH(QString, encoder);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        QFETCH(QChar, decimalSeparator);
        Block block = HeaderTemplate;
        encode(encoder, block, text, Regional{decimalSeparator});
        QByteArray wanted = toByteArray(HeaderTemplate);
        // Replaces as many bytes as the row expects, so the length stays 51 and the comparison
        // also catches a write outside the field.
        wanted.replace(offset, expected.size(), expected);
        QCOMPARE(toByteArray(block).toHex(' '), wanted.toHex(' '));
    }

    void numberKeepsOuterNibbles() {
        Block block;
        // With every bit set beforehand, a nibble wrongly cleared would show: 2 and 3 go in the
        // middle and the outer F's remain.
        block.fill(0xFF);
        EncodeInstrumentNumber(block, "23");
        QCOMPARE(int(block[28]), 0xF2);
        QCOMPARE(int(block[29]), 0x3F);
    }

    void refusesEntries_data() {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Field>("field");
        const auto row = [](const char* encoder, const QString& text, Field field) {
            const QString name = QStringLiteral("%1 '%2'").arg(encoder, text);
            QTest::newRow(qPrintable(name)) << QString(encoder) << text << field;
        };
        // Just ASCII digits count, with no spaces trimmed: the last entry is an Arabic-Indic five,
        // a digit to Unicode but not to this field.
        for (const char* text : {"100", "-1", "", "1a", " 5", "5 ", "0x5", "٥"})
            row("number", text, Field::Number);
        row("type", "2", Field::Type);
        row("type", "-2", Field::Type);
        for (const char* text : {"", "256", "-5", "15,0"})
            row("period", text, Field::Period);
        // The last entry is too large for an int and must be refused, not wrapped into range.
        for (const char* text : {"", "256", "-1", "abc", "99999999999999999999"})
            row("coefficient", text, Field::Coefficient);
        for (const char* text : {"", "256", "-1"})
            row("backgroundTime", text, Field::BackgroundTime);
        // 25,55 is 255.5 tenths, which rounds to 256 and no longer fits a byte; -0,06 is -0.6 and
        // rounds to -1. Both separators are read, but only one may appear.
        for (const char* text :
             {"", "abc", "25,6", "25,55", "-0,06", "25.6", "2,5,0", "2;5", ",", "+"})
            row("background", text, Field::Background);
        // 07/06/2177 would be day 65536, one more than two bytes hold. The year needs four digits
        // and the separators must be slashes, though a one-digit day or month is accepted.
        for (const char* text : {"", "31/12/1997", "07/06/2177", "__/__/____", "03/04/____",
                                 "31/02/2005", "03/04/05", "03.04.2005", "+3/04/2005"})
            row("maintenance", text, Field::MaintenanceDate);
        // Every position must hold a digit: a blank is refused here, whereas the clock's time
        // reads it as zero.
        for (const char* text : {"", "08:58 21/03/201", "0_:58 21/03/2013", "08:5a 21/03/2013",
                                 "08:58 21/03/20 3", "+8:58 21/03/2013"})
            row("start", text, Field::StartDateTime);
        // Counted in characters: 16 characters outside the Basic Multilingual Plane are 32
        // UTF-16 units, and "é" is one character but two in its decomposed form.
        for (const QString& text : {QStringLiteral("ABCDEFGHIJKLMNOPQ"), QStringLiteral("€Ł"),
                                    QStringLiteral("Cave \U0001F600"), QStringLiteral("e\u0301"),
                                    QString(16, QChar(u'\u0100'))})
            row("comment", text, Field::Comment);
        // The instrument's comment is printable text: no control character, C0, DEL or C1.
        for (const QString& text :
             {QStringLiteral("Cave\tnord"), QStringLiteral("Cave\nnord"), QStringLiteral("\x01"),
              QStringLiteral("Cave\x7f"), QStringLiteral("\u0085"), QStringLiteral("Cave\u009d")})
            row("new comment", text, Field::Comment);
    }

    // A comment the instrument holds goes back as it is, whatever its bytes (one never set may
    // hold zeros), while a new one is printable text.
    void heldCommentSentBackAsItIs() {
        // The zero is added as a QChar because a literal beginning with it would be taken as an
        // empty text.
        const QString held = QString(QChar(0)) + QStringLiteral("Cave\x01");
        // The second argument is the comment the instrument holds; a new text equal to it passes
        // despite its control characters.
        checkNewComment(held, held);
        Block block = HeaderTemplate;
        EncodeComment(block, held);
        // The explicit length of 6 keeps both arrays whole, as a QByteArray made from a plain C
        // string stops at the first zero.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(block.data()) + 30, 6),
                 QByteArray("\0Cave\x01", 6));
        // The exemption is for the identical text only: this one lacks the leading zero, so its
        // control character counts again. Without a second argument even the held text is refused.
        QVERIFY_THROWS_EXCEPTION(EncodeError, checkNewComment(QStringLiteral("Cave\x01"), held));
        QVERIFY_THROWS_EXCEPTION(EncodeError, checkNewComment(held));
    }

    // A refused entry throws, names its field and leaves the block as it was.
    void refusesEntries() {
        QFETCH(QString, encoder);
        QFETCH(QString, text);
        QFETCH(Field, field);
        Block block = HeaderTemplate;
        try {
            encode(encoder, block, text, French);
            QFAIL("the entry was accepted");
        } catch (const EncodeError& error) {
            QCOMPARE(int(error.field()), int(field));
            QVERIFY(!error.detail().isEmpty());
        }
        // Encoders must check before they write, since a block half changed by a refused entry
        // could not be used again.
        QVERIFY(block == HeaderTemplate);
    }

    // Whatever the instrument sends must survive being shown and sent back: all 256 background
    // bytes with either separator, and every seventh maintenance day, return to the same bytes.
    void decodedTextsEncodeBack() {
        for (const Regional regional : {French, Regional{u'.'}}) {
            for (int byte = 0; byte <= 255; ++byte) {
                Block block{};
                EncodeBackground(block, DecodeBackground(quint8(byte), regional), regional);
                QCOMPARE(int(block[13]), byte);
            }
            for (int days = 0; days <= 0xFFFF; days += 7) {
                Block block{};
                EncodeMaintenanceDate(block, DecodeMaintenanceDate(days >> 8, days & 0xFF));
                QCOMPARE(block[1] * 256 + block[2], days);
            }
        }
    }

    // Decoded template fields give the template's own bytes; only the start changes.
    void payloadCarriesTemplate() {
        InstrumentHeader header;
        decodeParameterReply(parameterReply(HeaderTemplate), French, header);
        const TransferFields fields{
            header.Number,          header.TypeIndex,      "08:30 15/06/2014",
            header.MaintenanceDate, header.Period,         header.Coefficient,
            header.Background,      header.BackgroundTime, header.Comment};
        const QByteArray payload = buildInitPayload(fields, French);

        // One command byte, 0x49 or "I", and the 51 bytes of the block.
        QCOMPARE(payload.size(), 52);
        QCOMPARE(payload.at(0), '\x49');
        QByteArray expected = toByteArray(HeaderTemplate);
        // The start is the one entry that differs from the template, so its five bytes at 46 are
        // the only ones expected to change.
        expected.replace(46, 5, QByteArray::fromHex("0830150614"));
        QCOMPARE(payload.mid(1).toHex(' '), expected.toHex(' '));
    }

    // Fixes which field is reported when several are wrong. Rows with two broken entries name the
    // later one first, so the expected field is always the second: with period and number broken,
    // number is reported. Reordering the encoders inside buildInitPayload can break these rows.
    void payloadReportsFirstFailingField_data() {
        QTest::addColumn<QStringList>("broken");
        QTest::addColumn<Field>("field");
        QTest::newRow("period without selection") << QStringList{"period"} << Field::Period;
        QTest::newRow("number before period") << QStringList{"period", "number"} << Field::Number;
        QTest::newRow("type before start") << QStringList{"start", "type"} << Field::Type;
        QTest::newRow("start before maintenance")
            << QStringList{"maintenance", "start"} << Field::StartDateTime;
        QTest::newRow("maintenance before period")
            << QStringList{"period", "maintenance"} << Field::MaintenanceDate;
        QTest::newRow("coefficient before background")
            << QStringList{"background", "coefficient"} << Field::Coefficient;
        QTest::newRow("background before its time")
            << QStringList{"backgroundTime", "background"} << Field::Background;
        QTest::newRow("background time") << QStringList{"backgroundTime"} << Field::BackgroundTime;
    }

    void payloadReportsFirstFailingField() {
        QFETCH(QStringList, broken);
        QFETCH(Field, field);
        // Starting from entries that all pass ensures that the error can come only from those the
        // row breaks.
        TransferFields fields = validFields();
        for (const QString& name : broken)
            breakField(fields, name);
        try {
            buildInitPayload(fields, French);
            QFAIL("the payload was built");
        } catch (const EncodeError& error) {
            QCOMPARE(int(error.field()), int(field));
        }
    }
};

// Provides main() with a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestHeader)
#include "test_header.moc"
