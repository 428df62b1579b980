#pragma once
// The controls a general parameter shows itself in, as the parameter sees
// them. The editor's pages implement them over their widgets; the engine
// only reads and writes them through these calls, so that what a parameter
// shows is decided here, without a toolkit.

#include <cstdint>
#include <string>

// Any control: it can be enabled or disabled.
class IParamControl {
public:
    virtual bool IsWindowEnabled() const = 0;
    virtual void EnableWindow(bool enable) = 0;

protected:
    ~IParamControl() = default;
};

// A slider: a position.
class IParamSlider : public IParamControl {
public:
    virtual int GetPos() const = 0;
    virtual void SetPos(int position, bool redraw) = 0;

protected:
    ~IParamSlider() = default;
};

// A window with a text (a static text, a label).
class IParamWindow : public IParamControl {
public:
    virtual std::string GetWindowText() const = 0;
    virtual void SetWindowText(const std::string& text) = 0;

protected:
    ~IParamWindow() = default;
};

// An edit field.
class IParamEdit : public IParamWindow {
protected:
    ~IParamEdit() = default;
};

// A check box: 1 checked, 0 not.
class IParamButton : public IParamWindow {
public:
    virtual int GetCheck() const = 0;
    virtual void SetCheck(int check) = 0;

protected:
    ~IParamButton() = default;
};

// A drop-down list of texts with one selected item.
class IParamComboBox : public IParamWindow {
public:
    virtual int GetCount() const = 0;
    virtual std::string GetLBText(int item) const = 0;
    virtual void ResetContent() = 0;
    virtual void AddString(const std::string& text) = 0;
    // The selected item, -1 when none.
    virtual int GetCurSel() const = 0;
    // Selects the first item after item "after" (-1: from the start) that
    // begins with text; returns it, or -1 when none does.
    virtual int SelectString(int after, const std::string& text) = 0;

protected:
    ~IParamComboBox() = default;
};

// One or two buttons that together show one value text.
class IParamButtonGroup {
public:
    // How the group reads its text from its buttons.
    virtual uint32_t GetModeWord() const = 0;
    // Set before SetFromText when the parameter has more states than the buttons show.
    virtual void SetManyStates(bool manyStates) = 0;
    // Checks and enables the buttons after a value text.
    virtual bool SetFromText(const std::string& valueText) = 0;
    // The window in slot 0..3 of the group (the first two are its buttons), or null.
    virtual IParamControl* GetWindow(int slot) = 0;

protected:
    ~IParamButtonGroup() = default;
};

// A button group's mode bit that lets it show more than three states.
constexpr uint32_t BUTTON_GROUP_MANY_STATES_MODE = 0x800000;
