/*
 * Carries out two archive sub-commands: one edits the details and custody of a campaign, the other
 * lists instruments, registers the uncertainty of a calibration coefficient or enters a whole
 * calibration. Both split their work as ArchiveCommand requires: readOptions() checks the command
 * line and keeps the values in members while no archive is open, and handle() uses them once it
 * is. For instruments, the members that readOptions() fills also decide which of the three jobs
 * handle() does. The two jobs that write a calibration ask for the maintenance password before the
 * archive is opened.
 */
#include "cli/archivedetailscommand.h"

#include "app/initext.h"
#include "archive/detailsinput.h"
#include "archive/trail.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace nivalis {

// Static, because the table of sub-commands needs the options before any command exists. The names
// have to agree with those readOptions() derives from DetailFields and CustodyFields, since that
// is how a value given here finds its field.
QList<OptionEntry> ArchiveDetailsCommand::options() {
    return {
        {"site", QT_TRANSLATE_NOOP("Cli", "Nom du site."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"address", QT_TRANSLATE_NOOP("Cli", "Adresse."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"room", QT_TRANSLATE_NOOP("Cli", "Pièce ou étage."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"client", QT_TRANSLATE_NOOP("Cli", "Client."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"technician", QT_TRANSLATE_NOOP("Cli", "Technicien."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"notes", QT_TRANSLATE_NOOP("Cli", "Notes."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"occupancy",
         QT_TRANSLATE_NOOP("Cli", "Heures d'occupation de la campagne, par exemple "
                                  "\"lun.-ven. 08:00-18:00\" ; vide, celles du laboratoire."),
         QT_TRANSLATE_NOOP("Cli", "HORAIRE")},
        {"placed-at", QT_TRANSLATE_NOOP("Cli", "Pose de l'instrument : \"jj/mm/aaaa hh:mm\"."),
         QT_TRANSLATE_NOOP("Cli", "HEURE")},
        {"placed-by", QT_TRANSLATE_NOOP("Cli", "Qui a posé l'instrument."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"placed-where", QT_TRANSLATE_NOOP("Cli", "Où l'instrument a été posé."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"closed-since", QT_TRANSLATE_NOOP("Cli", "Bâtiment fermé depuis : \"jj/mm/aaaa hh:mm\"."),
         QT_TRANSLATE_NOOP("Cli", "HEURE")},
        {"fan-since",
         QT_TRANSLATE_NOOP("Cli", "Ventilateur de remédiation en marche depuis : "
                                  "\"jj/mm/aaaa hh:mm\"."),
         QT_TRANSLATE_NOOP("Cli", "HEURE")},
        {"retrieved-at",
         QT_TRANSLATE_NOOP("Cli", "Retrait de l'instrument : \"jj/mm/aaaa hh:mm\"."),
         QT_TRANSLATE_NOOP("Cli", "HEURE")},
        {"retrieved-by", QT_TRANSLATE_NOOP("Cli", "Qui a retiré l'instrument."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"moved",
         QT_TRANSLATE_NOOP("Cli", "L'instrument a-t-il été trouvé déplacé au retrait : yes "
                                  "(déplacé) ou no (tel que posé)."),
         QT_TRANSLATE_NOOP("Cli", "yes|no")},
        {"seal", QT_TRANSLATE_NOOP("Cli", "État du scellé au retrait : intact ou broken."),
         QT_TRANSLATE_NOOP("Cli", "intact|broken")},
    };
}

int ArchiveDetailsCommand::readOptions() {
    for (const DetailField& option : DetailFields) {
        // Each value is kept with a pointer to the member it belongs to, so handle() can assign it
        // without knowing the option. Options that were not given leave no pair, and their fields
        // keep what the archive holds.
        if (const std::optional<QString> value = given(option.name))
            given_.append({option.text, *value});
    }
    // The custody's options are its fields' names with a dash; --moved says it in words.
    for (const CustodyField& field : CustodyFields) {
        // The name is built in a local QByteArray because the pointer passed to given() must stay
        // valid during the call. A field named "placed_at", for instance, is asked for as
        // --placed-at.
        const QByteArray option = field.text == &CampaignCustody::found
                                      ? QByteArray("moved")
                                      : QByteArray(field.name).replace('_', '-');
        std::optional<QString> value = given(option.constData());
        if (!value)
            continue;
        if (field.text == &CampaignCustody::found) {
            // Case and surrounding spaces don't count, so " YES " is read as "yes" and becomes
            // CustodyMoved. An empty value is not refused: it goes on as given, and any other word
            // ends the command.
            const QString said = value->trimmed().toLower();
            if (said == u"yes")
                value = QLatin1String(CustodyMoved);
            else if (said == u"no")
                value = QLatin1String(CustodyAsPlaced);
            else if (!said.isEmpty())
                return usage(CliText::tr("Valeur impossible pour --%1 : %2 (yes ou no)")
                                 .arg(QStringLiteral("moved"), *value));
        }
        custodyGiven_.append({field.text, *value});
    }
    return Done;
}

int ArchiveDetailsCommand::handle() {
    const std::optional<ArchivedCampaign> campaign = archive_->campaign(id_);
    if (!campaign)
        return missing();
    // The edit starts from a copy of the stored details, because setDetails() is handed the full
    // set. Starting from empty details would lose the fields this command line doesn't mention.
    CampaignDetails details = campaign->details;
    for (const auto& [field, value] : given_)
        details.*field = value;
    for (const auto& [field, value] : custodyGiven_)
        details.custody.*field = value;
    // The checks run on the merged details, not on the options alone, so a new value is judged
    // together with those already stored. Both come before setDetails(): a refusal writes none of
    // the fields, even the valid ones.
    if (const std::optional<QString> wrong = tidyOccupancy(details))
        return usage(CliText::tr("Horaire d'occupation impossible : %1").arg(*wrong));
    if (const std::optional<QString> wrong = tidyCustody(details.custody))
        return usage(CliText::tr("Traçabilité impossible : %1").arg(*wrong));
    if (!archive_->setDetails(id_, details))
        return archiveFailed();
    env_.out << tr("Renseignements de la campagne %1 enregistrés").arg(id_) << '\n';
    return Done;
}

// Sorts out which job is asked for. --calibrated-on enters a calibration,
// --calibration-uncertainty registers an uncertainty, the two exclude each other, and with neither
// the command lists.
int ArchiveInstrumentsCommand::readOptions() {
    instrument_ = parser_.value("instrument");
    uncertainty_ = given("calibration-uncertainty");
    coefficient_ = given("coefficient");
    if (parser_.isSet("calibrated-on"))
        return uncertainty_ ? usage(CliText::tr("--calibrated-on et --calibration-uncertainty "
                                                "s'excluent."))
                            : readCalibration();
    // --coefficient is missing from this list on purpose: it also goes with
    // --calibration-uncertainty, where it names the coefficient concerned.
    for (const char* option : {"certificate", "facility", "coefficient-uncertainty", "background",
                               "background-uncertainty", "interval"})
        if (parser_.isSet(option))
            return usage(CliText::tr("--%1 va avec --calibrated-on.").arg(QLatin1String(option)));
    if (!uncertainty_)
        return Done;
    // The nivalis:: is needed: inside this class, plain percentText means the member that formats
    // a number, which hides the function that reads one.
    const std::optional<double> percent = nivalis::percentText(*uncertainty_);
    // The order of the tests matters, as *percent may only be read once !percent has been ruled
    // out.
    if (instrument_.isEmpty() || !percent || !registrableCalibrationUncertainty(*percent))
        return usage(CliText::tr("--calibration-uncertainty demande --instrument N et un "
                                 "pourcentage de plus de 0 à %1 : %2")
                         .arg(MaxCalibrationUncertainty)
                         .arg(*uncertainty_));
    percent_ = *percent;
    // An instrument's calibration is protected as the laboratory's default is: it takes the
    // default's place in every report of the instrument.
    return checkMaintenancePassword();
}

int ArchiveInstrumentsCommand::handle() {
    // calibration_ is set only when readCalibration() has accepted the whole certificate, so its
    // presence is enough to choose this job.
    if (calibration_)
        return enterCalibration();
    return uncertainty_ ? registerUncertainty() : listInstruments();
}

// Reads an option as a number within bounds, both included: with a lowest of 0, "0" is accepted.
// On failure it has already reported the error through usage() and dropped the status, so callers
// only return BadUsage and must not complain again.
std::optional<double> ArchiveInstrumentsCommand::number(const char* option, double lowest,
                                                        double highest) {
    const std::optional<double> value = nivalis::percentText(parser_.value(option));
    if (value && std::isfinite(*value) && *value >= lowest && *value <= highest)
        return value;
    usage(CliText::tr("Valeur impossible pour --%1 : %2 (de %3 à %4)")
              .arg(QLatin1String(option), parser_.value(option))
              .arg(lowest)
              .arg(highest));
    return std::nullopt;
}

// Everything a certificate gives is read before the password is asked: nothing half-entered.
int ArchiveInstrumentsCommand::readCalibration() {
    InstrumentCalibration c;
    c.instrument = instrument_.trimmed();
    if (c.instrument.isEmpty())
        return usage(CliText::tr("--calibrated-on demande --instrument N."));
    // An unreadable date comes back invalid and is refused here, before the comparison with today.
    // Today itself is accepted; tomorrow is not.
    c.calibratedOn = filterDate(parser_.value("calibrated-on"));
    if (!c.calibratedOn.isValid())
        return usage(CliText::tr("Date impossible pour --%1 : %2 (jj/mm/aaaa)")
                         .arg(QStringLiteral("calibrated-on"), parser_.value("calibrated-on")));
    if (c.calibratedOn > QDate::currentDate())
        return usage(CliText::tr("L'étalonnage du %1 est à venir : indiquez la date du certificat.")
                         .arg(parser_.value("calibrated-on")));
    // These four are compulsory, and a value made only of spaces counts as absent. The
    // uncertainties and the interval may be left out.
    for (const char* option : {"certificate", "facility", "coefficient", "background"})
        if (parser_.value(option).trimmed().isEmpty())
            return usage(
                CliText::tr("--calibrated-on demande aussi --%1.").arg(QLatin1String(option)));
    c.certificate = parser_.value("certificate").trimmed();
    c.facility = parser_.value("facility").trimmed();
    const auto coefficient =
        number("coefficient", calibrationLimits::MinCoefficient, calibrationLimits::MaxCoefficient);
    // The background is read only when the coefficient was accepted, so a single error is
    // reported. It also lets one test of background cover both values, which makes the two
    // dereferences below valid.
    const auto background =
        coefficient ? number("background", 0, calibrationLimits::MaxBackground) : std::nullopt;
    if (!background)
        return BadUsage;
    c.coefficient = *coefficient;
    c.background = *background;
    // Without the option the uncertainty stays unset, which is not the same as a given 0.
    if (parser_.isSet("coefficient-uncertainty")) {
        c.coefficientUncertainty = number("coefficient-uncertainty", 0, MaxCalibrationUncertainty);
        if (!c.coefficientUncertainty)
            return BadUsage;
    }
    if (parser_.isSet("background-uncertainty")) {
        c.backgroundUncertainty =
            number("background-uncertainty", 0, calibrationLimits::MaxBackground);
        if (!c.backgroundUncertainty)
            return BadUsage;
    }
    // The environment's interval is the default, and --interval replaces it. Only the option is
    // checked against the limits, and toInt() sets ok to false for text such as "12 months".
    c.intervalMonths = env_.calibrationIntervalMonths;
    if (parser_.isSet("interval")) {
        bool ok = false;
        c.intervalMonths = parser_.value("interval").trimmed().toInt(&ok);
        if (!ok || c.intervalMonths < calibrationLimits::MinIntervalMonths ||
            c.intervalMonths > calibrationLimits::MaxIntervalMonths)
            return usage(CliText::tr("Valeur impossible pour --%1 : %2 (de %3 à %4)")
                             .arg(QStringLiteral("interval"), parser_.value("interval"))
                             .arg(calibrationLimits::MinIntervalMonths)
                             .arg(calibrationLimits::MaxIntervalMonths));
    }
    // The time and account record who entered the calibration and when; the certificate's own date
    // is calibratedOn. The time is in UTC, so it doesn't depend on the PC's time zone.
    c.enteredAt = QDateTime::currentDateTimeUtc();
    c.account = operatingSystemAccount();
    // Stored before the password is checked, which is harmless to the archive: if the check
    // doesn't return Done, run() stops and handle() is never reached.
    calibration_ = c;
    return checkMaintenancePassword();
}

int ArchiveInstrumentsCommand::enterCalibration() {
    // The reason comes from the Outcome, not from the archive's last error, so the overload of
    // archiveFailed() that takes a text is used.
    if (const Outcome added = archive_->addCalibration(*calibration_); !added)
        return archiveFailed(added.reason());
    env_.out << CliText::tr("Étalonnage de l'instrument %1 du %2 enregistré (certificat %3) ; "
                            "prochain étalonnage le %4")
                    .arg(printable(calibration_->instrument),
                         calibration_->calibratedOn.toString(QStringLiteral("dd/MM/yyyy")),
                         printable(calibration_->certificate),
                         calibration_->dueOn().toString(QStringLiteral("dd/MM/yyyy")))
             << '\n';
    // A certificate entered late may already be due. The notice goes to the error stream and the
    // status stays Done, because the calibration has been recorded.
    if (const QString due = calibrationDueText(*calibration_, QDate::currentDate()); !due.isEmpty())
        env_.err << due << '\n';
    return Done;
}

// The uncertainty of the coefficient the instrument has now (its latest campaign's), or of the
// one named.
std::variant<ArchiveInstrumentsCommand::Registration, int>
ArchiveInstrumentsCommand::readRegistration() {
    bool ok = false;
    Registration registration;
    registration.percent = percent_;
    std::optional<int> coefficient;
    if (coefficient_) {
        // A coefficient is a whole number, zero included: "0" passes, "12.5" and "-1" are refused.
        // Naming one spares the search through the campaigns below.
        const int value = coefficient_->toInt(&ok);
        if (!ok || value < 0)
            return usage(CliText::tr("Coefficient impossible : %1").arg(*coefficient_));
        coefficient = value;
    } else if (const auto campaigns =
                   archive_->list(ArchiveFilter{instrument_, {}, {}, {}, {}, {}});
               campaigns) {
        // Each campaign whose download can be read overwrites the value, so the last one in the
        // list's order decides. This relies on list() putting the latest campaign last.
        for (const ArchivedCampaign& c : *campaigns) {
            if (const auto download = archive_->download(c.id); download)
                coefficient = download->header.Coefficient.toInt(&ok);
        }
    }
    // Reached without a value when no campaign of the instrument yielded a download. Nothing is
    // registered then, as the uncertainty has to be tied to a coefficient.
    if (!coefficient) {
        env_.err << CliText::tr("L'archive ne connaît pas le coefficient de l'instrument %1 : "
                                "indiquez --coefficient")
                        .arg(instrument_)
                 << '\n';
        return BadUsage;
    }
    registration.coefficient = *coefficient;
    return registration;
}

int ArchiveInstrumentsCommand::registerUncertainty() {
    const auto read = readRegistration();
    // The variant holds either the exit status of a refusal or the registration. Once the status
    // is ruled out, the std::get below can't throw.
    if (const int* refused = std::get_if<int>(&read))
        return *refused;
    const Registration& registration = std::get<Registration>(read);
    if (!archive_->setCalibrationUncertainty(instrument_, registration.coefficient,
                                             registration.percent))
        return archiveFailed();
    // QString::number() writes a point whatever the locale, so 2.5 becomes "2,5" only when the
    // regional settings use a comma.
    const QString percent = QString::number(registration.percent);
    env_.out << CliText::tr("Instrument %1, coefficient %2 : incertitude d'étalonnage %3 %")
                    .arg(instrument_)
                    .arg(registration.coefficient)
                    .arg(env_.regional.decimalSeparator == u','
                             ? QString(percent).replace(u'.', u',')
                             : percent)
             << '\n';
    return Done;
}

// An uncertainty that was never registered shows as "-", so it can't be mistaken for 0 %. With a
// comma as separator, 2.5 gives "2,5 %".
QString ArchiveInstrumentsCommand::percentText(const std::optional<double>& percent) const {
    if (!percent)
        return QStringLiteral("-");
    QString text = QString::number(*percent);
    text.replace(u'.', env_.regional.decimalSeparator);
    return text + QStringLiteral(" %");
}

int ArchiveInstrumentsCommand::listInstruments() {
    const std::optional<QList<InstrumentSettingsSeen>> seen = archive_->instruments(instrument_);
    // The calibrations are read only if the instruments were. A failure of either leaves entered
    // empty, so the one test below covers both and *seen is valid after it.
    const std::optional<QList<InstrumentCalibration>> entered =
        seen ? archive_->calibrations(instrument_) : std::nullopt;
    if (!entered)
        return archiveFailed();
    const QDate today = QDate::currentDate();
    const QList<InstrumentCalibration> latestInOrder = latestCalibrations(*entered);
    // The hash finds an instrument's calibration quickly but has no order of its own, so
    // latestInOrder is kept for the --due list, whose lines must come out in a stable order.
    QHash<QString, InstrumentCalibration> latest;
    for (const InstrumentCalibration& c : latestInOrder)
        latest.insert(c.instrument, c);
    QJsonArray array;
    // This list is drawn from the calibrations entered, not from the campaigns: an instrument
    // without an entered calibration doesn't appear, and one with a calibration but no campaign
    // can.
    if (parser_.isSet("due")) {
        for (const InstrumentCalibration& c : latestInOrder) {
            if (calibrationDue(c, today) == CalibrationDue::InTime)
                continue;
            if (json())
                array.append(QJsonObject{{"instrument", c.instrument},
                                         {"calibrated_on", c.calibratedOn.toString(Qt::ISODate)},
                                         {"certificate", c.certificate},
                                         {"facility", c.facility},
                                         {"due_on", c.dueOn().toString(Qt::ISODate)},
                                         {"status", calibrationDueKey(calibrationDue(c, today))}});
            else
                env_.out << printable(calibrationDueText(c, today)) << '\n';
        }
        // When nothing is due, JSON readers still get an object with an empty array, while the
        // text form prints nothing. Both end with Done.
        if (json())
            print(QJsonObject{{"instruments", array}});
        return Done;
    }
    for (const InstrumentSettingsSeen& s : *seen) {
        // readCalibration() trims the number before it is stored, so the number seen in the
        // downloads is trimmed too; otherwise padding would hide the match.
        const auto calibration = latest.constFind(s.instrumentNumber.trimmed());
        if (json()) {
            // The three calibration keys start as null and are filled only when a calibration was
            // entered, so every row has the same keys.
            QJsonObject row{
                {"instrument", jsonNumberText(s.instrumentNumber)},
                {"coefficient", jsonNumberText(s.coefficient)},
                {"background_cph", jsonNumberText(s.background)},
                {"background_time_h", jsonNumberText(s.backgroundTime)},
                {"maintenance_date", jsonDateText(s.maintenanceDate)},
                {"first_campaign", jsonTime(s.firstCampaign)},
                {"last_campaign", jsonTime(s.lastCampaign)},
                {"campaigns", s.campaigns},
                {"calibration_uncertainty_percent", jsonNumber(s.calibrationUncertainty)},
                {"calibrated_on", QJsonValue()},
                {"calibration_due_on", QJsonValue()},
                {"calibration_status", QJsonValue()}};
            if (calibration != latest.constEnd()) {
                row["calibrated_on"] = calibration->calibratedOn.toString(Qt::ISODate);
                row["calibration_due_on"] = calibration->dueOn().toString(Qt::ISODate);
                row["calibration_status"] = calibrationDueKey(calibrationDue(*calibration, today));
            }
            array.append(row);
            continue;
        }
        // The first nine cells are present on every line, with the calibration as an optional
        // tenth. Keeping it last means the other columns don't move for a script that splits on
        // tabs.
        QStringList cells{printable(s.instrumentNumber),
                          printable(s.coefficient),
                          printable(s.background),
                          printable(s.backgroundTime),
                          printable(s.maintenanceDate),
                          shownTime(s.firstCampaign),
                          shownTime(s.lastCampaign),
                          CliText::tr("%n campagne(s)", nullptr, s.campaigns),
                          CliText::tr("incertitude %1").arg(percentText(s.calibrationUncertainty))};
        // The calibration entered, where there is one.
        if (calibration != latest.constEnd())
            cells << CliText::tr("étalonnage du %1, échéance %2")
                         .arg(calibration->calibratedOn.toString(QStringLiteral("dd/MM/yyyy")),
                              calibration->dueOn().toString(QStringLiteral("dd/MM/yyyy")));
        env_.out << cells.join(u'\t') << '\n';
    }
    // The rows were gathered in the loop because JSON output has to be one document; the text
    // lines have already been written one by one.
    if (json())
        print(QJsonObject{{"instruments", array}});
    return Done;
}

} // namespace nivalis
