/*
 * Lays out a page's controls in rows and connects their Qt signals to the page's handlers.
 * CPageBuilder keeps two parallel stacks, the containers and their row layouts, and Place puts
 * each new control into the current row of the top pair. A row is opened by the first control that
 * needs it and ended by NextRow or a group boundary. CUpDownCtrl is the pair of arrows that steps
 * the number in an edit.
 */
#include "knobset/ui/PageBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dcfedit/controls/ImagingEdit.h"
#include "knobset/core/EditClamp.h"
#include "knobset/ui/DigPP.h"
#include "platform/qt/ControlId.h"

CUpDownCtrl::CUpDownCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up, down}) {
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        layout->addWidget(arrow);
    }
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDownCtrl::SetRange(int32_t lower, int32_t upper)
{
    m_lower = lower;
    m_upper = upper;
    // The bounds may come in reverse order, but std::clamp needs the lower one first.
    m_pos = std::clamp(m_pos, std::min(lower, upper), std::max(lower, upper));
}

// A reversed range turns the arrows round: after SetRange(10, 0) with position 4, Step(1) moves to
// 3.
void CUpDownCtrl::Step(int32_t delta)
{
    const int32_t low = std::min(m_lower, m_upper), high = std::max(m_lower, m_upper);
    if (m_buddy) {
        // Stepping goes on from what the user typed, not from the last position. Text flagged for
        // rewriting is ignored and m_pos kept; a number above INT32_MAX is capped before the cast.
        ClampedInt typed = ClampIntText(m_buddy->text().toStdString(), 0, UINT32_MAX, nullptr);
        if (!typed.rewrite) m_pos = static_cast<int32_t>(std::min<uint32_t>(typed.value, INT32_MAX));
    }
    const int32_t next = std::clamp(m_pos + (m_lower <= m_upper ? delta : -delta), low, high);
    // At a limit the position may stay the same while the edit shows something else; the text is
    // then still replaced by the number.
    if (next == m_pos && m_buddy && m_buddy->text() == QString::number(next)) return;
    m_pos = next;
    if (m_buddy) m_buddy->setText(QString::number(m_pos));
}

// A page built in steps (a base class, then its derived class) goes on
// with the rows it has.
CPageBuilder::CPageBuilder(CDigPP* page) : m_page(page)
{
    // Qt refuses a second layout on a widget, so an existing one must be reused here.
    auto* rows = qobject_cast<QBoxLayout*>(page->layout());
    m_containers.push_back(page);
    m_rows.push_back(rows ? rows : new QVBoxLayout(page));
}

CPageBuilder::~CPageBuilder()
{
    NextRow();
}

template <class Control>
Control* CPageBuilder::Place(Control* control, int32_t id)
{
    // Creating the row only on demand means that repeated NextRow calls leave no empty rows
    // behind.
    if (!m_row) {
        m_row = new QHBoxLayout;
        Rows()->addLayout(m_row);
    }
    m_row->addWidget(control);
    if (id) quillon::BindControl(control, id);
    return control;
}

QLabel* CPageBuilder::Text(const QString& text, int32_t id)
{
    return Place(new QLabel(text, Container()), id);
}

QComboBox* CPageBuilder::Combo(int32_t id)
{
    auto* combo = Place(new QComboBox(Container()), id);
    combo->setMinimumContentsLength(12);
    return combo;
}

QRadioButton* CPageBuilder::Radio(int32_t id, const QString& text)
{
    return Place(new QRadioButton(text, Container()), id);
}

QCheckBox* CPageBuilder::Check(int32_t id, const QString& text)
{
    return Place(new QCheckBox(text, Container()), id);
}

QPushButton* CPageBuilder::Button(int32_t id, const QString& text)
{
    auto* button = Place(new QPushButton(text, Container()), id);
    // Inside a Qt dialog a push button is auto-default, and Enter in an edit could press it.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* CPageBuilder::Edit(int32_t id, int maxLength)
{
    auto* edit = Place(new QLineEdit(Container()), id);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    // textChanged also fires for setText, so code that fills the edit triggers EN_CHANGE too.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { quillon::NotifyParent(edit, EN_CHANGE); });
    return edit;
}

CImagingEdit* CPageBuilder::ImagingEdit(int32_t id, int maxLength)
{
    auto* edit = Place(new CImagingEdit(Container()), id);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QSlider* CPageBuilder::Slider(int32_t id)
{
    auto* slider = Place(new QSlider(Qt::Horizontal, Container()), id);
    CDigPP* page = m_page;
    QObject::connect(slider, &QSlider::sliderMoved, page, [page, slider] { page->OnHScroll(SB_THUMBTRACK, slider); });
    QObject::connect(slider, &QSlider::sliderReleased, page, [page, slider] { page->OnHScroll(SB_ENDSCROLL, slider); });
    // Covers steps without a drag, such as keys. SliderMove is skipped because sliderMoved already
    // reports drags, and the end of the scroll is sent at once because no release follows. At this
    // signal sliderPosition() is already new while value() is still the old one.
    QObject::connect(slider, &QSlider::actionTriggered, page, [page, slider](int action) {
        if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction) return;
        page->OnHScroll(SB_LINEDOWN, slider);
        page->OnHScroll(SB_ENDSCROLL, slider);
    });
    return slider;
}

CUpDownCtrl* CPageBuilder::UpDown(int32_t id)
{
    return Place(new CUpDownCtrl(Container()), id);
}

CPageBuilder::SliderControls CPageBuilder::SliderRow(const QString& label, int32_t sliderId, int32_t editId)
{
    NextRow();
    // Braced initializers run from left to right, which fixes the order in the row as label,
    // slider, edit.
    SliderControls row{Text(label), Slider(sliderId), Edit(editId)};
    row.label->setMinimumWidth(90);
    row.edit->setMaximumWidth(60);
    NextRow();
    return row;
}

QGroupBox* CPageBuilder::BeginGroup(const QString& title, int32_t id)
{
    // Must come before the pushes, while Container() is still the outer widget; afterwards new
    // controls land inside the box.
    auto* group = Place(new QGroupBox(title, Container()), id);
    auto* rows = new QVBoxLayout(group);
    m_containers.push_back(group);
    m_rows.push_back(rows);
    m_row = nullptr;
    return group;
}

void CPageBuilder::EndGroup()
{
    // Each call needs its own BeginGroup: one too many would pop the page's entry and leave
    // Container() and Rows() with an empty stack.
    NextRow();
    m_containers.pop_back();
    m_rows.pop_back();
    m_row = nullptr;
}

void CPageBuilder::NextRow()
{
    if (m_row) m_row->addStretch(1);
    m_row = nullptr;
}
