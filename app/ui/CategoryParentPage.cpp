/*
 * Swaps child dialogs in one page as the category changes. Children are added first, OnInitDialog
 * then shows row 0, and each later change of the combo goes through ShowCategory. Child index and
 * combo row are the same number, so children must be added in the order the combo shows, which is
 * the sorted order if sorting was asked for. OK reads back all children, hidden ones too.
 */
#include "app/ui/CategoryParentPage.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include "platform/qt/PropertySheet.h"

namespace {

// Where a child shows, in the page's coordinates.
constexpr int kChildX = 12;
constexpr int kChildY = 28;

}  // namespace

CCategoryChildDlg::CCategoryChildDlg(int32_t templateId, QWidget* parent) : quillon::Dialog(templateId, parent)
{
    // A dialog is a window of its own by default; this flag makes it an embedded widget.
    setWindowFlags(Qt::Widget);
}

void CCategoryChildDlg::OnOK()
{
    // With a parent that is no property page the cast gives null, and Enter does nothing.
    auto* page = qobject_cast<quillon::PropertyPage*>(parentWidget());
    quillon::PropertySheet* sheet = page ? page->GetSheet() : nullptr;
    if (!sheet) return;
    if (QWidget* ok = sheet->GetDlgItem(IDOK)) sheet->OnCommand(IDOK, BN_CLICKED, ok);
}

void CCategoryChildDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused push button takes Enter itself.
        OnOK();
        return;
    case Qt::Key_Escape:
        OnCancel();
        return;
    default:
        quillon::Dialog::keyPressEvent(event);
    }
}

CCategoryParentPage::CCategoryParentPage(int32_t templateId, const QString& caption, const QStringList& rows,
                                         bool sorted)
    : quillon::PropertyPage(templateId, caption)
{
    auto* label = new QLabel(tr("Categor&y:"), this);
    m_combo = quillon::BindControl(new QComboBox(this), IDC_CATEGORY_COMBO);
    QStringList shown = rows;
    // Sorted before the combo is filled, which fixes the row numbers: "b", "A" becomes "A" at row
    // 0 and "b" at row 1.
    if (sorted) shown.sort(Qt::CaseInsensitive);
    m_combo->addItems(shown);
    label->setBuddy(m_combo);
    label->move(kChildX, 8);
    m_combo->move(kChildX + 70, 4);
    m_combo->setMinimumWidth(200);
    setMinimumSize(400, 170);
}

CCategoryParentPage::~CCategoryParentPage()
{
    // Deleting a child also takes it off the page's list of Qt children, so Qt does not delete it
    // again.
    for (int i = 0; i < m_count; ++i) delete m_children[static_cast<size_t>(i)];
}

CCategoryChildDlg* CCategoryParentPage::AddChild(std::unique_ptr<CCategoryChildDlg> child)
{
    if (m_count >= kMaxChildren) return nullptr;
    child->setParent(this, Qt::Widget);
    child->EnsureInitialised();
    child->hide();
    CCategoryChildDlg* added = child.release();
    m_children[static_cast<size_t>(m_count++)] = added;
    return added;
}

CCategoryChildDlg* CCategoryParentPage::GetChild(int index) const
{
    return index >= 0 && index < m_count ? m_children[static_cast<size_t>(index)] : nullptr;
}

bool CCategoryParentPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id == IDC_CATEGORY_COMBO && code == CBN_SELCHANGE) {
        ShowCategory();
        return true;
    }
    return quillon::PropertyPage::OnCommand(id, code, control);
}

void CCategoryParentPage::ShowCategory()
{
    // m_shown holds the last row, even one without a child; GetChild answers null for that and for
    // the initial -1.
    if (CCategoryChildDlg* shown = GetChild(m_shown)) shown->hide();
    const int row = m_combo->currentIndex();
    CCategoryChildDlg* child = GetChild(row);
    if (child) {
        child->move(kChildX, kChildY);
        child->raise();
        child->show();
    }
    m_shown = row;
}

bool CCategoryParentPage::OnInitDialog()
{
    quillon::PropertyPage::OnInitDialog();
    m_combo->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no change signal when row 0 is already
    // current.
    ShowCategory();
    return true;
}

void CCategoryParentPage::OnOK()
{
    for (int i = 0; i < m_count; ++i) {
        CCategoryChildDlg* child = m_children[static_cast<size_t>(i)];
        // A child whose data exchange fails is not applied, but the remaining children still are.
        if (child->UpdateData(true)) child->Apply();
    }
    quillon::PropertyPage::OnOK();
}
