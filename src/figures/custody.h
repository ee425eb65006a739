#pragma once

#include "figures/validity.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace nivalis {

// The campaign's chain of custody as the technician records it: who placed the instrument,
// when and where, the conditions of the measurement, and who retrieved it and what was found.
// Times are the site's local time, as the periods are, kept as "yyyy-MM-dd HH:mm"; an empty
// text is a thing not said.
struct CampaignCustody {
    QString placedAt;
    QString placedBy;
    QString placedWhere;
    QString closedSince; // closed-building conditions since
    QString fanSince;    // a mitigation fan running since
    QString retrievedAt;
    QString retrievedBy;
    QString found; // CustodyAsPlaced, CustodyMoved, or empty
    QString seal;  // CustodySealIntact, CustodySealBroken, or empty
    bool isEmpty() const { return *this == CampaignCustody{}; }
    friend bool operator==(const CampaignCustody&, const CampaignCustody&) = default;
};

inline constexpr const char* CustodyAsPlaced = "as-placed";
inline constexpr const char* CustodyMoved = "moved";
inline constexpr const char* CustodySealIntact = "intact";
inline constexpr const char* CustodySealBroken = "broken";

// Each part of the custody by its name: its event's field in the trail, its JSON key; its
// column in the archive is the name after "custody_".
struct CustodyField {
    const char* name;
    QString CampaignCustody::*text;
    bool time; // a date and time
};
inline constexpr CustodyField CustodyFields[] = {
    {"placed_at", &CampaignCustody::placedAt, true},
    {"placed_by", &CampaignCustody::placedBy, false},
    {"placed_where", &CampaignCustody::placedWhere, false},
    {"closed_since", &CampaignCustody::closedSince, true},
    {"fan_since", &CampaignCustody::fanSince, true},
    {"retrieved_at", &CampaignCustody::retrievedAt, true},
    {"retrieved_by", &CampaignCustody::retrievedBy, false},
    {"found", &CampaignCustody::found, false},
    {"seal", &CampaignCustody::seal, false},
};

// A time as a technician types it ("dd/mm/yyyy hh:mm", or "yyyy-mm-dd hh:mm", or ISO 8601);
// an invalid time for a text that names none.
QDateTime custodyTimeOf(const QString& text);
// The form the custody keeps; and shown to a reader, "dd/mm/yyyy hh:mm".
QString keptCustodyTime(const QDateTime& time);
QString shownCustodyTime(const QString& kept);

// The custody made tidy as it is kept: blanks folded, each time in the kept form. What is wrong
// (in the user's language), or nothing.
std::optional<QString> tidyCustody(CampaignCustody& custody);

// The times the validity of the campaign follows, from the custody.
CustodyTimes custodyTimesOf(const CampaignCustody& custody);

// The custody as the report prints it: one "label: value" row per part said; none when nothing
// is said.
QList<std::pair<QString, QString>> custodyRows(const CampaignCustody& custody);
QString custodyHeading(); // "Chaîne de traçabilité"

} // namespace nivalis
