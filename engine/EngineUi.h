#pragma once
// What the engine shows, and the document it belongs to, reached through
// small interfaces: the program implements them with windows, the batch run
// with HeadlessEngineUi, tests with recording fakes.

#include <cstdint>
#include <string>
#include <vector>

enum class EngineBoxKind { Error, Information };

// Answers of the question whether hand-edited registers are overwritten;
// the numbers are the dialog's button ids.
enum class RegOverwriteAnswer { Yes = 6, No = 7, ConfirmEach = 3, Cancel = 2 };

// Answers of the confirmation for one hand-edited register.
enum class RegConfirmAnswer { Yes = 6, No = 7, YesToAll = 3, NoToAll = 6167, Closed = 2 };

// The list from which the user picks a board-specific value (or that lists
// discarded names) while a DCF of another board is converted.
struct BoardValueRequest {
    std::string parameterName;
    std::string explanation;
    std::string label;
    std::vector<std::string> texts;
    int defaultLine = 0;           // -1: none
    bool showDefaultButton = true;
};

// Colours of status-bar texts, 0x00BBGGRR.
constexpr uint32_t STATUS_COLOUR_RED = 0x000000FF;
constexpr uint32_t STATUS_COLOUR_YELLOW = 0x0000FFFF;

class IEngineUi {
public:
    virtual ~IEngineUi() = default;

    // The program's switches that change what the engine shows.
    virtual bool IsBatchMode() const = 0;       // generate: nothing is shown
    virtual bool IsDevelopperMode() const = 0;  // devmode
    virtual bool IsLogging() const = 0;         // log

    // A message box with an OK button; the help id is the text's string id (0 for none).
    virtual void ShowMessageBox(const std::string& text, EngineBoxKind kind, uint32_t helpId) = 0;
    // A flashing text on the main window's status bar, shown at once even
    // while a long operation goes on. colour 0 means red.
    virtual void FlashStatusText(const std::string& text, uint32_t colour) = 0;
    // Asked when registers were edited by hand and are about to be computed.
    virtual RegOverwriteAnswer AskOverwriteRegisters() = 0;
    virtual RegConfirmAnswer ConfirmRegisterOverwrite(const std::string& registerName) = 0;
    // The chosen line of the request's texts, or -1 when none is chosen.
    // A DCF conversion asks it only outside batch mode.
    virtual int ChooseBoardValue(const BoardValueRequest& request) = 0;
    // The dialog template id of the open property page whose caption is
    // caption; 0 when there is none.
    virtual int FindPageByCaption(const std::string& caption) = 0;
};

// The Error Report window of a document; rows are packet indexes of the error list.
class IErrorReportWindow {
public:
    virtual ~IErrorReportWindow() = default;
    virtual void ShowWithoutActivating() = 0;
    virtual void Hide() = 0;
    virtual void AddRow(int packet) = 0;
    virtual void DeleteRow(int packet) = 0;
    virtual void RefreshRow(int packet) = 0;
};

// The Auto Correction Report window of a document.
class IAutoCorrectReport {
public:
    virtual ~IAutoCorrectReport() = default;
    virtual void AddRow(const std::string& page, const std::string& parameter, const std::string& oldValue,
                        const std::string& newValue, const std::string& reason) = 0;
};

// The document that owns an engine.
class IEngineDocument {
public:
    virtual ~IEngineDocument() = default;
    // The board infofile name of the document's system.
    virtual std::string GetDcfInfofile() const = 0;
    // The views are told that the DCF state changed.
    virtual void OnDcfStateChanged() = 0;
    // The document's Auto Correction Report window, or null when it has none.
    virtual IAutoCorrectReport* GetAutoCorrectReport() = 0;
};
