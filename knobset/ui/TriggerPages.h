#pragma once
// The trigger pages: trigger state (disabled, enabled or the DCF's),
// source, mode, grab time-out, a software trigger and the exposure bypass.
// CDigPPControlBri2 is the Brinto and Halvik page and the base of the
// others.

#include <cstdint>
#include <vector>

#include "knobset/core/PageChoices.h"
#include "knobset/ui/DigPP.h"

class QComboBox;
class QLineEdit;

class CDigPPControlBri2 : public CDigPP {
    Q_OBJECT

public:
    static constexpr int32_t IDC_SOURCE = 1135;
    static constexpr int32_t IDC_MODE = 1137;
    static constexpr int32_t IDC_TIMEOUT = 1002;
    static constexpr int32_t IDC_DISABLE = 1037;
    static constexpr int32_t IDC_ENABLE = 1041;
    static constexpr int32_t IDC_STATE_DEFAULT = 1044;
    static constexpr int32_t IDC_TRIGGER = 1005;
    static constexpr int32_t IDC_DEFAULT_BOX = 1049;
    static constexpr int32_t IDC_BYPASS = 1025;

    CDigPPControlBri2();
    void Refresh() override;

    virtual void FillModeList();
    virtual void FillSourceList();
    virtual void ApplySource();
    int GetStateIndex() const { return m_state; }

protected:
    struct Layout {
        TriggerPageKind kind;
        int32_t templateId;
        bool timeout;         // the time-out edit is shown
        bool triggerButton;   // "&Trigger" and "Bypass exposure" exist
        bool bypassState;     // a refresh shows the bypass state
    };
    explicit CDigPPControlBri2(const Layout& layout);
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    void OnDefaultBox();
    void UpdateSoftwareState();
    void UpdateControls();
    void SetEntries(QComboBox* list, std::vector<int32_t>& values, const ChoiceList& entries);
    void SelectValue(QComboBox* list, const std::vector<int32_t>& values, int32_t value);
    // The trigger state read back from the digitizer (keep: a value that is no state).
    void ReadState(int keep);
    // The state buttons follow the digitizer's trigger state.
    void RefreshState();

    const Layout m_layout;
    QComboBox* m_sourceList = nullptr;
    QComboBox* m_modeList = nullptr;
    QLineEdit* m_timeoutEdit = nullptr;
    int m_state = 0;  // 0 disable, 1 enable, 2 default
    uint32_t m_timeout = 0;
    std::vector<int32_t> m_modeValues;
    std::vector<int32_t> m_sourceValues;
};

class CDigPPControlFen2 : public CDigPPControlBri2 {
    Q_OBJECT

public:
    CDigPPControlFen2() : CDigPPControlBri2({TriggerPageKind::Fennix, 252, true, true, false}) {}

protected:
    bool OnInitDialog() override;
};

class CDigPPControlDravioTrigger : public CDigPPControlBri2 {
    Q_OBJECT

public:
    CDigPPControlDravioTrigger() : CDigPPControlBri2({TriggerPageKind::Dravio, 260, true, true, false}) {}

protected:
    bool OnInitDialog() override;
};

class CDigPPControlZelmar2 : public CDigPPControlBri2 {
    Q_OBJECT

public:
    CDigPPControlZelmar2() : CDigPPControlBri2({TriggerPageKind::Zelmar, 252, true, true, false}) {}
};
