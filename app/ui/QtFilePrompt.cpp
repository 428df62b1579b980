/*
 * Turns a file request into a modal QFileDialog and writes the chosen name and filter index back.
 * The answer is touched only after acceptance: batch mode, a cancelled dialog or an empty
 * selection returns false and leaves it as it was.
 */
#include "app/ui/QtFilePrompt.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/qt/GuiBridge.h"

QString CQtFilePrompt::QtFilter(const FileFilter& filter)
{
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << QString::fromStdString(pattern);
    return QString::fromStdString(filter.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

bool CQtFilePrompt::PromptForFileName(const FilePromptRequest& request, FilePromptAnswer& answer)
{
    if (quillon::IsBatchMode()) return false;
    QFileDialog dialog(m_owner, QString::fromStdString(request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                            : QFileDialog::AnyFile);
    // The Qt option is negative: setting it turns the overwrite question off, here for every open
    // request and for a save without OFN_OVERWRITEPROMPT.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT) || request.open);
    QStringList filters;
    for (const FileFilter& filter : request.filters) filters << QtFilter(filter);
    dialog.setNameFilters(filters);
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    answer.fileName = dialog.selectedFiles().front().toStdString();
    // The index is found by comparing filter texts, so of two identical filters the first is
    // reported. An unmatched text gives -1, which becomes 0.
    answer.filter = std::max<int>(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return true;
}
