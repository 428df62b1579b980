/*
 * Declares a shared grab-direction page with its two family variants, and a page of three on/off
 * options. The variants differ only in the ids they pass to the base constructor and in whether
 * the X axis can be reversed.
 */
#pragma once
// Small family pages: the grab direction of each axis (Fennix, Dravio) and
// the Tarsel options (external chrominance, trigger mode, VCR signal).

#include <cstdint>
#include <vector>

#include "knobset/ui/DigPP.h"

class CDigPPGrabDirection : public CDigPP {
    Q_OBJECT

public:
    static constexpr int32_t IDC_X_FORWARD = 1077;
    static constexpr int32_t IDC_X_REVERSE = 1184;
    static constexpr int32_t IDC_Y_FORWARD = 1089;
    static constexpr int32_t IDC_Y_REVERSE = 1091;

    void Refresh() override;

protected:
    CDigPPGrabDirection(int32_t templateId, int32_t xGroupId, int32_t yGroupId);
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    // Whether the board can reverse the X axis.
    virtual bool HasDirectionX() const { return true; }

    // Kept because Refresh disables the X group box along with its buttons; the Y group is not
    // disabled, so its id is not stored.
    const int32_t m_xGroupId;
    int m_xIndex = 0;  // 0 forward, 1 reverse
    int m_yIndex = 0;
};

class CDigPPControlFen4 : public CDigPPGrabDirection {
    Q_OBJECT

public:
    // Group id 0 leaves both group boxes without a bound id. That works here because HasDirectionX
    // stays true, so Refresh does not look the X group up.
    CDigPPControlFen4() : CDigPPGrabDirection(253, 0, 0) {}
};

class CDigPPControlDravioGrabDirection : public CDigPPGrabDirection {
    Q_OBJECT

public:
    CDigPPControlDravioGrabDirection() : CDigPPGrabDirection(262, 1181, 1075) {}

protected:
    // On system type 34 only the Y direction can be chosen.
    bool HasDirectionX() const override { return GetSystemType() != 34; }
};

class CDigPPControlTar1 : public CDigPP {
    Q_OBJECT

public:
    static constexpr int32_t IDC_VCR = 1095;
    static constexpr int32_t IDC_TRIGGER_MODE = 1099;
    static constexpr int32_t IDC_CHROMINANCE = 1102;

    CDigPPControlTar1();
    void Refresh() override;

protected:
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;

private:
    // Ties a check box to the control type it sets and to the member that mirrors it.
    struct Option {
        int32_t id;
        int32_t type;
        bool* state;
    };
    std::vector<Option> Options();

    bool m_chrominance = false;
    bool m_triggerMode = false;
    bool m_vcr = false;
};
