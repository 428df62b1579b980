#pragma once
// The "Control" pages: scaling of each axis, the field a grab starts on,
// synchronous or asynchronous grabbing and the number of fields a grab.

#include <cstdint>
#include <vector>

#include "knobset/core/PageChoices.h"
#include "knobset/ui/DigPP.h"

class QComboBox;
class QLineEdit;
class CUpDownCtrl;

class CDigPPControl : public CDigPP {
    Q_OBJECT

public:
    static constexpr int32_t IDC_SCALE_X = 1082;
    static constexpr int32_t IDC_SCALE_Y = 1085;
    static constexpr int32_t IDC_START_ODD = 1108;
    static constexpr int32_t IDC_START_EVEN = 1111;
    static constexpr int32_t IDC_START_NEXT = 1114;
    static constexpr int32_t IDC_SYNCHRONOUS = 1129;
    static constexpr int32_t IDC_ASYNCHRONOUS = 1132;
    static constexpr int32_t IDC_FIELD_COUNT = 1123;
    static constexpr int32_t IDC_FIELD_SPIN = 1126;

    CDigPPControl();
    void Refresh() override;

    virtual void FillScaleList(QComboBox* list);
    void FillXScaleList() { FillScaleList(m_xList); }
    void FillYScaleList() { FillScaleList(m_yList); }
    double ScaleAt(int index) const { return DoubleAt(m_factors, index); }
    int IndexOfScale(double factor) const { return IndexOfDouble(m_factors, factor); }
    virtual void ReadFieldCount();

protected:
    bool OnInitDialog() override;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    // Before an axis's list handler runs (the Brinto page decides its axis lock).
    virtual void BeforeScaleChoice() {}
    void SetAxisLock(bool lock) { m_axisLock = lock; }
    void OnScaleChosen(bool x);
    void UpdateControls();
    // Whether the index shows one of the two fill choices.
    bool IsFillChoice(int index) const;
    // Reads the field count within the limits; 0 keeps the stored count.
    void ReadFieldCountWithin(uint32_t maximum, bool zeroKeeps);

    QLineEdit* m_fieldEdit;
    CUpDownCtrl* m_fieldSpin;
    QComboBox* m_yList;
    QComboBox* m_xList;
    int m_startMode = 1;  // 0 odd, 1 even, 2 next field
    int m_grabMode = 0;   // 0 synchronous, 1 asynchronous
    uint32_t m_fieldCount = 0;
    int m_xIndex = -1, m_yIndex = -1;
    bool m_axisLock = false;
    std::vector<double> m_factors;
};

// Fennix (and the Zelmar sheet's control page): one or two fields.
class CDigPPControlFen : public CDigPPControl {
    Q_OBJECT

public:
    void ReadFieldCount() override { ReadFieldCountWithin(2, true); }
};

class CDigPPControlDravio : public CDigPPControlFen {
    Q_OBJECT
};

class CDigPPControlHal : public CDigPPControl {
    Q_OBJECT
};

// Tarsel: no "Next field", and no scaling in RGB colour mode.
class CDigPPControlTar : public CDigPPControl {
    Q_OBJECT

public:
    void Refresh() override;

protected:
    bool OnInitDialog() override;
};

// Brinto: both axes scale together except for the pairs the board can
// scale apart.
class CDigPPControlBri : public CDigPPControl {
    Q_OBJECT

public:
    CDigPPControlBri() { SetAxisLock(true); }

protected:
    void BeforeScaleChoice() override;
};
