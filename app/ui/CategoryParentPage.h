#pragma once
// CCategoryParentPage: a property page whose body is one of several child
// dialogs, chosen in the category combo box (2047, "Categor&y:"). A child's
// index is the combo row that shows it; a row without child shows nothing.
// On OK every child reads its controls back and stores its values (Apply),
// then the page's own OK runs.
//
// CCategoryChildDlg: the base of those children, a dialog made as a child
// window of the page. Enter in a child acts as the sheet's OK button;
// Escape does nothing.

#include <QStringList>
#include <array>
#include <memory>

#include "platform/qt/Dialog.h"
#include "platform/qt/PropertyPage.h"

class QComboBox;
class QKeyEvent;

inline constexpr int32_t IDC_CATEGORY_COMBO = 2047;

class CCategoryChildDlg : public quillon::Dialog {
    Q_OBJECT

public:
    CCategoryChildDlg(int32_t templateId, QWidget* parent);

    // Stores the child's values into their settings (after the page ran
    // the child's data exchange). Nothing in the base.
    virtual void Apply() {}

protected:
    // Enter: the sheet's OK button is pressed.
    void OnOK() override;
    // Escape never closes a child.
    void OnCancel() override {}
    void keyPressEvent(QKeyEvent* event) override;
};

class CCategoryParentPage : public quillon::PropertyPage {
    Q_OBJECT

public:
    // rows: the combo's rows as the page's layout lists them; sorted: the
    // combo sorts them.
    CCategoryParentPage(int32_t templateId, const QString& caption, const QStringList& rows, bool sorted = false);
    ~CCategoryParentPage() override;

    // Makes the child a child window of the page, initialised and hidden,
    // and appends it; null (and the child deleted) when the page holds
    // kMaxChildren already.
    CCategoryChildDlg* AddChild(std::unique_ptr<CCategoryChildDlg> child);
    int GetChildCount() const { return m_count; }
    CCategoryChildDlg* GetChild(int index) const;
    // The index of the child shown; -1 when none.
    int GetShownIndex() const { return m_shown; }

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

    static constexpr int kMaxChildren = 6;

protected:
    // The framework's page initialisation, then row 0 shown. Derived pages
    // add their children before they call it.
    bool OnInitDialog() override;
    // Each child's data exchange and Apply, in array order.
    void OnOK() override;

private:
    void ShowCategory();

    QComboBox* m_combo;
    int m_shown = -1;
    int m_count = 0;
    std::array<CCategoryChildDlg*, kMaxChildren> m_children{};
};
