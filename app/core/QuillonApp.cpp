/*
 * Runs the application from start to exit: it reads the settings and the command line, builds the
 * document templates and the system manager, and then goes on as a windowed program, an embedded
 * server or a batch run. The start order matters, because later steps use the templates, manager
 * and frame that earlier ones made. Commands go to the active system and the manager before the
 * application's own map. The template pointers, the manager and the option word are shared by the
 * command handlers, and Shutdown takes things down in a fixed order.
 */
#include "app/core/QuillonApp.h"

#include <new>
#include <utility>

#include "app/AppStrings.h"
#include "app/core/AppUi.h"
#include "app/core/BatchDocument.h"
#include "app/core/Document.h"
#include "app/core/SystemDocument.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/InterpreterHost.h"
#include "app/core/System.h"
#include "app/core/SystemUi.h"
#include "app/core/UIDriver.h"
#include "platform/Format.h"
#include "platform/LogSink.h"
#include "platform/Profile.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

constexpr uint32_t kOleFailedId = 119;
constexpr uint32_t kMakerId = 120;
constexpr uint32_t kProductId = 121;
constexpr uint32_t kNoManagerId = 1100;
constexpr uint32_t kBitmapViewId = 1414;
constexpr uint32_t kEditorViewId = 1416;
constexpr uint32_t kAsciiViewId = 1417;
constexpr uint32_t kInterOptionsId = 1151;
constexpr uint32_t kInterpreterUsageId = 1200;
constexpr uint32_t kHaltingGrabsId = 61447;
constexpr uint32_t kNoDcfNamedId = 35200;
constexpr uint32_t kNotADcfId = 35201;
constexpr uint32_t kErrorsFoundId = 35202;
constexpr uint32_t kNotComputedId = 35203;
constexpr uint32_t kNotSavedId = 35204;
// Has the bits of all the page flags, 0x01 to 0x10, so the menu command asks for every page.
constexpr uint32_t kAllPreferencePages = 0xFFFF;
constexpr const char* kSettings = "Settings";
constexpr const char* kPreferences = "Preferences";
constexpr const char* kDcfOptions = "DCF Options";

// The file dialogs of PromptForFile: which template, open or save, and
// whether an open document of the chosen path is looked for.
struct FilePromptKind {
    uint32_t stringId;
    bool dcf;
    bool open;
    bool searchOpen;
};

// The columns are string id, DCF or image template, open or save dialog, and search among open
// documents. Only open dialogs search, and 1430 is an open dialog that does not.
constexpr FilePromptKind kFilePrompts[] = {
    {1403, false, true, true}, {1404, true, true, true},   {1406, false, false, false}, {1407, true, false, false},
    {1422, false, true, true}, {1423, true, true, true},   {1430, false, true, false},
};

const FilePromptKind* FindFilePrompt(uint32_t stringId)
{
    for (const FilePromptKind& kind : kFilePrompts) {
        if (kind.stringId == stringId) return &kind;
    }
    return nullptr;
}

}  // namespace

CQuillonApp::CQuillonApp(IAppUi& ui, Parts parts) : CImagingWinApp(ui), m_parts(std::move(parts)) {}

// Covers the case where nobody called Shutdown before; after an earlier call this one returns at
// once.
CQuillonApp::~CQuillonApp() { Shutdown(); }

