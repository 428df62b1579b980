#pragma once
// CvdcVideoCharac: the category class of the video signal parameters 4 to 9
// (signal type, standard, width, digital format, input channels,
// chrominance input). Its rules check the signal against what the digitizer
// takes, and the input channels against the standard, the cameras and the
// taps.

#include "engine/NewGenParam.h"

class CvdcVideoCharac : public CNewGenParam {
public:
    CvdcVideoCharac(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    // Input channels: the page's text "ch0 ch1 ch2 ch3 changed" (or the
    // channels an RGB standard needs); chrominance input: only the page
    // links are checked.
    bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint) override;
    int ValidMember(int member, CAutoCorrectHint* hint) override;
    // Corrects an unsupported digital format with the other one and a
    // channel count that does not match the cameras and taps.
    int AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record) override;
    // The digital format enables the buttons of its available formats.
    bool Show(IParamButtonGroup* group) override;
    // The chrominance input lists the inputs of CHROMI_IN_AVAIL.
    bool Show(IParamComboBox* combo) override;
    // The input channels only follow their members: they never clear or
    // rewrite them.
    int Update(int member, bool select) override;
    // The width parameter's choices are worth their widths in bits (8 .. 64);
    // the others number from 1.
    int NumberChoices() override;
    void GetPage(int* dialogId, int* captionId) override;
    // The width as its choice text; the input channels as the list of the
    // channels set ("0,2").
    std::string GetValueText(int value = -1) override;

    // Whether each choice of the digital video format (TTL, RS-422) is available.
    bool ttlAvailable = false;
    bool rs422Available = false;

private:
    int ValidSignal(int member, CAutoCorrectHint* hint);
    int ValidStandard(int member, CAutoCorrectHint* hint);
    int ValidBusChoice(int member, int param, int errorId, CAutoCorrectHint* hint, bool* failed);
    int ValidFormat(int member, CAutoCorrectHint* hint);
    int ValidWidth(int member, CAutoCorrectHint* hint);
    int ValidInputChannel(int member, CAutoCorrectHint* hint);
    int ValidPageLinks(CAutoCorrectHint* hint);
    void SelectFormat(int position, CAutoCorrectRecord* record);
    void EnableMatchingChannels(CAutoCorrectRecord* record);

    bool ValidChannelEdit(const std::string& text, CAutoCorrectHint* hint);
    bool ValidChrominanceEdit(const std::string& text, CAutoCorrectHint* hint);
    void UpdateInputChannels();
    bool FormatAvailable(size_t position) const;
};

// The channels a video standard takes per camera tap, for the standard set
// in the engine's members; 0 when none is set.
uint32_t ChannelsPerTap(const CGenParamHandler& engine);
// How many of the input channel members VDC_IN_CH0 .. VDC_IN_CH3 are 1.
uint32_t SetChannelCount(const CGenParamHandler& engine);
