#pragma once
// CQuillonToolBar: a toolbar of the main window built from a toolbar
// resource over the main window's command actions. Pointing at a button
// shows its command's prompt in the status bar (the actions do that);
// leaving the bar brings the idle prompt back.

#include <QIcon>
#include <QSize>
#include <QToolBar>
#include <cstdint>
#include <functional>

class CCommandActions;

class CQuillonToolBar : public QToolBar {
    Q_OBJECT

public:
    static constexpr int32_t IDC_TOOLBAR = 59392;

    // onLeave: the mouse left the bar.
    CQuillonToolBar(const QString& title, QWidget* parent, std::function<void()> onLeave);

    // Adds the resource's buttons (a 0 is a separator); replace, when set,
    // puts its own widget at the place of the buttons it answers a widget
    // for. False for an unknown resource.
    bool LoadToolBar(uint32_t resourceId, CCommandActions& actions,
                     const std::function<QWidget*(uint32_t id)>& replace = nullptr);

protected:
    void leaveEvent(QEvent* event) override;

private:
    std::function<void()> m_onLeave;
};

// The button picture of a command at a toolbar's button size.
QIcon CommandIcon(uint32_t id, QSize size);