// Returning false means that the start failed. A batch that fails still returns true here, because
// its result travels in m_exitCode and is handed out by Run.
bool CQuillonApp::InitInstance()
{
    // The log sink reads the switches from here on.
    quillon::SetLogSwitches({IsLogSwitch(), IsQorSwitch(), IsBenchSwitch()});
    // Has to come before the first GetProfileInt below, which reads from the application's
    // profile.
    if (m_parts.openProfileFile) quillon::OpenApplicationProfile(AppString(kMakerId), AppString(kProductId));
    CImagingWinApp::InitInstance();
    if (!Ui().InitAutomation()) {
        SystemUi().MessageBox(AppString(kOleFailedId), {}, BoxButtons::Ok, BoxIcon::Error, IDOK, kOleFailedId);
        return false;
    }
    m_largeToolbar = GetProfileInt(kSettings, "Use Large Toolbar", 1);
    // Writing the value straight back leaves the key in the profile even when the default was
    // used, so it can be found and edited there.
    WriteProfileInt(kSettings, "Use Large Toolbar", m_largeToolbar);
    m_splashTime = GetProfileInt(kSettings, "Splash Time", 4000);
    WriteProfileInt(kSettings, "Splash Time", m_splashTime);
    ParseCommandLine(m_commandLine, GetCommandLineArguments());
    // A batch shows no splash, starts no interpreter and, in Run, enters no message loop.
    const bool batch = m_commandLine.generate != 0;
    Ui().EnableSplash(m_commandLine.showSplash && !batch);
    RecentFiles().ReadList();
    CreateDocManager();
    // The automation server is registered with the DCF template, which is dereferenced on the next
    // line, so the templates must exist first.
    CreateTemplates();
    Ui().RegisterAutomationServer(*m_dcfTemplate);
    if (!CreateSystemManager()) return false;
    if (!Ui().CreateMainFrame(*this)) return false;
    // The interpreter is for the windows' console: a batch has none.
    if (!batch) StartInterpreterOrRemoveMenu();
    const bool embedded = m_commandLine.runEmbedded || m_commandLine.runAutomated;
    // Comes before ChooseSystemWhenNone, which counts the systems to decide whether the user has
    // to pick one.
    m_manager->LoadDrivers(embedded);
    ChooseSystemWhenNone(embedded);
    m_optionWord = GetProfileInt(kPreferences, kDcfOptions, DEFAULT_DCF_OPTIONS);
    // No empty document is made at start.
    if (m_commandLine.shellCommand == CCommandLineInfo::FileNew) m_commandLine.shellCommand = CCommandLineInfo::FileNothing;
    // An embedded or automated start ends here with the main window hidden: no file types are
    // registered, and neither a batch nor a file named on the command line is processed.
    if (embedded) {
        m_showMainWindow = false;
        return true;
    }
    Ui().RegisterShellFileTypes(*this);
    if (batch) {
        RunBatch();
    } else if (!ProcessShellCommand()) {
        // A file named on the command line that cannot be opened ends the whole start.
        return false;
    }
    Ui().ShowMainWindow(m_showMainWindow);
    return true;
}

// The document manager takes over each template, and the members keep plain pointers into it. The
// static casts rely on both factories making CDynViewDocTemplate objects. Without an image factory
// the function stops after the DCF template, which is why users of m_imageTemplate test it for
// null.
void CQuillonApp::CreateTemplates()
{
    const uint32_t dcfResource = IsHwRegSwitch() ? IDR_DCF_TEMPLATE_HWREG : IDR_DCF_TEMPLATE;
    auto dcf = m_parts.makeDcfTemplate(*this, dcfResource);
    dcf->SetViewName(0, AppString(kEditorViewId));
    dcf->SetViewName(1, AppString(kAsciiViewId));
    dcf->SetFrameFactory(Ui().Frames());
    m_dcfTemplate = static_cast<CDynViewDocTemplate*>(&GetDocManager()->AddDocTemplate(std::move(dcf)));
    if (!m_parts.makeImageTemplate) return;
    auto image = m_parts.makeImageTemplate(*this);
    image->SetViewName(0, AppString(kBitmapViewId));
    image->SetFrameFactory(Ui().Frames());
    m_imageTemplate = static_cast<CDynViewDocTemplate*>(&GetDocManager()->AddDocTemplate(std::move(image)));
}

bool CQuillonApp::CreateSystemManager()
{
    // Only a failed allocation becomes a message and a false result; other exceptions pass through
    // to the caller.
    try {
        m_manager = std::make_unique<CSystemManager>(SystemUi(), m_parts.managerOptions);
    } catch (const std::bad_alloc&) {
        SystemUi().MessageBox(AppString(kNoManagerId), {}, BoxButtons::Ok, BoxIcon::Error, IDOK, kNoManagerId);
        return false;
    }
    m_manager->SetShell(this);
    m_manager->SetDigitizerControlFactory(Ui().DigitizerControlFactory());
    return true;
}

void CQuillonApp::StartInterpreterOrRemoveMenu()
{
    // A missing key reads as 1, so the interpreter is used unless the profile turns it off.
    // RemoveInterpreterMenuWhenUnused must read the same key with the same default, or the menus
    // and the interpreter would disagree.
    if (GetProfileInt(AppString(kInterOptionsId), AppString(kInterpreterUsageId), 1) != 0) {
        m_manager->StartInterpreter();
    } else {
        Ui().RemoveInterpreterMenu();
    }
}

// Each new document frame brings its own menu.
void CQuillonApp::RemoveInterpreterMenuWhenUnused()
{
    if (GetProfileInt(AppString(kInterOptionsId), AppString(kInterpreterUsageId), 1) == 0) Ui().RemoveInterpreterMenu();
}

