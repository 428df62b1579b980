#pragma once
// CQtAppUi: the application's UI with windows. It makes the main window
// and its frames, shows the splash, the tips, the About box, the New sheet,
// the Preferences and the System Selection, and runs the message loop.
//
// The program's window modules plug in before the application starts:
// - Frames(): each registers the frame class of its template and the views
//   of its view table (DocFrameFactory.h);
// - SetDcfDocumentUi: the DCF documents' windows (reports, register editor);
// - SetEngineUi: what the documents' engines ask in dialogs;
// - makeInterpreter: the interpreter the system manager starts, made once
//   the main window exists;
// - initAutomation, registerAutomationServer: the automation server.

#include <QEventLoop>
#include <QFont>
#include <functional>
#include <memory>

#include "app/core/AppUi.h"
#include "app/core/ShellEngineUi.h"
#include "app/ui/DocFrameFactory.h"
#include "app/ui/QtFilePrompt.h"
#include "app/ui/QtSystemUi.h"

class CMDIMainFrame;
class CSystemManager;
class IDcfDocumentUi;
class IInterpreterHost;

class CQtAppUi : public IAppUi {
public:
    CQtAppUi();
    ~CQtAppUi() override;

    ISystemUi& SystemUi() override { return m_systemUi; }
    IEngineUi& EngineUi() override { return *m_engineUi; }
    IDocFrameFactory* Frames() override { return &m_frames; }
    IFilePrompt* FilePrompt() override { return &m_filePrompt; }

    CDocFrameFactory& GetFrameFactory() { return m_frames; }
    void SetEngineUi(std::unique_ptr<CShellEngineUi> engineUi);
    void SetDcfDocumentUi(IDcfDocumentUi* ui) { m_dcfUi = ui; }
    IDcfDocumentUi* GetDcfDocumentUi() const { return m_dcfUi; }
    // Null until CreateMainFrame (and after ReleaseResources).
    CMDIMainFrame* GetMainFrame() const { return m_frame.get(); }
    // The application's fixed-pitch font.
    const QFont& GetMonoFont() const { return m_monoFont; }

    std::function<std::unique_ptr<IInterpreterHost>(CQuillonApp& app, CMDIMainFrame& frame)> makeInterpreter;
    std::function<bool()> initAutomation;
    std::function<void(CDocTemplate& dcfTemplate)> registerAutomationServer;

    void CreateMonoFont(const std::string& face, int32_t size) override;
    bool InitAutomation() override;
    void EnableSplash(bool on) override;
    void RegisterAutomationServer(CDocTemplate& dcfTemplate) override;
    bool CreateMainFrame(CQuillonApp& app) override;
    void RemoveInterpreterMenu() override;
    void PostCommand(uint32_t id) override;
    void RegisterShellFileTypes(CQuillonApp& app) override {}
    void ShowMainWindow(bool visible) override;
    int RunMessageLoop() override;

    CDocument* RunNewDocumentSheet(CDynViewDocTemplate* preset) override;
    void ShowAboutBox() override;
    void ShowTipOfTheDay(bool atStartUp) override;
    bool RunPreferences(uint32_t pages, int32_t& optionWord) override;
    void ShowSystemSelection() override;
    void FocusCommandBox() override;
    std::string GetCommandBoxText() override;
    BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest& request) override;
    void UpdateMainWindow() override;

    void ReleaseResources() override;

    // The image windows module's (RegisterImageWindows).
    void SetImageWindows(IImageDocumentUi* documents, IDigitizerControlFactory* controls)
    {
        m_imageUi = documents;
        m_controlFactory = controls;
    }
    IImageDocumentUi* ImageDocumentUi() override { return m_imageUi; }
    IDigitizerControlFactory* DigitizerControlFactory() override { return m_controlFactory; }

private:
    void SetNewPages(CQuillonApp& app, CSystemManager& manager);

    CQtSystemUi m_systemUi;
    std::unique_ptr<CShellEngineUi> m_engineUi;
    CDocFrameFactory m_frames;
    CQtFilePrompt m_filePrompt;
    IDcfDocumentUi* m_dcfUi = nullptr;
    IImageDocumentUi* m_imageUi = nullptr;
    IDigitizerControlFactory* m_controlFactory = nullptr;
    QFont m_monoFont;
    CQuillonApp* m_app = nullptr;
    std::unique_ptr<CMDIMainFrame> m_frame;
    QEventLoop* m_loop = nullptr;  // while the message loop runs
};
