/*
 * Finds the template for a file by letting the templates rate it, and runs saving and closing over
 * all of them. The order of m_templates matters: an earlier template wins a tie and comes first in
 * the file dialog. For an open command, CImagingDocManager turns the templates' filter strings
 * into a dialog request, and the name it brings back goes to OpenDocumentFile.
 */
#include "app/core/DocManager.h"

#include <utility>

#include "app/AppStrings.h"
#include "app/core/DocTemplate.h"
#include "app/core/Document.h"
#include "app/core/RecentFileList.h"

namespace {

// ".qim;*.tif;*.raw" gives "*.qim", "*.tif", "*.raw".
std::vector<std::string> FilterPatterns(const std::string& extensions)
{
    std::vector<std::string> patterns;
    size_t start = 0;
    for (;;) {
        const size_t end = extensions.find(';', start);
        std::string part = extensions.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty parts, as from a trailing ';', give no pattern.
        if (!part.empty()) patterns.push_back(part[0] == '*' ? part : "*" + part);
        if (end == std::string::npos) return patterns;
        start = end + 1;
    }
}

// The first extension of a filter, without its '.': "qim" of ".qim;*.tif".
std::string DefaultExtension(const std::string& extensions)
{
    std::string first = extensions.substr(0, extensions.find(';'));
    return !first.empty() && first[0] == '.' ? first.substr(1) : first;
}

}  // namespace

// Templates go in reverse order of their adding, an order that the vector's own destructor does
// not promise.
CDocManager::~CDocManager()
{
    while (!m_templates.empty()) m_templates.pop_back();
}

CDocTemplate& CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    docTemplate->SetDocManager(this);
    m_templates.push_back(std::move(docTemplate));
    // The reference outlasts later additions: the vector may move its pointers, but the template
    // itself stays in place.
    return *m_templates.back();
}

std::vector<CDocTemplate*> CDocManager::GetTemplates() const
{
    std::vector<CDocTemplate*> templates;
    for (const auto& docTemplate : m_templates) templates.push_back(docTemplate.get());
    return templates;
}

CDocument* CDocManager::OpenDocumentFile(const std::string& name)
{
    CDocTemplate* best = nullptr;
    std::string bestPath;
    Confidence bestMatch = noAttempt;
    CDocument* open = nullptr;
    for (const auto& docTemplate : m_templates) {
        // Each template resolves the name in its own way, so the path is kept together with the
        // template that rated it best.
        const std::string path = docTemplate->ResolvePath(name);
        CDocument* match = nullptr;
        const Confidence confidence = docTemplate->MatchDocType(path, match);
        // Only a strictly better rating replaces the best one. A template that answers noAttempt
        // is never chosen, and if all do, the result is null.
        if (confidence <= bestMatch) continue;
        bestMatch = confidence;
        best = docTemplate.get();
        bestPath = path;
        // This is overwritten even with null, so a document found by a weaker match is dropped.
        open = match;
        if (confidence == yesAlreadyOpen) break;
    }
    if (open) {
        // One frame is activated, that of the first view that has one. Without any, the open
        // document is still returned.
        for (CView* view : open->GetViews()) {
            if (IDocFrame* frame = view->GetParentFrame()) {
                frame->ActivateFrame();
                break;
            }
        }
        return open;
    }
    return best ? best->OpenDocumentFile(bestPath) : nullptr;
}

CDocument* CDocManager::OnFileOpen()
{
    std::string name;
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, true, nullptr)) return nullptr;
    return OpenDocumentFile(name);
}

bool CDocManager::SaveAllModified()
{
    // The first refusal ends the round: later templates are not asked, while documents saved
    // before it stay saved.
    for (const auto& docTemplate : m_templates) {
        if (!docTemplate->SaveAllModified()) return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments(bool endSession)
{
    for (const auto& docTemplate : m_templates) docTemplate->CloseAllDocuments(endSession);
}

int CDocManager::GetOpenDocumentCount() const
{
    size_t count = 0;
    for (const auto& docTemplate : m_templates) count += docTemplate->GetDocuments().size();
    return static_cast<int>(count);
}

void CDocManager::AddToRecentFileList(const std::string& path)
{
    if (m_recentFiles) m_recentFiles->Add(path);
}

FilePromptRequest CImagingDocManager::BuildRequest(uint32_t titleId, uint32_t flags, bool open,
                                                   CDocTemplate* docTemplate) const
{
    FilePromptRequest request;
    request.open = open;
    request.title = AppString(titleId);
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags;
    std::vector<CDocTemplate*> templates = docTemplate ? std::vector<CDocTemplate*>{docTemplate} : GetTemplates();
    for (CDocTemplate* each : templates) {
        const std::string name = each->GetDocString(DocStringIndex::FilterName);
        const std::string extensions = each->GetDocString(DocStringIndex::FilterExt);
        if (name.empty() || extensions.empty()) continue;
        // The filter list is still empty only for the first template with both strings, so that
        // one sets the default extension even if others were skipped before it.
        if (request.filters.empty()) request.defaultExtension = DefaultExtension(extensions);
        request.filters.push_back({name, FilterPatterns(extensions)});
    }
    request.filters.push_back({AppString(AFX_IDS_ALLFILTER), {"*"}});
    // rememberedFilter counts from 1, with 0 for none, while selectedFilter counts from 0: an
    // answer of 1 is kept as 2 and selects 1 again. The upper limit matters because the list can
    // be shorter this time, as with a single template.
    if (open && rememberedFilter > 0 && rememberedFilter <= static_cast<int>(request.filters.size()))
        request.selectedFilter = rememberedFilter - 1;
    return request;
}

// False means no prompt exists or the user cancelled; fileName and rememberedFilter then keep
// their values. On entry fileName holds the proposal.
bool CImagingDocManager::DoPromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags, bool open,
                                          CDocTemplate* docTemplate)
{
    IFilePrompt* prompt = GetFilePrompt();
    if (!prompt) return false;
    FilePromptRequest request = BuildRequest(titleId, flags, open, docTemplate);
    request.fileName = fileName;
    FilePromptAnswer answer;
    if (!prompt->PromptForFileName(request, answer)) return false;
    if (open && rememberFilter) rememberedFilter = answer.filter + 1;
    fileName = answer.fileName;
    return true;
}
