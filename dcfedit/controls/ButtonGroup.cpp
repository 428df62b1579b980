/*
 * Translates between a parameter's choice texts and the check states of up to two buttons.
 * AddState ties a string id to a state, SetFromText compares the ids' texts with a value and sets
 * the checks, and GetText turns the first button's check back into a text. The slots hold plain
 * pointers, so a slot must be emptied or refilled before its widget is destroyed.
 */
#include "dcfedit/controls/ButtonGroup.h"

#include <QWidget>

#include "engine/EngineStrings.h"
#include "platform/qt/ControlId.h"

CButtonGroup::CButtonGroup() = default;

CButtonGroup::~CButtonGroup() = default;

void CButtonGroup::SetWindow(int slot, QWidget* window)
{
    if (slot >= 0 && slot < WINDOW_SLOTS) m_pWnd[slot].window = window;
}

QWidget* CButtonGroup::GetSlotWidget(int slot) const
{
    return slot >= 0 && slot < WINDOW_SLOTS ? m_pWnd[slot].window : nullptr;
}

IParamControl* CButtonGroup::GetWindow(int slot)
{
    // Empty slots yield null because SlotControl uses its window untested. The pointer leads into
    // this group and must not outlive it.
    return GetSlotWidget(slot) ? &m_pWnd[slot] : nullptr;
}

bool CButtonGroup::SlotControl::IsWindowEnabled() const
{
    return window->isEnabled();
}

void CButtonGroup::SlotControl::EnableWindow(bool enable)
{
    window->setEnabled(enable);
}

bool CButtonGroup::AddState(uint32_t stateFlag, uint32_t stringId)
{
    switch (stateFlag) {
    case STATE_BOTH: m_nBothTextId = stringId; break;
    case STATE_FIRST: m_nFirstTextId = stringId; break;
    case STATE_SECOND: m_nSecondTextId = stringId; break;
    case STATE_NONE: m_nNoneTextId = stringId; break;
    default: break;
    }
    return true;
}

bool CButtonGroup::GetText(std::string& text) const
{
    // Both and none cannot be read back: after SetFromText checks both buttons, this gives the
    // first text, and after none the second.
    if (m_dwMode == MODE_FIRST_BUTTON) {
        bool checked = quillon::GetCheck(m_pWnd[0].window) != quillon::BST_UNCHECKED;
        text = TextOf(checked ? m_nFirstTextId : m_nSecondTextId);
    }
    return !text.empty();
}

bool CButtonGroup::SetFromText(const std::string& valueText)
{
    if (TextOf(m_nBothTextId) == valueText) SetChecks(1, 1);
    if (TextOf(m_nFirstTextId) == valueText) SetChecks(1, 0);
    if (TextOf(m_nSecondTextId) == valueText) SetChecks(0, 1);
    if (TextOf(m_nNoneTextId) == valueText) {
        SetChecks(0, 0);
        // Nothing here enables the buttons again for a later state; that goes through EnableWindow
        // on the slot.
        for (int slot = 0; slot < 2; ++slot) {
            if (m_pWnd[slot].window) m_pWnd[slot].window->setEnabled(false);
        }
    }
    m_bManyStates = false;
    return true;
}

std::string CButtonGroup::TextOf(uint32_t id) const
{
    return EngineString(id);
}

void CButtonGroup::SetChecks(int32_t first, int32_t second)
{
    if (m_pWnd[0].window) quillon::SetCheck(m_pWnd[0].window, first);
    if (m_pWnd[1].window) quillon::SetCheck(m_pWnd[1].window, second);
}
