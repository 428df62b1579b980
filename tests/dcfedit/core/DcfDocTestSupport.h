#pragma once
// The DCF document's tests: a program folder with the engine tests'
// infofile pair and a test plug-in whose board takes DCFs (from files or
// from memory), a system manager whose watch thread builds real engines
// from them, the first device of the board allocated and active, and the
// DCF template with recording windows.

#include <memory>
#include <string>
#include <vector>

#include "AppCoreTestSupport.h"
#include "DocumentTestSupport.h"
#include "SystemTestSupport.h"
#include "app/core/DocManager.h"
#include "app/core/ShellEngineUi.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/core/DcfDocTemplate.h"
#include "engine/GenParamHandler.h"
#include "platform/Profile.h"

namespace dcftest {

using apptest::Journal;

class RecordingErrorReport : public IDcfErrorReportWindow {
public:
    explicit RecordingErrorReport(Journal& journal) : m_journal(journal) {}
    void ShowWithoutActivating() override { m_journal.push_back("error report shown"); }
    void Hide() override {}
    void AddRow(int) override {}
    void DeleteRow(int) override {}
    void RefreshRow(int) override {}
    void SetDocTitle(const std::string& title) override { m_journal.push_back("error report of " + title); }

private:
    Journal& m_journal;
};

class RecordingAutoCorrect : public IDcfAutoCorrectWindow {
public:
    explicit RecordingAutoCorrect(Journal& journal) : m_journal(journal) { m_journal.push_back("correction report made"); }
    ~RecordingAutoCorrect() override { m_journal.push_back("correction report gone"); }
    void AddRow(const std::string&, const std::string& parameter, const std::string&, const std::string&,
                const std::string&) override
    {
        m_journal.push_back("correction of " + parameter);
    }
    void SetDocTitle(const std::string& title) override { m_journal.push_back("correction report of " + title); }
    void Show() override { m_journal.push_back("correction report shown"); }

private:
    Journal& m_journal;
};

class RecordingDocumentUi : public IDcfDocumentUi {
public:
    std::unique_ptr<IDcfErrorReportWindow> CreateErrorReport(CDcfDoc&) override
    {
        return std::make_unique<RecordingErrorReport>(journal);
    }
    std::unique_ptr<IDcfAutoCorrectWindow> CreateAutoCorrectReport(CDcfDoc&) override
    {
        return std::make_unique<RecordingAutoCorrect>(journal);
    }
    bool TrackContextMenu(CDcfDoc&, int x, int y) override
    {
        journal.push_back("context menu");
        return true;
    }
    bool RunRegisterEditor(CGenParamHandler& copy, CGenParamHandler&, CDcfDoc&, bool liveApply) override
    {
        journal.push_back(liveApply ? "register editor live" : "register editor");
        if (editRegister) editRegister(copy);
        return editRegister != nullptr;
    }

    Journal journal;
    std::function<void(CGenParamHandler&)> editRegister;
};

// A view of a DCF document: records the hints it gets.
class HintView : public CView {
public:
    const char* GetViewKind() const override { return "CDcfView"; }
    void OnUpdate(CView*, intptr_t, CUpdateHint* hint) override
    {
        auto* dcf = dynamic_cast<CDcfUpdateHint*>(hint);
        if (!dcf) return;
        if (dcf->stateChanged) hints.push_back("state");
        if (dcf->registersRecomputed) hints.push_back("registers");
        if (dcf->refreshActivePage) hints.push_back("refresh");
    }
    std::vector<std::string> hints;
};

// The plug-in's description lines of a board: its board mode (0, 1, 2)
// and its infofile.
inline std::vector<std::string> BoardConfig(int mode, const std::string& infofile = "testboard.inf")
{
    return {"name=TEST", "mode=" + std::to_string(mode), "infofile=" + infofile, "section=[OPTION_TB100]",
            "driver=qorhal.so"};
}

struct DcfRun {
    explicit DcfRun(int mode, const std::string& infofile = "testboard.inf")
        : DcfRun(BoardConfig(mode, infofile), APPCORE_ENGINE_TEST_DATA, {"OVALIS.INF", "testboard.inf"})
    {
    }
    // The test plug-in described by board, over the infofiles copied from
    // dataFolder.
    DcfRun(const std::vector<std::string>& board, const std::filesystem::path& dataFolder,
           const std::vector<std::string>& infofiles)
    {
        for (const std::string& name : infofiles) folder.Write(name, apptest::ReadText(dataFolder / name));
        folder.AddPlugIn("OVATEST.so", board);
        Start(folder.Path());
    }
    // The plug-ins and infofiles of programDir, as they are.
    explicit DcfRun(const std::filesystem::path& programDir) { Start(programDir); }
    ~DcfRun()
    {
        documents.CloseAllDocuments(false);
        if (manager) manager->FreeDrivers();
        manager.reset();
    }

    void Start(const std::filesystem::path& programDir)
    {
        quillon::SetProgramFileOverride(programDir / "Ovalis");
        CSystemManager::Options options;
        options.programDir = programDir;
        manager = std::make_unique<CSystemManager>(ui, options);
        manager->SetSystemCombo(&combo);
        manager->LoadDrivers(false);
        manager->ChooseDefaultSystem();
        engineUi.SetStatusBar(&statusBar);
        auto made = std::make_unique<CDynViewDocTemplateDcf>(116, [this](CDocTemplate&) {
            DcfDocumentContext context;
            context.manager = manager.get();
            context.engineUi = &engineUi;
            context.optionWord = optionWord;
            context.ui = &documentUi;
            context.showPreferences = [this](uint32_t pages) { preferences.push_back(pages); };
            return std::make_unique<CDcfDoc>(context);
        });
        dcfTemplate = static_cast<CDynViewDocTemplateDcf*>(&documents.AddDocTemplate(std::move(made)));
    }

    CSystem* System() const { return manager->GetActiveSystem(); }
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    // A DCF file of the folder with the fixture DCF's text, changed by edit.
    std::string WriteDcf(const std::string& name, const std::function<void(std::string&)>& edit = nullptr) const
    {
        std::string text = apptest::ReadText(std::filesystem::path(APPCORE_ENGINE_TEST_DATA) / "fixture.dcf");
        if (edit) edit(text);
        folder.Write(name, text);
        return Path(name);
    }
    CDcfDoc* Open(const std::string& path) { return dynamic_cast<CDcfDoc*>(dcfTemplate->OpenDocumentFile(path)); }
    CDcfDoc* New() { return dynamic_cast<CDcfDoc*>(dcfTemplate->NewDocumentFile()); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const RecordedBox& box : ui.Boxes()) texts.push_back(box.text);
        return texts;
    }

    apptest::ProgramFolder folder;
    RecordingSystemUi ui;
    apptest::RecordingCombo combo;
    apptest::RecordingStatusBar statusBar{ui.Queue()};
    CShellEngineUi engineUi{ui};
    RecordingDocumentUi documentUi;
    // The fixture DCF does not validate against the built-in rules with the
    // test board's few options: reads are not validated unless a test asks.
    int32_t optionWord = 20 | DCF_OPT_NO_CONTINUOUS_VALIDATION;
    std::vector<uint32_t> preferences;
    std::unique_ptr<CSystemManager> manager;
    CImagingDocManager documents;
    CDynViewDocTemplateDcf* dcfTemplate = nullptr;
};

}  // namespace dcftest
