/*
 * Puts a tree of drivers and systems and a column of command buttons in front of the
 * CSystemSelection model. Opening the dialog opens the model and draws its rows; a newly current
 * tree item is passed to the model as its selection, and a button or double click runs a model
 * action. After each action the tree is drawn anew and the buttons are enabled as the model says.
 * The m_showing flag keeps redrawing from being taken for a user's selection.
 */
#include "app/ui/SystemSelectionDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/SystemManager.h"

using quillon::BindControl;

namespace {

constexpr int kImageWidth = 22;
constexpr int kImageHeight = 16;

// The manager's image list: six images a level (not allocated, allocated,
// active; each followed by its selected form), a board for the drivers'
// level and a device below it.
QIcon TreeImage(int32_t index)
{
    static const QColor kStateColours[] = {QColor(0x90, 0x90, 0x90), QColor(0x20, 0xA0, 0x40),
                                           QColor(0xD0, 0x30, 0x30)};
    // With six images a level, index 9 gives level 1, state 3 / 2 = 1 and selected, since 9 is
    // odd: a lighter green circle.
    const int level = index / kTreeImagesPerLevel;
    const int state = (index % kTreeImagesPerLevel) / 2;
    const bool selected = index % 2 == 1;
    QPixmap pixmap(kImageWidth, kImageHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(kStateColours[std::min(state, 2)].lighter(selected ? 130 : 100));
    if (level == 0)
        painter.drawRect(1, 3, kImageWidth - 3, kImageHeight - 7);
    else
        painter.drawEllipse(4, 2, kImageHeight - 4, kImageHeight - 4);
    return QIcon(pixmap);
}

}  // namespace

CSystemSelectionDlg::CSystemSelectionDlg(CSystemManager& manager, QWidget* parent)
    : CBaseDialog(103, parent), m_selection(manager)
{
    m_pSystemManager = &manager;
    setWindowTitle(tr("System Selection"));
    auto* label = BindControl(new QLabel(tr("Available systems:"), this), IDC_AVAILABLE_SYSTEMS);
    m_tree = BindControl(new QTreeWidget(this), IDC_SYSTEM_TREE);
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(kImageWidth, kImageHeight));
    // A double click is a command here, so it must not fold or unfold the row as well.
    m_tree->setExpandsOnDoubleClick(false);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoubleClicked(); });

    auto* buttons = new QVBoxLayout;
    const std::pair<int32_t, const char*> kButtons[] = {
        {IDC_SYSTEM_INFO, "&Info..."}, {IDC_SYSTEM_ALLOCATE, "&Allocate..."}, {IDC_SYSTEM_ADD, "&Add..."},
        {IDC_SYSTEM_FREE, "&Free"},    {IDC_SYSTEM_DELETE, "&Delete"},        {IDC_SYSTEM_MAKE_ACTIVE, "&Make Active"},
        {IDOK, "&Close"},
    };
    for (const auto& [id, text] : kButtons) {
        auto* button = BindControl(new QPushButton(tr(text), this), id);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Add and Delete are hidden but still created, so SetButtons can look them up and set them
    // like the others.
    GetDlgItem(IDC_SYSTEM_ADD)->hide();
    GetDlgItem(IDC_SYSTEM_DELETE)->hide();
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(m_tree);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(420, 300);
}

// Reads back the pointer that AddItems stored in the item. The item doesn't own the row, so the
// pointer is good only as long as the model keeps that row. A null item gives nullptr.
SystemTreeRow* CSystemSelectionDlg::RowOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<SystemTreeRow*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

bool CSystemSelectionDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_selection.Open();
    ShowTree();
    SetButtons();
    return true;
}

// Walks the rows depth first; a null parent makes top-level items. The item of the model's
// selected row becomes current on the way, which restores the selection after a redraw.
void CSystemSelectionDlg::AddItems(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<SystemTreeRow>>& rows)
{
    for (const auto& row : rows) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, QString::fromStdString(row->text));
        item->setIcon(0, TreeImage(row->image));
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(row.get())));
        AddItems(item, row->children);
        if (row.get() == m_selection.GetSelectedRow()) m_tree->setCurrentItem(item);
    }
}

void CSystemSelectionDlg::ShowTree()
{
    // Both clear() and setCurrentItem() can change the current item and so call
    // OnSelectionChanged; the flag stops a half-built tree from changing the model's selection.
    m_showing = true;
    m_tree->clear();
    AddItems(nullptr, m_selection.Tree().Roots());
    m_tree->expandAll();
    m_showing = false;
}

void CSystemSelectionDlg::SetButtons()
{
    const SystemSelectionButtons buttons = m_selection.GetButtons();
    const std::pair<int32_t, bool> kStates[] = {
        {IDC_SYSTEM_INFO, buttons.info},       {IDC_SYSTEM_ALLOCATE, buttons.allocate},
        {IDC_SYSTEM_ADD, buttons.add},         {IDC_SYSTEM_FREE, buttons.free},
        {IDC_SYSTEM_DELETE, buttons.remove},   {IDC_SYSTEM_MAKE_ACTIVE, buttons.makeActive},
    };
    for (const auto& [id, on] : kStates) GetDlgItem(id)->setEnabled(on);
}

void CSystemSelectionDlg::OnSelectionChanged()
{
    if (m_showing) return;
    m_selection.Select(RowOf(m_tree->currentItem()));
    SetButtons();
}

void CSystemSelectionDlg::OnDoubleClicked()
{
    m_selection.OnDoubleClick();
    ShowTree();
    SetButtons();
}

// Clicks on the six command buttons run the model and then redraw. Other notifications and ids,
// among them IDOK from Close, go to the base class.
bool CSystemSelectionDlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (code != BN_CLICKED) return CBaseDialog::OnCommand(id, code, control);
    switch (id) {
    case IDC_SYSTEM_INFO: m_selection.OnInfo(); break;
    case IDC_SYSTEM_ALLOCATE: m_selection.OnAllocate(); break;
    case IDC_SYSTEM_ADD: m_selection.OnAdd(); break;
    case IDC_SYSTEM_FREE: m_selection.OnFree(); break;
    case IDC_SYSTEM_DELETE: m_selection.OnDelete(); break;
    case IDC_SYSTEM_MAKE_ACTIVE: m_selection.OnMakeActive(); break;
    default: return CBaseDialog::OnCommand(id, code, control);
    }
    ShowTree();
    SetButtons();
    return true;
}

void CSystemSelectionDlg::done(int result)
{
    // The base class ends the dialog first; the model is closed after it, whatever the result.
    CBaseDialog::done(result);
    m_selection.Close();
}

void RunSystemSelectionDialog(QWidget* parent, CSystemManager& manager)
{
    CSystemSelectionDlg dialog(manager, parent);
    dialog.DoModal();
}
