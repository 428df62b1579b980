/*
 * AppRun ties these pieces together: it fills a plug-in folder, sets the program path and command
 * line, and builds a CQuillonApp that talks to RecordingAppUi and gets its DCF template from a
 * test factory. That TestDcfTemplate makes BatchTestDocuments, which write to AppRun's journal,
 * while requests to the UI go to the UI's own calls list. A test sets the script and the UI's
 * switches before the step that reads them, then compares the recorded texts in order.
 */
#pragma once
// The application's tests: a UI that records each start-up step and
// command it is asked for, documents of a DCF-like template whose batch
// answers are scripted, and one run of the application over a program
// folder with a test plug-in that takes DCFs.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DocumentTestSupport.h"
#include "SystemTestSupport.h"
#include "app/core/AppUi.h"
#include "app/core/BaseDoc.h"
#include "app/core/BatchDocument.h"
#include "app/core/DynViewDocTemplate.h"
#include "app/core/QuillonApp.h"
#include "app/core/ShellEngineUi.h"

namespace apptest {

// Each recorded request adds one short text to calls, with its argument where that matters, so a
// whole start-up can be compared as a list. The getters, the command box methods, the built-in
// system sheet and UpdateMainWindow add nothing.
class RecordingAppUi : public IAppUi {
public:
    ISystemUi& SystemUi() override { return systemUi; }
    IEngineUi& EngineUi() override { return engineUi; }
    IDocFrameFactory* Frames() override { return nullptr; }
    IFilePrompt* FilePrompt() override { return prompt; }

    void CreateMonoFont(const std::string& face, int32_t size) override
    {
        calls.push_back("font " + face + " " + std::to_string(size));
    }
    bool InitAutomation() override
    {
        calls.push_back("automation");
        return automationStarts;
    }
    void EnableSplash(bool on) override { calls.push_back(on ? "splash on" : "splash off"); }
    void RegisterAutomationServer(CDocTemplate& dcfTemplate) override
    {
        calls.push_back("server " + std::to_string(dcfTemplate.GetResourceId()));
    }
    bool CreateMainFrame(CQuillonApp& app) override
    {
        calls.push_back("main frame");
        if (!mainFrameMade) return false;
        // The manager takes ownership of the interpreter; the raw pointer stays here so that a
        // test can look at what it recorded, and is good only while the manager keeps it. When
        // mainFrameMade is false this is not reached and the pointer stays null.
        app.GetSystemManager()->SetInterpreter(std::unique_ptr<IInterpreterHost>(interpreter = new RecordingInterpreter));
        return true;
    }
    void RemoveInterpreterMenu() override { calls.push_back("no interpreter menu"); }
    void PostCommand(uint32_t id) override { calls.push_back("post " + std::to_string(id)); }
    void RegisterShellFileTypes(CQuillonApp&) override { calls.push_back("file types"); }
    void ShowMainWindow(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    int RunMessageLoop() override
    {
        calls.push_back("loop");
        return 0;
    }
    CDocument* RunNewDocumentSheet(CDynViewDocTemplate* preset) override
    {
        calls.push_back("new sheet");
        // A preset stands for the user's choice and opens a document of that template; without one
        // the sheet yields no document.
        return preset ? preset->NewDocumentFile() : nullptr;
    }
    void ShowAboutBox() override { calls.push_back("about"); }
    void ShowTipOfTheDay(bool atStartUp) override { calls.push_back(atStartUp ? "start-up tip" : "tip"); }
    bool RunPreferences(uint32_t pages, int32_t& optionWord) override
    {
        calls.push_back("preferences " + std::to_string(pages));
        // The caller's word is written only when the sheet is accepted. Zero is an accepted word,
        // which is why cancelling needs a negative value.
        if (preferencesWord >= 0) optionWord = preferencesWord;
        return preferencesWord >= 0;
    }
    void ShowSystemSelection() override { calls.push_back("system selection"); }
    void FocusCommandBox() override {}
    std::string GetCommandBoxText() override { return {}; }
    BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest&) override { return {}; }
    void UpdateMainWindow() override {}
    void ReleaseResources() override { calls.push_back("release"); }

