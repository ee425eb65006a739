#pragma once

#include "figures/custody.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace nivalis {

// Who measured, for whom and where: what the result file does not hold. The laboratory comes
// from the installation's settings, the rest from the caller; an empty text shows as a dash, so
// that a reader sees it was not given.
struct ReportDetails {
    QString laboratoryName;
    QString laboratoryAddress;
    QString client;
    QString site;
    QString siteAddress;
    QString room; // room or floor
    QString technician;
    QString notes;
    QString laboratoryLogo{}; // a picture file; none drawn when empty or unreadable
    QString approver{};       // who approves the report, named where it is signed
    // The campaign's own schedule of occupied hours as typed, kept with its details; empty,
    // the laboratory's applies. The report's page of occupied hours follows
    // ReportOptions::occupancy.
    QString occupancy{};
    // Who placed and retrieved the instrument and in what conditions it measured.
    CampaignCustody custody{};
    // What the laboratory's comparison checks that the campaign took part in found, one sentence
    // each; none when it took part in none.
    QStringList qualityChecks{};
    // What is said of the instrument's calibration when it is past due or falls due soon.
    QString calibrationDue{};
    // The instrument's latest calibration as the laboratory's register keeps it from its
    // certificate; none when the register holds none (a result file, an unknown instrument).
    struct Calibration {
        QString certificate;
        QDate calibratedOn;
        QString facility;
        std::optional<double> uncertainty; // relative, percent (k = 1)
        QDate dueOn;
    };
    std::optional<Calibration> calibrationRecord{};
};

} // namespace nivalis
