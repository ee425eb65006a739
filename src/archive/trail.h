#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace nivalis {

// One change the archive made to what a report rests on. Events are never changed nor removed:
// each holds the SHA-256 of the one before, so that an event edited, removed or slipped in
// breaks the chain at that place.
struct TrailEvent {
    qint64 sequence = 0; // from 1, without a gap
    QDateTime at;        // UTC
    QString account;     // the operating system's account that ran the program
    QString role;        // the database's role, on a server; empty on SQLite
    QString host;
    QString program;
    QString kind;        // one of the Kind* names below
    qint64 campaign = 0; // 0 for a change that is no campaign's (the register)
    QString field;
    QString oldValue;
    QString newValue;
    QString reason;
    QString previous; // the hash of the event before, in hexadecimal; empty for the first
    QString hash;     // of this event and the one before

    // The SHA-256 of the event's fields and the previous hash, each field's length before it so
    // that no two events read the same.
    QString computedHash() const;
};

inline constexpr const char* KindArchived = "archived";          // a download from the instrument
inline constexpr const char* KindImported = "imported";          // a result file
inline constexpr const char* KindExtended = "extended";          // a longer download replaced it
inline constexpr const char* KindKeptBeside = "kept-beside";     // a file kept beside a campaign
inline constexpr const char* KindDetails = "details";            // one detail changed
inline constexpr const char* KindRegister = "register";          // an instrument's register entry
inline constexpr const char* KindQualityCheck = "quality-check"; // a comparison check kept
inline constexpr const char* KindCalibration = "calibration";    // a calibration entered
inline constexpr const char* KindDeleted = "deleted";
inline constexpr const char* KindFingerprinted = "fingerprinted"; // archived before the trail
inline constexpr const char* KindReport = "report";               // a report issued

// The SHA-256 of the instrument's bytes as the archive keeps them (the parameter block, then
// the records), or of an imported file's lines as kept, in hexadecimal.
QString rawDataFingerprint(const QByteArray& parameterBlock, const QByteArray& records,
                           const QString& keptLines);
QString sha256Hex(const QByteArray& bytes);

// The account the operating system runs this program under, as the system gives it: no
// environment variable, which any program's caller sets as it likes.
QString operatingSystemAccount();

// A report issued from the archive: its number, unique to the laboratory, its version among the
// campaign's reports, the one it replaces and what changed since, and the SHA-256 of its bytes.
struct IssuedReport {
    QString number; // PREFIX-YYYY-NNNN
    int version = 1;
    QString replaces;    // the campaign's report before, if any
    QStringList changes; // the fields changed since it, in the trail's names
    QString sha256;
    QByteArray bytes;
    QString dataFingerprint; // the campaign's raw data's, as the report is made from them
    QString signer;          // whom the certificate it is signed with names; empty: not signed
};
// What `verify` finds of a PDF: a report this archive issued, unchanged, and still the
// campaign's latest, its data and details as they were.
struct ReportVerdict {
    QString sha256;       // of the file's bytes
    bool known = false;   // a report of this archive, by its bytes or by the number it names
    bool altered = false; // its bytes are not those issued
    QString number;
    qint64 campaign = 0;
    int version = 0;
    QString replacedBy;       // the campaign's newer report, if any
    QStringList changedSince; // the campaign's details changed since
    bool dataChanged = false; // its raw data are not those the report was made from
    bool intact() const {
        return known && !altered && replacedBy.isEmpty() && changedSince.isEmpty() && !dataChanged;
    }
};

// The report's number for its prefix (the laboratory's), year and sequence.
QString reportNumber(const QString& prefix, int year, qint64 sequence);

// What `archive check` found wrong, and where.
struct TrailProblem {
    qint64 campaign = 0; // 0 when no campaign's
    qint64 sequence = 0; // the event, 0 when no event's
    QString what;
};
struct ArchiveCheck {
    int campaigns = 0;
    int events = 0;
    QList<TrailProblem> problems;
    bool intact() const { return problems.isEmpty(); }
};

} // namespace nivalis
