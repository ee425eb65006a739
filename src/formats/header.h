#pragma once

#include "formats/encodeerror.h"
#include "formats/parameters.h"
#include "formats/regional.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace nivalis {

// The instrument's 51-byte parameter block: identity, calibration, campaign settings,
// maintenance date and comment. Read with "e", written with "I".
constexpr int BlockSize = 51;
using Block = std::array<quint8, BlockSize>;

// The block every initialisation starts from: the bytes the program never sets reach the
// instrument as they stand here.
extern const Block HeaderTemplate;

// The block as the panels, the lists and the result file show it: texts made from its values.
struct InstrumentHeader {
    QString Version;
    QString MaintenanceDate;
    int TypeIndex = 0; // 0 "Corvane MC", 1 "Nivalis P"; any other value selects no entry
    QString Background;
    QString BackgroundTime;
    QString Coefficient;
    QString Period;
    QString Number;
    QString Comment;
    QString StartDateTime;
    QString MeasurementCount;
    friend bool operator==(const InstrumentHeader&, const InstrumentHeader&) = default;
};

// The name of an instrument type index: "Corvane MC" (0), "Nivalis P" (1), empty for any other.
QString instrumentTypeName(int typeIndex);

// Decoders: the bytes of one field in block order; every byte value gives a text.
QString DecodeVersion(quint8 byte0);
// "dd/mm/yyyy".
QString DecodeMaintenanceDate(quint8 byte1, quint8 byte2);
int DecodeInstrumentType(quint8 byte4);
QString DecodeBackground(quint8 byte13, const Regional& regional);
QString DecodeBackgroundTime(quint8 byte14);
QString DecodeCoefficient(quint8 byte22);
QString DecodePeriod(quint8 byte26);
QString DecodeInstrumentNumber(quint8 byte28, quint8 byte29);
// Bytes 46 to 50; fewer than five bytes give an empty text.
QString DecodeStartDateTime(QByteArrayView bytes46to50);
// The count of stored measurements, least significant byte first.
QString DecodeMeasurementCount(quint8 low, quint8 high);

// The texts of a block's values in the reader's regional settings; a field without a value
// becomes an empty text, and TypeIndex -1.
InstrumentHeader headerOf(const ParameterBlock& block, const Regional& regional);

// Decodes a reply to "e" (the block at reply offset 3) into every field but MeasurementCount.
// A reply cut short is read no further than it goes: a field whose bytes did not all arrive
// becomes an empty text, and TypeIndex -1.
void decodeParameterReply(QByteArrayView reply, const Regional& regional, InstrumentHeader& header);
// The block's bytes as a reply to "e" carries them; fewer when the reply was cut short.
QByteArray parameterBlockOf(QByteArrayView reply);

// Encoders: each writes its field into HeaderBuffer and nothing else, or throws EncodeError
// naming the field, leaving HeaderBuffer untouched, when the text cannot be stored as it stands.
void EncodeInstrumentNumber(Block& HeaderBuffer, const QString& text);
// A list index: 0 or 1, -1 for no selection (stored as 0xFF).
void EncodeInstrumentType(Block& HeaderBuffer, int listIndex);
// "hh:nn dd/mm/yyyy"; only the digit positions are read, the century is not.
void EncodeStartDateTime(Block& HeaderBuffer, const QString& text);
// "dd/mm/yyyy"; a day or month may have one digit.
void EncodeMaintenanceDate(Block& HeaderBuffer, const QString& text);
void EncodePeriod(Block& HeaderBuffer, const QString& text);
void EncodeCoefficient(Block& HeaderBuffer, const QString& text);
void EncodeBackground(Block& HeaderBuffer, const QString& text, const Regional& regional);
void EncodeBackgroundTime(Block& HeaderBuffer, const QString& text);
// Never fails: the first 16 characters, padded with blanks.
void EncodeComment(Block& HeaderBuffer, const QString& text);

// The instrument's comment is printable text: a control character in a new comment is refused,
// by throwing EncodeError. held is what the instrument holds, sent back as it is when the entry
// leaves it unchanged (a comment never set may hold any byte).
void checkNewComment(const QString& text, const std::optional<QString>& held = {});

// A background counted for no time has no known uncertainty: 0 h is refused as a new
// background measuring time, by throwing EncodeError. held is what the instrument holds, kept as
// it is when the entry leaves it unchanged; without it, the entry is a new value.
void checkNewBackgroundTime(const QString& text, const std::optional<QString>& held = {});

// The entries of the "Paramètres à transférer" column an initialisation writes.
struct TransferFields {
    QString number;
    int typeIndex = 1;
    QString startDateTime;
    QString maintenanceDate;
    QString period;
    QString coefficient;
    QString background;
    QString backgroundTime;
    QString comment;
};

// "I" followed by the template overwritten with the fields: 52 bytes. Throws EncodeError for
// the first field that cannot be stored.
QByteArray buildInitPayload(const TransferFields& fields, const Regional& regional);

} // namespace nivalis