// Offers the system selection at start, but only when the setting asks for it, no system is
// counted and no pending active system was found. An embedded start never asks.
void CQuillonApp::ChooseSystemWhenNone(bool embedded)
{
    if (embedded || !m_manager->GetSetting(Setting::ShowSysListWhenNone)) return;
    if (m_manager->CountSystems(false, false) != 0 || m_manager->IsPendingActiveSystemFound()) return;
    m_manager->ChooseDefaultSystem();
    // Posted rather than run here, so the rest of the start does not wait for the selection.
    Ui().PostCommand(ID_SYSTEM_SELECTION);
}

// Only a file to open can fail. InitInstance has already turned FileNew into FileNothing, so every
// other shell command counts as done.
bool CQuillonApp::ProcessShellCommand()
{
    if (m_commandLine.shellCommand != CCommandLineInfo::FileOpen) return true;
    return OpenDocumentFile(m_commandLine.fileName) != nullptr;
}

// Shows the text and hands back the given code, so that a caller can report a failure and set
// m_exitCode in one statement.
int CQuillonApp::BatchFailure(int exitCode, const std::string& caption, const std::string& text)
{
    SystemUi().MessageBox(text, caption, BoxButtons::Ok, BoxIcon::Error, IDOK, 0);
    return exitCode;
}

// Opens the named DCF, validates it, computes its registers and saves it, stopping at the first
// step that fails. The exit code tells a document that could not be opened or is no DCF
// (BATCH_EXIT_NOT_OPENED) from one that failed later (BATCH_EXIT_ERRORS).
void CQuillonApp::RunBatch()
{
    m_exitCode = BATCH_EXIT_OK;
    m_showMainWindow = false;
    const std::string& name = m_commandLine.fileName;
    if (name.empty()) {
        m_exitCode = BatchFailure(BATCH_EXIT_NOT_OPENED, {}, AppString(kNoDcfNamedId));
        return;
    }
    CDocument* document = OpenDocumentFile(name);
    // Sets the code without a message box of its own, unlike the other failures here.
    if (!document) {
        m_exitCode = BATCH_EXIT_NOT_OPENED;
        return;
    }
    // Gives null for a document without the batch interface, such as one opened through another
    // template.
    auto* dcf = dynamic_cast<IBatchDocument*>(document);
    const std::string caption = document->GetPathName();
    if (!dcf) {
        m_exitCode = BatchFailure(BATCH_EXIT_NOT_OPENED, caption, AppString(kNotADcfId));
        return;
    }
    const std::vector<std::string> errors = dcf->ValidateAllForBatch();
    if (!errors.empty()) {
        // Each error gets its own box and a last box gives the count, so three errors show four
        // boxes. Nothing is computed or saved after that.
        for (const std::string& error : errors) SystemUi().MessageBox(error, caption, BoxButtons::Ok, BoxIcon::Error, IDOK, 0);
        m_exitCode = BatchFailure(BATCH_EXIT_ERRORS, caption,
                                  quillon::Format(AppString(kErrorsFoundId), static_cast<int>(errors.size())));
        return;
    }
    std::string reason;
    if (!dcf->ComputeRegistersForBatch(reason)) {
        m_exitCode = BatchFailure(BATCH_EXIT_ERRORS, caption, quillon::Format(AppString(kNotComputedId), reason));
        return;
    }
    // Saves over the file that was opened; the steps before it return early on failure, so that
    // file is written only after validation and computation succeeded.
    if (!document->OnSaveDocument(document->GetPathName()))
        m_exitCode = BatchFailure(BATCH_EXIT_ERRORS, caption, AppString(kNotSavedId));
}

int CQuillonApp::Run()
{
    // InitInstance has already done the batch work, so only the recent file list is written and
    // the batch's code returned.
    if (m_commandLine.generate) return ExitInstance();
    const int code = Ui().RunMessageLoop();
    const int exitCode = ExitInstance();
    // A non-zero code from the message loop wins; with 0 from the loop, m_exitCode is returned.
    return code != 0 ? code : exitCode;
}

int CQuillonApp::ExitInstance()
{
    RecentFiles().WriteList();
    return m_exitCode;
}

// The documents close first, while the manager they may use still exists. The manager then frees
// its drivers and stops the interpreter before it is destroyed, and the user interface gives up
// its resources last. The flag is set before any of this, so a nested or second call does nothing.
void CQuillonApp::Shutdown()
{
    if (m_shutDown) return;
    m_shutDown = true;
    if (CImagingDocManager* documents = GetDocManager()) documents->CloseAllDocuments(false);
    WriteProfileInt(kSettings, "Use Large Toolbar", m_largeToolbar);
    WriteProfileInt(kSettings, "Splash Time", m_splashTime);
    if (m_manager) {
        m_manager->FreeDrivers();
        m_manager->StopInterpreter();
        m_manager.reset();
    }
    Ui().ReleaseResources();
}

