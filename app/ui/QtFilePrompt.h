#pragma once
// The document framework's file dialogs as Qt file dialogs: the template
// filters in Qt's form, the filter chosen given back, the default
// extension added to a name typed without one.

#include <QString>

#include "app/core/FilePrompt.h"

class QWidget;

class CQtFilePrompt : public IFilePrompt {
public:
    // The dialogs' owner (the main window once it exists; null: none).
    void SetOwner(QWidget* owner) { m_owner = owner; }

    bool PromptForFileName(const FilePromptRequest& request, FilePromptAnswer& answer) override;

    // "Digitizer Config. File (*.dcf) (*.dcf)": a filter's text in Qt's form.
    static QString QtFilter(const FileFilter& filter);

private:
    QWidget* m_owner = nullptr;
};
