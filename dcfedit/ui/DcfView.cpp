/*
 * Builds a sheet of tabbed page editors for a document and passes updates, messages and print
 * commands on. Create chooses the pages by the document's engine and mode, gathers the built-in
 * and plug-in pages of a category under one tab, and only then joins the document and fills the
 * sheet. Pages the view must delete are kept in m_allPages, and those that become tabs of the
 * sheet in m_tabPages too. A page inside a CPPMultiTab is in the first list only.
 */
#include "dcfedit/ui/DcfView.h"

#include "platform/qt/QorHeader.h"

#include <QContextMenuEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "app/core/UIDriver.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/core/DcfStrings.h"
#include "dcfedit/ui/DcfPrinting.h"
#include "dcfedit/ui/DcfStateFrame.h"
#include "dcfedit/ui/PPMultiTab.h"
#include "dcfedit/ui/PageEditor.h"
#include "engine/GenParamHandler.h"
#include "platform/qt/MessageBox.h"

namespace {

// The tabs in their order, with their captions.
struct CategoryTab {
    int32_t category;
    uint32_t captionId;
};
constexpr CategoryTab kTabs[] = {
    {DCF_CATEGORY_OVERVIEW, 2671},     {DCF_CATEGORY_CAMERA, 2673},         {DCF_CATEGORY_VIDEO_SIGNAL, 2674},
    {DCF_CATEGORY_VIDEO_TIMING, 2675}, {DCF_CATEGORY_PIXEL_CLOCK, 2676},    {DCF_CATEGORY_EXPOSURE, 2661},
    {DCF_CATEGORY_GRAB_MODE, 2678},    {DCF_CATEGORY_SYNC_SIGNAL, 2679},    {DCF_CATEGORY_DIGITAL_SYNCHRO, 2680},
    {DCF_CATEGORY_OTHER, 2672},
};
constexpr uint32_t kOtherCaptionId = 2672;
// The order in which the built-in pages are made.
constexpr int32_t kConstructionOrder[] = {
    DCF_CATEGORY_OVERVIEW,  DCF_CATEGORY_VIDEO_SIGNAL, DCF_CATEGORY_PIXEL_CLOCK,
    DCF_CATEGORY_VIDEO_TIMING, DCF_CATEGORY_EXPOSURE,  DCF_CATEGORY_GRAB_MODE,
    DCF_CATEGORY_SYNC_SIGNAL,  DCF_CATEGORY_DIGITAL_SYNCHRO, DCF_CATEGORY_CAMERA,
};
// Timer pages beyond this number keep the caption they were made with.
constexpr int32_t kNamedTimers = 8;
constexpr const char* kNotPrintable = "A non DCF document cannot be printed";

QString Caption(uint32_t id)
{
    return QString::fromStdString(DcfString(id));
}

}  // namespace

CDcfView::CDcfView(const DcfViewPages& pages) : m_pages(pages) {}

CDcfView::~CDcfView()
{
    // The sheet hands its pages back first; host and plug-ins share one
    // heap, so the view deletes the plug-ins' pages too.
    delete m_pSheet;
    m_pSheet = nullptr;
    // A CPPMultiTab stands in this list before the pages it holds and so is deleted before them.
    // What m_plugInModules holds is released later still, since members are destroyed after this
    // body has run.
    for (quillon::PropertyPage* page : m_allPages) delete page;
}

CDcfDoc* CDcfView::GetDcfDocument() const
{
    return dynamic_cast<CDcfDoc*>(GetDocument());
}

// Creation ------------------------------------------------------------------

bool CDcfView::Create(CDcfDoc& document, QWidget* parent)
{
    // The pages are built before AddView, so the building methods take the document from this
    // member instead of GetDocument.
    m_pCreationDocument = &document;
    // A document without an engine gets an empty sheet, and Create still succeeds.
    if (!document.HasNoEngine()) {
        const bool built = document.GetDCFMode() != DCF_MODE_NONE ? BuildDcfPages() : BuildPagesWithoutDcf();
        // Failure returns before AddView, so the document does not come to list a view that has no
        // pages.
        if (!built) return false;
    }
    setParent(parent);
    document.AddView(*this);
    m_pSheet = new CChildPropertySheet(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pSheet);
    for (quillon::PropertyPage* page : m_tabPages) m_pSheet->AddPage(page);
    return true;
}

CPageEditor* CDcfView::MakeBuiltin(int32_t category)
{
    const DcfViewPages::PageMaker& make = m_pages.byCategory[static_cast<size_t>(category)];
    // An unset maker and a maker that fails both give null here; BuildDcfPages tests for the unset
    // one beforehand to tell them apart.
    return make ? make(*this) : nullptr;
}

