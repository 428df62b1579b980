/*
 * Asks the user for a file with Qt's dialog and returns the path as a string. The prompt hands the
 * work to the GUI thread and waits, and an empty path covers every case without a choice.
 */
#include "platform/qt/FileDialog.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/qt/GuiBridge.h"

namespace quillon {
namespace {

std::string ShowFileDialog(FileDialogKind kind, const std::string& title, const std::string& filter,
                           const std::string& initialPath)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       QString::fromStdString(initialPath), QString::fromStdString(filter));
    bool open = kind == FileDialogKind::Open;
    // AnyFile accepts a name that does not exist yet, as saving a new file needs.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::string PromptForFileName(FileDialogKind kind, const std::string& title, const std::string& filter,
                              const std::string& initialPath)
{
    std::string path;
    if (IsBatchMode()) return path;
    // Capturing locals by reference works because this returns only once the lambda has run or
    // been dropped; if dropped, path stays empty.
    RunOnGuiThread([&] { path = ShowFileDialog(kind, title, filter, initialPath); });
    return path;
}

}  // namespace quillon
