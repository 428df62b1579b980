/*
 * Turns a BoardPageLayout table into a working Qt page. The constructor builds the layout's
 * widgets once, putting each control into the grid of its group and binding its id to the widget.
 * DoDataExchange later walks the same table and reaches the widgets through those ids. The layout
 * is held by reference, so it must outlive the page.
 */
#include "uidrivers/pages/BoardFormPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/qt/ControlId.h"
#include "uidrivers/pages/PagePicture.h"

namespace {

QString Text(const char* text) { return QString::fromUtf8(text ? text : ""); }

QLabel* Label(const char* text, QWidget* parent)
{
    auto* label = new QLabel(Text(text), parent);
    label->setWordWrap(true);
    return label;
}

QWidget* MakeControl(const PageControl& control, QWidget* parent)
{
    switch (control.kind) {
    case PageControlKind::CheckBox: return new QCheckBox(Text(control.text), parent);
    case PageControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return combo;
    }
    case PageControlKind::Picture: return new CPagePicture(parent);
    case PageControlKind::Text: {
        // Room for two lines before the page writes anything.
        QLabel* label = Label(nullptr, parent);
        label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
        return label;
    }
    }
    return nullptr;
}

}  // namespace

CBoardFormPage::CBoardFormPage(const BoardPageLayout& layout)
    : CPageEditor(layout.templateId, Text(layout.caption)), m_layout(layout)
{
    setObjectName(Text(layout.pageClass));
    BuildControls();
}

void CBoardFormPage::BuildControls()
{
    auto* page = new QVBoxLayout(this);
    // Groups go straight into the page unless the layout names a frame. With a frame they go
    // inside its box, while the notes and the final stretch stay outside.
    m_groups = page;
    if (m_layout.frame) {
        auto* frame = new QGroupBox(Text(m_layout.frame), this);
        page->addWidget(frame);
        m_groups = new QVBoxLayout(frame);
    }
    for (const PageControl& control : m_layout.controls) AddControl(control, *Group(control.group));
    for (const char* note : m_layout.notes) page->addWidget(Label(note, this));
    page->addStretch(1);
}

// Returns the grid of a title and creates it below the existing groups on first use, so controls
// of one group need not be adjacent in the layout. A null title shares the key of an empty one and
// gets a plain holder without a box.
QGridLayout* CBoardFormPage::Group(const char* title)
{
    const std::string key = title ? title : "";
    auto found = m_groupGrids.find(key);
    if (found != m_groupGrids.end()) return found->second;
    QGridLayout* grid = InsertGroup(m_groups->count(), Text(title));
    // Columns 0 to 2 of a control's row hold label, control and trailing text; the stretch in
    // column 3 keeps them together at the left.
    grid->setColumnStretch(3, 1);
    return m_groupGrids[key] = grid;
}

QGridLayout* CBoardFormPage::InsertGroup(int position, const QString& title)
{
    QWidget* holder = title.isEmpty() ? new QWidget(this) : new QGroupBox(title, this);
    m_groups->insertWidget(position, holder);
    return new QGridLayout(holder);
}

void CBoardFormPage::AddControl(const PageControl& control, QGridLayout& grid)
{
    QWidget* parent = grid.parentWidget();
    if (control.kind == PageControlKind::Picture && control.text) {
        // Bitmap buttons stand side by side, each under its label.
        const int column = m_buttonColumns[&grid]++;
        grid.addWidget(Label(control.before, parent), 0, column, Qt::AlignHCenter);
        grid.addWidget(quillon::BindControl(new CBitmapButton(Text(control.text), parent), control.id), 1, column);
        return;
    }
    // A grid counts one row even when empty, so the first control lands in row 1 and each later
    // one in the row after the last.
    const int row = grid.rowCount();
    QWidget* widget = MakeControl(control, parent);
    quillon::BindControl(widget, control.id);
    if (control.kind == PageControlKind::Text) {
        // A text the page writes takes the whole row.
        grid.addWidget(widget, row, 0, 1, -1);
        return;
    }
    if (control.before) grid.addWidget(Label(control.before, parent), row, 0);
    grid.addWidget(widget, row, 1);
    if (control.after) grid.addWidget(Label(control.after, parent), row, 2);
}

void CBoardFormPage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    for (const PageControl& control : m_layout.controls) {
        QWidget* window = nullptr;
        DDX_PageEditor(dx, control.id, window);
        // Uses the window attached by the call above, so the order matters. Controls without an
        // identifier, such as pictures and written texts, stop at being attached.
        if (control.identifier) DDV_PageEditor(dx, window, control.identifier);
    }
}
