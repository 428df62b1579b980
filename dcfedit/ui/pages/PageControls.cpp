/*
 * Creates the controls the category pages lay out and joins them to their page. Factories make a
 * control and give it the numeric id by which it reports, layout helpers place it in nested grids,
 * and BindParameters ties ids to named parameters during a data exchange. Unbound sliders and
 * plain edits get their signals and events turned into scroll codes and EN_SETFOCUS notices.
 * CUpDownCtrl takes its count from the buddy edit before each step.
 */
#include "dcfedit/ui/pages/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/ui/PageEditor.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/DataExchange.h"

namespace pagecontrols {

namespace {

// Tells the page when its edit takes the focus.
class FocusNotifier : public QObject {
public:
    // The edit is the notifier's parent, so Qt deletes the filter with it and nobody has to keep a
    // pointer.
    explicit FocusNotifier(QWidget* edit) : QObject(edit) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) quillon::NotifyParent(static_cast<QWidget*>(watched), EN_SETFOCUS);
        // False lets the event go on to the edit, which still has to take the focus itself.
        return false;
    }
};

}  // namespace

void BindParameters(CPageEditor& page, quillon::DataExchange& dx, std::initializer_list<PageBinding> bindings)
{
    for (const PageBinding& binding : bindings) {
        // DDX_PageEditor fills this in from the id and DDV_PageEditor then needs it, so the two
        // calls cannot change places.
        QWidget* control = nullptr;
        page.DDX_PageEditor(dx, binding.id, control);
        page.DDV_PageEditor(dx, control, binding.identifier);
    }
}

QComboBox* Combo(QWidget* parent, int32_t id)
{
    return quillon::BindControl(new QComboBox(parent), id);
}

QCheckBox* Check(QWidget* parent, int32_t id, const QString& text)
{
    return quillon::BindControl(new QCheckBox(text, parent), id);
}

QRadioButton* Radio(QWidget* parent, int32_t id, const QString& text)
{
    return quillon::BindControl(new QRadioButton(text, parent), id);
}

CImagingEdit* Edit(QWidget* parent, int32_t id)
{
    auto* edit = new CImagingEdit(parent);
    quillon::SetControlId(edit, id);
    return edit;
}

QSlider* Slider(QWidget* parent, int32_t id)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    quillon::SetControlId(slider, id);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

QLabel* Static(QWidget* parent, int32_t id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    if (id != 0) quillon::SetControlId(label, id);
    return label;
}

QGroupBox* Group(QGridLayout* grid, const QString& title, int row, int column, int span)
{
    auto* group = new QGroupBox(title, grid->parentWidget());
    group->setLayout(new QGridLayout);
    grid->addWidget(group, row, column, 1, span);
    return group;
}

QGridLayout* GridOf(QGroupBox* group)
{
    // The cast is unchecked: it holds for a box made by Group, which installs a QGridLayout.
    return static_cast<QGridLayout*>(group->layout());
}

void Row(QGridLayout* grid, int row, const QString& label, QWidget* control, int column)
{
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, column);
    grid->addWidget(control, row, column + 1);
}

void NotifyFocus(QWidget* edit)
{
    edit->installEventFilter(new FocusNotifier(edit));
}

void ReportScrolls(CPageEditor& page, QSlider* slider)
{
    QObject::connect(slider, &QAbstractSlider::sliderMoved, &page,
                     [&page, slider](int position) { page.OnHScroll(SB_THUMBTRACK, position, slider); });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, &page,
                     [&page, slider] { page.OnHScroll(SB_ENDSCROLL, slider->sliderPosition(), slider); });
    QObject::connect(slider, &QAbstractSlider::actionTriggered, &page, [&page, slider](int action) {
        // A drag reports itself above; a key, a click or the wheel is one whole scroll.
        if (action == QAbstractSlider::SliderNoAction || action == QAbstractSlider::SliderMove) return;
        const uint32_t code = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd
                                  ? SB_LINERIGHT
                                  : SB_LINELEFT;
        // Qt emits actionTriggered after sliderPosition has moved but before value follows, so
        // value() would still give the old position here.
        page.OnHScroll(code, slider->sliderPosition(), slider);
        page.OnHScroll(SB_ENDSCROLL, slider->sliderPosition(), slider);
    });
}

}  // namespace pagecontrols

CUpDownCtrl::CUpDownCtrl(QWidget* parent, int32_t id) : QSpinBox(parent)
{
    quillon::SetControlId(this, id);
    // Only the arrows show: the count is in the buddy edit beside them.
    lineEdit()->hide();
    setFixedWidth(18);
    setFocusPolicy(Qt::NoFocus);
    setRange(0, 32767);
}

// The position starts from the buddy's count and is written back into it.
void CUpDownCtrl::stepBy(int steps)
{
    // Text typed since the last click wins; text that is no number reads as 0, and setValue clamps
    // to the range. With 12 in the edit, an up click makes 13, writes it back and reports +1.
    if (m_pBuddy) setValue(quillon::GetWindowText(m_pBuddy).toInt());
    QSpinBox::stepBy(steps);
    if (auto* edit = qobject_cast<CImagingEdit*>(m_pBuddy)) edit->SetWindowText(QString::number(value()));
    // The handler gets the direction, not the size of the step, and a click at the end of the
    // range is reported too.
    if (onStep) onStep(*this, steps > 0 ? 1 : -1);
}
