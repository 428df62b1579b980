#pragma once
// CImagingWinApp: what the application object shares with any program of
// its kind: the document manager and the recent-file list, the fixed-pitch
// font's settings, the start banner of the log, the Close All road and the
// opening of recent files with retry.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "app/core/CommandTarget.h"
#include "app/core/DocManager.h"
#include "app/core/RecentFileList.h"

class CDocument;
class IAppUi;
class ISystemUi;

// Commands of the recent-file entries: the first of sixteen ids.
inline constexpr uint32_t ID_FILE_MRU_FILE1 = 57616;
inline constexpr uint32_t ID_FILE_MRU_LAST = 57631;

class CImagingWinApp : public CCmdTarget {
public:
    explicit CImagingWinApp(IAppUi& ui);
    ~CImagingWinApp() override;
    CImagingWinApp(const CImagingWinApp&) = delete;
    CImagingWinApp& operator=(const CImagingWinApp&) = delete;

    IAppUi& Ui() const { return m_ui; }
    ISystemUi& SystemUi() const;
    // Null until the start-up made it.
    CImagingDocManager* GetDocManager() const { return m_docManager.get(); }
    CRecentFileList& RecentFiles() { return m_recentFiles; }

    // Reads and writes back the font settings and makes the font; with the
    // `log` switch it writes the start banner. True.
    bool InitInstance();

    const std::string& GetMonoFontFace() const { return m_monoFontFace; }
    int32_t GetMonoFontSize() const { return m_monoFontSize; }

    // Through the document manager; null when the file could not be opened.
    CDocument* OpenDocumentFile(const std::string& path);
    // Closes every document: one modified document gets its save prompt;
    // several are asked about all at once first (message 32000).
    void CloseAllDocumentsWithPrompt();
    // Opens recent file index (0 the most recent): while it cannot be read,
    // message 32008 offers Retry; Cancel, or a file that does not open,
    // removes it from the list.
    CDocument* OpenRecentFile(size_t index);

    // The local time the banner shows; now when empty (tests give a fixed one).
    std::function<std::tm()> bannerClock;

protected:
    void CreateDocManager();

private:
    IAppUi& m_ui;
    std::unique_ptr<CImagingDocManager> m_docManager;
    CRecentFileList m_recentFiles;
    std::string m_monoFontFace;
    int32_t m_monoFontSize = 0;
};

// "Saturday, December 05, 2026": the banner's date, in English.
std::string BannerDate(const std::tm& time);
