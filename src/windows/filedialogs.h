#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace nivalis {

// Qt's own file dialog as the program's: its sizes, dates and folder type in the language of
// the program's texts (not the system's), wide enough for its columns.
void prepareFileDialog(QFileDialog& dialog);

// The dialogs of QFileDialog's static functions, prepared so; empty when the user cancels.
QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                        const QString& filter);
QString askSaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                        const QString& filter);
QString askExistingFolder(QWidget* parent, const QString& title, const QString& folder);

} // namespace nivalis
