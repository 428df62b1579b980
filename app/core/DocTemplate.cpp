/*
 * Makes, opens, matches, saves and closes the documents of one type, which it owns in m_documents.
 * Opening and creating share one path: the factory makes the document, the frame factory (if set)
 * makes its frame, then the content is loaded or initialised and the frame gets its first update.
 * A failure after the document is made takes it out of the list again. Closing a document can
 * delete it, so the close-all and save-all loops walk a copied pointer list and ask HasDocument
 * before touching an entry.
 */
#include "app/core/DocTemplate.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/core/Document.h"
#include "platform/NoCase.h"

namespace {

// Empty fields are kept because fields are found by position: "A\n\nB" gives "A", "" and "B".
// Empty text still gives one empty field.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

// Whether extension (with its '.') is one of a filter's: ".dcf", or a list
// such as ".qim;*.tif;*.raw", taken from its end.
bool FilterHasExtension(std::string filter, const std::string& extension)
{
    // With ".qim;*.tif;*.raw" and ".tif": the last dot gives ".raw", no match, and the filter
    // shrinks to ".qim;*.tif;*". The next dot gives ".tif;*", cut at the semicolon to ".tif",
    // which matches.
    for (size_t dot = filter.rfind('.'); dot != std::string::npos; dot = filter.rfind('.')) {
        std::string candidate = filter.substr(dot);
        const size_t semicolon = candidate.find(';');
        if (semicolon != std::string::npos) candidate.resize(semicolon);
        if (quillon::EqualsNoCase(candidate, extension)) return true;
        filter.resize(dot);
    }
    return false;
}

}  // namespace

std::string FullPath(const std::string& path)
{
    // With an error code absolute() reports failure instead of throwing, and the path is then used
    // as given. The normal form comes from the text alone: "/a/b/../c.dcf" becomes "/a/c.dcf".
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return (full.empty() ? std::filesystem::path(path) : full).lexically_normal().string();
}

bool SamePath(const std::string& a, const std::string& b)
{
    // An empty path matches nothing, not even another empty one, so a document without a path is
    // not taken for an open file.
    return !a.empty() && !b.empty() && FullPath(a) == FullPath(b);
}

CDocTemplate::CDocTemplate(uint32_t resourceId, const std::string& docStrings, DocumentFactory factory)
    : m_resourceId(resourceId), m_docStrings(SplitLines(docStrings)), m_factory(std::move(factory))
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents go without their frames, newest first.
    while (!m_documents.empty()) m_documents.pop_back();
}

std::string CDocTemplate::GetDocString(DocStringIndex index) const
{
    const size_t i = static_cast<size_t>(index);
    return i < m_docStrings.size() ? m_docStrings[i] : std::string();
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents) documents.push_back(document.get());
    return documents;
}

bool CDocTemplate::HasDocument(const CDocument* document) const
{
    // Compares addresses without following the pointer, so callers can ask about a document that
    // may already be deleted.
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [document](const auto& owned) { return owned.get() == document; });
}

std::string CDocTemplate::ResolvePath(const std::string& name) const { return FullPath(name); }

Confidence CDocTemplate::MatchDocType(const std::string& path, CDocument*& match) const
{
    match = nullptr;
    // An open document wins before the filter is looked at, whatever its extension.
    for (const auto& document : m_documents) {
        if (SamePath(document->GetPathName(), path)) {
            match = document.get();
            return yesAlreadyOpen;
        }
    }
    const std::string filter = GetDocString(DocStringIndex::FilterExt);
    const std::string extension = std::filesystem::path(path).extension().string();
    // With no filter or no extension there is nothing to compare; that counts as foreign, not as a
    // refusal.
    if (filter.empty() || extension.empty()) return yesAttemptForeign;
    return FilterHasExtension(filter, extension) ? yesAttemptNative : yesAttemptForeign;
}

CDocument* CDocTemplate::OpenDocumentFile(const std::string& path, bool visible) { return OpenOrCreate(&path, visible); }

