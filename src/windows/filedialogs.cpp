/*
 * Asks the user for a file to open, a file name to save under or a folder, and hands back one path
 * or an empty string. The three ask functions set up a QFileDialog on the stack and pass it to one
 * helper, which prepares it, runs it modally and reads the selection. Outside Windows the
 * preparation picks Qt's widget dialog and puts a proxy model over its file system model, so that
 * the columns are rewritten as the view asks for them. On Windows it changes nothing.
 */
#include "windows/filedialogs.h"

#include "app/language.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScreen>
#include <QTreeView>

namespace nivalis {

namespace {

// The file system model's size, type and date columns written in the texts' locale: the model
// itself writes them in the system's, whatever language the program speaks.
class ColumnsInTextsLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the displayed text of columns 1 to 3 is replaced: names, icons, alignment and other
    // roles pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        // The file system model knows only its own indexes, so the proxy's index is translated
        // before any question about the file.
        const QModelIndex source = mapToSource(index);
        const QLocale locale = textsLocale();
        switch (index.column()) {
        case 1:
            return files->isDir(source) ? QString() : locale.formattedDataSize(files->size(source));
        case 2: {
            // The system's description of a file's type comes in the system's language.
            if (files->isDir(source))
                return QCoreApplication::translate("QFileDialog", "Folder");
            // Only what follows the last dot counts: "data.tar.gz" has the suffix "gz" and shows
            // as "gz File" in its translated form.
            const QString suffix = files->fileInfo(source).suffix();
            return suffix.isEmpty()
                       ? QCoreApplication::translate("QFileDialog", "File")
                       : QCoreApplication::translate("QFileDialog", "%1 File").arg(suffix);
        }
        case 3:
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

QString chosen(QFileDialog& dialog) {
    prepareFileDialog(dialog);
    // The emptiness check protects constFirst, which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void prepareFileDialog(QFileDialog& dialog) {
#ifndef Q_OS_WIN
    // Windows' own dialog speaks the system's language already and stays native there.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the proxy's parent and so deletes it.
    dialog.setProxyModel(new ColumnsInTextsLanguage(&dialog));
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        // Otherwise the date column, being last, would take the spare width meant for the names in
        // column 0.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < 4; ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // Room for a long name beside the other columns, within the screen.
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    // On an 800 x 480 screen this gives 720 x 432, which then wins over the preferred 820 x 500.
    const QSize room = screen ? screen->availableSize() * 9 / 10 : QSize(800, 600);
    dialog.resize(std::min(room.width(), 820), std::min(room.height(), 500));
#else
    Q_UNUSED(dialog);
#endif
}

QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                        const QString& filter) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
}

QString askSaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                        const QString& filter) {
    QFileDialog dialog(parent, title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return chosen(dialog);
}

QString askExistingFolder(QWidget* parent, const QString& title, const QString& folder) {
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in Directory mode, set just above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}

} // namespace nivalis
