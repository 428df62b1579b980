#pragma once
// CvdlVideoAnalog: the category class of the analog level parameters 10 to
// 17 (swing, amplitude, pedestal, brightness, contrast, saturation, hue,
// default voltages). They matter for analog video only: for digital video
// they are disabled and never in error. The amplitude also picks the gain
// step of the digitizer's amplifier.

#include "engine/NewGenParam.h"

class CvdlVideoAnalog : public CNewGenParam {
public:
    CvdlVideoAnalog(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    // An accepted amplitude picks its gain; the pedestal takes "yes", "no"
    // or its amplitude; "Default Voltages" turned on resets every level.
    bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint) override;
    int ValidMember(int member, CAutoCorrectHint* hint) override;
    // The pedestal's check box and amplitude edit.
    bool Show(IParamButtonGroup* group) override;
    // The members follow VALUE; disabled levels show their defaults.
    int Update(int member, bool select) override;
    // On the Video Signal page, shared with CvdcVideoCharac.
    void GetPage(int* dialogId, int* captionId) override;

    // Picks the gain step of ANA_VID_GAIN_AVAIL, from the last (largest)
    // down, that brings VDL_AMPL into the range ANA_VID_AMPL_LIMIT: then
    // VDL_GAIN_IND and VDL_GAIN are set and the gain's errors removed. An
    // analog amplitude that no step brings into range is an error on
    // VDL_GAIN_IND, flagged so that it is not rechecked; exactly the
    // amplitudes the gain rule takes are accepted. Nothing without gain
    // steps. The hint may be null. Returns the error result.
    int SelectAnalogGain(CAutoCorrectHint* hint);

    bool pedestalOn = false;  // the pedestal parameter's state

private:
    int ValidLevel(int member, CAutoCorrectHint* hint);
    int ValidSwing(int member, CAutoCorrectHint* hint);
    int ValidGain(int member, CAutoCorrectHint* hint);
    int ReportNoGainFits(CAutoCorrectHint* hint);
    bool ValidPedestalEdit(std::string& text, CAutoCorrectHint* hint);
    void ApplyDefaultLevels(CAutoCorrectHint* hint);
    void ShowDefault(uint32_t level);
};
