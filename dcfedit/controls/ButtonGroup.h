#pragma once
// CButtonGroup: one or two buttons that together show one general-parameter
// value. Each state of the buttons stands for the text of a string id (the
// parameter's choice texts): both checked, the first only, the second only,
// neither (the buttons then also disabled). The group reads the text back
// from the first button alone. It neither creates, destroys nor enables its
// windows: they are the page's controls, and enabling is the parameter's
// business. The parameter shows itself in the group through the engine's
// IParamButtonGroup.

#include <cstdint>
#include <string>

#include "engine/ParamControls.h"

class QWidget;

class CButtonGroup : public IParamButtonGroup {
public:
    // The state flags by which the text ids are given.
    static constexpr uint32_t STATE_BOTH = 0xC0000;
    static constexpr uint32_t STATE_FIRST = 0x40000;
    static constexpr uint32_t STATE_SECOND = 0x80000;
    static constexpr uint32_t STATE_NONE = 0x1000000;
    // How the text is read from the buttons; every group keeps this mode.
    static constexpr uint32_t MODE_FIRST_BUTTON = 0x900000;
    static constexpr uint32_t NO_TEXT = 0xFFFFFFFF;
    static constexpr int WINDOW_SLOTS = 4;

    // Text ids name strings of the engine's string table (its choice texts).
    CButtonGroup();
    virtual ~CButtonGroup();

    // Slot 0 is the first button, slot 1 the second (a page may put another
    // kind of window there); empty slots are skipped.
    void SetWindow(int slot, QWidget* window);
    QWidget* GetSlotWidget(int slot) const;
    // The slot's window as the parameter sees it; null when empty.
    IParamControl* GetWindow(int slot) override;

    // Stores the id for one of the four state flags; any other flag stores
    // nothing. TRUE.
    bool AddState(uint32_t stateFlag, uint32_t stringId);
    // The text the first button's check state stands for (checked or
    // indeterminate: the first text; unchecked: the second); with another
    // mode the text is left as it is. True when the text is not empty.
    bool GetText(std::string& text) const;
    // Sets the buttons from a value text: every state whose text equals it
    // (exactly) is applied, in the order both, first, second, none, so a
    // later match wins. Clears the many-states flag. TRUE.
    bool SetFromText(const std::string& valueText) override;

    void SetManyStates(bool manyStates) override { m_bManyStates = manyStates; }
    bool IsManyStates() const { return m_bManyStates; }
    void SetMode(uint32_t mode) { m_dwMode = mode; }
    uint32_t GetModeWord() const override { return m_dwMode; }

private:
    // A window of the group, enabled and disabled by the parameter.
    class SlotControl : public IParamControl {
    public:
        bool IsWindowEnabled() const override;
        void EnableWindow(bool enable) override;
        QWidget* window = nullptr;
    };

    // The string of an id; empty for an unknown id (NO_TEXT included).
    std::string TextOf(uint32_t id) const;
    void SetChecks(int32_t first, int32_t second);

    SlotControl m_pWnd[WINDOW_SLOTS];
    bool m_bManyStates = false;
    uint32_t m_nBothTextId = NO_TEXT;
    uint32_t m_nFirstTextId = NO_TEXT;
    uint32_t m_nSecondTextId = NO_TEXT;
    uint32_t m_nNoneTextId = NO_TEXT;
    uint32_t m_dwMode = MODE_FIRST_BUTTON;
};
