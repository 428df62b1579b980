#pragma once
// Shared pieces of the driver, system and grab-worker tests: the shell and
// combo fakes, documents that stand for DCF and image documents, a recorder
// of the digitizer's library calls and of the messages to the
// digitizer-control window (one sequence, in the order they happened), and a
// program folder holding the built-in VGA library, the board driver
// libraries and copies of the test plug-in, each described by its ".cfg".

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppCoreTestSupport.h"
#include "RecordingSystemUi.h"
#include "app/core/DigitizerControl.h"
#include "app/core/InterpreterHost.h"
#include "app/core/ShellServices.h"
#include "app/core/System.h"
#include "app/core/SystemDocument.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"
#include "platform/ProgramDir.h"
#include "qor/qor.h"

namespace apptest {

class RecordingShell : public IShellCommands {
public:
    void ShowSystemSelection() override { calls.push_back("selection"); }
    void ShowPreferences(uint32_t pages) override { calls.push_back("preferences " + std::to_string(pages)); }
    void RefreshImageDocuments() override { calls.push_back("refresh"); }
    void FocusCommandBox() override { calls.push_back("focus"); }
    std::string GetCommandBoxText() override { return commandBox; }
    ISystemDocument* NewDcfDocument() override
    {
        calls.push_back("new dcf");
        return newDcf;
    }
    ISystemDocument* NewImageDocument() override
    {
        calls.push_back("new image");
        return newImage ? newImage() : nullptr;
    }
    BuiltInSheetResult RunBuiltInSystemSheet(const BuiltInSheetRequest& request) override
    {
        sheetRequests.push_back(request);
        return sheetAnswer;
    }
    ISystemDocument* GetActiveDocument() override { return activeDocument; }

    std::vector<std::string> calls;
    ISystemDocument* activeDocument = nullptr;
    std::string commandBox;
    ISystemDocument* newDcf = nullptr;
    std::function<ISystemDocument*()> newImage;
    std::vector<BuiltInSheetRequest> sheetRequests;
    BuiltInSheetResult sheetAnswer;
};

class RecordingCombo : public ISystemCombo {
public:
    void Clear() override { rows.clear(); }
    void AddRow(const std::string& label, CSystem* system) override { rows.push_back({label, system}); }
    bool HasRow(const std::string& label) const override
    {
        for (const auto& row : rows) {
            if (row.first == label) return true;
        }
        return false;
    }
    void RemoveRow(CSystem* system) override
    {
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (it->second == system) {
                rows.erase(it);
                break;
            }
        }
        if (selected == system) selected = nullptr;
    }
    void Select(CSystem* system) override { selected = system; }
    CSystem* GetSelected() const override { return selected; }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const auto& row : rows) labels.push_back(row.first);
        return labels;
    }
    std::vector<std::pair<std::string, CSystem*>> rows;
    CSystem* selected = nullptr;
};

class RecordingInterpreter : public CNoInterpreter {
public:
    bool Start() override { return started = true; }
    void Shutdown() override { started = false; }
    bool Exists() const override { return started; }
    std::string GetCommandLine(int button) const override { return "line " + std::to_string(button); }
    void OnCommandButton(uint32_t id) override { lines.push_back(std::to_string(id)); }
    void RunCommandLine(const std::string& line) override { lines.push_back(line); }
    void DefineMacro(const std::string& name, const std::string& value) override { macros[name] = value; }
    void DeleteMacro(const std::string& name) override { macros.erase(name); }
    bool started = false;
    std::vector<std::string> lines;
    std::map<std::string, std::string> macros;
};

// A document: its title suffixes, its system, its closing.
class FakeDocument : public ISystemDocument {
public:
    explicit FakeDocument(std::string title) : title(std::move(title)) {}
    // A document leaves its system when it goes (the derived fakes call it
    // while they are whole).
    void Release()
    {
        if (attached) attached->DetachDocument(*this);
    }
    OwnerSystem GetOwnerSystem() const override { return owner; }
    CSystem* GetAttachedSystem() const override { return attached; }
    void SetAttachedSystem(CSystem* system) override { attached = system; }
    std::string GetPlainTitle() const override { return title; }
    std::string GetPathName() const override { return path; }
    void SetTitleSuffix(const std::string& text) override { suffix = text; }
    bool SaveModified() override { return saveAnswer; }
    void CloseDocument() override
    {
        ++closed;
        if (attached) attached->DetachDocument(*this);
    }

    OwnerSystem owner;
    CSystem* attached = nullptr;
    std::string title;
    std::string path;
    std::string suffix;
    bool saveAnswer = true;
    int closed = 0;
};

// A DCF document: the DCF it hands to the digitizer is `dcf`; with a
// temporary file (board mode 1) it is written there and the file named.
class FakeDcfDocument : public FakeDocument, public IDcfSource {
public:
    using FakeDocument::FakeDocument;
    ~FakeDcfDocument() { Release(); }
    IDcfSource* AsDcf() override { return this; }
    bool ComputeRegisters(bool report, bool onlyIfNeeded) override
    {
        ++computes;
        return true;
    }
    bool GetDigitizerDCF(std::string& text) override
    {
        if (!valid) return false;
        if (temporaryFile.empty()) {
            text = dcf;
            return true;
        }
        std::ofstream(temporaryFile, std::ios::binary) << dcf;
        text = temporaryFile.string();
        return true;
    }
    bool GetDigAllocFlag(int32_t& flag) override
    {
        flag = allocFlag;
        return true;
    }
    int32_t GetDcfState() const override { return state; }
    void GetVideoRates(double& lineRate, double& frameRate) override
    {
        lineRate = 15750;
        frameRate = 30;
    }
    bool GetImageFormat(DcfImageFormat& format) override
    {
        format = imageFormat;
        return true;
    }

