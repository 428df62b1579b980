/*
 * Each override notes its arguments in a public vector or raises a counter, and tests read those
 * members directly afterwards. Questions are answered from queues that a test fills before it runs
 * the engine; Next takes one answer per question from the front. Nothing clears the records
 * between calls, so an object used for two computations holds the calls of both.
 */
#pragma once
// Recording fakes of the engine's interfaces: they keep every call and give
// scripted answers (the dialog's default button when none is scripted).

#include "engine/EngineUi.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class RecordingEngineUi : public IEngineUi {
public:
    // Filled by position from a braced list in ShowMessageBox, so a change in the field order has
    // to be made there too.
    struct Box {
        std::string text;
        EngineBoxKind kind;
        uint32_t helpId;
    };
    struct Flash {
        std::string text;
        uint32_t colour;
    };

    bool IsBatchMode() const override { return batch; }
    bool IsDevelopperMode() const override { return developper; }
    bool IsLogging() const override { return logging; }

    void ShowMessageBox(const std::string& text, EngineBoxKind kind, uint32_t helpId) override
    {
        boxes.push_back({text, kind, helpId});
    }
    void FlashStatusText(const std::string& text, uint32_t colour) override { flashes.push_back({text, colour}); }
    RegOverwriteAnswer AskOverwriteRegisters() override
    {
        // Counted before the answer is picked, so a question that falls back to No counts as well.
        ++overwriteQuestions;
        return Next(overwriteAnswers, RegOverwriteAnswer::No);
    }
    RegConfirmAnswer ConfirmRegisterOverwrite(const std::string& registerName) override
    {
        confirmedRegisters.push_back(registerName);
        return Next(confirmAnswers, RegConfirmAnswer::No);
    }
    int ChooseBoardValue(const BoardValueRequest& request) override
    {
        boardValueRequests.push_back(request);
        // Without a scripted answer the request's own default line is returned, as if the user had
        // accepted the preselected value.
        return Next(boardValueAnswers, request.defaultLine);
    }
    int FindPageByCaption(const std::string& caption) override
    {
        pageLookups.push_back(caption);
        auto page = pages.find(caption);
        // Uses find and not operator[], so looking up an unknown caption adds no entry to pages.
        // The result 0 stands for "no such page".
        return page == pages.end() ? 0 : page->second;
    }

    std::vector<std::string> BoxTexts() const
    {
        // Drops kind and help id so that a test can compare all texts, in call order, with one
        // expectation.
        std::vector<std::string> texts;
        for (const Box& box : boxes) texts.push_back(box.text);
        return texts;
    }
    std::vector<std::string> FlashTexts() const
    {
        std::vector<std::string> texts;
        for (const Flash& flash : flashes) texts.push_back(flash.text);
        return texts;
    }

    bool batch = false;
    bool developper = false;
    bool logging = false;

    std::vector<Box> boxes;
    std::vector<Flash> flashes;
    int overwriteQuestions = 0;
    std::deque<RegOverwriteAnswer> overwriteAnswers;
    std::vector<std::string> confirmedRegisters;
    // With {No, YesToAll} the first question gets No, the second YesToAll, and a third would get
    // the fallback No.
    std::deque<RegConfirmAnswer> confirmAnswers;
    std::vector<BoardValueRequest> boardValueRequests;
    std::deque<int> boardValueAnswers;
    std::map<std::string, int> pages;  // caption -> dialog template id
    std::vector<std::string> pageLookups;

private:
    // Shrinks the caller's queue by one per call. The empty check has to come first, because
    // front() and pop_front() on an empty deque are undefined.
    template <class T>
    static T Next(std::deque<T>& answers, T fallback)
    {
        if (answers.empty()) return fallback;
        // Copied out before the pop, which destroys the element in the queue.
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Keeps the window operations as texts: "show", "hide", "add 2", "delete 0", "refresh 1".
class RecordingErrorReportWindow : public IErrorReportWindow {
public:
    void ShowWithoutActivating() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    void AddRow(int packet) override { calls.push_back("add " + std::to_string(packet)); }
    void DeleteRow(int packet) override { calls.push_back("delete " + std::to_string(packet)); }
    void RefreshRow(int packet) override { calls.push_back("refresh " + std::to_string(packet)); }

    // One list for all five operations, so the order between them can be checked too, for example
    // that a row was added before the window was shown.
    std::vector<std::string> calls;
};

class RecordingAutoCorrectReport : public IAutoCorrectReport {
public:
    struct Row {
        std::string page, parameter, oldValue, newValue, reason;
    };
    void AddRow(const std::string& page, const std::string& parameter, const std::string& oldValue,
                const std::string& newValue, const std::string& reason) override
    {
        // All five fields are strings, so a swapped pair would still compile; the order here must
        // follow Row.
        rows.push_back({page, parameter, oldValue, newValue, reason});
    }
    // Each row as "page / parameter: old -> new; reason".
    std::vector<std::string> RowTexts() const
    {
        std::vector<std::string> texts;
        for (const Row& row : rows)
            texts.push_back(row.page + " / " + row.parameter + ": " + row.oldValue + " -> " + row.newValue + "; " +
                            row.reason);
        return texts;
    }

    std::vector<Row> rows;
};

// Stands in for the document with a settable infofile name and a counter of state changes.
class FakeEngineDocument : public IEngineDocument {
public:
    std::string GetDcfInfofile() const override { return infofile; }
    void OnDcfStateChanged() override { ++stateChanges; }
    IAutoCorrectReport* GetAutoCorrectReport() override { return report; }

    std::string infofile = "board.inf";
    int stateChanges = 0;
    // Not owned: a test that sets it must keep the report alive while the document is in use. Left
    // null, GetAutoCorrectReport returns null.
    IAutoCorrectReport* report = nullptr;
};
