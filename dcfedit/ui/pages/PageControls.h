#pragma once
// What the category pages make their layouts of: controls with the ids of
// their layouts (they report to the page by id), group boxes holding a
// grid of labelled rows, an up-down control beside a count edit, and the
// focus notice some pages need of their edits.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "dcfedit/controls/ImagingEdit.h"

class CPageEditor;

namespace quillon {
struct DataExchange;
}

namespace pagecontrols {

// A control of the page bound to a general parameter.
struct PageBinding {
    int32_t id;
    const char* identifier;
};
// DDX_PageEditor then DDV_PageEditor for each binding, in order.
void BindParameters(CPageEditor& page, quillon::DataExchange& dx, std::initializer_list<PageBinding> bindings);

QComboBox* Combo(QWidget* parent, int32_t id);
QCheckBox* Check(QWidget* parent, int32_t id, const QString& text);
QRadioButton* Radio(QWidget* parent, int32_t id, const QString& text);
CImagingEdit* Edit(QWidget* parent, int32_t id);
QSlider* Slider(QWidget* parent, int32_t id);
// A static text; id 0 for a label nobody looks up.
QLabel* Static(QWidget* parent, int32_t id, const QString& text = {});

// A titled group box with a grid, placed in grid at (row, column) over span columns.
QGroupBox* Group(QGridLayout* grid, const QString& title, int row, int column, int span = 1);
QGridLayout* GridOf(QGroupBox* group);
// A label and a control on one row of grid.
void Row(QGridLayout* grid, int row, const QString& label, QWidget* control, int column = 0);

// The edit sends its page EN_SETFOCUS when it takes the focus.
void NotifyFocus(QWidget* edit);

// A slider that is not bound to a parameter reports its scrolls as a bound
// one does (CPageEditor::OnHScroll): each step, a drag's moves, and the
// end of every scroll (SB_ENDSCROLL).
void ReportScrolls(CPageEditor& page, QSlider* slider);

}  // namespace pagecontrols

// An up-down control: two arrows that step a position within a range.
// Each click first reports its step (the old UDN_DELTAPOS) and then, once
// the position moved, the new position (the old thumb-position scroll).
class CUpDownCtrl : public QSpinBox {
    Q_OBJECT

public:
    CUpDownCtrl(QWidget* parent, int32_t id);

    // The page's handler of a click: the step (+1 or -1), after the
    // position moved by it.
    std::function<void(CUpDownCtrl& control, int32_t delta)> onStep;
    void SetBuddy(QWidget* buddy) { m_pBuddy = buddy; }
    QWidget* GetBuddy() const { return m_pBuddy; }

    void stepBy(int steps) override;

private:
    QWidget* m_pBuddy = nullptr;
};
