#pragma once
// CNewDCF: the New page of DCF documents ("Digitizer Configuration
// Format"). It lists the active system's built-in formats (without their
// "Q_") and, when the system takes DCF files, the DCF files browsed so far;
// its result is "Q_" and the chosen name, or the chosen DCF path, upper-cased.

#include <QStringList>
#include <functional>
#include <string>

#include "app/ui/BasePropertyPage.h"

class CSystemManager;
class QListWidget;
class QPushButton;

class CNewDCF : public CBasePropertyPage {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 111;
    static constexpr int32_t IDC_FORMAT_LIST = 1528;
    static constexpr int32_t IDC_BROWSE = 1529;
    static constexpr uint32_t IDS_CAPTION = 1423;

    // browse: the file dialog for a DCF (path in and out); false on cancel.
    using BrowseFunction = std::function<bool(std::string& path)>;
    CNewDCF(CDynViewDocTemplate& owner, CSystemManager& manager, BrowseFunction browse);

    bool GetNewDocumentResult(NewDocumentChoice& choice) override;
    const std::string& GetResult() const { return m_result; }

    bool OnSetActive() override;
    void OnOK() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

private:
    // The list of the active system's formats and the browsed files.
    void FillList();
    void OnBrowse();

    CSystemManager& m_manager;
    BrowseFunction m_browse;
    QListWidget* m_list;
    QPushButton* m_browseButton;
    QStringList m_browsed;
    std::string m_result;
};
