/*
 * Gives the application its font settings, log banner, document manager and recent-file list, and
 * the ways in which documents are opened and closed as a whole. CreateDocManager has to run before
 * documents can be opened; until then opening gives null and Close All does nothing. Recent files
 * go through a readability test with retry and then through the same OpenDocumentFile as other
 * paths. Questions to the user go through the system UI, whose answers decide whether a close or a
 * retry goes on.
 */
#include "app/core/ImagingWinApp.h"

#include <chrono>
#include <fstream>

#include "app/AppStrings.h"
#include "app/core/AppUi.h"
#include "app/core/DocTemplate.h"
#include "app/core/Document.h"
#include "app/core/QuillonCommandLineInfo.h"
#include "app/core/SystemUi.h"
#include "platform/Format.h"
#include "platform/LogSink.h"
#include "platform/Product.h"
#include "platform/Profile.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

constexpr size_t kRecentFileCount = 8;
constexpr uint32_t kCloseAllWithoutSavingId = 32000;
constexpr uint32_t kFileNotAvailableId = 32008;
constexpr const char* kSettings = "Settings";

std::tm LocalNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool IsReadable(const std::string& path) { return std::ifstream(path, std::ios::binary).is_open(); }

}  // namespace

std::string BannerDate(const std::tm& time)
{
    static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    // The double remainder brings any weekday or month into its table, negative ones too: -1
    // becomes 6, Saturday. tm_year counts from 1900, so 126 prints as 2026.
    return quillon::Format("%s, %s %02d, %d", kDays[((time.tm_wday % 7) + 7) % 7], kMonths[((time.tm_mon % 12) + 12) % 12],
                           time.tm_mday, time.tm_year + 1900);
}

CImagingWinApp::CImagingWinApp(IAppUi& ui) : m_ui(ui), m_recentFiles(kRecentFileCount) {}

CImagingWinApp::~CImagingWinApp() = default;

ISystemUi& CImagingWinApp::SystemUi() const { return m_ui.SystemUi(); }

bool CImagingWinApp::InitInstance()
{
    m_monoFontFace = GetProfileString(kSettings, "MonoFont Family", "Courier");
    m_monoFontSize = GetProfileInt(kSettings, "MonoFont Size", 10);
    // Written back even when unchanged, so that the defaults become entries of the profile.
    WriteProfileString(kSettings, "MonoFont Family", m_monoFontFace);
    WriteProfileInt(kSettings, "MonoFont Size", m_monoFontSize);
    m_ui.CreateMonoFont(m_monoFontFace, m_monoFontSize);
    if (IsLogSwitch()) {
        const std::string stars(72, '*');
        LogPrintf("\n\n%s\n", stars);
        LogPrintf("%s started on %s\n", quillon::kProductName, BannerDate(bannerClock ? bannerClock() : LocalNow()));
        LogPrintf("%s\n", stars);
    }
    return true;
}

void CImagingWinApp::CreateDocManager()
{
    // A second call keeps the existing manager and its documents.
    if (m_docManager) return;
    m_docManager = std::make_unique<CImagingDocManager>();
    m_docManager->SetRecentFileList(&m_recentFiles);
    m_docManager->SetFilePrompt(m_ui.FilePrompt());
}

CDocument* CImagingWinApp::OpenDocumentFile(const std::string& path)
{
    return m_docManager ? m_docManager->OpenDocumentFile(path) : nullptr;
}

void CImagingWinApp::CloseAllDocumentsWithPrompt()
{
    if (!m_docManager) return;
    int modified = 0;
    for (CDocTemplate* docTemplate : m_docManager->GetTemplates()) {
        for (CDocument* document : docTemplate->GetDocuments()) modified += document->IsModified() ? 1 : 0;
    }
    // A false result means that saving did not go through, so every document stays open.
    if (modified == 1 && !m_docManager->SaveAllModified()) return;
    // Yes falls through to closing without saving, No goes to the save prompts first, and Cancel
    // leaves everything open. With nothing modified no question comes up.
    if (modified > 1) {
        const int32_t answer = SystemUi().MessageBox(AppString(kCloseAllWithoutSavingId), {}, BoxButtons::YesNoCancel,
                                                     BoxIcon::Question, IDNO, kCloseAllWithoutSavingId);
        if (answer == IDCANCEL) return;
        if (answer == IDNO && !m_docManager->SaveAllModified()) return;
    }
    m_docManager->CloseAllDocuments(false);
}

CDocument* CImagingWinApp::OpenRecentFile(size_t index)
{
    if (index >= m_recentFiles.Files().size()) return nullptr;
    // A copy, because the list may change while the message box is up or the file opens, and a
    // reference into it could dangle.
    const std::string path = m_recentFiles.Files()[index];
    // Each Retry tests the file again, so the loop ends when it can be read or the user gives up.
    while (!IsReadable(path)) {
        const int32_t answer = SystemUi().MessageBox(quillon::Format(AppString(kFileNotAvailableId), path), {},
                                                     BoxButtons::RetryCancel, BoxIcon::Error, IDRETRY,
                                                     kFileNotAvailableId);
        // A run without windows has no one to replace the media.
        if (answer != IDRETRY || SystemUi().IsBatchMode()) {
            m_recentFiles.Remove(index);
            return nullptr;
        }
    }
    CDocument* document = OpenDocumentFile(path);
    if (!document) {
        // The list may have changed meanwhile: remove the entry by its file.
        const auto& files = m_recentFiles.Files();
        for (size_t i = 0; i < files.size(); ++i) {
            if (files[i] == path) {
                // Remove changes the list being walked, so the loop must end here.
                m_recentFiles.Remove(i);
                break;
            }
        }
    }
    return document;
}
