/*
 * Gives a campaign's results in three forms: statistics as text or JSON, a PDF report, and a
 * spreadsheet. The commands work on the campaign and the protocol held by their object, and add
 * what the options ask for. For reports and exports, checkOwnOptions() must succeed before
 * handle(): it loads the signing identity or settles the sheet format, which handle() then uses
 * without testing. A report on an archived campaign goes through the archive to get its number;
 * any other is written straight to its file.
 */
#include "cli/statscommand.h"

#include "app/wholefile.h"
#include "archive/archive.h"
#include "archive/archiving.h"
#include "cli/archivecommand.h"
#include "figures/campaigntext.h"

#include <QJsonArray>

namespace nivalis {

// Text and JSON are built from the same statistics. The text branch returns early, and everything
// after it builds the JSON object.
int StatsCommand::handle() {
    const Campaign& campaign = *campaign_;
    const CampaignStatistics s = statistics();
    if (!json()) {
        for (const StatisticsRow& row : statisticsRows(s))
            env_.out << labelled(row.label, row.value) << '\n';
        env_.out << labelled(CampaignText::tr("Lignes sans date ignorées"),
                             QString::number(campaign.skippedLines))
                 << '\n';
        env_.out << labelled(CampaignText::tr("Incertitude d'étalonnage u_rel(w) (k = 1)"),
                             calibrationText(s.calibration))
                 << '\n';
        // These remarks are printed only when they apply; the JSON carries the matching flags,
        // such as "under_48_hours", whatever their value.
        if (s.noDetectionLimit())
            env_.out << noDetectionLimitText() << '\n';
        if (s.backgroundUnknown)
            env_.out << backgroundUnknownText() << '\n';
        if (s.tooShort())
            env_.out << tr("Attention : durée retenue inférieure à 48 heures.") << '\n';
        if (protocol_.occupancy)
            for (const StatisticsRow& row : occupancyRows(occupancy()))
                env_.out << labelled(row.label, row.value) << '\n';
        // The validity rows and lists are indented by two blanks to stand under their heading.
        const Validity v = validity();
        env_.out << validityHeading() << '\n';
        // A value may hold several lines: "a\nb" becomes "a, b", so that each row keeps to one
        // line. replace() changes the string in place, hence the copy of the constant row's value.
        for (const StatisticsRow& row : validityRows(v))
            env_.out << labelled(QStringLiteral("  ") + row.label,
                                 QString(row.value).replace(u'\n', QStringLiteral(", ")))
                     << '\n';
        for (const QString& list : validityLists(v))
            env_.out << QStringLiteral("  ") << list << '\n';
        // Without an estimate the text says nothing here, whereas the JSON writes nulls if a
        // seasonal table is in force.
        if (const auto a = annual())
            env_.out << annualSentence(*a, protocol_.reference) << '\n';
        // The JSON branch calls checkProtocol() with the same arguments; change both together, or
        // the two outputs will judge the campaign differently.
        if (protocol_.rules) {
            env_.out << protocol_.rules->name << '\n';
            for (const ProtocolCheck& c :
                 checkProtocol(*campaign_, *protocol_.rules, calibration(), protocol_.occupancy))
                env_.out << QStringLiteral("  ") << protocolCheckLine(c) << '\n';
        }
        return Done;
    }
    // A campaign may have no highest or lowest period: a default QJsonValue is null, which cannot
    // be mistaken for a measured 0.
    auto concentration = [](const std::optional<PeriodValue>& value) {
        return value ? QJsonValue(double(value->concentration)) : QJsonValue();
    };
    auto when = [](const std::optional<PeriodValue>& value) {
        return value ? jsonTime(value->time) : QJsonValue();
    };
    // From here on the name json means this object and hides the method json() tested above.
    QJsonObject json{{"n", s.n},
                     {"start", jsonTime(s.start)},
                     {"end", jsonTime(s.end)},
                     {"minutes", s.minutes},
                     {"mean_bq_m3", jsonNumber(s.mean)},
                     {"uncertainty_bq_m3", jsonNumber(s.uncertainty)},
                     {"decision_threshold_bq_m3", jsonNumber(s.decisionThreshold)},
                     {"detection_limit_bq_m3", jsonNumber(s.detectionLimit)},
                     {"detected", s.detected()},
                     {"calibration_uncertainty_percent", s.calibration.percent},
                     {"calibration_uncertainty_source", calibrationSourceKey(s.calibration.source)},
                     {"counting_uncertainty_bq_m3", jsonNumber(s.countingUncertainty)},
                     // U, C* and C# without the background's term, which tB = 0 leaves unknown.
                     {"background_uncertainty_unknown", s.backgroundUnknown},
                     {"primary_result_bq_m3", jsonNumber(s.primary)},
                     {"best_estimate_bq_m3", jsonNumber(s.bestEstimate)},
                     {"best_estimate_uncertainty_bq_m3", jsonNumber(s.bestEstimateUncertainty)},
                     {"skip_hours", protocol_.skipHours},
                     {"under_48_hours", s.tooShort()},
                     {"max_bq_m3", concentration(s.highest)},
                     {"max_at", when(s.highest)},
                     {"min_bq_m3", concentration(s.lowest)},
                     {"min_at", when(s.lowest)},
                     {"reference_bq_m3", s.referenceLevel},
                     {"above_reference", s.aboveReference},
                     {"skipped_lines", campaign.skippedLines},
                     {"repeated_lines", campaign.repeatedLines},
                     {"lines_before_start", campaign.linesBeforeStart}};
    json.insert("validity", validityJson());
    // The keys depend on the table and not on the result. With a seasonal table in force they are
    // all present, and the four figures are null when no estimate could be made; without a table
    // none of them appears.
    if (protocol_.annual) {
        const auto a = annual();
        json.insert("seasonal_table", QJsonObject{{"name", protocol_.annual->name},
                                                  {"version", protocol_.annual->version}});
        json.insert("annual_estimate_bq_m3", a ? QJsonValue(a->estimate) : QJsonValue());
        json.insert("annual_uncertainty_relative",
                    a ? QJsonValue(a->relativeUncertainty) : QJsonValue());
        // Lower bound first, then upper bound.
        json.insert("annual_interval_bq_m3",
                    a ? QJsonValue(QJsonArray{a->low, a->high}) : QJsonValue());
        json.insert("seasonal_ratio_mean", a ? QJsonValue(a->ratioMean) : QJsonValue());
    }
    if (protocol_.rules) {
        QJsonArray rules;
        // "holds" has three states: true, false, and null when the check reached no verdict. A
        // reader must not take null for a failure.
        for (const ProtocolCheck& c :
             checkProtocol(*campaign_, *protocol_.rules, calibration(), protocol_.occupancy))
            rules.append(QJsonObject{{"rule", c.rule},
                                     {"holds", c.holds ? QJsonValue(*c.holds) : QJsonValue()},
                                     {"asked", c.asked},
                                     {"found", c.found},
                                     {"value", c.value}});
        json.insert("protocol", QJsonObject{{"name", protocol_.rules->name}, {"rules", rules}});
    }
    // Without a schedule this object is empty and the loop adds nothing. Its keys go to the top
    // level, where insert() would overwrite an equal key, so they must differ from those above.
    const QJsonObject occupied = occupancyJson();
    for (auto it = occupied.begin(); it != occupied.end(); ++it)
        json.insert(it.key(), it.value());
    print(json);
    return Done;
}

// What the laboratory's rules make of the campaign, and the figures of the periods that remain
// after the exclusions.
QJsonObject StatsCommand::validityJson() const {
    const Validity v = validity();
    QJsonArray excluded;
    for (const ExcludedSpan& e : v.excluded)
        excluded.append(QJsonObject{{"from", jsonTime(e.from)},
                                    {"to", jsonTime(e.to)},
                                    {"reason", exclusionKey(e.reason)}});
    // The two times are those on either side of the gap, and "missing_periods" counts what is
    // lacking between them.
    QJsonArray gaps;
    for (const Gap& gap : v.gaps)
        gaps.append(QJsonObject{{"from", jsonTime(gap.before)},
                                {"to", jsonTime(gap.after)},
                                {"missing_periods", double(gap.missing)}});
    auto times = [](const QList<QDateTime>& list) {
        QJsonArray array;
        for (const QDateTime& time : list)
            array.append(jsonTime(time));
        return array;
    };
    QJsonArray unusual;
    for (const UnusualPeriod& u : v.unusualPeriods)
        unusual.append(QJsonObject{{"at", jsonTime(u.time)},
                                   {"impulses", double(u.impulses)},
                                   {"expected_impulses", u.expected}});
    // An empty array when no reason was recorded against the campaign.
    QJsonArray because;
    for (InvalidReason reason : v.invalidBecause)
        because.append(invalidKey(reason));
    const ValidityRules& r = v.rules;
    // Computed afresh on the retained periods, with the same reference and calibration. These
    // figures may therefore differ from the top-level mean, which comes from statistics().
    const CampaignStatistics retained =
        computeStatistics(*campaign_, v.retained, protocol_.reference, calibration());
    return {{"outcome", outcomeKey(v.outcome)},
            {"not_valid_because", because},
            {"excluded", excluded},
            {"gaps", gaps},
            {"longest_contiguous_hours", v.longestContiguousHours},
            {"shock_periods", times(v.shockPeriods)},
            {"battery_fault_periods", times(v.batteryFaultPeriods)},
            {"unusual_periods", unusual},
            {"retained_periods", v.retainedPeriods},
            {"retained_mean_bq_m3", jsonNumber(retained.mean)},
            {"retained_uncertainty_bq_m3", jsonNumber(retained.uncertainty)},
            {"rules", QJsonObject{{"name", r.name},
                                  {"equilibrium_hours", r.equilibriumHours},
                                  {"closed_building_hours", r.closedBuildingHours},
                                  {"fan_hours", r.fanHours},
                                  {"minimum_contiguous_hours", r.minimumContiguousHours},
                                  {"max_shock_periods", r.maxShockPeriods},
                                  {"swing_coverage", r.swingCoverage}}}};
}

// The occupied hours' figures of stats --json, when a schedule is in force.
QJsonObject StatsCommand::occupancyJson() const {
    // The empty object is what lets handle() merge the result without testing for a schedule
    // itself.
    if (!protocol_.occupancy)
        return {};
    const OccupancyStatistics o = occupancy();
    QJsonObject json{{"occupancy", o.schedule.text()}};
    // Both sides go through the same code, so their keys match: "occupied_mean_bq_m3" has its
    // counterpart "unoccupied_mean_bq_m3". The pairs hold pointers into o, which avoids copying
    // the statistics.
    for (const auto& [side, s] :
         {std::pair{"occupied", &o.occupied}, std::pair{"unoccupied", &o.unoccupied}}) {
        const QString prefix = QString::fromLatin1(side) + u'_';
        json[prefix + "mean_bq_m3"] = jsonNumber(s->mean);
        json[prefix + "uncertainty_bq_m3"] = jsonNumber(s->uncertainty);
        json[prefix + "periods"] = s->n;
        json[prefix + "decision_threshold_bq_m3"] = jsonNumber(s->decisionThreshold);
        json[prefix + "detection_limit_bq_m3"] = jsonNumber(s->detectionLimit);
        json[prefix + "detected"] = s->detected();
    }
    // The parameter first turns an index into the number written: index 0 is hour 0 in one profile
    // and weekday 1 in the other. A bin without periods keeps its place with null figures, because
    // a 0 would read as a measured concentration.
    auto bins = [](const auto& profile, const char* key, int first) {
        QJsonArray array;
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const ProfileBin& bin = profile[i];
            array.append(
                QJsonObject{{key, int(i) + first},
                            {"periods", bin.n},
                            {"mean_bq_m3", bin.n > 0 ? QJsonValue(bin.mean) : QJsonValue()},
                            {"spread_bq_m3", bin.n > 0 ? QJsonValue(bin.spread) : QJsonValue()}});
        }
        return array;
    };
    json["profile_by_hour"] = bins(o.byHour, "hour", 0);
    json["profile_by_weekday"] = bins(o.byWeekday, "weekday", 1);
    return json;
}

