#pragma once
// The gain and user-bit pages of the Halvik, Fennix, Zelmar and Brinto
// sheets: the input gain as a list of steps or as a number with an
// automatic mode, the user bits read from the digitizer and the ones this
// page sets.

#include <cstdint>
#include <map>
#include <vector>

#include "knobset/core/PageChoices.h"
#include "knobset/ui/DigPP.h"

class CImagingEdit;
class CPageBuilder;
class QComboBox;

class CDigPPGain : public CDigPP {
    Q_OBJECT

public:
    static constexpr int32_t IDC_GAIN_LIST = 1008;
    static constexpr int32_t IDC_GAIN_EDIT = 1061;
    static constexpr int32_t IDC_AUTOMATIC = 1159;

    // The state this page set for user bit n.
    int32_t GetBitState(int32_t bit) const;

protected:
    // A user-bit check box and the bit it sets.
    struct BitBox {
        int32_t id;
        int32_t bit;
    };
    CDigPPGain(GainPageKind kind, int32_t templateId, const QString& caption);
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;

    // Builders of the controls.
    void AddGainList(CPageBuilder& b);
    void AddNumericGain(CPageBuilder& b);
    void AddBitBoxes(CPageBuilder& b, std::vector<BitBox> boxes, const QString& title);

    void SelectGain(int32_t value);
    // An indicator shows "ON" for a user bit at 1, else "OFF".
    void ShowBit(int32_t indicatorId, int32_t bit);
    void ReadBit(int32_t bit);
    void EnableBit(int32_t bit, bool enable);
    // Reads the numeric gain and its automatic mode outside the RGB modes,
    // else selects the gain's step in the list.
    void ReadGain();
    // The numeric gain (with its automatic mode) outside the RGB modes, the
    // list in them; the Zelmar list only while the automatic mode is off.
    void UpdateGainControls();
    // The check boxes show the states this page set.
    void UpdateBitBoxes();
    // Only while the numeric gain is shown does its edit count.
    virtual bool TakesNumericGain() const { return true; }

    const GainPageKind m_kind;
    QComboBox* m_gainList = nullptr;
    CImagingEdit* m_gainEdit = nullptr;
    std::vector<int32_t> m_gainValues;
    std::vector<BitBox> m_bitBoxes;
    std::map<int32_t, int32_t> m_bitStates;
    bool m_automatic = false;
    int32_t m_numericGain = 0;
};

class CDigPPControlHal3 : public CDigPPGain {
    Q_OBJECT

public:
    CDigPPControlHal3();
    void Refresh() override;
};

class CDigPPControlFen3 : public CDigPPGain {
    Q_OBJECT

public:
    CDigPPControlFen3();
    void Refresh() override;

protected:
    CDigPPControlFen3(GainPageKind kind);
    bool TakesNumericGain() const override { return IsNotRgbMode(); }
};

class CDigPPControlZelmar3 : public CDigPPControlFen3 {
    Q_OBJECT

public:
    CDigPPControlZelmar3() : CDigPPControlFen3(GainPageKind::Zelmar) {}
    void Refresh() override;

protected:
    bool TakesNumericGain() const override { return true; }
};

class CDigPPControlBri3 : public CDigPPGain {
    Q_OBJECT

public:
    CDigPPControlBri3();
    void Refresh() override;

protected:
    bool OnInitDialog() override;
};
