/*
 * Building the fake puts it into the engine's paramCalls, and destroying it puts back the pointer
 * it found, so the engine must outlive it. A test fills the public maps, runs the engine and then
 * reads the public vectors, which keep growing until the test clears them. What isn't in a map
 * gets a neutral answer: no error number, a passing member, page 0.
 */
#pragma once
// Stands for the general parameters' code behind IGenParamCalls: notes each
// call and answers from tables.

#include "engine/GenParamCalls.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeGenParamCalls : public IGenParamCalls {
public:
    // Keeps the parameter's identifier as text, so a noted call can be read after the parameter is
    // gone.
    struct WordCall {
        ParamWord word;
        std::string param;
        int32_t argument;
    };
    struct Page {
        int dialogId;
        std::string caption;
    };

    // The old pointer is saved in the initialiser list, before the body overwrites it.
    explicit FakeGenParamCalls(CGenParamHandler& engine) : m_engine(engine), m_replaced(engine.paramCalls)
    {
        engine.paramCalls = this;
    }
    ~FakeGenParamCalls() { m_engine.paramCalls = m_replaced; }

    // Gives 1 for any word and argument and never reports a failure to the evaluation.
    double CallParamWord(ParamWord word, CNewGenParam& param, int32_t argument,
                         quillon::EquationEvaluation&) override
    {
        wordCalls.push_back({word, param.identifier, argument});
        return 1;
    }
    // Writes the number just on a hit. The key has the parameter in it, so two parameters can give
    // one name different numbers.
    bool FindErrorMessageByName(const CNewGenParam& param, const std::string& name, uint32_t* number) override
    {
        auto it = errorNumbers.find({param.identifier, name});
        if (it == errorNumbers.end()) return false;
        *number = it->second;
        return true;
    }
    // The result scripted for the member (0: it passes); onValid runs first.
    uint32_t ValidMember(CNewGenParam& param, int member, CAutoCorrectHint*) override
    {
        validated.emplace_back(param.identifier, member);
        optionWordsSeen.push_back(m_engine.data.optionWord);
        // Runs after the call is noted and before the result is looked up, so the callback can
        // still change this member's result.
        if (onValid) onValid(member);
        auto it = validResults.find(member);
        return it == validResults.end() ? 0 : it->second;
    }
    void ClearPageLinkFlag(CNewGenParam& param) override { pageLinksCleared.push_back(param.identifier); }
    // Without an entry the caption is left as it was.
    int GetPage(CNewGenParam& param, std::string* caption) override
    {
        auto it = pages.find(param.identifier);
        if (it == pages.end()) return 0;
        *caption = it->second.caption;
        return it->second.dialogId;
    }

    std::vector<WordCall> wordCalls;
    std::map<std::pair<std::string, std::string>, uint32_t> errorNumbers;  // (parameter, ERR_ name)
    std::map<int, uint32_t> validResults;                                  // member -> ValidMember result
    std::function<void(int member)> onValid;
    std::vector<std::pair<std::string, int>> validated;
    std::vector<uint32_t> optionWordsSeen;
    std::vector<std::string> pageLinksCleared;
    std::map<std::string, Page> pages;  // parameter identifier -> page

private:
    CGenParamHandler& m_engine;
    IGenParamCalls* m_replaced;
};
