/*
 * Declares the Qt Test class whose cases are spread over several sources, with the helpers they
 * share. A case builds a ShellRig, calls pointAt before rig.start() so that the shell finds its
 * archive, then drives the window and reads the file back through a connection of its own.
 */
#pragma once

#include "archive/archivefixture.h"
#include "archive/archiving.h"
#include "archive/qualitycontrol.h"
#include "common/readback.h"
#include "figures/units.h"
#include "formats/resultfile.h"
#include "shell/shellrig.h"
#include "windows/archiveoutputs.h"
#include "windows/archivewindow.h"
#include "windows/beforeafterwindow.h"
#include "windows/campaignwindow.h"
#include "windows/qualitychartpanel.h"
#include "windows/surveywindow.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>

namespace nivalis::test {

// Shared by several files of the archive window's cases.
// The window's installation file names the archive.
void pointAt(ShellRig& rig, const QString& file);

// Opens the archive afresh at each call, so it can be polled while the shell is still archiving.
// An empty list also stands for an archive that could not be opened or listed.
QList<ArchivedCampaign> archived(const QString& file,
                                 std::optional<double> laboratoryCalibration = std::nullopt);

} // namespace nivalis::test

class TestArchiveWindow : public QObject {
    Q_OBJECT
private slots:
    void controlChartTab();
    void calibrationsEnteredFromTheWindow();
    // Qt Test runs this slot before each case and each data row, not as a case.
    void init();
    void downloadArchivedWithoutASave_data();
    void downloadArchivedWithoutASave();
    void busyArchiveHoldsNothingUp();
    void unreachableArchiveToldAndCaughtUpAtTheNextStart();
    void archiveWindowWithoutAnInstrument();
    void archiveWindowFitsASmallScreen_data();
    void archiveWindowFitsASmallScreen();
    void wrongDateIsSaid();
    void rowsDeletedAsTheirColumnsSay();
    void siteReportOfTheSelectedCampaigns();
    void surveyOnScreen();
    void beforeAfterOfTwoCampaigns();
    void noOutputReplacesTheProgramsOwnFiles();
    void campaignViewKeepsWhatItsReportRestsOn();
    void resultFileOpenedIsTheArchivedCampaign();
};