// An option that was not given stays an empty optional, which is how handle() knows to fall back
// on the archive. The values fill given_ by position, so their order must follow its fields. The
// annex is included unless --no-annex is set, and the status comes from the base class.
int ReportCommand::readOptions() {
    auto take = [this](const char* name) { return given(name); };
    given_ = {take("client"), take("site"),       take("address"),
              take("room"),   take("technician"), take("notes")};
    annex_ = !parser_.isSet("no-annex");
    sign_ = parser_.isSet("sign");
    approver_ = take("approver");
    return CampaignCommand::readOptions();
}

// The signing certificate is opened before anything is issued or written: a wrong passphrase or
// an expired certificate spends no number and leaves no file. Its passphrase is asked once for
// every report of the run, and is neither shown, kept nor logged.
int ReportCommand::checkOwnOptions() {
    // The identity is kept in env_ and not in this command, so the next report of the run finds it
    // there and asks nothing.
    if (!sign_ || env_.signingIdentity)
        return Done;
    if (!signingAvailable()) {
        complain(tr("Ce programme a été construit sans OpenSSL : il ne sait pas signer les "
                    "rapports, et --sign est refusé."));
        return BadUsage;
    }
    // Tested before the prompt, so that nobody types a passphrase that could not be used.
    if (env_.laboratorySigningCertificate.isEmpty())
        return usage(tr("--sign demande le certificat de signature du laboratoire : "
                        "[Laboratory] SigningCertificate n'est pas renseigné."));
    // The prompt appears only when someone is at a terminal, and goes to the error stream to keep
    // it out of the output. It has no line end, so it must be flushed to be seen before the
    // program waits.
    if (env_.inIsTerminal) {
        env_.err << tr("Phrase secrète du certificat de signature : ");
        env_.err.flush();
    }
    // With no reader installed, the result is the same as when no passphrase was given. An empty
    // passphrase is still a passphrase and goes on to load().
    std::optional<QString> passphrase = env_.readPassword ? env_.readPassword() : std::nullopt;
    if (!passphrase)
        return usage(tr("Aucune phrase secrète n'a été donnée : le rapport n'est pas signé."));
    QString why;
    // The present time is passed along so that the certificate's dates can be judged against it.
    env_.signingIdentity = SigningIdentity::load(env_.laboratorySigningCertificate, *passphrase,
                                                 QDateTime::currentDateTimeUtc(), &why);
    // Overwritten before the result is examined, so the failing way out passes through here too.
    passphrase->fill(QChar(u'\0'));
    if (!env_.signingIdentity) {
        complain(why);
        return BadUsage;
    }
    return Done;
}

