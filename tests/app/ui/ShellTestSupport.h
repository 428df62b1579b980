#pragma once
// The shell windows' tests: the application started with its windows over
// a program folder holding a test plug-in whose board takes DCFs, with a
// template of test documents (plain views "view1" and "view2", switchable)
// in place of the DCF template. The profile is kept in memory; the start-up
// opens no System Selection and no tip.

#include "platform/qt/QorHeader.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/BaseDoc.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/QuillonApp.h"
#include "app/core/QuillonCommandLineInfo.h"
#include "app/core/SystemDocument.h"
#include "app/ui/MDIMainFrame.h"
#include "app/ui/QtAppUi.h"
#include "app/ui/SplashWnd.h"
#include "platform/LogSink.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"
#include "tests/app/core/SystemTestSupport.h"

namespace shelltest {

using Journal = std::vector<std::string>;

// A document of the test template: it can switch views and records its
// closing; its save prompt answers from the script. Its system lists it
// with the image documents.
class TestShellDocument : public CBaseDoc, public IGrabImage {
public:
    TestShellDocument(CSystemManager& manager, Journal& journal) : CBaseDoc(manager), m_journal(journal) {}
    bool CanSwitchView() const override { return true; }
    IGrabImage* AsImage() override { return this; }
    QID GetBuffer() const override { return 0; }
    QID GetChildBuffer() const override { return 0; }
    bool StartGrab(bool, double) override { return false; }
    void OnFrame(uint32_t) override {}
    bool SaveModified() override
    {
        m_journal.push_back("prompt " + GetPlainTitle());
        return saveAnswer;
    }
    void OnCloseDocument() override
    {
        m_journal.push_back("close " + GetPlainTitle());
        CBaseDoc::OnCloseDocument();
    }
    bool saveAnswer = true;

private:
    Journal& m_journal;
};

// The template of the test documents, with the DCF template's resource.
class TestShellTemplate : public CDynViewDocTemplate {
public:
    TestShellTemplate(uint32_t resourceId, DocumentFactory factory, uint32_t newPageId = 111)
        : CDynViewDocTemplate(resourceId, "\nTest\nTest\nTest files (*.tst)\n.tst\nQuillon.Test\nTest",
                              std::move(factory), {{"view1", {}, 32771}, {"view2", {}, 32772}}, newPageId)
    {
    }
};

// One run of the application with windows. arguments: the command line;
// before: profile values to set before the start; plugInConfig: more
// lines of the test plug-in's description; withImages: a second template
// of test documents as the image template.
struct GuiAppRun {
    explicit GuiAppRun(const std::vector<std::string>& arguments = {}, const std::function<void()>& before = {},
                       const std::vector<std::string>& plugInConfig = {}, bool withImages = false)
    {
        quillon::ResetApplicationProfileForTests();
        quillon::ResetLogSinkForTests();
        QorFaultClear();
        WriteProfileInt("Settings", "Show SysList When None", 0);
        WriteProfileInt("Settings", "Splash Time", 1);
        WriteProfileInt("Tip", "StartUp", 1);
        if (before) before();
        std::vector<std::string> config = {"name=TEST", "mode=1", "infofile=testboard.inf", "section=[OPTION_TB100]",
                                           "driver=qorhal.so"};
        config.insert(config.end(), plugInConfig.begin(), plugInConfig.end());
        folder.AddPlugIn("OVATEST.so", config);
        quillon::SetProgramFileOverride(folder.Path() / "Ovalis");
        ResetCommandLineForTests();
        SetCommandLineArguments(arguments);
        CQuillonApp::Parts parts;
        parts.makeDcfTemplate = [this](CQuillonApp& application, uint32_t resourceId) {
            auto made = std::make_unique<TestShellTemplate>(resourceId, [this, &application](CDocTemplate&) {
                return std::make_unique<TestShellDocument>(*application.GetSystemManager(), journal);
            });
            docTemplate = made.get();
            return made;
        };
        if (withImages) {
            parts.makeImageTemplate = [this](CQuillonApp& application) {
                return std::make_unique<TestShellTemplate>(117, [this, &application](CDocTemplate&) {
                    return std::make_unique<TestShellDocument>(*application.GetSystemManager(), journal);
                }, 110);
            };
        }
        parts.managerOptions.engineLoader = loader;
        parts.managerOptions.programDir = folder.Path();
        parts.openProfileFile = false;
        app = std::make_unique<CQuillonApp>(ui, std::move(parts));
    }
    ~GuiAppRun()
    {
        app.reset();
        ResetCommandLineForTests();
        quillon::SetProgramFileOverride({});
        QorFaultClear();
    }

    // The start-up, until the splash window has gone.
    bool Start()
    {
        if (!app->InitInstance()) return false;
        return QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 5000);
    }
    CMDIMainFrame& Frame() const { return *ui.GetMainFrame(); }
    CSystemManager& Manager() const { return *app->GetSystemManager(); }
    TestShellDocument* NewDocument()
    {
        return dynamic_cast<TestShellDocument*>(docTemplate->NewDocumentFile(true));
    }

    apptest::ProgramFolder folder;
    std::shared_ptr<apptest::FakeEngineLoader> loader = std::make_shared<apptest::FakeEngineLoader>();
    CQtAppUi ui;
    Journal journal;
    TestShellTemplate* docTemplate = nullptr;
    std::unique_ptr<CQuillonApp> app;
};

}  // namespace shelltest
