#pragma once
// CDocTemplate: one document type. It makes and owns the documents of its
// type, has a frame made for each (when the program has windows), knows the
// type's texts (the document string: title, name, file filter ...) and
// tells how well a file name fits the type (MatchDocType). It is also a
// command target: its documents pass it the commands they do not handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CommandTarget.h"

class CDocManager;
class CDocument;
class IDocFrame;
class IDocFrameFactory;

// The fields of a document string (separated by '\n').
enum class DocStringIndex {
    WindowTitle,
    DocName,          // base of new documents' titles ("DCF" gives "DCF1")
    FileNewName,
    FilterName,       // "Digitizer Config. File (*.dcf)"
    FilterExt,        // ".dcf", or a list ".qim;*.tif"
    RegFileTypeId,
    RegFileTypeName,
};

// How well a file name fits a template, from worst to best.
enum Confidence {
    noAttempt = 0,
    maybeAttemptForeign = 1,
    maybeAttemptNative = 2,
    yesAttemptForeign = 3,
    yesAttemptNative = 4,
    yesAlreadyOpen = 5,
};

class CDocTemplate : public CCmdTarget {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>(CDocTemplate&)>;

    // resourceId names the type's menu and icon; docStrings is the document string.
    CDocTemplate(uint32_t resourceId, const std::string& docStrings, DocumentFactory factory);
    ~CDocTemplate() override;

    uint32_t GetResourceId() const { return m_resourceId; }
    // Empty for a field the document string does not have.
    std::string GetDocString(DocStringIndex index) const;

    CDocManager* GetDocManager() const { return m_manager; }
    void SetDocManager(CDocManager* manager) { m_manager = manager; }
    // Without a factory (batch mode) documents have no frame and no view.
    void SetFrameFactory(IDocFrameFactory* frames) { m_frames = frames; }
    IDocFrameFactory* GetFrameFactory() const { return m_frames; }

    // The open documents, oldest first.
    std::vector<CDocument*> GetDocuments() const;
    bool HasDocument(const CDocument* document) const;

    // The file a name given to Open stands for: its absolute path.
    virtual std::string ResolvePath(const std::string& name) const;
    // yesAlreadyOpen (with the document in match) for a document of this
    // path; yesAttemptNative when the file's extension is one of the
    // filter's; else yesAttemptForeign.
    virtual Confidence MatchDocType(const std::string& path, CDocument*& match) const;

    // A document of the file (null when it could not be opened), or a new
    // one (null when it could not be made); with a frame of its own when
    // the program has windows, shown when visible.
    CDocument* OpenDocumentFile(const std::string& path, bool visible = true);
    CDocument* NewDocumentFile(bool visible = true);

    // Closes every document without asking; at the end of a session each
    // view is told first (OnEndSession) and the views are disconnected.
    virtual void CloseAllDocuments(bool endSession);
    // Each modified document's save prompt; false when one was cancelled.
    bool SaveAllModified();

    // Deletes a document of this template (its frames are gone).
    void DestroyDocument(CDocument& document);

protected:
    virtual void InitialUpdateFrame(IDocFrame& frame, CDocument& document, bool visible);

private:
    CDocument* OpenOrCreate(const std::string* path, bool visible);
    CDocument* CreateNewDocument();
    void SetDefaultTitle(CDocument& document);
    void AbandonDocument(CDocument& document, IDocFrame* frame);

    uint32_t m_resourceId;
    std::vector<std::string> m_docStrings;
    DocumentFactory m_factory;
    CDocManager* m_manager = nullptr;
    IDocFrameFactory* m_frames = nullptr;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_untitledCount = 0;
};

// Two paths name the same file (after making both absolute and normal).
bool SamePath(const std::string& a, const std::string& b);
// The absolute, normal form of a path.
std::string FullPath(const std::string& path);