// Returns the PDF unchanged when no signature was asked, the signed bytes on success, and nothing
// on failure. The complaint is made here, so callers only return their status.
std::optional<QByteArray> ReportCommand::signedIfAsked(const QByteArray& pdf,
                                                       const QString& number) {
    if (!sign_)
        return pdf;
    QString why;
    // The identity is used without a test: checkOwnOptions() must have loaded it. The title names
    // the report by its number, "Rapport n° 12" for "12", or by the general title when there is
    // none.
    const std::optional<QByteArray> signedPdf = env_.signingIdentity->sign(
        pdf, QDateTime::currentDateTimeUtc(),
        number.isEmpty() ? reportTitle() : tr("Rapport n° %1").arg(number), &why);
    if (!signedPdf)
        complain(tr("Le rapport n'est pas signé : %1.").arg(why));
    return signedPdf;
}

// Gathers every setting into options first, because both ways out, through the archive or straight
// to a file, build the report from them.
int ReportCommand::handle() {
    const QString output = this->output();
    ReportOptions options;
    options.referenceLevel = protocol_.reference;
    options.skipHours = protocol_.skipHours;
    options.calibration = calibration();
    options.annex = annex_;
    options.occupancy = protocol_.occupancy;
    options.validityRules = env_.validityRules;
    options.custody = protocol_.custody;
    options.annual = protocol_.annual;
    options.rules = protocol_.rules;
    // A campaign of the archive is named by its details there, unless given here.
    const ReportDetails archived = details_.value_or(ReportDetails{});
    // Each detail is taken from the command line if given, else from the archive, else left at its
    // default. If the archive has site A and room 3 and the option says room 5, the report shows
    // site A, room 5. The approver falls back on the laboratory's setting instead. The list is
    // filled by position, so its order must follow the fields.
    options.details = {env_.laboratoryName,
                       env_.laboratoryAddress,
                       given_.client.value_or(archived.client),
                       given_.site.value_or(archived.site),
                       given_.address.value_or(archived.siteAddress),
                       given_.room.value_or(archived.room),
                       given_.technician.value_or(archived.technician),
                       given_.notes.value_or(archived.notes),
                       env_.laboratoryLogo,
                       approver_.value_or(env_.laboratoryApprover)};
    // These four have no option of their own: they come from the archive's details, or stay at
    // their defaults for a campaign without any.
    options.details.qualityChecks = archived.qualityChecks;
    options.details.calibrationDue = archived.calibrationDue;
    options.details.custody = archived.custody;
    options.details.calibrationRecord = archived.calibrationRecord;
    // Set before the report is built, since reportPdf() receives the signer's name through the
    // options.
    if (sign_)
        options.signedBy = env_.signingIdentity->signer();
    // Only archived campaigns are numbered. The code below passes an empty number, which makes
    // signedIfAsked() use the general title.
    if (fromArchive())
        return issueReport(output, options);
    // The signature is made in memory before the file is touched: if it is refused, whatever stood
    // at the output path remains.
    const std::optional<QByteArray> bytes = signedIfAsked(reportPdf(*campaign_, options), {});
    if (!bytes)
        return FileNotWritten;
    if (const Outcome written = writeWholeFile(output, *bytes); !written) {
        complain(notWrittenText(output, written.reason()));
        return FileNotWritten;
    }
    env_.out << (sign_ ? tr("Rapport signé par %1 écrit dans %2")
                             .arg(env_.signingIdentity->signer(), output)
                       : tr("Rapport écrit dans %1").arg(output))
             << '\n';
    return Done;
}

