/*
 * Implements the archive's history, check and delete subcommands on top of the shared
 * ArchiveCommand. Options are validated in readOptions, while handle works through archive_, which
 * must already be open by then. History and check print either text or, with --json, an object for
 * programs; delete prints one line of text.
 */
#include "cli/trailcommand.h"

#include <QJsonArray>
#include <QJsonObject>

namespace nivalis {

namespace {

// Times are given in UTC with milliseconds, and the texts go out raw, whereas the text listing
// passes them through printable(). The campaign number is present even when it is zero, and the
// two hashes let a reader follow the chain from event to event.
QJsonObject eventJson(const TrailEvent& e) {
    return {{"sequence", e.sequence},
            {"at", e.at.toUTC().toString(Qt::ISODateWithMs)},
            {"account", e.account},
            {"role", e.role},
            {"host", e.host},
            {"program", e.program},
            {"kind", e.kind},
            {"campaign", e.campaign},
            {"field", e.field},
            {"old_value", e.oldValue},
            {"new_value", e.newValue},
            {"reason", e.reason},
            {"previous_hash", e.previous},
            {"hash", e.hash}};
}

} // namespace

int ArchiveHistoryCommand::readOptions() {
    const QStringList positionals = parser_.positionalArguments();
    if (positionals.size() > 1)
        return usage(CliText::tr("Un seul numéro de campagne."));
    // No number leaves campaign_ unset, and history() then returns the whole trail.
    if (positionals.isEmpty())
        return Done;
    campaign_ = campaignId(positionals.first());
    return campaign_ ? int(Done) : usage(badCampaignId(positionals.first()));
}

int ArchiveHistoryCommand::handle() {
    const std::optional<QList<TrailEvent>> events = archive_->history(campaign_);
    if (!events)
        return archiveFailed();
    // With no event the JSON still holds an empty "events" array; the "Aucun événement" line
    // belongs to the text output only.
    if (parser_.isSet("json")) {
        QJsonArray array;
        for (const TrailEvent& e : *events)
            array.append(eventJson(e));
        print(QJsonObject{{"events", array}});
        return Done;
    }
    for (const TrailEvent& e : *events) {
        // The role is appended only when known: account "labo" with role "admin" reads
        // "labo/admin", and without a role just "labo".
        const QString who = e.role.isEmpty() ? e.account : e.account + u'/' + e.role;
        QString line = tr("%1  %2 UTC  %3  %4 sur %5 (%6)")
                           .arg(e.sequence)
                           .arg(e.at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                e.kind, printable(who), printable(e.host), printable(e.program));
        if (e.campaign > 0)
            line += tr("  campagne %1").arg(e.campaign);
        // The three values are passed in one arg() call, which replaces the markers together, so a
        // "%1" inside a recorded value is not taken for a marker.
        line += tr("  %1 : « %2 » → « %3 »")
                    .arg(printable(e.field), printable(e.oldValue), printable(e.newValue));
        if (!e.reason.isEmpty())
            line += tr("  motif : %1").arg(printable(e.reason));
        env_.out << line << '\n';
    }
    if (events->isEmpty())
        env_.out << tr("Aucun événement") << '\n';
    return Done;
}

int ArchiveCheckCommand::handle() {
    // No result means the check could not be carried out. Damage found is a normal result, listed
    // in problems.
    const std::optional<ArchiveCheck> found = archive_->check();
    if (!found)
        return archiveFailed();
    if (parser_.isSet("json")) {
        QJsonArray problems;
        for (const TrailProblem& p : found->problems)
            problems.append(
                QJsonObject{{"campaign", p.campaign}, {"event", p.sequence}, {"problem", p.what}});
        printObject(QJsonObject{{"intact", found->intact()},
                                {"campaigns", found->campaigns},
                                {"events", found->events},
                                {"problems", problems}});
    } else {
        for (const TrailProblem& p : found->problems)
            env_.out << p.what << '\n';
        env_.out << (found->intact()
                         ? tr("Archive intacte : %1 campagnes, %2 événements")
                         : tr("Archive altérée : %3 problèmes (%1 campagnes, %2 événements)")
                               .arg(found->problems.size()))
                        .arg(found->campaigns)
                        .arg(found->events)
                 << '\n';
    }
    // The status is the same with or without --json, so a script can rely on it without reading
    // the output.
    return found->intact() ? int(Done) : int(ArchiveNotIntact);
}

int ArchiveDeleteCommand::readOptions() {
    // Trimmed first, so a reason made of spaces is refused like a missing one, and that before the
    // maintenance password is checked.
    reason_ = parser_.value("reason").trimmed();
    if (reason_.isEmpty())
        return usage(CliText::tr("Indiquez le motif de la suppression (--reason TEXTE)."));
    return checkMaintenancePassword();
}

int ArchiveDeleteCommand::handle() {
    // Looked up first, so that an unknown number gets its own message and not that of a failed
    // removal.
    if (!archive_->campaign(id_))
        return missing();
    if (!archive_->remove(id_, reason_))
        return archiveFailed();
    env_.out << tr("Campagne %1 supprimée de l'archive").arg(id_) << '\n';
    return Done;
}

} // namespace nivalis
