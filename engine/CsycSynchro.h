#pragma once
// CsycSynchro: the category class of the synchronisation parameters 33 to
// 60 (source, format, latency, type, analog sync, and the digital hsync,
// vsync and csync signals with their pulses). Its rules decide which
// digital sync signals must be active and in which direction, what the
// digitizer allows, and keep the electrical formats consistent.

#include "engine/NewGenParam.h"

#include <cstdint>

struct SyncSignal;

class CsycSynchro : public CNewGenParam {
public:
    CsycSynchro(CGenParamHandler* engine, int index) : CNewGenParam(engine, index) {}

    using CNewGenParam::Show;
    // Source, format and type: the digital signal parameters follow the
    // edit before it is checked.
    bool ValidEditor(std::string& text, bool noParse, CAutoCorrectHint* hint) override;
    int ValidMember(int member, CAutoCorrectHint* hint) override;
    int AutoCorrect(int member, int errorId, CAutoCorrectHint* hint, CAutoCorrectRecord* record) override;
    // The format's Analog and Digital buttons, each enabled when that
    // format is allowed.
    bool Show(IParamButtonGroup* group) override;
    int Update(int member, bool select) override;
    // 33 to 40 are on the Synchronization Signal page, 41 to 60 on the
    // Digital Synchronization page.
    void GetPage(int* dialogId, int* captionId) override;

    // For an active parameter (41, 44, 47, 50, 53, 56): whether the type
    // and source of the sync need its signal in its direction.
    bool IsSyncSignalNeeded();
    // Every needed signal is made active and checked; the last check's
    // error is to be corrected on the Digital Synchronization page.
    void ActivateNeededSyncSignals();

    // Which synchronisation formats the format parameter may offer.
    bool analogAllowed = true;
    bool digitalAllowed = true;

private:
    int CheckFormat(int member, CAutoCorrectHint* hint);
    int CheckSource(int member, CAutoCorrectHint* hint);
    int CheckLatency(int member, CAutoCorrectHint* hint);
    int CheckType(int member, CAutoCorrectHint* hint);
    int CheckActiveSignal(const SyncSignal& signal, int member, CAutoCorrectHint* hint);
    int CheckSameDirections(const SyncSignal& signal, int member, CAutoCorrectHint* hint);
    int CheckDirection(const SyncSignal& signal, int member, CAutoCorrectHint* hint);
    int CheckSignalFormat(const SyncSignal& signal, int member, CAutoCorrectHint* hint);
    bool OtherSignalHasFormat(const SyncSignal& signal, int property);
    int CheckBlocSync(int member, CAutoCorrectHint* hint);
    int CheckAnalogType(int member, CAutoCorrectHint* hint);
    int CheckAnalogChannel(int member, CAutoCorrectHint* hint);
    int CheckPulse(int member, CAutoCorrectHint* hint);
    int CheckPageLinks(CAutoCorrectHint* hint);
    bool SignalsMissing();

    void SelectFormatAndType(int type, CAutoCorrectRecord* record);
    void CorrectToPartnerFormat(CAutoCorrectRecord* record);

    void UpdateFormats();
    void UpdateTypes();
    void UpdateAnalogTypes();
    void UpdateAnalogChannels();
};
