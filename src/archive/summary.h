#pragma once

#include "archive.h"

#include <QString>

#include <array>
#include <string>
#include <string_view>

// A listing reads a hundred thousand campaigns: each row's figures and details come packed in
// one text, made whenever the row changes, rather than as some twenty values each converted on
// its own. Fields are separated by the unit separator; a backslash, that separator or a
// character 0 inside a field is escaped.

namespace nivalis {

// The archive's form of a time: UTC, to the second, with no zone.
inline const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

int outcomeCode(DownloadOutcome outcome);
DownloadOutcome outcomeOf(int code);

// A summary is a cache of its row's columns: it begins with the row's id and ends with the
// form it was made in, so that a summary copied from another row, left from an older program or
// damaged is told from a sound one and made again from the columns.
QString packSummary(const ArchivedCampaign& campaign);

// Reads the packed summaries of a listing, one after the other, where the driver hands them
// over: the bytes of their UTF-8 (SQLite) or the characters of a text (PostgreSQL). Texts that
// repeat from row to row (an instrument's number, the PC, the account, a site) are made once
// and shared by every campaign that has them: a listing reads a hundred thousand of them.
class SummaryReader {
public:
    // False when the summary is not the sound one of the row numbered `id` in this program's
    // form (another row's, cut, an older form, a field that does not read): the campaign is
    // then to be made from the row's columns.
    bool read(ArchivedCampaign& campaign, std::string_view utf8, qint64 id);
    bool read(ArchivedCampaign& campaign, std::u16string_view text, qint64 id);

    // The slots of the texts that repeat; the campaign's start is its own.
    static constexpr int Slots = 5 + int(std::size(DetailFields));
    static constexpr int Ways = 64;
    struct Held {
        std::string raw;
        QString text;
    };
    using Texts = std::array<std::array<Held, Ways>, Slots>;

private:
    Texts texts_;
};

} // namespace nivalis