// A campaign of the archive: its report takes the laboratory's next number, and its SHA-256 is
// kept with its event. The file is written while the number is held: a report that cannot be
// written spends no number, and one whose number could not be kept is not left behind.
int ReportCommand::issueReport(const QString& output, ReportOptions options) {
    const qint64 id = campaignId(parser_.value("archive")).value_or(0);
    Archive archive(env_.archive, env_.regional);
    // A failure to open the archive ends the command before any number is taken or file written.
    if (!archive.open())
        return archiveFailed(archive.error());
    ReportSigner signer;
    if (sign_) {
        // Signing is handed over as a callback because the number, which goes into the signature's
        // title, is known only once issueReportFile() has taken it.
        signer.sign = [this](const QByteArray& pdf, const QString& number) {
            return signedIfAsked(pdf, number);
        };
        signer.name = env_.signingIdentity->signer();
    }
    // options is moved away and must not be read after this call. The signer is passed as a
    // pointer to a local, or null when no signature was asked.
    const IssuedReportFile issued =
        issueReportFile(archive, id, env_.laboratoryReportPrefix, *campaign_, std::move(options),
                        output, sign_ ? &signer : nullptr);
    // No message here: signedIfAsked() has already said why. This test comes before the one on
    // writing, so that a refused signature is not also reported as a file that could not be
    // written.
    if (issued.signatureRefused)
        return FileNotWritten;
    if (!issued.written) {
        complain(notWrittenText(output, issued.written.reason()));
        return FileNotWritten;
    }
    // The file was written but the issue failed in the archive, so the archive's error is what is
    // reported.
    if (!issued.issued)
        return archiveFailed(issued.error);
    // issued.issued holds a value from here on; the number shown is the one the archive gave.
    env_.out << (sign_ ? tr("Rapport n° %1 signé par %2 écrit dans %3")
                             .arg(issued.issued->number, issued.issued->signer, output)
                       : tr("Rapport n° %1 écrit dans %2").arg(issued.issued->number, output))
             << '\n';
    return Done;
}

