/*
 * Connects the application core to its Qt windows: CreateMainFrame builds the frame and lends
 * parts of it to the frame factory, the file prompt and the engine UI, and ReleaseResources takes
 * them back before the frame dies. Calls that need the frame or the application check for it
 * first, so they do nothing or give an empty result outside that span. The message loop is a local
 * event loop whose address m_loop holds, which lets the closing frame end it.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/QtAppUi.h"

#include <QApplication>

#include "app/core/InterpreterHost.h"
#include "app/core/QuillonApp.h"
#include "app/core/SystemManager.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/BaseDialog.h"
#include "app/ui/DialogPageSystem.h"
#include "app/ui/MDIMainFrame.h"
#include "app/ui/NewDCF.h"
#include "app/ui/NewDocument.h"
#include "app/ui/NewImage.h"
#include "app/ui/PrefSheet.h"
#include "app/ui/SplashWnd.h"
#include "app/ui/SystemSelectionDlg.h"
#include "app/ui/TipOfTheDayDlg.h"
#include "platform/qt/PumpedWait.h"

CQtAppUi::CQtAppUi() : m_engineUi(std::make_unique<CShellEngineUi>(m_systemUi)) {}

CQtAppUi::~CQtAppUi() { ReleaseResources(); }

void CQtAppUi::SetEngineUi(std::unique_ptr<CShellEngineUi> engineUi)
{
    // A null engine UI is ignored, so m_engineUi is never null and EngineUi() can dereference it.
    // A replacement belongs before CreateMainFrame, which gives the status bar to the engine UI
    // held at that moment.
    if (engineUi) m_engineUi = std::move(engineUi);
}

// The size is in points.
void CQtAppUi::CreateMonoFont(const std::string& face, int32_t size)
{
    m_monoFont = QFont(QString::fromStdString(face));
    // The style hint steers Qt to another typewriter font when the named face is not installed. A
    // size of zero or less keeps Qt's default size.
    m_monoFont.setStyleHint(QFont::TypeWriter);
    m_monoFont.setFixedPitch(true);
    if (size > 0) m_monoFont.setPointSize(size);
}

// With no automation hook set, initialisation counts as successful.
bool CQtAppUi::InitAutomation() { return initAutomation ? initAutomation() : true; }

void CQtAppUi::EnableSplash(bool on) { CSplashWnd::SetEnabled(on); }

void CQtAppUi::RegisterAutomationServer(CDocTemplate& dcfTemplate)
{
    if (registerAutomationServer) registerAutomationServer(dcfTemplate);
}

bool CQtAppUi::CreateMainFrame(CQuillonApp& app)
{
    m_app = &app;
    m_frame = std::make_unique<CMDIMainFrame>(app);
    m_frame->onClosed = [this] {
        // m_loop is set only while RunMessageLoop runs, so closing the frame at another time quits
        // nothing.
        if (m_loop) m_loop->quit();
    };
    m_frames.SetMdiArea(m_frame->GetMdiClient());
    m_filePrompt.SetOwner(m_frame.get());
    m_engineUi->SetStatusBar(app.GetStatusBar());
    CSystemManager* manager = app.GetSystemManager();
    CBaseDialog::SetSystemManager(manager);
    if (manager) {
        manager->SetSystemCombo(&m_frame->GetSystemCombo());
        // The interpreter is made here because its factory takes the finished main frame.
        if (makeInterpreter) manager->SetInterpreter(makeInterpreter(app, *m_frame));
        SetNewPages(app, *manager);
    }
    return true;
}

// The templates' New pages, unless a window module gave its own.
void CQtAppUi::SetNewPages(CQuillonApp& app, CSystemManager& manager)
{
    if (CDynViewDocTemplate* dcf = app.GetDcfTemplate(); dcf && !dcf->HasNewPageFactory()) {
        // The factories stay with the templates and capture the application and the manager by
        // reference, so both must outlive their use. The path is emptied before the prompt, and a
        // path still empty afterwards counts as no choice.
        dcf->SetNewPageFactory([&app, &manager](CDynViewDocTemplate& owner) {
            return std::make_unique<CNewDCF>(owner, manager, [&app](std::string& path) {
                path.clear();
                app.PromptForFile(CNewDCF::IDS_CAPTION, path, false);
                return !path.empty();
            });
        });
    }
    if (CDynViewDocTemplate* image = app.GetImageTemplate(); image && !image->HasNewPageFactory()) {
        image->SetNewPageFactory(
            [&manager](CDynViewDocTemplate& owner) { return std::make_unique<CNewImage>(owner, manager); });
    }
}

void CQtAppUi::RemoveInterpreterMenu()
{
    if (m_frame) m_frame->RemoveInterpreterMenu();
}

void CQtAppUi::PostCommand(uint32_t id)
{
    if (m_frame) m_frame->PostCommand(id);
}

void CQtAppUi::ShowMainWindow(bool visible)
{
    if (!m_frame) return;
    if (visible) {
        m_frame->ShowFrame();
    } else {
        m_frame->hide();
    }
}

int CQtAppUi::RunMessageLoop()
{
    // Without a visible frame there is nothing for the user to close, so the loop is not entered.
    if (!m_frame || !m_frame->isVisible()) return 0;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    return 0;
}

CDocument* CQtAppUi::RunNewDocumentSheet(CDynViewDocTemplate* preset)
{
    if (!m_app || !m_app->GetDocManager()) return nullptr;
    CSystemManager* manager = m_app->GetSystemManager();
    CNewDocument sheet(m_frame.get(), *m_app->GetDocManager(), preset, manager ? manager->GetActiveSystem() : nullptr);
    // A sheet that got no pages is not shown. Otherwise the result is the document the sheet
    // holds, whatever DoModal returned.
    if (sheet.GetPageCount() == 0) return nullptr;
    sheet.DoModal();
    return sheet.GetNewDocument();
}

void CQtAppUi::ShowAboutBox()
{
    CAboutDlg dialog;
    dialog.DoModal();
}

void CQtAppUi::ShowTipOfTheDay(bool atStartUp)
{
    CTipOfTheDayDlg dialog(m_frame.get());
    if (atStartUp && !dialog.IsShownAtStartup()) return;
    dialog.DoModal();
}

bool CQtAppUi::RunPreferences(uint32_t pages, int32_t& optionWord)
{
    return m_app && RunPreferencesSheet(m_frame.get(), *m_app, pages, optionWord);
}

void CQtAppUi::ShowSystemSelection()
{
    if (CSystemManager* manager = m_app ? m_app->GetSystemManager() : nullptr)
        RunSystemSelectionDialog(m_frame.get(), *manager);
}

void CQtAppUi::FocusCommandBox()
{
    if (m_frame) m_frame->FocusCommandBox();
}

std::string CQtAppUi::GetCommandBoxText() { return m_frame ? m_frame->GetCommandBoxText() : std::string(); }

BuiltInSheetResult CQtAppUi::RunBuiltInSystemSheet(const BuiltInSheetRequest& request)
{
    // The leading :: selects the free function; without it the name would resolve to this member.
    return ::RunBuiltInSystemSheet(m_frame.get(), request);
}

void CQtAppUi::UpdateMainWindow()
{
    if (!m_frame) return;
    // repaint() draws at once instead of queueing a paint event.
    m_frame->repaint();
    quillon::PumpPaintEvents();
}

void CQtAppUi::ReleaseResources()
{
    // The MDI area and the prompt's owner come from the frame, so these pointers are cleared
    // before the frame is destroyed. The destructor calls this too, so it can run a second time
    // with m_frame already null.
    CBaseDialog::SetSystemManager(nullptr);
    m_engineUi->SetStatusBar(nullptr);
    m_frames.SetMdiArea(nullptr);
    m_filePrompt.SetOwner(nullptr);
    m_frame.reset();
    m_app = nullptr;
}
