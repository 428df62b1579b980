/*
 * Keeps a document, its views and its frames in step. Views hold a back pointer to their document,
 * and AddView, RemoveView and DisconnectViews change both sides together. Losing the last view
 * closes a document whose autoDelete is set, and closing destroys the frames and then has the
 * template delete the document. Any call that can remove a view or close the document may
 * therefore end its life, and no member may be used after that.
 */
#include "app/core/Document.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/core/DocManager.h"
#include "app/core/DocTemplate.h"

CView::~CView()
{
    if (m_document) m_document->RemoveView(*this);
}

bool CView::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    return m_document && m_document->OnCmdMsg(id, code, ui, info);
}

CDocument::~CDocument() { DisconnectViews(); }

CDocManager* CDocument::GetDocManager() const { return m_template ? m_template->GetDocManager() : nullptr; }

void CDocument::SetTitle(const std::string& title)
{
    m_title = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const std::string& path, bool addToRecentFiles)
{
    // Stored before the title, because SetTitle makes the frames refresh and they may read the
    // path.
    m_pathName = path;
    SetTitle(std::filesystem::path(path).filename().string());
    CDocManager* manager = GetDocManager();
    if (addToRecentFiles && manager) manager->AddToRecentFileList(path);
}

void CDocument::SetModifiedFlag(bool modified) { m_modified = modified; }

void CDocument::AddView(CView& view)
{
    if (view.m_document == this) return;
    // Leaving the old document may close and delete it if this was its last view.
    if (view.m_document) view.m_document->RemoveView(view);
    m_views.push_back(&view);
    view.m_document = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView& view)
{
    auto found = std::find(m_views.begin(), m_views.end(), &view);
    if (found == m_views.end()) return;
    m_views.erase(found);
    // Cleared before the notice below, which may delete this document; nothing here touches a
    // member afterwards.
    view.m_document = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_views.empty() && autoDelete) {
        // May delete this document, hence the return straight after.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, intptr_t hint, CUpdateHint* hintObject)
{
    // A view may close others while it updates: walk a copy, skip the gone.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view == sender || std::find(m_views.begin(), m_views.end(), view) == m_views.end()) continue;
        view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::UpdateFrameCounts()
{
    std::vector<IDocFrame*> frames;
    for (CView* view : m_views) {
        IDocFrame* frame = view->GetParentFrame();
        // A frame with several views on the document is collected once, so its title is refreshed
        // once.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    }
    for (IDocFrame* frame : frames) frame->OnUpdateFrameTitle();
}

void CDocument::DisconnectViews()
{
    // Skips OnChangedViewList on purpose: the destructor comes through here, and an empty view
    // list must not start another close.
    for (CView* view : m_views) view->m_document = nullptr;
    m_views.clear();
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path)
{
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames removes every view; the document must outlive that.
    const bool deletes = autoDelete;
    autoDelete = false;
    while (!m_views.empty()) {
        CView* view = m_views.front();
        IDocFrame* frame = view->GetParentFrame();
        if (frame) {
            frame->DestroyFrame();
        }
        // Covers a view without a frame, or one its frame left attached; otherwise the loop would
        // not end. The view may be gone by now, so only its address is compared.
        if (!m_views.empty() && m_views.front() == view) RemoveView(*view);
    }
    autoDelete = deletes;
    DeleteContents();
    // Must stay last, since it deletes this object. With autoDelete off the document lives on,
    // emptied and without views.
    if (autoDelete && m_template) m_template->DestroyDocument(*this);
}

bool CDocument::DoFileSave()
{
    // A file that cannot be written is saved under another name.
    const bool writable = !m_pathName.empty() && (access(m_pathName.c_str(), W_OK) == 0 || errno == ENOENT);
    // A missing file (ENOENT) counts as writable because saving can create it. An empty name makes
    // DoSave ask for one.
    return DoSave(writable ? m_pathName : std::string(), true);
}

bool CDocument::CanCloseFrame(IDocFrame& frame)
{
    for (CView* view : m_views) {
        // One view in another frame is enough to let this frame go without a prompt, as the
        // document stays open there.
        if (view->GetParentFrame() != &frame) return true;
    }
    return SaveModified();
}

bool CDocument::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using D = CDocument;
    static const CommandEntry<D> kCommands[] = {
        OnCommand(ID_FILE_CLOSE, &D::OnFileClose),
        OnCommand(ID_FILE_SAVE, &D::OnFileSave),
        OnCommand(ID_FILE_SAVE_AS, &D::OnFileSaveAs),
    };
    // The template sees only what this map did not handle.
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return m_template && m_template->OnCmdMsg(id, code, ui, info);
}

void CDocument::OnFileClose(uint32_t)
{
    // A cancelled prompt leaves everything open. The close comes last because it may delete this
    // object.
    if (SaveModified()) OnCloseDocument();
}

void CDocument::OnFileSave(uint32_t) { DoFileSave(); }

void CDocument::OnFileSaveAs(uint32_t) { DoSave(std::string(), true); }
