#include "cli/archivedetailscommand.h"

#include "app/initext.h"
#include "archive/detailsinput.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

namespace nivalis {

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
    };
}

int ArchiveDetailsCommand::readOptions() {
    for (const DetailField& option : DetailFields) {
        if (const std::optional<QString> value = given(option.name))
            given_.append({option.text, *value});
    }
    return Done;
}

int ArchiveDetailsCommand::handle() {
    const std::optional<ArchivedCampaign> campaign = archive_->campaign(id_);
    if (!campaign)
        return missing();
    CampaignDetails details = campaign->details;
    for (const auto& [field, value] : given_)
        details.*field = value;
    if (const std::optional<QString> wrong = tidyOccupancy(details))
        return usage(CliText::tr("Horaire d'occupation impossible : %1").arg(*wrong));
    if (!archive_->setDetails(id_, details))
        return archiveFailed();
    env_.out << tr("Renseignements de la campagne %1 enregistrés").arg(id_) << '\n';
    return Done;
}

int ArchiveInstrumentsCommand::readOptions() {
    instrument_ = parser_.value("instrument");
    uncertainty_ = given("calibration-uncertainty");
    coefficient_ = given("coefficient");
    if (!uncertainty_)
        return Done;
    const std::optional<double> percent = nivalis::percentText(*uncertainty_);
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
    return uncertainty_ ? registerUncertainty() : listInstruments();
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
        const int value = coefficient_->toInt(&ok);
        if (!ok || value < 0)
            return usage(CliText::tr("Coefficient impossible : %1").arg(*coefficient_));
        coefficient = value;
    } else if (const auto campaigns =
                   archive_->list(ArchiveFilter{instrument_, {}, {}, {}, {}, {}});
               campaigns) {
        for (const ArchivedCampaign& c : *campaigns) {
            if (const auto download = archive_->download(c.id); download)
                coefficient = download->header.Coefficient.toInt(&ok);
        }
    }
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
    if (const int* refused = std::get_if<int>(&read))
        return *refused;
    const Registration& registration = std::get<Registration>(read);
    if (!archive_->setCalibrationUncertainty(instrument_, registration.coefficient,
                                             registration.percent))
        return archiveFailed();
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

QString ArchiveInstrumentsCommand::percentText(const std::optional<double>& percent) const {
    if (!percent)
        return QStringLiteral("-");
    QString text = QString::number(*percent);
    text.replace(u'.', env_.regional.decimalSeparator);
    return text + QStringLiteral(" %");
}

int ArchiveInstrumentsCommand::listInstruments() {
    const std::optional<QList<InstrumentSettingsSeen>> seen = archive_->instruments(instrument_);
    if (!seen)
        return archiveFailed();
    QJsonArray array;
    for (const InstrumentSettingsSeen& s : *seen) {
        if (json()) {
            array.append(QJsonObject{
                {"instrument", jsonNumberText(s.instrumentNumber)},
                {"coefficient", jsonNumberText(s.coefficient)},
                {"background_cph", jsonNumberText(s.background)},
                {"background_time_h", jsonNumberText(s.backgroundTime)},
                {"maintenance_date", jsonDateText(s.maintenanceDate)},
                {"first_campaign", jsonTime(s.firstCampaign)},
                {"last_campaign", jsonTime(s.lastCampaign)},
                {"campaigns", s.campaigns},
                {"calibration_uncertainty_percent", jsonNumber(s.calibrationUncertainty)}});
            continue;
        }
        env_.out
            << QStringList{printable(s.instrumentNumber),
                           printable(s.coefficient),
                           printable(s.background),
                           printable(s.backgroundTime),
                           printable(s.maintenanceDate),
                           shownTime(s.firstCampaign),
                           shownTime(s.lastCampaign),
                           CliText::tr("%n campagne(s)", nullptr, s.campaigns),
                           CliText::tr("incertitude %1").arg(percentText(s.calibrationUncertainty))}
                   .join(u'\t')
            << '\n';
    }
    if (json())
        print(QJsonObject{{"instruments", array}});
    return Done;
}

} // namespace nivalis
