/*
 * Leads the pages of a tabbed dialog through their hooks, with m_active as the page that must
 * agree before it is left. A change of page asks m_active through OnKillActive and then goes
 * through Activate, which shows the tab and runs the new page's hooks. The tab control signals the
 * sheet's own changes as well as the user's, so m_switching marks the former and OnTabChanged
 * ignores them. OK and Apply share ApplyChanges.
 */
#include "platform/qt/PropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/qt/PropertyPage.h"

namespace quillon {
namespace {

// Sets a flag for its lifetime and puts it back.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    // Restores the old value rather than false, so flags nest: the destructor's m_switching stays
    // true through each RemovePage.
    ~ScopedFlag() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

}  // namespace

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int selectPage)
    : Dialog(0, parent), m_tabs(new QTabWidget(this)), m_startPage(selectPage)
{
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(this);
    m_buttons = buttons;
    auto* ok = BindControl(buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole), IDOK);
    BindControl(buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    m_apply = BindControl(buttons->addButton(tr("&Apply"), QDialogButtonBox::ApplyRole), ID_APPLY_NOW);
    m_apply->setEnabled(false);
    ok->setDefault(true);
    // The buttons report through their ids, not the box's own signals.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChanged);
}

PropertySheet::~PropertySheet()
{
    // Keeps RemovePage from activating the next page, whose hooks would otherwise run in the
    // middle of the teardown.
    m_destroying = true;
    m_switching = true;
    while (m_tabs->count() > 0) RemovePage(GetPage(0));
}

void PropertySheet::AddPage(PropertyPage* page)
{
    page->m_sheet = this;
    // The first tab added becomes current and signals it; unguarded, OnTabChanged would activate
    // that page and run its OnInitDialog while the sheet is still being filled.
    ScopedFlag switching(m_switching);
    m_tabs->addTab(page, page->GetCaption());
}

void PropertySheet::RemovePage(PropertyPage* page)
{
    int index = GetPageIndex(page);
    if (index < 0) return;
    // Cleared without OnKillActive, since the page may be calling from its own destructor.
    if (page == m_active) m_active = nullptr;
    {
        ScopedFlag switching(m_switching);
        m_tabs->removeTab(index);
    }
    // removeTab leaves the page a child of the tab control, which would delete it along with the
    // sheet.
    page->setParent(nullptr);
    page->m_sheet = nullptr;
    if (!m_active && !m_destroying && isVisible() && m_tabs->count() > 0) Activate(m_tabs->currentIndex());
}

void PropertySheet::ShowButtons(bool show)
{
    m_buttons->setVisible(show);
}

int PropertySheet::GetPageCount() const
{
    return m_tabs->count();
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return qobject_cast<PropertyPage*>(m_tabs->widget(index));
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const
{
    return page ? m_tabs->indexOf(const_cast<PropertyPage*>(page)) : -1;
}

int PropertySheet::GetActiveIndex() const
{
    return m_active ? GetPageIndex(m_active) : -1;
}

bool PropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount()) return false;
    if (!m_active) {
        m_startPage = index;
        if (isVisible()) Activate(index);
        else ShowTab(index);
        return true;
    }
    if (GetPage(index) == m_active) return true;
    if (!m_active->OnKillActive()) return false;
    Activate(index);
    return true;
}

bool PropertySheet::ApplyChanges()
{
    if (m_active && !m_active->OnKillActive()) return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        PropertyPage* page = GetPage(i);
        if (!page->IsInitialised()) continue;
        if (!page->OnApply()) {
            // Activated without asking the shown page again, as it already agreed above. Pages
            // before this one stay applied: if page 1 of 0 to 2 refuses, page 0 is done and page 2
            // is not asked.
            if (page != m_active) Activate(i);
            return false;
        }
        page->m_modified = false;
    }
    PageModifiedChanged();
    return true;
}

bool PropertySheet::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id == ID_APPLY_NOW && code == BN_CLICKED) {
        ApplyChanges();
        return true;
    }
    return Dialog::OnCommand(id, code, control);
}

void PropertySheet::PageModifiedChanged()
{
    bool modified = false;
    for (int i = 0; i < GetPageCount(); ++i) modified = modified || GetPage(i)->IsModified();
    m_apply->setEnabled(modified);
}

bool PropertySheet::OnInitDialog()
{
    Dialog::OnInitDialog();
    // A start index out of range falls back to the first page: 5 with three pages shows page 0.
    if (GetPageCount() > 0) Activate(m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0);
    return true;
}

void PropertySheet::OnOK()
{
    if (ApplyChanges()) EndDialog(IDOK);
}

void PropertySheet::OnCancel()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->IsInitialised()) GetPage(i)->OnReset();
    }
    EndDialog(IDCANCEL);
}

// A tab the user chose: the shown page may refuse to be left.
void PropertySheet::OnTabChanged(int index)
{
    // The index is -1 when the last tab has gone.
    if (m_switching || index < 0) return;
    if (!m_active) {
        Activate(index);
        return;
    }
    if (GetPage(index) == m_active) return;
    if (m_active->OnKillActive()) {
        Activate(index);
        return;
    }
    // The control has already switched when the signal comes, so a refusal has to put the old tab
    // back; the flag in ShowTab stops that from asking the page again.
    ShowTab(GetPageIndex(m_active));
}

void PropertySheet::Activate(int index)
{
    ShowTab(index);
    // Set before the hooks, so that they already see the new page as active; loading comes before
    // OnSetActive, which can then rely on OnInitDialog having run.
    m_active = GetPage(index);
    m_active->EnsureInitialised();
    m_active->OnSetActive();
}

void PropertySheet::ShowTab(int index)
{
    ScopedFlag switching(m_switching);
    m_tabs->setCurrentIndex(index);
}

}  // namespace quillon
