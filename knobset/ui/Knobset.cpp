/*
 * Implements the sheet that the board families build on. It keeps a list of embedded pages that
 * all receive the digitizer, and separately adds or removes some of them as tabs. BuildPages
 * builds an empty sheet and re-syncs a filled one, with the flags remembered from the first build.
 * Settings and window messages go through the controller, whose recorded settings are announced to
 * the parent window.
 */
#include "knobset/ui/Knobset.h"

#include <QAbstractButton>
#include <QMetaMethod>
#include <QTabWidget>

#include "knobset/KnobsetMessages.h"
#include "knobset/core/DigInquiry.h"
#include "platform/ProgramDir.h"
#include "platform/qt/QorHeader.h"

// Queues the message and returns at once; true means it was queued, not that it was handled. A
// null window or one without a matching OnKnobsetMessage gives false.
bool PostKnobsetMessage(QObject* window, uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    if (!window) return false;
    // The method is looked up by its text signature, so the types here, the Q_ARG types below and
    // the receiver's declaration must agree.
    const QByteArray signature = QMetaObject::normalizedSignature("OnKnobsetMessage(uint,qulonglong,qlonglong)");
    if (window->metaObject()->indexOfMethod(signature) < 0) return false;
    return QMetaObject::invokeMethod(window, "OnKnobsetMessage", Qt::QueuedConnection, Q_ARG(uint, msg),
                                     Q_ARG(qulonglong, static_cast<qulonglong>(wParam)),
                                     Q_ARG(qlonglong, static_cast<qlonglong>(lParam)));
}

CKnobset::CKnobset(KnobsetFamily family)
    : quillon::PropertySheet("Digitizer Control"), m_controller(CKnobsetController::Create(family))
{
    GetTabControl()->setUsesScrollButtons(!FamilyStacksTabs(family));
    // The handler captures this sheet, so the destructor has to clear it before anything else.
    m_controller->SetRecordedHandler([this](int32_t id) { AnnounceSetting(id); });
    Embed({&m_pageWindow, &m_pageRefBW, &m_pageControl, &m_pageChannel});
    SetModeless(true);
}

// The pages go before the sheet, hidden, so that no page becomes active
// while the others are destroyed.
CKnobset::~CKnobset()
{
    m_controller->SetRecordedHandler(nullptr);
    if (m_controller->IsHooked()) m_controller->ClearJournal();
    hide();
    while (GetPageCount() > 0) RemovePage(GetPage(0));
}

// Appends, so the base and family constructors can each add their own pages.
void CKnobset::Embed(std::initializer_list<CDigPP*> pages)
{
    m_embedded.insert(m_embedded.end(), pages.begin(), pages.end());
}

void CKnobset::SetModeless(bool modeless)
{
    // The modeless sheet hides OK, Cancel and Apply.
    for (int32_t id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        if (QWidget* button = GetDlgItem(id)) button->setVisible(!modeless);
    }
}

void CKnobset::AnnounceSetting(int32_t id)
{
    // Without a parent window the announcement is dropped.
    PostKnobsetMessage(parentWidget(), WM_KNOBSET_SETTINGCHANGED, 1, id);
}

void CKnobset::SetDigitizer(int32_t digitizer)
{
    // Stored before the notification, because DigitizerChanged hands the current digitizer to the
    // pages.
    m_controller->StoreDigitizer(digitizer);
    DigitizerChanged();
}

void CKnobset::DigitizerChanged()
{
    // Covers pages that are not shown as tabs, so one added later already has the right digitizer.
    for (CDigPP* page : m_embedded) page->SetDigitizer(GetDigitizer());
    m_controller->DigitizerChanged();
}

int32_t CKnobset::BuildPages(int32_t pageFlags)
{
    // The flags count just for an empty sheet; a later call with different flags re-syncs under
    // the old ones.
    if (GetPageCount() == 0) {
        m_pageFlags = pageFlags;
        BuildFirstPages();
    } else {
        Resync();
    }
    return 1;
}

void CKnobset::BuildFirstPages()
{
    AddIf(KNOBSET_PAGE_CHANNEL, &m_pageChannel);
    AddIf(KNOBSET_PAGE_WINDOW, &m_pageWindow);
    AddIf(KNOBSET_PAGE_CONTROL, &m_pageControl);
    AddIf(KNOBSET_PAGE_REFERENCE, &m_pageRefBW);
}

void CKnobset::Resync()
{
    RefreshActivePage();
}

void CKnobset::ResyncPages()
{
    BuildPages(m_pageFlags);
}

