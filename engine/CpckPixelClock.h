#pragma once
// CpckPixelClock: the category class of the pixel clock parameters 23 to 32
// (external clock signal, send to external circuit, pixel clock, input
// frequency, input format and polarity, output frequency, output format
// and polarity, input delay). Its rules check the clock exchange with the
// camera, the frequency limits of the digitizer and its PLL, the division
// factors and the electrical formats.

#include "engine/NewGenParam.h"

#include <cstdint>

// A TTL/RS-422 or positive/negative pair of members of one clock direction.
struct PixelClockSignalPair;

class CpckPixelClock : public CNewGenParam {
public:
    CpckPixelClock(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint) override;
    int ValidMember(int member, CAutoCorrectHint* hint) override;
    // A frequency out of the digitizer's limits is set to the limit.
    int AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record) override;
    int Update(int member, bool select) override;
    void GetPage(int* dialogId, int* captionId) override;
    // Output Frequency: a divided output clock is named by its division
    // ("pixel clock / 8"), as the page lists it.
    std::string GetValueText(int value = -1) override;

    // Whether the board can send the clock out with the video standard chosen.
    bool IsOutputClockAvailable();

private:
    int CheckClockSource(int member, CAutoCorrectHint* hint);
    int CheckSignalPair(const PixelClockSignalPair& pair, int member, CAutoCorrectHint* hint);
    int CheckFrequency(int member, CAutoCorrectHint* hint);
    int CheckStandardLimits(int member, CAutoCorrectHint* hint);
    int CheckInputDivision(int member, CAutoCorrectHint* hint);
    int CheckInputFactor(int member, CAutoCorrectHint* hint);
    int CheckPllFrequency(int member, uint64_t factor, CAutoCorrectHint* hint);
    int CheckOutputDivision(int member, CAutoCorrectHint* hint);
    int CheckOutputFactor(int member, CAutoCorrectHint* hint);
    int CheckOutputFrequency(int member, CAutoCorrectHint* hint);
    int CheckInputDelay(int member, CAutoCorrectHint* hint);
    bool ReturnedClockPasses(CAutoCorrectHint* hint, int* result);

    bool ValidSourceEdit(std::string& text, bool noParse, CAutoCorrectHint* hint);
    bool ValidFrequencyEdit(const std::string& text, CAutoCorrectHint* hint);
    bool ValidInputFrequencyEdit(const std::string& text, CAutoCorrectHint* hint);
    bool ValidOutputFrequencyEdit(const std::string& text, CAutoCorrectHint* hint);
    void UpdateExchangeMembers();

    void HideSourceChoices();
    void HideInputFactors();
    void HideOutputFactors();
    void ApplyPixelClockEnable();
};
