/*
 * The templates add up: one keeps the enabled state and the log, the next adds a text, and the
 * concrete controls add a position, a check or items. A setter stores its value and appends a
 * short string such as "pos 5" to calls, even when the value is the same as before. Getters note
 * nothing, and a test can set a public field directly without leaving a trace in the log.
 */
#pragma once
// Controls for parameters to show themselves in: each keeps its state and
// notes every call that changed something.

#include "engine/ParamControls.h"

#include <string>
#include <vector>

// The state every fake control shares, and the log of its changing calls.
template <class Interface>
class FakeControl : public Interface {
public:
    bool IsWindowEnabled() const override { return enabled; }
    void EnableWindow(bool enable) override
    {
        enabled = enable;
        calls.push_back(enable ? "enable" : "disable");
    }

    bool enabled = true;
    std::vector<std::string> calls;
};

template <class Interface>
class FakeTextControl : public FakeControl<Interface> {
public:
    std::string GetWindowText() const override { return text; }
    void SetWindowText(const std::string& newText) override
    {
        text = newText;
        // The base depends on the template argument, so a bare "calls" would not be found; this->
        // delays the lookup until the type is known.
        this->calls.push_back("text " + newText);
    }

    std::string text;
};

class FakeSlider : public FakeControl<IParamSlider> {
public:
    int GetPos() const override { return position; }
    // The bool is neither kept nor noted.
    void SetPos(int newPosition, bool) override
    {
        position = newPosition;
        calls.push_back("pos " + std::to_string(newPosition));
    }

    int position = 0;
};

using FakeWindow = FakeTextControl<IParamWindow>;
using FakeEdit = FakeTextControl<IParamEdit>;

class FakeButton : public FakeTextControl<IParamButton> {
public:
    int GetCheck() const override { return check; }
    void SetCheck(int newCheck) override
    {
        check = newCheck;
        calls.push_back("check " + std::to_string(newCheck));
    }

    int check = 0;
};

class FakeComboBox : public FakeTextControl<IParamComboBox> {
public:
    int GetCount() const override { return static_cast<int>(items.size()); }
    // at() throws for an item out of range, a negative one included.
    std::string GetLBText(int item) const override { return items.at(static_cast<size_t>(item)); }
    void ResetContent() override
    {
        items.clear();
        selected = -1;
        calls.push_back("reset");
    }
    void AddString(const std::string& item) override
    {
        items.push_back(item);
        calls.push_back("add " + item);
    }
    int GetCurSel() const override { return selected; }
    // Searches from the item after the given one to the end, without wrapping; -1 starts at item
    // 0. With items "10" and "100", prefix "10" gives 0 after -1 and 1 after 0. A miss is noted
    // too, returns -1 and keeps the old selection.
    int SelectString(int after, const std::string& prefix) override
    {
        calls.push_back("select " + prefix);
        for (size_t i = static_cast<size_t>(after + 1); i < items.size(); ++i) {
            if (items[i].compare(0, prefix.size(), prefix) == 0) return selected = static_cast<int>(i);
        }
        return -1;
    }

    std::vector<std::string> items;
    int selected = -1;
};

// Has its own log, apart from those of its two buttons.
class FakeButtonGroup : public IParamButtonGroup {
public:
    uint32_t GetModeWord() const override { return mode; }
    void SetManyStates(bool manyStates) override { calls.push_back(manyStates ? "many" : "few"); }
    bool SetFromText(const std::string& valueText) override
    {
        calls.push_back("text " + valueText);
        return true;
    }
    // Slots 0 and 1 exist; any other gives null.
    IParamControl* GetWindow(int slot) override { return slot >= 0 && slot < 2 ? &buttons[slot] : nullptr; }

    uint32_t mode = 0x900000;
    FakeButton buttons[2];
    std::vector<std::string> calls;
};