bool CDcfView::BuildDcfPages()
{
    // Print and PrintReport take a null handler to mean that there is nothing to print.
    m_pHandler = m_pCreationDocument->GetHandler();
    // The pages made are deleted again when one cannot be made.
    std::vector<std::unique_ptr<CPageEditor>> made;
    std::array<CPageEditor*, DCF_CATEGORY_COUNT> builtIn{};
    for (int32_t category : kConstructionOrder) {
        if (category == DCF_CATEGORY_EXPOSURE) {
            // Timers count from 1, with one page for each. Without an exposure maker the loop does
            // not run.
            for (int32_t timer = 1; m_pages.exposure && timer <= m_pHandler->timerCount; ++timer) {
                CPageEditor* page = m_pages.exposure(*this, timer);
                if (!page) return false;
                made.emplace_back(page);
                m_exposurePages.push_back(page);
            }
            continue;
        }
        // A category without a maker is skipped, whereas a maker that returns null fails the whole
        // build.
        if (!m_pages.byCategory[static_cast<size_t>(category)]) continue;
        CPageEditor* page = MakeBuiltin(category);
        if (!page) return false;
        made.emplace_back(page);
        builtIn[static_cast<size_t>(category)] = page;
    }
    // No failure can follow from here on, so the pages are let go as plain pointers;
    // AddCategoryPages enters them in m_allPages, from which the destructor deletes them.
    for (auto& page : made) page.release();
    // A single exposure page keeps its own caption. Three pages become "Timer 1" to "Timer 3".
    if (m_exposurePages.size() > 1) {
        for (size_t i = 0; i < m_exposurePages.size() && i < kNamedTimers; ++i)
            m_exposurePages[i]->SetCaption(QStringLiteral("Timer %1").arg(i + 1));
    }
    for (const CategoryTab& tab : kTabs) {
        // Exposure pages travel as a list, and their entry in builtIn stays null; the other
        // categories pass one built-in page or null, with an empty list.
        const bool exposure = tab.category == DCF_CATEGORY_EXPOSURE;
        AddCategoryPages(builtIn[static_cast<size_t>(tab.category)],
                         exposure ? m_exposurePages : std::vector<CPageEditor*>(), tab.category, tab.captionId);
    }
    return true;
}

bool CDcfView::BuildPagesWithoutDcf()
{
    if (m_pages.withoutDcf) {
        CPageEditor* page = m_pages.withoutDcf(*this);
        if (!page) return false;
        AddToSheet(page);
    }
    // Of the plug-in pages, only those of this one category are shown without a DCF.
    AddCategoryPages(nullptr, {}, DCF_CATEGORY_OTHER, kOtherCaptionId);
    return true;
}

int32_t CDcfView::PluginPageCount(int32_t category) const
{
    CDcfDoc& document = *m_pCreationDocument;
    // A plugInPageCount function, when set, replaces the document's own count; TakePluginPage
    // makes the same kind of choice for the pages themselves.
    return m_pages.plugInPageCount ? m_pages.plugInPageCount(document, category) : document.GetPluginPageCount(category);
}

CPageEditor* CDcfView::TakePluginPage(int32_t category, int32_t index)
{
    CDcfDoc& document = *m_pCreationDocument;
    CPageEditor* page = nullptr;
    if (m_pages.plugInPage) {
        page = m_pages.plugInPage(document, category, index);
    } else {
        UIDriverPage made = document.GetPluginPage(category, index);
        page = made.page;
        // The view stores keepLoaded so that it lasts at least as long as the page, which the
        // destructor deletes.
        if (page) m_plugInModules.push_back(std::move(made.keepLoaded));
    }
    if (!page) return nullptr;
    // Pages from either source get their parent view and plug-in mark here, before they reach a
    // tab.
    page->SetParentView(this);
    page->SetPlugInPage(true);
    return page;
}

void CDcfView::AddCategoryPages(CPageEditor* builtIn, const std::vector<CPageEditor*>& pages, int32_t category,
                                uint32_t captionId)
{
    if (category < 0) return;
    const int32_t plugIns = PluginPageCount(category);
    // A negative plug-in count is taken as 0. One built-in page and two plug-in pages give 3 and
    // so share a CPPMultiTab; one page alone becomes a tab itself, and none at all makes no tab.
    const size_t count = static_cast<size_t>(std::max(0, plugIns)) + pages.size() + (builtIn ? 1 : 0);
    if (count == 0) return;
    if (count == 1) {
        CPageEditor* page = builtIn ? builtIn : !pages.empty() ? pages.front() : TakePluginPage(category, 0);
        if (page) AddToSheet(page);
        return;
    }
    auto* multiTab = new CPPMultiTab(Caption(captionId));
    // The CPPMultiTab goes into both lists, but the pages it holds go into m_allPages only; in
    // m_tabPages they would also show up as tabs of the sheet.
    AddToSheet(multiTab);
    auto hold = [this, multiTab](CPageEditor* page) {
        multiTab->AddPage(page);
        m_allPages.push_back(page);
    };
    if (builtIn) hold(builtIn);
    for (CPageEditor* page : pages) hold(page);
    for (int32_t i = 0; i < plugIns; ++i) {
        // A plug-in page that cannot be had is left out, and the others are still added.
        if (CPageEditor* page = TakePluginPage(category, i)) hold(page);
    }
}