    RecordingSystemUi systemUi;
    // Built from systemUi, which therefore has to stay declared before it.
    CShellEngineUi engineUi{systemUi};
    IFilePrompt* prompt = nullptr;
    RecordingInterpreter* interpreter = nullptr;
    bool automationStarts = true;
    bool mainFrameMade = true;
    int32_t preferencesWord = -1;  // -1: the Preferences sheet is cancelled
    std::vector<std::string> calls;
};

// How the next batch test documents behave.
struct BatchScript {
    // When false, OnOpenDocument fails without calling the base class; saveResult does the same
    // for saving.
    bool openResult = true;
    std::vector<std::string> errors;
    bool computeResult = true;
    bool saveResult = true;
};

// The journal is held by reference and must outlive the document. The script is copied when the
// document is made, so a later change to AppRun::script affects only documents made after it.
class BatchTestDocument : public CBaseDoc, public IBatchDocument {
public:
    BatchTestDocument(CSystemManager& manager, Journal& journal, const BatchScript& script)
        : CBaseDoc(manager), m_journal(journal), m_script(script)
    {
    }
    bool OnOpenDocument(const std::string& path) override
    {
        // Recorded before the outcome is known, so a refused open leaves an entry too. Only the
        // file name is kept, since the temporary folder differs from run to run.
        m_journal.push_back("open " + std::filesystem::path(path).filename().string());
        return m_script.openResult && CBaseDoc::OnOpenDocument(path);
    }
    bool OnSaveDocument(const std::string& path) override
    {
        m_journal.push_back("save " + std::filesystem::path(path).filename().string());
        return m_script.saveResult && CBaseDoc::OnSaveDocument(path);
    }
    void OnCloseDocument() override
    {
        // The text is put together before the base class closes the document, so its ending tells
        // whether a system was still attached when closing began.
        m_journal.push_back("close " + GetPlainTitle() + (GetAttachedSystem() ? " on its system" : ""));
        CBaseDoc::OnCloseDocument();
    }
    std::vector<std::string> ValidateAllForBatch() override
    {
        m_journal.push_back("validate");
        return m_script.errors;
    }
    bool ComputeRegistersForBatch(std::string& reason) override
    {
        m_journal.push_back("compute");
        // Filled in on success as well; the return value alone tells whether the computation
        // failed.
        reason = "the reason";
        return m_script.computeResult;
    }

private:
    Journal& m_journal;
    BatchScript m_script;
};

// The DCF-like template of the tests: it records the option words pushed.
class TestDcfTemplate : public CDynViewDocTemplate {
public:
    TestDcfTemplate(uint32_t resourceId, DocumentFactory factory)
        : CDynViewDocTemplate(resourceId, "\nDCF\nDCF\nDigitizer Config. File (*.dcf)\n.dcf\nQuillon.DCF\nDCF",
                              std::move(factory), {{"view1", {}, 32771}, {"view2", {}, 32772}}, 111)
    {
    }
    void PushOptionWord(int32_t optionWord) override { pushed.push_back(optionWord); }
    bool IsAvailable(const CSystem* system) const override
    {
        // Keeps the system of the latest query, and is mutable because the query is const. Null
        // means either that nobody asked or that the last query passed null.
        askedFor = system;
        return available;
    }
    std::vector<int32_t> pushed;
    bool available = true;
    mutable const CSystem* askedFor = nullptr;
};

// One application over a program folder holding a test plug-in whose board
// takes DCFs; arguments is the command line.
struct AppRun {
    explicit AppRun(const std::vector<std::string>& arguments)
    {
        folder.AddPlugIn("OVATEST.so", {"name=TEST", "mode=1", "infofile=testboard.inf", "section=[OPTION_TB100]"});
        quillon::SetProgramFileOverride(folder.Path() / "Ovalis");
        // Clears what an earlier run in the same process may have left before this run's arguments
        // are set.
        ResetCommandLineForTests();
        SetCommandLineArguments(arguments);
        CQuillonApp::Parts parts;
        // The factories capture this and use journal and script whenever a document is made, long
        // after the constructor has ended. That works because an AppRun can be neither copied nor
        // moved.
        parts.makeDcfTemplate = [this](CQuillonApp& application, uint32_t resourceId) {
            auto made = std::make_unique<TestDcfTemplate>(resourceId, [this, &application](CDocTemplate&) {
                return std::make_unique<BatchTestDocument>(*application.GetSystemManager(), journal, script);
            });
            // Noted before ownership passes to the caller, so tests can reach the template while
            // the application lives.
            dcfTemplate = made.get();
            return made;
        };
        parts.managerOptions.engineLoader = loader;
        parts.managerOptions.programDir = folder.Path();
        parts.openProfileFile = false;
        app = std::make_unique<CQuillonApp>(ui, std::move(parts));
    }
    ~AppRun()
    {
        // The application goes first, while the command line, UI, journal and folder it was given
        // are still in place. Left to member destruction, it would end only after the command line
        // had been reset.
        app.reset();
        ResetCommandLineForTests();
    }

    ProgramFolder folder;
    RecordingAppUi ui;
    Journal journal;
    BatchScript script;
    std::shared_ptr<FakeEngineLoader> loader = std::make_shared<FakeEngineLoader>();
    TestDcfTemplate* dcfTemplate = nullptr;
    std::unique_ptr<CQuillonApp> app;
};

}  // namespace apptest
