#pragma once
// The digitizer-control windows of the systems: the sheets of libKnobset,
// behind the handles the library gives, as the systems meet them
// (IDigitizerControl). The factory keeps each window's object while the
// window exists, so that a system's weak reference lapses when the library
// destroys the window.

#include <cstdint>
#include <map>
#include <memory>

#include <QObject>

#include "app/core/DigitizerControl.h"

class QWidget;

class CKnobsetControl : public IDigitizerControl {
public:
    explicit CKnobsetControl(int32_t handle) : m_handle(handle) {}

    int32_t GetHandle() const { return m_handle; }
    // Null once the library's window is gone.
    QWidget* GetWindow() const;

    quillon::LResult SendMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override;
    void DestroyWindow() override;
    bool IsWindowVisible() const override;
    void ShowWindow(bool show) override;
    std::string GetWindowText() const override;
    void SetWindowText(const std::string& text) override;
    bool IsActiveChild() const override;

private:
    int32_t m_handle;
};

class CKnobsetControlFactory : public IDigitizerControlFactory {
public:
    // A modeless sheet of every page, owned by the application's main window.
    std::shared_ptr<IDigitizerControl> CreateDigitizerControl(uint32_t systemId, uint32_t digitizerId) override;
    size_t CountWindows() const { return m_controls.size(); }

private:
    // Ends the connections to the windows when the factory goes.
    QObject m_context;
    std::map<int32_t, std::shared_ptr<CKnobsetControl>> m_controls;
};
