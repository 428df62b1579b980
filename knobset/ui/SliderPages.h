#pragma once
// The base of the pages whose levels are sliders paired with edits (the
// reference levels and the IEEE-1394 camera features): the slider and its
// edit follow each other, every change is sent to the digitizer, and a lock
// makes some sliders follow others.

#include <QString>
#include <cstdint>
#include <vector>

#include "knobset/ui/DigPP.h"
#include "knobset/ui/PageBuilder.h"

class QLabel;
class QLineEdit;
class QSlider;

class CDigPPSliders : public CDigPP {
    Q_OBJECT

public:
    struct Level {
        QLabel* label;
        QSlider* slider;
        QLineEdit* edit;
        int32_t type;  // the library's type of both controls
    };

    CDigPPSliders(int32_t templateId, const QString& caption);

    // The type of a slider or edit id, or -1.
    virtual int32_t TypeOfControl(int32_t id) const;
    virtual QLineEdit* EditOfSlider(const QSlider* slider) const;
    // The sliders that follow the control while the lock is on.
    virtual void GetLockGroup(int32_t id, std::vector<QSlider*>& sliders) const {}
    // The sliders whose values are spread when the lock is switched on.
    virtual void GetLockedSliders(std::vector<QSlider*>& sliders) const {}

    void Refresh() override;
    void OnHScroll(int32_t code, QSlider* slider) override;
    void OnEditChange(QLineEdit* edit);
    void ApplyLock(int32_t id, int32_t value);
    void OnLock();
    QSlider* FindSlider(int32_t id) const;
    bool IsLocked() const { return m_lock; }
    static void SetSliderSteps(QSlider* slider);

protected:
    // Sends a level to the digitizer (a reference or a control).
    virtual void SendLevel(int32_t type, int32_t value) = 0;
    bool OnControl(int32_t id, uint32_t code, QWidget* control) override;
    // The levels, in the order of refresh (and reset).
    void SetLevels(std::vector<Level> levels) { m_levels = std::move(levels); }
    const std::vector<Level>& Levels() const { return m_levels; }
    const Level* FindLevel(int32_t id) const;
    // Every level enabled, each slider stepping by 1.
    void ResetLevelControls();
    // Runs the probe in the library's function context of that name; a
    // context that cannot be started runs nothing.
    static void InFunctionContext(const char* name, const std::function<void()>& probe);
    // Whether the last inquiry of this thread failed; the failure is then
    // reported to the library as handled.
    static bool InquiryFailed();
    // Puts the value into the level's edit and slider without the edit's
    // change being handled.
    void ShowLevel(const Level& level, int32_t value, bool byLock = false);

private:
    std::vector<Level> m_levels;
    bool m_lock = false;
    bool m_firstRefresh = true;
};