    std::string dcf;
    std::filesystem::path temporaryFile;
    int32_t allocFlag = Q_DEFAULT;
    bool valid = true;
    int32_t state = DCF_STATE_VALID;
    int computes = 0;
    DcfImageFormat imageFormat;
};

// An image document with a grab buffer on its system.
class FakeImageDocument : public FakeDocument, public IGrabImage {
public:
    using FakeDocument::FakeDocument;
    ~FakeImageDocument() { Release(); }
    IGrabImage* AsImage() override { return this; }
    QID GetBuffer() const override { return buffer; }
    QID GetChildBuffer() const override { return child; }
    bool StartGrab(bool grabbing, double frameRate) override
    {
        grabStarts.push_back(grabbing);
        return live;
    }
    void OnFrame(uint32_t count) override { frames += count; }

    QID buffer = 0;
    QID child = 0;
    bool live = true;
    std::vector<bool> grabStarts;
    uint32_t frames = 0;
};

// One sequence of what reached the digitizer: its library calls (any
// thread) and the messages to the digitizer-control window.
class DigitizerRecorder {
public:
    // Hooks the library application (which must exist).
    DigitizerRecorder() { QappHookFunction(Q_TRACE_START, &DigitizerRecorder::Hook, this); }
    ~DigitizerRecorder() { QappHookFunction(Q_TRACE_START + Q_UNHOOK, &DigitizerRecorder::Hook, this); }
    DigitizerRecorder(const DigitizerRecorder&) = delete;
    DigitizerRecorder& operator=(const DigitizerRecorder&) = delete;

    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_entries, {});
    }

private:
    static int32_t Hook(int32_t, QHOOKEVENT event, void* self)
    {
        char name[Q_ERROR_FUNCTION_NAME_SIZE] = {};
        QappGetHookInfo(event, Q_MESSAGE + Q_CURRENT_FCT, name);
        std::string entry = name;
        if (entry == "QdivIdedizi") {
            int32_t type = 0;
            QappGetHookInfo(event, Q_PARAM_VALUE + 2, &type);
            entry += " " + std::to_string(type);
        }
        static const char* const kRecorded[] = {"QdigAlloc", "QdigFree", "QdigGrab", "QdigGrabContinuous", "QdigHalt"};
        bool recorded = entry.compare(0, 11, "QdivIdedizi") == 0;
        for (const char* wanted : kRecorded) recorded = recorded || entry == wanted;
        if (recorded) static_cast<DigitizerRecorder*>(self)->Add(entry);
        return 0;
    }

    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// The digitizer-control window: records its messages.
class RecordingControl : public IDigitizerControl {
public:
    explicit RecordingControl(DigitizerRecorder& recorder) : m_recorder(recorder) {}
    quillon::LResult SendMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam) override
    {
        if (msg == WM_KNOBSET_SETDIGITIZER) m_recorder.Add("SETDIGITIZER");
        if (msg == WM_KNOBSET_REALLOC) m_recorder.Add("REALLOC " + std::to_string(wParam));
        return 1;
    }
    void DestroyWindow() override { m_recorder.Add("control destroyed"); }

private:
    DigitizerRecorder& m_recorder;
};

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// A program folder: the VGA and board driver libraries of the build, and
// plug-ins added as copies of the test plug-in (a copy is a library of its
// own), each with its description.
class ProgramFolder {
public:
    ProgramFolder()
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(APPCORE_BIN_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, 3, "qor") == 0 && entry.path().extension() == ".so")
                fs::create_symlink(entry.path(), m_dir.Path() / name);
        }
        WriteInfofiles(m_dir);
    }

    const std::filesystem::path& Path() const { return m_dir.Path(); }

    // fileName "OVAHAL.so"; config lines "key=value".
    void AddPlugIn(const std::string& fileName, const std::vector<std::string>& config) const
    {
        std::filesystem::copy_file(APPCORE_TEST_PLUGIN, m_dir.Path() / fileName);
        std::string text;
        for (const std::string& line : config) text += line + "\n";
        m_dir.Write(std::filesystem::path(fileName).replace_extension(".cfg").string(), text);
    }
    void Write(const std::string& name, const std::string& text) const { m_dir.Write(name, text); }

private:
    TempDir m_dir;
};

// The manager of one run over the profile, with its fakes; the program
// runs from programDir.
struct ManagerRun {
    explicit ManagerRun(const std::filesystem::path& programDir, uint32_t grabStopTimeoutMs = 5000)
    {
        quillon::SetProgramFileOverride(programDir / "Ovalis");
        CSystemManager::Options options;
        options.engineLoader = loader;
        options.programDir = programDir;
        options.grabStopTimeoutMs = grabStopTimeoutMs;
        manager = std::make_unique<CSystemManager>(ui, options);
        manager->SetShell(&shell);
        manager->SetSystemCombo(&combo);
    }
    ~ManagerRun() { End(); }
    // Frees the drivers and the manager, as the program's exit does.
    void End()
    {
        if (!manager) return;
        manager->FreeDrivers();
        manager.reset();
    }

    CUIDriver* Driver(const std::string& name) const
    {
        for (const auto& driver : manager->GetDrivers()) {
            if (driver->GetName() == name) return driver.get();
        }
        return nullptr;
    }

    RecordingSystemUi ui;
    RecordingShell shell;
    RecordingCombo combo;
    std::shared_ptr<FakeEngineLoader> loader = std::make_shared<FakeEngineLoader>();
    std::unique_ptr<CSystemManager> manager;
};

}  // namespace apptest
