/*
 * Checks, normalises and words the record of how an instrument was placed and retrieved. Times are
 * typed in several forms, kept as text in one form and shown in another, and the parser accepts
 * both the kept and the shown form. Tidying rewrites the fields in place and returns a message at
 * the first problem, or nothing when the record is accepted. The rows for display are then built
 * from the kept texts, leaving out whatever is empty.
 */
#include "figures/custody.h"

#include "figures/campaigntext.h"

namespace nivalis {

namespace {
// Changing this form affects texts already kept: the parser and the display both read them back
// with it.
const QString KeptForm = QStringLiteral("yyyy-MM-dd HH:mm");
} // namespace

QDateTime custodyTimeOf(const QString& text) {
    const QString simple = text.simplified();
    // Because the kept form is accepted too, a record already tidied can be tidied again without
    // change.
    for (const QString& format : {QStringLiteral("dd/MM/yyyy HH:mm"), KeptForm}) {
        if (QDateTime time = QDateTime::fromString(simple, format); time.isValid())
            return time;
    }
    // Seconds and a zone are more than the periods say: the wall-clock minute counts.
    QDateTime time = QDateTime::fromString(simple, Qt::ISODate);
    if (!time.isValid())
        return {};
    // The clock reading is taken as written, without converting the zone: 2024-03-05T14:30:45Z
    // becomes 14:30 on that date in local time.
    return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute()));
}

QString keptCustodyTime(const QDateTime& time) {
    return time.isValid() ? time.toString(KeptForm) : QString();
}

// A text that does not parse in the kept form, an empty one included, comes back unchanged, so
// nothing typed disappears from view.
QString shownCustodyTime(const QString& kept) {
    const QDateTime time = QDateTime::fromString(kept, KeptForm);
    return time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : kept;
}

// On failure the fields handled before the bad one have already been rewritten, so the caller's
// record may be partly normalised.
std::optional<QString> tidyCustody(CampaignCustody& custody) {
    for (const CustodyField& field : CustodyFields) {
        QString& text = custody.*field.text;
        text = text.simplified();
        // An empty field is accepted, and one that is not a time only has its spaces simplified.
        if (text.isEmpty() || !field.time)
            continue;
        const QDateTime time = custodyTimeOf(text);
        if (!time.isValid())
            return CampaignText::tr("heure impossible : %1 (\"jj/mm/aaaa hh:mm\" attendu)")
                .arg(text);
        text = keptCustodyTime(time);
    }
    // The state is optional, but when given it must match one of the two codes exactly, as the row
    // builder compares it the same way.
    if (!custody.found.isEmpty() && custody.found != QLatin1String(CustodyAsPlaced) &&
        custody.found != QLatin1String(CustodyMoved))
        return CampaignText::tr("état de l'instrument impossible : %1 (%2 ou %3 attendu)")
            .arg(custody.found, QLatin1String(CustodyAsPlaced), QLatin1String(CustodyMoved));
    if (!custody.seal.isEmpty() && custody.seal != QLatin1String(CustodySealIntact) &&
        custody.seal != QLatin1String(CustodySealBroken))
        return CampaignText::tr("état du scellé impossible : %1 (%2 ou %3 attendu)")
            .arg(custody.seal, QLatin1String(CustodySealIntact), QLatin1String(CustodySealBroken));
    const QDateTime placed = custodyTimeOf(custody.placedAt);
    const QDateTime retrieved = custodyTimeOf(custody.retrievedAt);
    // The order is checked only when both times are known, and equal times pass. This comes after
    // the loop, so the texts compared are already in the kept form.
    if (placed.isValid() && retrieved.isValid() && retrieved < placed)
        return CampaignText::tr("l'instrument est retiré (%1) avant d'être posé (%2)")
            .arg(shownCustodyTime(custody.retrievedAt), shownCustodyTime(custody.placedAt));
    return std::nullopt;
}

// A time that is empty or unreadable comes out as an invalid QDateTime.
CustodyTimes custodyTimesOf(const CampaignCustody& custody) {
    return {custodyTimeOf(custody.closedSince), custodyTimeOf(custody.fanSince)};
}

QString custodyHeading() {
    return CampaignText::tr("Chaîne de traçabilité");
}

QList<std::pair<QString, QString>> custodyRows(const CampaignCustody& c) {
    QList<std::pair<QString, QString>> rows;
    // Rows with nothing to say are dropped here, so the callers below can pass empty values
    // freely.
    const auto add = [&rows](const QString& label, const QString& value) {
        if (!value.isEmpty())
            rows.append({label, value});
    };
    QStringList placed;
    for (const QString& part : {shownCustodyTime(c.placedAt), c.placedBy, c.placedWhere})
        if (!part.isEmpty())
            placed << part;
    add(CampaignText::tr("Posé"), placed.join(QStringLiteral(", ")));
    add(CampaignText::tr("Bâtiment fermé depuis"), shownCustodyTime(c.closedSince));
    add(CampaignText::tr("Ventilateur de remédiation en marche depuis"),
        shownCustodyTime(c.fanSince));
    QStringList retrieved;
    for (const QString& part : {shownCustodyTime(c.retrievedAt), c.retrievedBy})
        if (!part.isEmpty())
            retrieved << part;
    // The codes are turned into translated words, and a code that is neither of the two adds
    // nothing. The state or the seal alone is enough to produce the retrieval row, even without a
    // time or a name.
    if (c.found == QLatin1String(CustodyAsPlaced))
        retrieved << CampaignText::tr("trouvé tel que posé");
    else if (c.found == QLatin1String(CustodyMoved))
        retrieved << CampaignText::tr("trouvé déplacé");
    if (c.seal == QLatin1String(CustodySealIntact))
        retrieved << CampaignText::tr("scellé intact");
    else if (c.seal == QLatin1String(CustodySealBroken))
        retrieved << CampaignText::tr("scellé rompu");
    add(CampaignText::tr("Retiré"), retrieved.join(QStringLiteral(", ")));
    return rows;
}

} // namespace nivalis
