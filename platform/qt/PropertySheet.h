#pragma once
// A property sheet, in the manner of the old framework: a dialog holding
// pages in a tab control, with OK, Cancel and Apply. It shows the page
// chosen at construction first; choosing another tab asks the shown page
// (OnKillActive) and activates the new one (OnInitDialog the first time,
// then OnSetActive). OK asks the shown page, applies every page shown so far
// and ends with IDOK; Cancel resets them and ends with IDCANCEL. Apply is
// enabled while a page is marked modified. Modal (DoModal) or modeless
// (show).

#include <QString>
#include <cstdint>

#include "platform/qt/Dialog.h"

class QPushButton;
class QTabWidget;

// The Apply button's id.
inline constexpr int32_t ID_APPLY_NOW = 0x3021;

namespace quillon {

class PropertyPage;

class PropertySheet : public Dialog {
    Q_OBJECT

public:
    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    // Hands the pages back to their owners.
    ~PropertySheet() override;

    void AddPage(PropertyPage* page);
    void RemovePage(PropertyPage* page);
    int GetPageCount() const;
    PropertyPage* GetPage(int index) const;
    int GetPageIndex(const PropertyPage* page) const;

    // The page shown; nullptr before the sheet is shown or without pages.
    PropertyPage* GetActivePage() const { return m_active; }
    int GetActiveIndex() const;
    // Shows the page (before the sheet is shown: the page to show first);
    // false when the shown page refused to be left or there is no such page.
    bool SetActivePage(int index);
    bool SetActivePage(PropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    // Apply: asks the shown page, then applies every page shown so far.
    bool ApplyChanges();

    QTabWidget* GetTabControl() const { return m_tabs; }
    // A sheet that lives inside another window shows no OK, Cancel and
    // Apply buttons.
    void ShowButtons(bool show);

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

    // From a page whose modified mark changed.
    void PageModifiedChanged();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnTabChanged(int index);
    void Activate(int index);
    void ShowTab(int index);

    QTabWidget* m_tabs;
    QWidget* m_buttons;
    QPushButton* m_apply;
    PropertyPage* m_active = nullptr;
    int m_startPage;
    bool m_switching = false;  // tab changes made by the sheet itself
    bool m_destroying = false;
};

}  // namespace quillon