void CKnobset::RefreshActivePage()
{
    // The cast gives null when no page is active or the page is of another class, and nothing is
    // refreshed.
    if (auto* page = qobject_cast<CDigPP*>(GetActivePage())) page->RefreshQuiet();
}

void CKnobset::AddIf(int32_t bit, CDigPP* page)
{
    if (Wants(bit)) AddDigPage(page);
}

void CKnobset::AddDigPage(CDigPP* page)
{
    AddPage(page);
    page->SetKnobset(this);
}

void CKnobset::RemoveDigPage(CDigPP* page)
{
    RemovePage(page);
    page->OnRemovedFromSheet();
}

// Replaces the current reference page and tells whether the tabs changed. Null removes it without
// a successor, and the page already shown is left in place.
bool CKnobset::SwapReference(CDigPP* page)
{
    if (page == m_currentReference) return false;
    if (m_currentReference) RemoveDigPage(m_currentReference);
    if (page) AddDigPage(page);
    m_currentReference = page;
    return true;
}

// Does not remove an earlier reference page, so it belongs in the first build; later changes go
// through SwapReference.
void CKnobset::SetFirstReference(CDigPP* page)
{
    if (page) AddDigPage(page);
    m_currentReference = page;
}

void CKnobset::ResyncInputPages(CDigPP* channel, CDigPP* reference)
{
    const int active = GetActiveIndex();
    bool changed = false;
    if (GetInputMode() != Q_DIGITAL) {
        if (Wants(KNOBSET_PAGE_CHANNEL) && channel && !HasPage(channel)) {
            AddDigPage(channel);
            changed = true;
        }
        // SwapReference stands on the left so that it runs in any case. With changed first, a
        // channel page just added would short-circuit the test and skip the swap.
        if (Wants(KNOBSET_PAGE_REFERENCE)) changed = SwapReference(reference) || changed;
    } else {
        if (channel && HasPage(channel)) {
            RemoveDigPage(channel);
            changed = true;
        }
        changed = SwapReference(nullptr) || changed;
    }
    // With no change in the tabs, the user's active page is left untouched.
    if (changed) SelectNear(active);
}

void CKnobset::SelectNear(int index)
{
    if (GetPageCount() == 0 || index < 0) return;
    // Falls back to the last tab when the old index is gone: index 4 with 3 pages left selects 2.
    SetActivePage(std::min(index, GetPageCount() - 1));
}

std::string CKnobset::GetHelpFile() const
{
    const std::string family = FamilyHelpFile(GetFamily());
    // A family without a help file of its own uses the program's name with the extension .HLP.
    return family.empty() ? quillon::GetProgramFileWithExtension(".HLP").string() : family;
}

int32_t CKnobset::GetBandCount() const
{
    return DigInquire(GetDigitizer(), Q_SIZE_BAND);
}

int32_t CKnobset::GetChannel() const
{
    return DigInquire(GetDigitizer(), Q_CHANNEL);
}

int32_t CKnobset::GetInputMode() const
{
    return DigInquire(GetDigitizer(), Q_INPUT_MODE);
}

int32_t CKnobset::GetColorMode() const
{
    return DigInquire(GetDigitizer(), Q_COLOR_MODE);
}

std::string CKnobset::GetFormatName() const
{
    return DigFormatName(GetDigitizer());
}

int32_t CKnobset::GetBoardType() const
{
    // Asks the system that owns the digitizer, whereas GetSystemBoardType asks the system this
    // sheet holds.
    return DigOwnerSystemInquire(GetDigitizer(), Q_BOARD_TYPE);
}

int32_t CKnobset::GetSystemBoardType() const
{
    return QsysInquire(static_cast<QID>(GetSystem()), Q_BOARD_TYPE, nullptr);
}

int32_t CKnobset::ApplySetting(int32_t kind, int32_t type, double value)
{
    return m_controller->ApplySetting(kind, type, value);
}

quillon::LResult CKnobset::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    quillon::LResult result = 0;
    // The controller gets each message first; if it takes one, its result is returned and the base
    // sheet does not see the message.
    if (m_controller->OnMessage(*this, msg, wParam, lParam, result)) return result;
    return quillon::PropertySheet::OnMessage(msg, wParam, lParam);
}

quillon::LResult CKnobset::OnCommandHelp()
{
    quillon::PropertyPage* page = GetActivePage();
    // Help is forwarded to the active page; with none active the result is 0.
    return page ? quillon::SendMessage(*page, WM_COMMANDHELP) : 0;
}