CDocument* CDocTemplate::NewDocumentFile(bool visible) { return OpenOrCreate(nullptr, visible); }

CDocument* CDocTemplate::OpenOrCreate(const std::string* path, bool visible)
{
    CDocument* document = CreateNewDocument();
    if (!document) return nullptr;
    IDocFrame* frame = nullptr;
    if (m_frames) {
        // The document must survive a frame that fails half made.
        const bool deletes = document->autoDelete;
        document->autoDelete = false;
        frame = m_frames->CreateNewFrame(*this, *document);
        document->autoDelete = deletes;
        if (!frame) {
            // With autoDelete off, no departing view could remove the document, so it is still in
            // the list and is deleted here.
            DestroyDocument(*document);
            return nullptr;
        }
    }
    if (!path) {
        SetDefaultTitle(*document);
        if (!document->OnNewDocument()) {
            AbandonDocument(*document, frame);
            return nullptr;
        }
        // Counted only after success, so a failed attempt leaves its number for the next new
        // document.
        ++m_untitledCount;
    } else {
        if (!document->OnOpenDocument(*path)) {
            AbandonDocument(*document, frame);
            return nullptr;
        }
        // Set only after loading, so a file that failed to open does not join the recent-file
        // list.
        document->SetPathName(*path);
    }
    // Comes last so that the views get their first update with the content and title in place.
    if (frame) InitialUpdateFrame(*frame, *document, visible);
    return document;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    std::unique_ptr<CDocument> document = m_factory ? m_factory(*this) : nullptr;
    if (!document) return nullptr;
    document->m_template = this;
    m_documents.push_back(std::move(document));
    // The list holds pointers, so this address stays valid when the vector grows.
    return m_documents.back().get();
}

void CDocTemplate::SetDefaultTitle(CDocument& document)
{
    const std::string name = GetDocString(DocStringIndex::DocName);
    // With the name "DCF" and a count of 0 the title is "DCF1". The count does not drop when
    // documents close, so numbers are not used again.
    document.SetTitle(name.empty() ? std::string("Untitled") : name + std::to_string(m_untitledCount + 1));
}

// A document that failed to open or to be made closes like any other: with
// its frame when it has one.
void CDocTemplate::AbandonDocument(CDocument& document, IDocFrame* frame)
{
    if (frame) frame->DestroyFrame();
    // Without a frame, or one whose views did not close it; then one that
    // does not delete itself.
    if (HasDocument(&document)) document.OnCloseDocument();
    if (HasDocument(&document)) DestroyDocument(document);
}

void CDocTemplate::InitialUpdateFrame(IDocFrame& frame, CDocument& document, bool visible)
{
    frame.InitialUpdateFrame(document, visible);
}

void CDocTemplate::CloseAllDocuments(bool endSession)
{
    for (CDocument* document : GetDocuments()) {
        // Closing an earlier document may have taken this one with it.
        if (!HasDocument(document)) continue;
        if (endSession) {
            for (CView* view : document->GetViews()) view->OnEndSession();
            // With no views left, OnCloseDocument finds no frames to destroy and goes straight to
            // clearing and deleting the document.
            document->DisconnectViews();
        }
        document->OnCloseDocument();
    }
}

bool CDocTemplate::SaveAllModified()
{
    for (CDocument* document : GetDocuments()) {
        // The first cancelled prompt ends the walk; documents saved before it stay saved.
        if (HasDocument(document) && document->IsModified() && !document->SaveModified()) return false;
    }
    return true;
}

void CDocTemplate::DestroyDocument(CDocument& document)
{
    auto found = std::find_if(m_documents.begin(), m_documents.end(),
                              [&document](const auto& owned) { return owned.get() == &document; });
    if (found == m_documents.end()) return;
    // Ownership moves to a local first, so the destructor runs after the entry is erased and
    // HasDocument already answers false for it.
    std::unique_ptr<CDocument> owned = std::move(*found);
    m_documents.erase(found);
}
