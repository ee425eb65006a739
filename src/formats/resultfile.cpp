#include "formats/resultfile.h"

#include "formats/cp1252.h"

#include <QCoreApplication>

namespace nivalis {

namespace {

// The comment is whatever bytes the instrument holds: a line break among them would split its
// row and shift every row after it, so it is written as a blank.
QString onOneRow(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QByteArray buildResultFile(const InstrumentHeader& header, const QStringList& lines) {
    // StartDateTime reads hh:mm dd/mm/yyyy: the time, a blank, then the date.
    const QStringList rows =
        QStringList{
            QCoreApplication::translate("ResultFile", "N° Sonde : ") + header.Number,
            QCoreApplication::translate("ResultFile", "Version : ") + header.Version,
            QCoreApplication::translate("ResultFile", "Coeff. Radon : ") + header.Coefficient,
            QCoreApplication::translate("ResultFile", "Bdf : ") + header.Background,
            QCoreApplication::translate("ResultFile", "tB : ") + header.BackgroundTime,
            QCoreApplication::translate("ResultFile", "Pas de mesure : ") + header.Period +
                QCoreApplication::translate("ResultFile", "mn"),
            QCoreApplication::translate("ResultFile", "Commentaire : ") + onOneRow(header.Comment),
            QCoreApplication::translate("ResultFile", "Heure debut : ") +
                header.StartDateTime.mid(0, 5),
            QCoreApplication::translate("ResultFile", "Date debut : ") +
                header.StartDateTime.mid(6, 10),
            QString(),
            QCoreApplication::translate("ResultFile", "Nombre de mesures : ") +
                header.MeasurementCount,
            QCoreApplication::translate("ResultFile", "Date    Heure \tBat(volts)\tRn222(Imp/h)\t"
                                                      "Rn222(Bq/m3)\tChocs\tDef bat\tRn222(Imp)"),
        } +
        lines;

    QByteArray file;
    for (const QString& row : rows)
        file += toWindows1252(row) + "\r\n";
    return file;
}

} // namespace nivalis
