#pragma once
// The document manager: the program's templates (owned), the road that
// opens a file through the template it fits best, the file dialogs built
// from the templates' filters, and the save-all and close-all roads.
//
// CImagingDocManager is the program's: its dialogs list every template's
// filter and remember the filter chosen last in an open dialog.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/core/FilePrompt.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;

// Titles of the framework's file dialogs.
inline constexpr uint32_t AFX_IDS_OPENFILE = 61440;
inline constexpr uint32_t AFX_IDS_SAVEFILE = 61441;
inline constexpr uint32_t AFX_IDS_ALLFILTER = 61442;
inline constexpr uint32_t AFX_IDS_SAVEFILECOPY = 61444;

class CDocManager {
public:
    CDocManager() = default;
    // Deletes the templates, each with the documents still open.
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Added last; the template's documents reach the manager through it.
    CDocTemplate& AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    std::vector<CDocTemplate*> GetTemplates() const;

    // Opens the file through the template that fits it best; a file that
    // is open already has its document's frame activated and is returned.
    // Null when it could not be opened.
    CDocument* OpenDocumentFile(const std::string& name);

    // The file dialog for a document (template given) or any file: false
    // when cancelled or when there is no dialog. fileName is the proposal
    // in and the chosen name out.
    virtual bool DoPromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags, bool open,
                                  CDocTemplate* docTemplate) = 0;

    // The framework's Open: the dialog, then OpenDocumentFile.
    CDocument* OnFileOpen();
    // Each modified document's save prompt; false when one was cancelled.
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);
    int GetOpenDocumentCount() const;

    // The dialogs' window code; none in batch mode.
    void SetFilePrompt(IFilePrompt* prompt) { m_prompt = prompt; }
    IFilePrompt* GetFilePrompt() const { return m_prompt; }
    // The list that opened and saved files join; none: they join nothing.
    void SetRecentFileList(CRecentFileList* list) { m_recentFiles = list; }
    void AddToRecentFileList(const std::string& path);

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    IFilePrompt* m_prompt = nullptr;
    CRecentFileList* m_recentFiles = nullptr;
};

class CImagingDocManager : public CDocManager {
public:
    bool DoPromptFileName(std::string& fileName, uint32_t titleId, uint32_t flags, bool open,
                          CDocTemplate* docTemplate) override;

    // The dialog's filters: the template's (or every template's) filter,
    // then all files; the first is selected and gives the default extension.
    FilePromptRequest BuildRequest(uint32_t titleId, uint32_t flags, bool open, CDocTemplate* docTemplate) const;

    bool rememberFilter = true;
    int rememberedFilter = 0;  // 1 + the index of the filter chosen last; 0: none
};
