#pragma once
// The engine's control interfaces (engine/ParamControls.h) over Qt widgets,
// made on the stack for the time of one Show or read: a general parameter
// shows itself in any combo box, button, edit, slider or text window of a
// page without the page's widgets knowing the engine.

#include <string>

#include "engine/ParamControls.h"

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QLineEdit;
class QWidget;

// Enabling and the window text, shared by every adapter.
class CParamWidget {
public:
    explicit CParamWidget(QWidget* widget) : m_widget(widget) {}
    bool IsEnabled() const;
    void Enable(bool enable);
    std::string Text() const;
    // Text set by code never counts as the user's (a CImagingEdit keeps
    // its modified flag clear).
    void SetText(const std::string& text);

private:
    QWidget* m_widget;
};

// A window with a text, as one of the engine's interfaces.
template <class Interface>
class CParamTextAdapter : public Interface {
public:
    explicit CParamTextAdapter(QWidget* window) : m_widget(window) {}
    bool IsWindowEnabled() const override { return m_widget.IsEnabled(); }
    void EnableWindow(bool enable) override { m_widget.Enable(enable); }
    std::string GetWindowText() const override { return m_widget.Text(); }
    void SetWindowText(const std::string& text) override { m_widget.SetText(text); }

protected:
    CParamWidget m_widget;
};

using CParamWindowAdapter = CParamTextAdapter<IParamWindow>;
using CParamEditAdapter = CParamTextAdapter<IParamEdit>;

class CParamButtonAdapter : public CParamTextAdapter<IParamButton> {
public:
    explicit CParamButtonAdapter(QAbstractButton* button);
    int GetCheck() const override;
    void SetCheck(int check) override;

private:
    QAbstractButton* m_button;
};

class CParamSliderAdapter : public IParamSlider {
public:
    explicit CParamSliderAdapter(QAbstractSlider* slider);
    bool IsWindowEnabled() const override;
    void EnableWindow(bool enable) override;
    int GetPos() const override;
    void SetPos(int position, bool redraw) override;

private:
    QAbstractSlider* m_slider;
};

// A drop-down list. SelectString matches the beginning of an item without
// regard to case and wraps around to the start, as the old list did.
class CParamComboAdapter : public CParamTextAdapter<IParamComboBox> {
public:
    explicit CParamComboAdapter(QComboBox* combo);
    int GetCount() const override;
    std::string GetLBText(int item) const override;
    void ResetContent() override;
    void AddString(const std::string& text) override;
    int GetCurSel() const override;
    int SelectString(int after, const std::string& text) override;

private:
    QComboBox* m_combo;
};