void CDcfView::AddToSheet(quillon::PropertyPage* page)
{
    m_allPages.push_back(page);
    m_tabPages.push_back(page);
}

// Showing and updates ---------------------------------------------------------

CPageEditor* CDcfView::GetActiveEditorPage() const
{
    quillon::PropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr;
    // When the active tab is a CPPMultiTab, the editor is one level further down. The casts let
    // null through, so without a sheet or an active page the result is null.
    if (auto* multiTab = qobject_cast<CPPMultiTab*>(page)) page = multiTab->GetActiveChildPage();
    return qobject_cast<CPageEditor*>(page);
}

void CDcfView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Create must have run, as the sheet is used without a test. The frame is fitted to the sheet
    // before the sheet is shown.
    if (auto* frame = dynamic_cast<IDcfStateFrame*>(GetParentFrame())) frame->FitToView(m_pSheet->sizeHint());
    m_pSheet->show();
    UpdateFrameDCFState(*this);
}

void CDcfView::OnUpdate(CView* sender, intptr_t, CUpdateHint* hintObject)
{
    if (auto* hint = dynamic_cast<CDcfUpdateHint*>(hintObject)) {
        if (hint->stateChanged) UpdateFrameDCFState(*this);
        if (hint->refreshActivePage) {
            // Only the page in view is refreshed.
            if (CPageEditor* page = GetActiveEditorPage()) {
                page->Update(0);
                page->Show();
            }
        }
    }
    // A change made by another view runs the active page's OnSetActive. Updates without a sender,
    // or sent by this view, do not.
    if (sender && sender != this && m_pSheet) {
        if (quillon::PropertyPage* page = m_pSheet->GetActivePage()) page->OnSetActive();
    }
}

void CDcfView::OnActivateView(bool activate)
{
    if (!activate || !m_pSheet) return;
    // Returning to this view treats the active page as an update from another view does.
    if (quillon::PropertyPage* page = m_pSheet->GetActivePage()) page->OnSetActive();
}

quillon::LResult CDcfView::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    // The answer is 1 even when there is no document to apply.
    if (msg == WM_USER) {
        OnApplyDCF();
        return 1;
    }
    if (msg == WM_CONTEXTMENU) {
        CDcfDoc* document = GetDcfDocument();
        return document && document->ShowContextMenu(quillon::PointX(lParam), quillon::PointY(lParam)) ? 1 : 0;
    }
    return 0;
}

void CDcfView::OnApplyDCF()
{
    if (CDcfDoc* document = GetDcfDocument()) document->ApplyDCF();
}

void CDcfView::contextMenuEvent(QContextMenuEvent* event)
{
    quillon::SendContextMenuMessage(*this, this, *event);
}

// Printing ------------------------------------------------------------------

bool CDcfView::PrintReport(QPrinter& printer)
{
    CDcfDoc* document = GetDcfDocument();
    // The handler and the document are tested first, so without either the printer is not touched.
    return m_pHandler && document && PrintDcfReport(*document, printer);
}

void CDcfView::OnFilePrint(uint32_t)
{
    Print(false);
}

void CDcfView::OnFilePrintPreview(uint32_t)
{
    Print(true);
}

void CDcfView::Print(bool preview)
{
    // The message takes the place of the dialog or preview, which is not opened at all.
    if (!m_pHandler) {
        quillon::MessageBox(kNotPrintable, {}, quillon::BoxButtons::Ok, quillon::BoxIcon::None);
        return;
    }
    RunPrintCommand(this, preview, [this](QPrinter& printer) { PrintReport(printer); });
}

bool CDcfView::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using V = CDcfView;
    static const CommandEntry<V> kCommands[] = {
        OnCommand(ID_FILE_PRINT, &V::OnFilePrint),
        OnCommand(ID_FILE_PRINT_PREVIEW, &V::OnFilePrintPreview),
    };
    // The view's own print commands come first, and CView gets whatever they do not take.
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return CView::OnCmdMsg(id, code, ui, info);
}
