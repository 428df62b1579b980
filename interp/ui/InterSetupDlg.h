#pragma once
// CInterSetupDlg (dialog 106, "Setup"): the interpreter's startup file, help
// files path and image files path; OK keeps the edited values.
// CInterStartupDlg (dialog 124) is the same dialog shown after the startup
// file failed, with a line that says so above the fields.
#include "interp/InterAppUi.h"
#include "platform/qt/Dialog.h"

class CInterSetupDlg : public quillon::Dialog {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 106;
    static constexpr int32_t IDC_STARTUP_FILE = 1514;
    static constexpr int32_t IDC_HELP_PATH = 1515;
    static constexpr int32_t IDC_IMAGE_PATH = 1516;

    CInterSetupDlg(InterPaths paths, QWidget* parent);

    // The values; after OK, as edited.
    const InterPaths& Paths() const { return m_paths; }

protected:
    CInterSetupDlg(int32_t templateId, const QString& message, InterPaths paths, QWidget* parent);
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    InterPaths m_paths;
};

class CInterStartupDlg : public CInterSetupDlg {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 124;
    static constexpr int32_t IDC_MESSAGE = 2005;

    CInterStartupDlg(InterPaths paths, QWidget* parent);
};
