#pragma once
// CDynViewDocTemplate: the program's document template. Besides what a
// template does it has a table of views among which a frame switches in
// place (commands 32771 to 32773), a New page that asks for the parameters
// of a new document, and an availability test: whether a new document of
// its type may be made on a system.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/DocTemplate.h"
#include "app/core/System.h"

class CSystem;
class CView;

// View-switch commands.
inline constexpr uint32_t ID_VIEW_AS_FIRST = 32771;
inline constexpr uint32_t ID_VIEW_AS_LAST = 32773;

// One view a frame can switch to.
struct ViewEntry {
    const char* kind;     // the view class, as CView::GetViewKind answers
    std::string name;     // shown in titles; may be empty
    uint32_t commandId;   // its view-switch command
};

// What the New page of a template asked for: a DCF format name or path, or
// the format of a new image.
struct NewDocumentChoice {
    std::string dcfName;
    ImageFormat image;
};

// The New page of a template (its window is the window code's).
class INewDocumentPage {
public:
    virtual ~INewDocumentPage() = default;
    virtual bool GetNewDocumentResult(NewDocumentChoice& choice) = 0;
};

class CDynViewDocTemplate : public CDocTemplate {
public:
    using NewPageFactory = std::function<std::unique_ptr<INewDocumentPage>(CDynViewDocTemplate&)>;

    CDynViewDocTemplate(uint32_t resourceId, const std::string& docStrings, DocumentFactory factory,
                        std::vector<ViewEntry> views, uint32_t newPageId);
    ~CDynViewDocTemplate() override;

    const std::vector<ViewEntry>& GetViewEntries() const { return m_views; }
    void SetViewName(size_t index, const std::string& name);
    // The entry of the view's kind, or of a command; null when none.
    const ViewEntry* FindViewEntry(const CView& view) const;
    const ViewEntry* FindEntryByCommand(uint32_t commandId) const;
    // The view kind new frames start with.
    const char* GetFirstViewKind() const { return m_views.empty() ? "" : m_views.front().kind; }

    // Whether a new document of this type may be made on the system.
    virtual bool IsAvailable(const CSystem* system) const { return true; }
    // The DCF option word reaches every document that uses it.
    virtual void PushOptionWord(int32_t optionWord) {}

    // Every document's views update (no sender).
    void UpdateAllDocuments();
    // The first document whose path (or, without comparePaths, plain title)
    // is text exactly; with skipGrab none that is its system's current or
    // pending grab document.
    CDocument* FindDocumentByPath(const std::string& text, bool skipGrab, bool comparePaths) const;
    // The document of the main window's active frame when it is one of this
    // template's and fits (isKind null: any); the grab rule as above.
    CDocument* GetActiveDocument(const std::function<bool(CDocument&)>& isKind, bool skipGrab) const;

    // The New page: made once, when first asked for.
    uint32_t GetNewPageId() const { return m_newPageId; }
    void SetNewPageFactory(NewPageFactory factory) { m_newPageFactory = std::move(factory); }
    bool HasNewPageFactory() const { return static_cast<bool>(m_newPageFactory); }
    INewDocumentPage* GetNewPage();
    // The New page's OK: the page's result is kept for the new document,
    // which is made (visible); null when it could not be.
    CDocument* OnNewPageOk();
    // For a new document: the New page's result when its OK was pressed
    // (false otherwise); the result is taken once.
    bool GetNewDocumentChoice(NewDocumentChoice& choice);

    // Switches the frame's active view to the kind of the command's entry.
    void SwitchView(IDocFrame& frame, uint32_t commandId, bool visible);

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    bool IsSkippedGrabDocument(CDocument& document, bool skipGrab) const;
    void OnViewAs(uint32_t id);
    void OnUpdateViewAs(CCmdUI& ui);

    std::vector<ViewEntry> m_views;
    uint32_t m_newPageId;
    NewPageFactory m_newPageFactory;
    std::unique_ptr<INewDocumentPage> m_newPage;
    bool m_newPageOk = false;
};
