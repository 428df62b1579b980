/*
 * Keeps a slider, its edit and the digitizer's level at one value. A drag enters through OnHScroll
 * and typing through OnEditChange; both hand the value to the derived page's SendLevel and to
 * ApplyLock, which spreads it over a lock group. Refresh goes the other way, from the digitizer to
 * the controls. The lookups search the list given to SetLevels, so a page must set it first. Two
 * flags shared by the slider pages stop a text written by the code from being taken for typing.
 */
#include "knobset/ui/SliderPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "platform/qt/QorHeader.h"

namespace {

// Set while a slider drives the page (or a refresh writes an edit), and
// while the lock writes an edit: edit changes are not handled then.
bool s_sliderGuard = false;
bool s_lockGuard = false;

constexpr int32_t IDC_LOCK = 1006;

}  // namespace

CDigPPSliders::CDigPPSliders(int32_t templateId, const QString& caption) : CDigPP(templateId, caption) {}

// Either control's id finds the level, so TypeOfControl answers the same for a slider and its
// edit. The pointer goes into m_levels and is void once SetLevels replaces the list.
const CDigPPSliders::Level* CDigPPSliders::FindLevel(int32_t id) const
{
    for (const Level& level : m_levels) {
        if (quillon::GetControlId(level.slider) == id || quillon::GetControlId(level.edit) == id) return &level;
    }
    return nullptr;
}

int32_t CDigPPSliders::TypeOfControl(int32_t id) const
{
    const Level* level = FindLevel(id);
    return level ? level->type : -1;
}

QLineEdit* CDigPPSliders::EditOfSlider(const QSlider* slider) const
{
    for (const Level& level : m_levels) {
        if (level.slider == slider) return level.edit;
    }
    return nullptr;
}

QSlider* CDigPPSliders::FindSlider(int32_t id) const
{
    for (const Level& level : m_levels) {
        if (quillon::GetControlId(level.slider) == id) return level.slider;
    }
    return nullptr;
}

void CDigPPSliders::SetSliderSteps(QSlider* slider)
{
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(1);
}

void CDigPPSliders::ResetLevelControls()
{
    for (const Level& level : m_levels) {
        for (QWidget* control : {static_cast<QWidget*>(level.label), static_cast<QWidget*>(level.slider),
                                 static_cast<QWidget*>(level.edit)})
            control->setEnabled(true);
        SetSliderSteps(level.slider);
    }
}

void CDigPPSliders::InFunctionContext(const char* name, const std::function<void()>& probe)
{
    QID context = QfuncAlloc(name, 0, 0, 0, 0, 0, Q_DEFAULT, nullptr);
    if (!context) return;
    if (QfuncStart(context)) probe();
    QfuncFree(context);
}

bool CDigPPSliders::InquiryFailed()
{
    if (!QappGetError(Q_THREAD_CURRENT + Q_CURRENT, nullptr)) return false;
    QfuncErrorReport(0, 0, nullptr, nullptr, nullptr, nullptr);
    return true;
}

void CDigPPSliders::ShowLevel(const Level& level, int32_t value, bool byLock)
{
    bool& guard = byLock ? s_lockGuard : s_sliderGuard;
    // The old flag is put back rather than cleared: if a refresh comes in the middle of a drag,
    // s_sliderGuard must stay set.
    const bool old = guard;
    guard = true;
    level.edit->setText(QString::number(value));
    guard = old;
    level.slider->setValue(value);
}

void CDigPPSliders::Refresh()
{
    for (const Level& level : m_levels) {
        // The type comes from the virtual TypeOfControl, not from level.type, since a page may
        // choose it anew at each call; a level of type -1 is not inquired.
        if (TypeOfControl(quillon::GetControlId(level.slider)) == -1 || !level.slider->isEnabled()) continue;
        const int32_t value = InquireReference(TypeOfControl(quillon::GetControlId(level.slider)));
        // An unchanged value is skipped: 128 with the slider at 128 writes nothing. The first
        // refresh and a value of 0 are written regardless, so the edit gets its text where the
        // slider already stands.
        if (value != level.slider->sliderPosition() || value == 0 || m_firstRefresh)
            ShowLevel(level, value);
    }
    m_firstRefresh = false;
}

void CDigPPSliders::OnHScroll(int32_t code, QSlider* slider)
{
    // The flag outlives this call until SB_ENDSCROLL, so it covers all the steps of one drag.
    s_sliderGuard = true;
    const int32_t id = quillon::GetControlId(slider);
    const int32_t type = FindSlider(id) ? TypeOfControl(id) : -1;
    if (type != -1) {
        const int32_t position = slider->sliderPosition();
        SendLevel(type, position);
        if (QLineEdit* edit = EditOfSlider(slider)) edit->setText(QString::number(position));
        ApplyLock(id, position);
    }
    if (code == SB_ENDSCROLL) s_sliderGuard = false;
}

void CDigPPSliders::OnEditChange(QLineEdit* edit)
{
    if (s_sliderGuard || s_lockGuard) return;
    const Level* level = FindLevel(quillon::GetControlId(edit));
    if (!level) return;
    const int32_t value = static_cast<int32_t>(ClampIntEdit(edit, static_cast<uint32_t>(level->slider->minimum()),
                                                            static_cast<uint32_t>(level->slider->maximum()), nullptr));
    level->slider->setValue(value);
    ApplyLock(quillon::GetControlId(edit), value);
    const int32_t type = TypeOfControl(quillon::GetControlId(edit));
    if (type != -1) SendLevel(type, value);
}

void CDigPPSliders::ApplyLock(int32_t id, int32_t value)
{
    if (!m_lock) return;
    std::vector<QSlider*> group;
    GetLockGroup(id, group);
    for (QSlider* slider : group) {
        const int32_t type = TypeOfControl(quillon::GetControlId(slider));
        // A disabled follower is not sent, yet it shows the value below. ShowLevel runs with the
        // lock flag, so the follower's edit does not start another round of ApplyLock.
        if (type != -1 && slider->isEnabled()) SendLevel(type, value);
        if (const Level* level = FindLevel(quillon::GetControlId(slider))) ShowLevel(*level, value, true);
    }
}

void CDigPPSliders::OnLock()
{
    m_lock = !m_lock;
    SetChecked(IDC_LOCK, m_lock);
    if (!m_lock) return;
    std::vector<QSlider*> locked;
    GetLockedSliders(locked);
    for (QSlider* slider : locked) ApplyLock(quillon::GetControlId(slider), slider->sliderPosition());
}

bool CDigPPSliders::OnControl(int32_t id, uint32_t code, QWidget* control)
{
    if (code == EN_CHANGE && FindLevel(id)) {
        OnEditChange(qobject_cast<QLineEdit*>(control));
        return true;
    }
    if (code == BN_CLICKED && id == IDC_LOCK) {
        OnLock();
        return true;
    }
    return false;
}