void CQuillonApp::SetStatusBar(quillon::MessageTarget* statusBar)
{
    // Kept here for SetStatusText and FlashMessage, which do nothing while it is null, and passed
    // on so that the manager uses the same bar.
    m_statusBar = statusBar;
    if (m_manager) m_manager->SetStatusBar(statusBar);
}

void CQuillonApp::SetStatusText(uint32_t stringId)
{
    if (m_statusBar)
        quillon::SendMessage(*m_statusBar, WM_SETSTATUSTEXT, 0, reinterpret_cast<quillon::LParam>(AppString(stringId).c_str()));
}

void CQuillonApp::FlashMessage(uint32_t colour, uint32_t stringId)
{
    if (m_statusBar)
        quillon::SendMessage(*m_statusBar, WM_FLASHSTATUSTEXT, colour,
                             reinterpret_cast<quillon::LParam>(AppString(stringId).c_str()));
}

// Null does not mean that the user cancelled: a save dialog such as 1407 fills in the path and
// returns null too, as does an id that is not in the table. For such an id an open dialog without
// a template is shown.
CDocument* CQuillonApp::PromptForFile(uint32_t stringId, std::string& path, bool open)
{
    const FilePromptKind* kind = FindFilePrompt(stringId);
    CDynViewDocTemplate* docTemplate = kind ? (kind->dcf ? m_dcfTemplate : m_imageTemplate) : nullptr;
    const uint32_t flags = OFN_HIDEREADONLY | (kind && !kind->open ? OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    const bool openDialog = !kind || kind->open;
    if (!GetDocManager()->DoPromptFileName(path, stringId, flags, openDialog, docTemplate)) return nullptr;
    if (!kind || !docTemplate) return nullptr;
    if (kind->searchOpen) {
        // A document that is already open is returned even when the caller passed open as false;
        // that flag only governs opening a new one.
        if (CDocument* found = docTemplate->FindDocumentByPath(path, false, true)) return found;
    }
    return kind->open && open ? docTemplate->OpenDocumentFile(path, true) : nullptr;
}

CDocument* CQuillonApp::NewImageDocument(const std::string& path, bool visible)
{
    if (!m_imageTemplate) return nullptr;
    CDocument* document = path.empty() ? m_imageTemplate->NewDocumentFile(visible)
                                       : m_imageTemplate->OpenDocumentFile(path, visible);
    RemoveInterpreterMenuWhenUnused();
    return document;
}

// Grabs are halted before the sheet appears, and cancelling it does not restart them here. The
// sheet edits a copy of the option word, so Cancel leaves m_optionWord as it was; on OK the new
// word goes to the DCF template, the image documents are refreshed and the word is written to the
// profile.
void CQuillonApp::ShowPreferences(uint32_t pages)
{
    if (m_manager && m_manager->HaltAllGrabs()) FlashInfo(kHaltingGrabsId);
    int32_t optionWord = m_optionWord;
    if (!Ui().RunPreferences(pages, optionWord)) return;
    m_optionWord = optionWord;
    if (m_dcfTemplate) m_dcfTemplate->PushOptionWord(m_optionWord);
    RefreshImageDocuments();
    WriteProfileInt(kPreferences, kDcfOptions, m_optionWord);
}

// Looks for the pointer in each template and does not dereference it here.
bool CQuillonApp::IsOpenDocument(const CDocument* document) const
{
    if (!GetDocManager()) return false;
    for (CDocTemplate* docTemplate : GetDocManager()->GetTemplates()) {
        if (docTemplate->HasDocument(document)) return true;
    }
    return false;
}

void CQuillonApp::ShowSystemSelection() { Ui().ShowSystemSelection(); }

void CQuillonApp::RefreshImageDocuments()
{
    if (m_imageTemplate) m_imageTemplate->UpdateAllDocuments();
}

void CQuillonApp::FocusCommandBox() { Ui().FocusCommandBox(); }

std::string CQuillonApp::GetCommandBoxText() { return Ui().GetCommandBoxText(); }

// A null document from the sheet stays null through the cast, as does one that is not an
// ISystemDocument.
ISystemDocument* CQuillonApp::NewDcfDocument() { return dynamic_cast<ISystemDocument*>(NewDocument(m_dcfTemplate)); }

ISystemDocument* CQuillonApp::NewImageDocument()
{
    return dynamic_cast<ISystemDocument*>(NewImageDocument(std::string(), true));
}

BuiltInSheetResult CQuillonApp::RunBuiltInSystemSheet(const BuiltInSheetRequest& request)
{
    return Ui().RunBuiltInSystemSheet(request);
}

void CQuillonApp::UpdateMainWindow() { Ui().UpdateMainWindow(); }

// The DCF template is asked first, so its active document wins over an image. The first active
// document found ends the search, even if the cast then gives null.
ISystemDocument* CQuillonApp::GetActiveDocument()
{
    for (CDynViewDocTemplate* docTemplate : {m_dcfTemplate, m_imageTemplate}) {
        CDocument* active = docTemplate ? docTemplate->GetActiveDocument(nullptr, false) : nullptr;
        if (active) return dynamic_cast<ISystemDocument*>(active);
    }
    return nullptr;
}

// Commands ----------------------------------------------------------------

bool CQuillonApp::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    // The active system is asked first, then the manager. An id that either of them handles never
    // reaches the map below, so an entry there only works for ids they leave alone.
    if (m_manager) {
        CSystem* active = m_manager->GetActiveSystem();
        if (active && active->OnCmdMsg(id, code, ui, info)) return true;
        if (m_manager->OnCmdMsg(id, code, ui, info)) return true;
    }
    using A = CQuillonApp;
    static const CommandEntry<A> kCommands[] = {
        OnCommand(ID_TIP_OF_THE_DAY, &A::OnTipOfTheDay),
        OnCommand(ID_APP_ABOUT, &A::OnAppAbout),
        OnCommand(ID_FILE_NEW, &A::OnFileNew),
        OnCommand(ID_FILE_OPEN, &A::OnFileOpen),
        OnCommand(ID_NEW_DCF, &A::OnNewDcf),
        OnUpdate(ID_NEW_DCF, &A::OnUpdateNewDcf),
        OnCommand(ID_NEW_IMAGE, &A::OnNewImage),
        OnUpdate(ID_NEW_IMAGE, &A::OnUpdateNewImage),
        OnCommand(ID_PREFERENCES, &A::OnPreferences),
        OnCommand(ID_CLOSE_ALL, &A::OnCloseAll),
        OnCommand(ID_FILE_MRU_FILE1, &A::OnRecentFile, CN_COMMAND, ID_FILE_MRU_LAST),
    };
    return DispatchCommandMap(*this, kCommands, id, code, ui, info);
}