// Without --format, the output's extension says it; one that says another is refused.
int ExportCommand::checkOwnOptions() {
    // Empty when the extension names neither format, which matters differently with and without
    // --format.
    const std::optional<SheetFormat> named = sheetFormatOf(output());
    if (!parser_.isSet("format")) {
        if (!named)
            return usage(tr("L'option --format doit valoir xlsx ou csv."));
        format_ = named;
        return Done;
    }
    const QString format = parser_.value("format");
    // The comparison is exact, so "XLSX" is refused.
    if (format == "xlsx")
        format_ = SheetFormat::Xlsx;
    else if (format == "csv")
        format_ = SheetFormat::Csv;
    else
        return usage(tr("L'option --format doit valoir xlsx ou csv."));
    // Only a real contradiction is refused: --format csv with "out.xlsx" fails, while an extension
    // that names no format is accepted and the option decides.
    if (named && named != format_)
        return usage(tr("--format %1 et l'extension de %2 se contredisent.").arg(format, output()));
    return Done;
}

int ExportCommand::handle() {
    const QString output = this->output();
    // format_ is read without a test, which relies on checkOwnOptions() having set it. The
    // occupancy figures are computed only when a schedule is in force; otherwise an empty optional
    // is passed.
    if (const Outcome written =
            writeSpreadsheet(output, *format_, *campaign_, statistics(),
                             {protocol_.skipHours, details_,
                              protocol_.occupancy ? std::optional(occupancy()) : std::nullopt,
                              displayUnit(), validity()});
        !written) {
        complain(notWrittenText(output, written.reason()));
        return FileNotWritten;
    }
    env_.out << tr("Périodes écrites dans %1").arg(output) << '\n';
    return Done;
}

} // namespace nivalis
