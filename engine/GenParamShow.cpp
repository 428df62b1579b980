// How a general parameter shows itself in the controls of a page. Every form
// compares before it writes, so a control that already shows the parameter
// is left alone (no flicker, the user's list position kept).

#include "engine/BuiltinChoiceTexts.h"
#include "engine/NewGenParam.h"

void CNewGenParam::ShowEnabled(IParamControl* control) const
{
    if (control->IsWindowEnabled() != enabled) control->EnableWindow(enabled);
}

// Shared by the plain window and edit forms; in an edit, rewriting identical text would also reset
// the caret.
void CNewGenParam::ShowWindowText(IParamWindow* window) const
{
    if (window->GetWindowText() != valueText) window->SetWindowText(valueText);
    ShowEnabled(window);
}

bool CNewGenParam::Show(IParamSlider* slider)
{
    // Compared as unsigned because value is: a position of -1 becomes 4294967295 and matches only
    // that value.
    if (static_cast<uint32_t>(slider->GetPos()) != value) slider->SetPos(static_cast<int>(value), true);
    ShowEnabled(slider);
    return true;
}

bool CNewGenParam::Show(IParamButtonGroup* group)
{
    // Needs both the mode bit and at least four choices; with three the group keeps its current
    // mode.
    if ((group->GetModeWord() & BUTTON_GROUP_MANY_STATES_MODE) && choices.size() > 3) group->SetManyStates(true);
    group->SetFromText(valueText);
    return true;
}

bool CNewGenParam::Show(IParamButton* button)
{
    // A disabled parameter shows unchecked even when its text matches YES.
    const int check = enabled && MatchChoiceText(valueText, Txt::YES, nullptr) ? 1 : 0;
    if (button->GetCheck() != check) button->SetCheck(check);
    ShowEnabled(button);
    return true;
}

bool CNewGenParam::Show(IParamWindow* window)
{
    ShowWindowText(window);
    return true;
}

bool CNewGenParam::Show(IParamEdit* edit)
{
    ShowWindowText(edit);
    return true;
}

bool CNewGenParam::Show(IParamComboBox* combo)
{
    std::vector<std::string> texts;
    GetChoiceTexts(texts);
    ShowComboTexts(combo, texts);
    return true;
}

void CNewGenParam::ShowComboTexts(IParamComboBox* combo, const std::vector<std::string>& texts) const
{
    // Equal counts are required first, so the loop cannot index past the combo's items; the same
    // texts in another order still force a refill.
    bool same = combo->GetCount() == static_cast<int>(texts.size());
    for (size_t i = 0; same && i < texts.size(); ++i) same = combo->GetLBText(static_cast<int>(i)) == texts[i];
    if (!same) {
        combo->ResetContent();
        for (const std::string& text : texts) combo->AddString(text);
    }
    // Read after any refill, since ResetContent also drops the selection; a negative index means
    // none and must not reach GetLBText.
    const int selected = combo->GetCurSel();
    if (selected < 0 || combo->GetLBText(selected) != valueText) combo->SelectString(-1, valueText);
    ShowEnabled(combo);
}