void CQuillonApp::OnTipOfTheDay(uint32_t) { Ui().ShowTipOfTheDay(false); }

void CQuillonApp::OnSplashClosed()
{
    if (m_commandLine.showSplash) Ui().ShowTipOfTheDay(true);
}

void CQuillonApp::OnAppAbout(uint32_t) { Ui().ShowAboutBox(); }

CDocument* CQuillonApp::NewDocument(CDynViewDocTemplate* preset)
{
    CDocument* document = Ui().RunNewDocumentSheet(preset);
    // Done whatever the sheet returned, since a new frame would bring back the interpreter menu.
    RemoveInterpreterMenuWhenUnused();
    return document;
}

void CQuillonApp::OnFileNew(uint32_t) { NewDocument(nullptr); }

void CQuillonApp::OnFileOpen(uint32_t) { GetDocManager()->OnFileOpen(); }

void CQuillonApp::OnNewDcf(uint32_t) { NewDocument(m_dcfTemplate); }

void CQuillonApp::OnNewImage(uint32_t)
{
    if (m_imageTemplate) NewDocument(m_imageTemplate);
}

void CQuillonApp::OnUpdateNewDcf(CCmdUI& ui)
{
    // Availability depends on the active system, so the item can change state when another system
    // is selected. It stays off while there is no template or manager.
    ui.Enable(m_dcfTemplate && m_manager && m_dcfTemplate->IsAvailable(m_manager->GetActiveSystem()));
}

void CQuillonApp::OnUpdateNewImage(CCmdUI& ui)
{
    ui.Enable(m_imageTemplate && m_manager && m_imageTemplate->IsAvailable(m_manager->GetActiveSystem()));
}

void CQuillonApp::OnPreferences(uint32_t) { ShowPreferences(kAllPreferencePages); }

void CQuillonApp::OnCloseAll(uint32_t)
{
    // The console is hidden before the documents are closed, and stays hidden if the user then
    // cancels the closing.
    if (m_manager && m_manager->Interpreter().Exists()) m_manager->Interpreter().ShowConsole(false);
    CloseAllDocumentsWithPrompt();
}

// The index counts from 0: ID_FILE_MRU_FILE1 gives 0 and the next id gives 1.
void CQuillonApp::OnRecentFile(uint32_t id) { OpenRecentFile(id - ID_FILE_MRU_FILE1); }
