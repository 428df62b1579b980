#pragma once
// The base of every digitizer-control page: it ties the page to its sheet
// and digitizer, offers the digitizer inquiries and the three setters
// through which every change reaches the digitizer and the journal, holds
// typed numbers to their limits, reloads the page from the digitizer when
// it becomes visible (recording nothing meanwhile), writes the journal as
// C source on a double click and opens the family's help topic on F1.
//
// Pages build their controls in code with the ids of their layouts, read
// the digitizer in Refresh and apply what the user chose in OnControl.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/PropertyPage.h"

class CKnobset;
class QLineEdit;
class QSlider;

// Scroll codes a slider reports with OnHScroll.
inline constexpr int32_t SB_LINEUP = 0;
inline constexpr int32_t SB_LINEDOWN = 1;
inline constexpr int32_t SB_THUMBTRACK = 5;
inline constexpr int32_t SB_ENDSCROLL = 8;

class CDigPP : public quillon::PropertyPage {
    Q_OBJECT

public:
    CDigPP(int32_t templateId, const QString& caption);
    ~CDigPP() override;

    CKnobset* GetKnobset() const { return m_pSheet; }
    void SetKnobset(CKnobset* sheet) { m_pSheet = sheet; }
    int32_t GetDigitizer() const { return m_digitizer; }
    void SetDigitizer(int32_t digitizer) { m_digitizer = digitizer; }
    // The sheet removed the page: its controls count as gone, and the next
    // activation initialises them again.
    void OnRemovedFromSheet() { m_hasWindow = false; }
    bool HasWindow() const { return IsInitialised() && m_hasWindow; }

    // Reloads the controls from the digitizer; nothing in the base.
    virtual void Refresh() {}
    // Refresh with the setters silent.
    void RefreshQuiet();
    bool OnSetActive() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) final;
    // A slider of the page moved (SB_... code).
    virtual void OnHScroll(int32_t code, QSlider* slider) {}

    // Inquiries on the page's digitizer.
    int32_t Inquire(int32_t type) const;
    int32_t InquireInto(int32_t type, void* result) const;
    int32_t InquireReference(int32_t type) const { return Inquire(type); }
    double InquireDouble(int32_t type) const;
    int32_t GetBoardType() const;
    int32_t GetSystemType() const;
    bool IsBoardType(int32_t type) const { return GetBoardType() == type; }
    bool HasDigitalModule() const { return IsBoardType(276); }
    bool IsNotBoardType20() const { return !IsBoardType(20); }
    bool IsNotRgbMode() const;
    bool IsViaRgbFormat() const;
    std::string FormatName() const;

    // The setters; silent while the page refreshes itself or has no sheet.
    void SetControl(int32_t type, double value);
    void SetChannel(int32_t channel);
    void SetReference(int32_t type, int32_t value);

    // The number of an edit held to its limits; an edit that must show
    // another number is rewritten with its text selected. 0 (and nothing
    // done) for no edit or while an edit is being rewritten.
    uint32_t ClampIntEdit(QLineEdit* edit, uint32_t minimum, uint32_t maximum, const uint32_t* fallback);
    double ClampDoubleEdit(QLineEdit* edit, double minimum, double maximum);

    // Lookups in the value arrays of the pages' lists.
    static int32_t ValueAt(const std::vector<int32_t>& values, int index);
    static int IndexOf(const std::vector<int32_t>& values, int32_t value);
    static double DoubleAt(const std::vector<double>& values, int index);
    static int IndexOfDouble(const std::vector<double>& values, double value);

    // Shows a text in an edit of a page: a text a page writes itself is no
    // change of the user's and is not handled.
    static void SetEditText(QLineEdit* edit, const QString& text);

protected:
    // A control's notification (BN_CLICKED, CBN_SELCHANGE, EN_CHANGE, ...).
    virtual bool OnControl(int32_t id, uint32_t code, QWidget* control) { return false; }
    quillon::LResult OnCommandHelp() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Runs the action with the setters working, also inside a refresh.
    void RunRecorded(const std::function<void()>& action);
    // Shows the index as the checked button of a radio group.
    void CheckRadio(std::initializer_list<int32_t> ids, int index);
    void EnableControl(int32_t id, bool enable);
    void ShowControl(int32_t id, bool show);
    bool IsChecked(int32_t id) const;
    void SetChecked(int32_t id, bool checked);

private:
    CKnobset* m_pSheet = nullptr;
    int32_t m_digitizer = 0;
    bool m_suppressed = false;
    bool m_hasWindow = true;
};
