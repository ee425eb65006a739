#pragma once

#include "app/archivesettings.h"
#include "app/ownfiles.h"
#include "app/validityrules.h"
#include "documents/pdfsignature.h"
#include "figures/statistics.h"
#include "formats/regional.h"
#include "link/serialport.h"
#include "link/timings.h"
#include "operations/recovery.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace nivalis {

// What a run of the command-line tool needs from the world around it, so that the tests can
// give it an in-process instrument and read what it prints.
struct CliEnvironment {
    SerialPort& port;
    QTextStream& out;
    QTextStream& err;
    Timings timings;
    Regional regional;
    // The progress of a download is drawn as a bar when standard error is a terminal.
    bool errIsTerminal = false;
    // Reads the maintenance password from the terminal or standard input (never an argument).
    std::function<std::optional<QString>()> readPassword;
    std::function<bool(const QString&)> passwordMatches;
    // Where the lines of a download wait until the result file holds them.
    QString recoveryPath = RecoveryFile::toolPath();
    // What is wrong with the installation file, when the password cannot be checked.
    QString installationProblem;
    // The password prompt is for a person: a password piped in is read without one.
    bool inIsTerminal = false;
    // Where every download is archived, and where one waits when the archive cannot be reached.
    ArchiveSettings archive{};
    // The laboratory the reports name, from the installation's settings.
    QString laboratoryName;
    QString laboratoryAddress;
    // The laboratory's u_rel(w) in percent when it set one, and the instrument register's
    // lookup of an instrument's own (none: the register is not asked).
    std::optional<double> laboratoryCalibrationUncertainty{};
    CalibrationRegister calibrationRegister{};
    // How long a calibration entered without its own interval holds, in months.
    int calibrationIntervalMonths = 12;
    QString laboratoryLogo{};
    QString laboratoryApprover{};
    QString laboratoryReportPrefix{};
    // The PKCS#12 file reports are signed with, and the identity it gave once its passphrase was
    // typed: asked once for every report of a run.
    QString laboratorySigningCertificate{};
    std::optional<SigningIdentity> signingIdentity{};
    // The laboratory's default schedule of occupied hours, as the installation file writes it.
    QString laboratoryOccupancy{};
    // The laboratory's rules of a valid measurement.
    ValidityRules validityRules{};
    // Where the laboratory's tables of seasonal variation are kept: beside the installation file.
    QString seasonalFolder{};
    // Where the laboratory's own protocol rule sets are, beside the installation file.
    QString protocolFolder{};
    // The settings files of the programs, which no output may replace (settingsFilesOf).
    QStringList settingsFiles{};
    // The installation's settings that cannot be read, said at every run.
    QStringList installationUnreadable{};
    // The installation's reference level ([Campaign] ReferenceLevel), when --reference is not
    // given.
    double referenceLevel = DefaultReferenceLevel;
};

// Exit statuses of the tool.
enum CliStatus {
    Done = 0,
    InstrumentFailed = 1, // no answer, not acknowledged, or nothing to save
    BadUsage = 2,         // bad usage, or an entry that cannot be encoded
    PortFailed = 3,
    // The download fell short of the count announced, or the link was lost: what arrived is
    // saved all the same.
    DownloadIncomplete = 4,
    // The replies went out of step: the lines are saved, in doubt from the line named.
    DownloadInconsistent = 5,
    ParametersUnread = 6, // the parameter block did not arrive
    FileNotWritten = 7,   // the result file cannot be written (nothing is asked of the instrument)
    ArchiveFailed = 8,    // the archive cannot be reached or refused the request
    SomeFilesRefused = 9, // an import skipped files it could not read; the others went in
    // The instrument holds measurements the archive lacks, which the initialisation would erase
    // or whose campaign the stop would end: refused without the option that allows it.
    MeasurementsNotArchived = 10,
    // The output named one of the program's own files (the archive, a recovery copy, the
    // folder of waiting downloads, a settings file): nothing is written, nothing is asked of the
    // instrument.
    OwnFileRefused = 11,
    // archive check found a campaign's raw data or the trail of changes altered.
    ArchiveNotIntact = 12,
    // verify: the PDF is not a report this archive issued, or no longer stands as issued.
    ReportNotIntact = 13,
};

// The program's own files as the environment sets them: its archive, the tool's recovery copies
// and the window's, its settings files.
OwnFiles ownFilesOf(const CliEnvironment& environment);

// Runs one command; arguments exclude the program name.
int runCli(const QStringList& arguments, CliEnvironment& environment);
// Whether the command the arguments name (the program's name excluded) needs a graphical
// application, as its entry in the table says.
bool needsGuiApplication(const QStringList& arguments);

} // namespace nivalis
