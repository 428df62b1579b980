/*
 * Lets a test drive a board object without real windows or the real program. A test derives from
 * BoardFixture, whose Make creates a board and connects it to the driver folder, the fake UI and
 * the fake host; the static helpers then pack a request into its record and send it. During a
 * request the board calls back into FakeHost and RecordingDriverUi, so a test sets their answers
 * beforehand and reads what they recorded afterwards. CallRecorder watches the library through a
 * trace hook and ScopedEnv changes environment variables; both undo their work at the end of their
 * scope.
 */
#pragma once
// Shared pieces of the plug-in tests: the eight board objects by plug-in
// name, a key and a program in memory, a UI that records the driver's box
// and answers its windows, the library application, a recorder of the
// library calls a board makes, and the requests as typed calls.

#include <stdlib.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qor/qor.h"
#include "uidrivers/brinto/BrintoSystem.h"
#include "uidrivers/common/SettingsSheet.h"
#include "uidrivers/common/UIResource.h"
#include "uidrivers/common/UISystem.h"
#include "uidrivers/dravio/DravioSystem.h"
#include "uidrivers/dravioplus/DravioPlusSystem.h"
#include "uidrivers/fennix2/FennixIISystem.h"
#include "uidrivers/halvik/HalvikSystem.h"
#include "uidrivers/tarsel1394/TarselII1394System.h"
#include "uidrivers/tarsel2cl/TarselIICLSystem.h"
#include "uidrivers/zelmar/ZelmarSystem.h"

