/*
 * Adds to a template a table of view kinds, each tied to a command, and a page for choosing a new
 * document's settings. A view command goes from OnCmdMsg to OnViewAs and SwitchView, which swaps
 * the active view over the same document. The page's choice is handed over through the m_newPageOk
 * flag, which is up only while OnNewPageOk creates a document. The lookups by path and by active
 * frame can hide a system's grab document from the caller.
 */
#include "app/core/DynViewDocTemplate.h"

#include <utility>

#include "app/core/BaseDoc.h"
#include "app/core/Document.h"

CDynViewDocTemplate::CDynViewDocTemplate(uint32_t resourceId, const std::string& docStrings, DocumentFactory factory,
                                         std::vector<ViewEntry> views, uint32_t newPageId)
    : CDocTemplate(resourceId, docStrings, std::move(factory)), m_views(std::move(views)), m_newPageId(newPageId)
{
}

CDynViewDocTemplate::~CDynViewDocTemplate() = default;

void CDynViewDocTemplate::SetViewName(size_t index, const std::string& name)
{
    // An index past the table is ignored.
    if (index < m_views.size()) m_views[index].name = name;
}

const ViewEntry* CDynViewDocTemplate::FindViewEntry(const CView& view) const
{
    const std::string kind = view.GetViewKind();
    for (const ViewEntry& entry : m_views) {
        // One side is a std::string, so the kinds are compared by text and not by address.
        if (kind == entry.kind) return &entry;
    }
    return nullptr;
}

const ViewEntry* CDynViewDocTemplate::FindEntryByCommand(uint32_t commandId) const
{
    for (const ViewEntry& entry : m_views) {
        if (entry.commandId == commandId) return &entry;
    }
    return nullptr;
}

void CDynViewDocTemplate::UpdateAllDocuments()
{
    // A null sender leaves no view out of the update.
    for (CDocument* document : GetDocuments()) document->UpdateAllViews(nullptr);
}

bool CDynViewDocTemplate::IsSkippedGrabDocument(CDocument& document, bool skipGrab) const
{
    if (!skipGrab) return false;
    auto* base = dynamic_cast<CBaseDoc*>(&document);
    // A document that is not a CBaseDoc is never skipped.
    return base && base->IsGrabDocumentOfItsSystem();
}

CDocument* CDynViewDocTemplate::FindDocumentByPath(const std::string& text, bool skipGrab, bool comparePaths) const
{
    for (CDocument* document : GetDocuments()) {
        auto* base = dynamic_cast<CBaseDoc*>(document);
        // Titles exist in plain form only on CBaseDoc, so other documents are compared by path
        // even when titles are asked for. The match is exact, without making paths absolute first.
        const std::string name = comparePaths || !base ? document->GetPathName() : base->GetPlainTitle();
        if (name != text) continue;
        // The first match ends the search, so a skipped grab document gives null even if a later
        // document has the same name.
        return IsSkippedGrabDocument(*document, skipGrab) ? nullptr : document;
    }
    return nullptr;
}

CDocument* CDynViewDocTemplate::GetActiveDocument(const std::function<bool(CDocument&)>& isKind, bool skipGrab) const
{
    IDocFrame* frame = GetFrameFactory() ? GetFrameFactory()->GetActiveFrame() : nullptr;
    CView* view = frame ? frame->GetActiveView() : nullptr;
    CDocument* document = view ? view->GetDocument() : nullptr;
    // The active frame may show a document of another template, which gives null here. An empty
    // isKind accepts every kind.
    if (!document || !HasDocument(document) || (isKind && !isKind(*document))) return nullptr;
    return IsSkippedGrabDocument(*document, skipGrab) ? nullptr : document;
}

INewDocumentPage* CDynViewDocTemplate::GetNewPage()
{
    // Made on the first request and then kept, so later calls return the same page; null while no
    // factory is set.
    if (!m_newPage && m_newPageFactory) m_newPage = m_newPageFactory(*this);
    return m_newPage.get();
}

CDocument* CDynViewDocTemplate::OnNewPageOk()
{
    // Raised around NewDocumentFile so that code run during creation can fetch the page's choice.
    // Lowering it afterwards keeps an unfetched choice from reaching a later new document.
    m_newPageOk = true;
    CDocument* document = NewDocumentFile(true);
    m_newPageOk = false;
    return document;
}

bool CDynViewDocTemplate::GetNewDocumentChoice(NewDocumentChoice& choice)
{
    const bool ok = m_newPageOk && m_newPage && m_newPage->GetNewDocumentResult(choice);
    // The choice can be fetched once per confirmation; a second call returns false, as does a call
    // for a document made without the page.
    m_newPageOk = false;
    return ok;
}

void CDynViewDocTemplate::SwitchView(IDocFrame& frame, uint32_t commandId, bool visible)
{
    const ViewEntry* entry = FindEntryByCommand(commandId);
    CView* active = frame.GetActiveView();
    if (!entry || !entry->kind || !*entry->kind || !active) return;
    // Already the wanted kind: the view is kept, with whatever state it has.
    if (std::string(active->GetViewKind()) == entry->kind) return;
    CDocument* document = active->GetDocument();
    if (!document) return;
    // The document must survive while its only view goes.
    const bool deletes = document->autoDelete;
    document->autoDelete = false;
    // Without the flag cleared, the old view's leaving could close and delete the document before
    // the new view joins it.
    const bool replaced = frame.ReplaceActiveView(entry->kind);
    document->autoDelete = deletes;
    // The new view needs its initial update; after a failed replacement the frame is left alone.
    if (replaced) frame.InitialUpdateFrame(*document, visible);
}

bool CDynViewDocTemplate::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using T = CDynViewDocTemplate;
    // One entry serves the whole ID range, and the handler finds the view from the id it receives.
    // An id in the range that no table entry uses returns false in the test below.
    static const CommandEntry<T> kCommands[] = {
        OnCommand(ID_VIEW_AS_FIRST, &T::OnViewAs, CN_COMMAND, ID_VIEW_AS_LAST),
        OnUpdate(ID_VIEW_AS_FIRST, &T::OnUpdateViewAs, ID_VIEW_AS_LAST),
    };
    // Only the commands of the template's own views.
    return FindEntryByCommand(id) && DispatchCommandMap(*this, kCommands, id, code, ui, info);
}

void CDynViewDocTemplate::OnViewAs(uint32_t id)
{
    IDocFrame* frame = GetFrameFactory() ? GetFrameFactory()->GetActiveFrame() : nullptr;
    // Without windows there is no active frame, and the command does nothing.
    if (frame) SwitchView(*frame, id, true);
}

void CDynViewDocTemplate::OnUpdateViewAs(CCmdUI& ui)
{
    IDocFrame* frame = GetFrameFactory() ? GetFrameFactory()->GetActiveFrame() : nullptr;
    CView* view = frame ? frame->GetActiveView() : nullptr;
    const ViewEntry* entry = FindEntryByCommand(ui.GetId());
    // The check mark goes to the command whose kind the active view has; without an active view
    // none is checked.
    ui.SetCheck(view && entry && std::string(view->GetViewKind()) == entry->kind ? 1 : 0);
    auto* base = view ? dynamic_cast<CBaseDoc*>(view->GetDocument()) : nullptr;
    // Casting a null or foreign document gives null, so the command is greyed unless a CBaseDoc
    // allows the switch.
    ui.Enable(base && base->CanSwitchView());
}
