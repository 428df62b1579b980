#pragma once
// CgctCameraType: the category class of the camera parameters 0 to 3
// (camera type, convention, taps, number of cameras). Its rules check the
// camera against what the digitizer can take: line or frame scan, an
// inverted convention, and how many cameras and taps fit its connectors.

#include "engine/NewGenParam.h"

#include <cstdint>

class CgctCameraType : public CNewGenParam {
public:
    CgctCameraType(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    // The convention's edit also makes the grab's start field prefer the
    // field the inverted (or plain) convention starts on.
    bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint) override;
    int ValidMember(int member, CAutoCorrectHint* hint) override;
    // Hides the taps and camera counts the digitizer cannot take; the
    // convention is enabled only where it can be inverted.
    int Update(int member, bool select) override;
    void GetPage(int* dialogId, int* captionId) override;

    // Taps (1, 2 or 4 for CT_TAPS 0, 1, 2) and cameras (CT_CAMERA + 1, at
    // most 8); false for any other value. The video signal rules use it too.
    static bool TapsAndCameras(const CGenParamHandler& engine, uint32_t* taps, uint32_t* cameras);

private:
    int ValidScanType(int member, int availability, int errorId, CAutoCorrectHint* hint);
    int ValidConvention(CAutoCorrectHint* hint);
    int ValidTapsAndCameras(int member, CAutoCorrectHint* hint);
    int ValidPageLinks(CAutoCorrectHint* hint);
    int LinkFails(int param, CAutoCorrectHint* hint);
    void HideWhenRefused(int member, uint32_t trial, uint32_t text);
    int PreferredStartField();
};
