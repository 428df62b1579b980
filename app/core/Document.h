#pragma once
// The document/view model without a toolkit. A document holds the data of
// one open file; its views show it. A view belongs to a frame (a child
// window of the main window), which the program's window code builds;
// without windows (batch mode) a document simply has no view.
//
// Documents are made and owned by their template (DocTemplate.h). Closing a
// document destroys the frames that show it and then the document itself;
// when the last view of a document goes, the document closes too.
//
// Commands reach a view first, then its document, then the document's
// template (OnCmdMsg).

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/CommandTarget.h"

class CDocManager;
class CDocTemplate;
class CDocument;
class CView;

// The framework's document commands.
inline constexpr uint32_t ID_FILE_CLOSE = 57602;
inline constexpr uint32_t ID_FILE_SAVE = 57603;
inline constexpr uint32_t ID_FILE_SAVE_AS = 57604;

// What a document hands to its views with an update, besides the hint
// number; a view reacts to the hint classes it knows and ignores others.
class CUpdateHint {
public:
    virtual ~CUpdateHint() = default;
};

// A frame: the child window that holds the views of one document. Built and
// owned by the window code; the document framework only drives it.
class IDocFrame {
public:
    virtual CView* GetActiveView() const = 0;
    // The views get their initial update; the frame is activated and, with
    // visible, shown.
    virtual void InitialUpdateFrame(CDocument& document, bool visible) = 0;
    virtual void ActivateFrame() = 0;
    // Destroys the frame and its views (which leave their document).
    virtual void DestroyFrame() = 0;
    // The document's title or modified mark changed.
    virtual void OnUpdateFrameTitle() = 0;
    // Replaces the active view by a new view of that kind over the same
    // document, in the old view's place; false when none could be made.
    virtual bool ReplaceActiveView(const char* viewKind) = 0;

protected:
    ~IDocFrame() = default;
};

// The window code's side of frames: it makes a frame with the template's
// current view for a new document, and knows the main window's active one.
class IDocFrameFactory {
public:
    virtual ~IDocFrameFactory() = default;
    // Null when the frame could not be made.
    virtual IDocFrame* CreateNewFrame(CDocTemplate& docTemplate, CDocument& document) = 0;
    // The main window's active child frame; null when none.
    virtual IDocFrame* GetActiveFrame() const = 0;
};

class CView : public CCmdTarget {
public:
    // Leaves its document (which closes when this was its last view).
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    IDocFrame* GetParentFrame() const { return m_frame; }
    void SetParentFrame(IDocFrame* frame) { m_frame = frame; }

    // The kind of view (its class), as view tables name it.
    virtual const char* GetViewKind() const = 0;
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // sender: the view that caused the update, null for the document.
    virtual void OnUpdate(CView* sender, intptr_t hint, CUpdateHint* hintObject) {}
    // The session ends and the documents close without their windows: the
    // view gives back what it holds of the imaging library.
    virtual void OnEndSession() {}

    // The view's own commands (a subclass's map), then its document's.
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
    IDocFrame* m_frame = nullptr;
};

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    // Views still attached are left without document.
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    CDocTemplate* GetDocTemplate() const { return m_template; }
    CDocManager* GetDocManager() const;

    virtual void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    // The title becomes the file's name; with addToRecentFiles the path
    // joins the recent-file list.
    virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);
    const std::string& GetPathName() const { return m_pathName; }

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true);

    void AddView(CView& view);
    // When the last view goes and the document deletes itself, it closes.
    void RemoveView(CView& view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every view but sender gets OnUpdate.
    void UpdateAllViews(CView* sender, intptr_t hint = 0, CUpdateHint* hintObject = nullptr);
    // The frames show the title again.
    void UpdateFrameCounts();
    // Every view forgets the document (the session ends).
    void DisconnectViews();

    // Closed by its template when its last view goes or it is closed;
    // cleared while its frames are destroyed by OnCloseDocument.
    bool autoDelete = true;

    // The framework's steps. The base forms clear the contents and the
    // modified flag and succeed; loading and writing are the subclasses'.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    // Destroys the frames, then the document (when it deletes itself). Must
    // be the last thing an override does.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    // The save prompt of a modified document: false when cancelled.
    virtual bool SaveModified() = 0;
    // Saves under path, or asks for a name when path is empty; replace: the
    // document takes the new name (Save As), else it is a copy.
    virtual bool DoSave(const std::string& path, bool replace) = 0;
    // Save: under the document's path, or asks for one when it has none.
    bool DoFileSave();
    // Whether the frame may close: yes while other frames show the
    // document, else after the save prompt.
    virtual bool CanCloseFrame(IDocFrame& frame);

    // The framework's commands (Close, Save, Save As; a subclass's map
    // comes first), then the template's.
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    friend class CDocTemplate;
    virtual void OnChangedViewList();
    void OnFileClose(uint32_t id);
    void OnFileSave(uint32_t id);
    void OnFileSaveAs(uint32_t id);

    CDocTemplate* m_template = nullptr;
    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
    std::vector<CView*> m_views;
};