namespace uitest {

// A memory DCF the simulated boards take: 320 x 240.
inline constexpr const char* kMemoryDcf = "[REG_DIGIT]\nDIG_HACTIVE 320\nDIG_VACTIVE 240\n[EOF]\n";

// The plug-ins in the order of the program folder (sorted by name).
inline const std::vector<std::string>& PlugInNames()
{
    // Sorted by character code, capitals come before small letters, which puts ova1394 last.
    static const std::vector<std::string> names = {"OVABRI",    "OVADRAVIO", "OVADRAVIOPLUS", "OVAFEN2",
                                                   "OVAHAL",    "OVATAR2CL", "OVAZELMAR",     "ova1394"};
    return names;
}

// Builds the board class linked into the test, not the one inside the plug-in file. An unknown
// name throws from at() instead of giving a null board.
inline std::unique_ptr<CUISystem> MakeBoard(const std::string& plugin)
{
    static const std::map<std::string, std::function<std::unique_ptr<CUISystem>()>> makers = {
        {"OVATAR2CL", [] { return std::make_unique<CTarselIICLSystem>(); }},
        {"OVAHAL", [] { return std::make_unique<CHalvikSystem>(); }},
        {"OVAFEN2", [] { return std::make_unique<CFennixIISystem>(); }},
        {"OVADRAVIOPLUS", [] { return std::make_unique<CDravioPlusSystem>(); }},
        {"OVADRAVIO", [] { return std::make_unique<CDravioSystem>(); }},
        {"OVAZELMAR", [] { return std::make_unique<CZelmarSystem>(); }},
        {"OVABRI", [] { return std::make_unique<CBrintoSystem>(); }},
        {"ova1394", [] { return std::make_unique<CTarselII1394System>(); }},
    };
    return makers.at(plugin)();
}

// The board family the library simulates a plug-in's devices as.
inline std::string FamilyOf(const std::string& plugin)
{
    // OVAHAL gives HAL, the ending of the variable QOR_SIM_BOARD_TYPE_HAL that the Halvik test
    // sets. An unknown plug-in throws.
    static const std::map<std::string, std::string> families = {
        {"OVATAR2CL", "TAR2CL"},         {"OVAHAL", "HAL"},       {"OVAFEN2", "FEN2"}, {"OVADRAVIOPLUS", "DRAVIOPLUS"},
        {"OVADRAVIO", "DRAVIO"},         {"OVAZELMAR", "ZELMAR"}, {"OVABRI", "BRI"},   {"ova1394", "1394"},
    };
    return families.at(plugin);
}

// Sets an environment variable for one scope. Scopes on the same name may be nested, as each puts
// back the value it found.
class ScopedEnv {
public:
    ScopedEnv(const std::string& name, const std::string& value) : m_name(name)
    {
        // Copied before setenv, which may invalidate the text getenv points to. No value means the
        // variable was not set, and the destructor then removes it instead of leaving it empty.
        if (const char* old = getenv(name.c_str())) m_old = old;
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    // A copy would restore the old value a second time, possibly after another scope had changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// A key in memory.
class MemoryKey : public IUISystemKey {
public:
    // A missing name returns false and leaves the output untouched. Texts and numbers live in
    // separate maps, so a number written under a name is not found as text.
    bool GetString(const char* name, std::string& out) const override
    {
        auto it = texts.find(name);
        if (it == texts.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteString(const char* name, const std::string& text) const override
    {
        texts[name] = text;
        return true;
    }
    bool GetInt(const char* name, int32_t& out) const override
    {
        auto it = numbers.find(name);
        if (it == numbers.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteInt(const char* name, int32_t value) const override
    {
        numbers[name] = value;
        return true;
    }
    // Converted to the interface first: the receiver gets a bare integer and can cast it back just
    // to the type whose address was stored.
    quillon::LParam AsLParam() const { return reinterpret_cast<quillon::LParam>(static_cast<const IUISystemKey*>(this)); }

    // Mutable because the interface declares its write methods const.
    mutable std::map<std::string, std::string> texts;
    mutable std::map<std::string, int32_t> numbers;
};

// The program as a plug-in sees it.
class FakeHost : public IUIDriverHost {
public:
    void ShowWarningBox(const std::string& text, const std::string& caption) override { boxes.push_back({caption, text}); }
    bool IsBatchMode() const override { return batch; }
    // Null stands for a program without settings, a case the boards must cope with.
    const IUISystemKey* SettingsKey() override { return noSettings ? nullptr : &settings; }
    IUIDriverWindows* PlugInWindows() override { return windows; }

    std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
    bool batch = false;
    bool noSettings = false;
    MemoryKey settings;
    IUIDriverWindows* windows = nullptr;
};

// The state of one page as its window would show it.
struct PageState {
    uint32_t templateId;
    int32_t device;
    std::string initFlagName;
    int32_t mode;
    QID id;
    CDialogPageInit::Controls controls;
};

class RecordingDriverUi : public IUIDriverUi {
public:
    void ShowDriverError(const std::string& text) override
    {
        errors.push_back(text);
        ownResources = CUIResource::Current() == &CUIResource::PlugInModule();
    }
    bool RunSettingsSheet(CUISettingsSheet& sheet) override
    {
        // Recorded before the edit, so that a test sees what the board offered and not what the
        // user then typed.
        Record(sheet);
        if (edit) edit(sheet);
        return sheetOk;
    }
    // Neither edits nor answers: a child sheet is still open when this returns. The placement is
    // copied because it belongs to the request.
    void ShowChildSettingsSheet(CUISettingsSheet& sheet, void* parent, const UISystemRect& at) override
    {
        Record(sheet);
        childParent = parent;
        childPlacement = at;
    }
    void DestroySettingsSheet(CUISettingsSheet&) override { ++destroyed; }
    bool RunChoiceDialog(CUIChoiceDialog& dialog) override
    {
        ++choiceDialogs;
        // Read before the answer overwrites it. The answer is written even if choiceOk is false,
        // so a board that ignored the return value would be caught using a choice from a cancelled
        // dialog.
        preselected = dialog.choice;
        dialogCaption = dialog.caption;
        dialog.choice = choice;
        dialog.checked = checked;
        return choiceOk;
    }

    std::vector<std::string> errors;
    bool ownResources = false;  // the plug-in's resources were current at the last box
    // The settings sheet: its caption and pages as they were shown, then
    // what the user typed, and OK or not.
    std::string caption;
    std::vector<PageState> pages;
    std::function<void(CUISettingsSheet&)> edit;
    bool sheetOk = true;
    void* childParent = nullptr;
    UISystemRect childPlacement;
    int destroyed = 0;
    // The choice dialog's answer.
    int choiceDialogs = 0;
    // Starts at a value that is neither a variant nor the stored -1, so an unasked dialog cannot
    // pass for a preselection.
    int32_t preselected = -2;
    std::string dialogCaption;
    int32_t choice = 0;
    bool checked = false;
    bool choiceOk = true;

private:
    void Record(const CUISettingsSheet& sheet)
    {
        caption = sheet.Caption();
        // Every sheet replaces the previous pages; a test that shows several must check each
        // before the next.
        pages.clear();
        for (const auto& page : sheet.Pages())
            pages.push_back({page->templateId, page->device, page->initFlagName, page->mode, page->id, page->controls});
    }
};

// The library calls of one kind the test makes through a board, with the
// first arguments of each (integers as they were passed).
class CallRecorder {
public:
    explicit CallRecorder(std::string function) : m_function(std::move(function))
    {
        // The library keeps this address until the destructor unhooks it with the same function
        // and pointer, which is why the recorder cannot be copied. Hooking the start of a call
        // also counts calls that go on to fail.
        QappHookFunction(Q_TRACE_START, &CallRecorder::Hook, this);
    }
    ~CallRecorder() { QappHookFunction(Q_TRACE_START + Q_UNHOOK, &CallRecorder::Hook, this); }
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    // The integer argument (1-based) of each call.
    std::vector<int32_t> Argument(int index) const
    {
        std::vector<int32_t> values;
        // Argument(3) reads element 2. A call with fewer arguments throws instead of giving a
        // false value.
        for (const auto& call : m_calls) values.push_back(call.at(index - 1));
        return values;
    }
    size_t Count() const { return m_calls.size(); }

private:
    static int32_t Hook(int32_t, QHOOKEVENT event, void* user)
    {
        auto* self = static_cast<CallRecorder*>(user);
        char name[Q_ERROR_FUNCTION_NAME_SIZE] = {};
        QappGetHookInfo(event, Q_MESSAGE + Q_CURRENT_FCT, name);
        // The hook is called for other library functions too; those are left out by name.
        if (self->m_function != name) return 0;
        std::vector<int32_t> arguments;
        const int32_t count = QappGetHookInfo(event, Q_PARAM_NB, nullptr);
        for (int32_t i = 1; i <= count; ++i) {
            int64_t slot = 0;
            const int32_t type = QappGetHookInfo(event, Q_PARAM_TYPE + i, nullptr);
            const bool integer = type == Q_TYPE_QOR_ID || type == Q_TYPE_LONG || type == Q_TYPE_SHORT;
            // Arguments of other types, such as pointers, are entered as 0 so that the positions
            // of the later ones stay right.
            arguments.push_back(integer ? QappGetHookInfo(event, Q_PARAM_VALUE + i, &slot) : 0);
        }
        self->m_calls.push_back(arguments);
        return 0;
    }

    std::string m_function;
    std::vector<std::vector<int32_t>> m_calls;
};

// A board of a plug-in ready for requests: the library allocated, the board
// driver libraries taken from the program folder, the fake host and UI.
struct BoardFixture : ::testing::Test {
    // Faults left by an earlier test are cleared first, as they could hit the calls below. Q_QUIET
    // is passed for the library application.
    void SetUp() override
    {
        QorFaultClear();
        app = QappAlloc(Q_DEFAULT + Q_QUIET, nullptr);
    }
    // A test has to free its systems and digitizers before this point, because the application
    // they depend on goes here.
    void TearDown() override
    {
        QorFaultClear();
        QappFree(app);
    }

    // May be called several times in a test. The boards share one host and UI, so settings and
    // counts carry over from one to the next. They are held by pointer until the fixture ends,
    // which keeps earlier references valid when the list grows.
    CUISystem& Make(const std::string& plugin)
    {
        boards.push_back(MakeBoard(plugin));
        CUISystem& board = *boards.back();
        board.SetDriverFolder(UIDRIVERS_BIN_DIR);
        board.SetUi(&ui);
        // Comes last, so the board already has its folder and UI when it receives the host.
        board.CreateSystemWindow(&host);
        return board;
    }

    // The requests as the program sends them.
    static quillon::LResult Send(CUISystem& board, uint32_t message, quillon::WParam wParam = 0,
                                 quillon::LParam lParam = 0)
    {
        return board.SendMessage(message, wParam, lParam);
    }
    struct Allocated {
        QID id;
        void* driver;
    };
    static Allocated AllocSystem(CUISystem& board, int32_t device, const MemoryKey* key = nullptr, bool quiet = false)
    {
        void* driver = nullptr;
        // The board writes the driver library through this address; the caller needs it together
        // with the id to free the system. Without a key the message carries 0.
        UISYSTEM_ALLOCSYSTEM record{&driver, device, quiet ? 1 : 0};
        auto id = static_cast<QID>(
            Send(board, WM_UISYSTEM_ALLOCSYSTEM, reinterpret_cast<quillon::WParam>(&record), key ? key->AsLParam() : 0));
        return {id, driver};
    }
    static bool FreeSystem(CUISystem& board, Allocated system, const MemoryKey* key = nullptr)
    {
        UISYSTEM_FREESYSTEM record{system.driver, system.id};
        return Send(board, WM_UISYSTEM_FREESYSTEM, reinterpret_cast<quillon::WParam>(&record),
                    key ? key->AsLParam() : 0) != 0;
    }
    static QID AllocDigitizer(CUISystem& board, QID system, const char* format, int32_t flag,
                              const MemoryKey* key = nullptr, bool quiet = false)
    {
        UISYSTEM_ALLOCDIGITIZER record{system, 0, format, flag, quiet ? 1 : 0};
        return static_cast<QID>(
            Send(board, WM_UISYSTEM_ALLOCDIGITIZER, reinterpret_cast<quillon::WParam>(&record), key ? key->AsLParam() : 0));
    }
    static void FreeDigitizer(CUISystem& board, QID digitizer, const MemoryKey* key = nullptr)
    {
        // The id travels in the message itself, with no record, and there is no result to check.
        Send(board, WM_UISYSTEM_FREEDIGITIZER, digitizer, key ? key->AsLParam() : 0);
    }
    static std::string Section(CUISystem& board, QID system)
    {
        std::string section;
        // The board writes its answer into the string behind the second parameter; it stays empty
        // if nothing is written.
        Send(board, WM_UISYSTEM_GETOPTIONSECTION, system, reinterpret_cast<quillon::LParam>(&section));
        return section;
    }
    static std::vector<std::string> Formats(CUISystem& board, QID system, QID digitizer)
    {
        UISystemFormatList list;
        UISYSTEM_GETFORMATS ids{system, digitizer};
        Send(board, WM_UISYSTEM_GETFORMATS, reinterpret_cast<quillon::WParam>(&ids), reinterpret_cast<quillon::LParam>(&list));
        return list;
    }
    static UISYSTEM_FORMATINFO FormatInfo(CUISystem& board, const std::string& name)
    {
        UISYSTEM_FORMATINFO record;
        record.name = name;
        // The answer lies in the record, whose name is the input; the message's own result is
        // expected to be 0.
        EXPECT_EQ(Send(board, WM_UISYSTEM_GETFORMATINFO, reinterpret_cast<quillon::WParam>(&record)), 0);
        return record;
    }
    static std::string Text(CUISystem& board, int32_t index)
    {
        const char* text = reinterpret_cast<const char*>(Send(board, WM_UISYSTEM_INFO, index));
        // The reply is a pointer carried as a number. Null is replaced by a marker text, since a
        // string cannot be built from it.
        return text ? text : "<null>";
    }

    QID app = 0;
    FakeHost host;
    RecordingDriverUi ui;
    std::vector<std::unique_ptr<CUISystem>> boards;
};

}  // namespace uitest
