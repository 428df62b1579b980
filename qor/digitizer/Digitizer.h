#pragma once
// One allocated digitizer of a board system: its format (from a format name,
// a DCF file or a memory DCF), its controls, channel and references, its
// hooks, and its acquisition.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "qor/core/HookList.h"
#include "qor/core/Object.h"
#include "qor/digitizer/DigitizerControls.h"
#include "qor/digitizer/GrabEngine.h"

namespace qor {

class Buffer;
class Call;
class System;

class Digitizer : public Object, public GrabClient {
public:
    // A new digitizer, its acquisition running; nullptr after raising the error.
    static std::shared_ptr<Digitizer> Allocate(Call& call, const std::shared_ptr<System>& system, int32_t device,
                                               const char* dataFormat, int32_t initFlag);

    int32_t ObjectType() const override { return Q_DIGITIZER; }
    QID OwnerSystem() const override;
    const BoardRef* Board() const override;
    void Released() override;

    // QdigInquire: false for a type the digitizer lacks; `out` gets an
    // int32_t, a double (the items read as doubles) or a text.
    bool Inquire(int32_t type, void* out, int32_t& result) const;
    void Control(Call& call, int32_t type, double value);
    void Channel(Call& call, int32_t channel);
    void Reference(Call& call, int32_t type, int32_t level);
    void Grab(Call& call, const std::shared_ptr<Buffer>& buffer);
    void GrabContinuous(Call& call, const std::shared_ptr<Buffer>& buffer);
    void Halt() { engine_.Halt(); }
    void GrabWait(Call& call);
    HookList& Hooks() { return hooks_; }
    void SetSignal(bool present);

    FrameSetup Setup() const override;
    void FrameGrabbed(const std::shared_ptr<Buffer>& buffer, uint32_t frame) override;
    void GrabEnded(const std::shared_ptr<Buffer>& buffer) override;

private:
    Digitizer(std::shared_ptr<System> system, int32_t device, int32_t initFlag, const DigitizerFormat& format);
    void UpdateFormat(Call& call, double token);
    void Abort();
    bool SetChannelValue(int32_t channel);
    bool CheckGrabBuffer(Call& call, const Buffer& buffer) const;
    void Dispatch(int32_t type, QID buffer, uint32_t frame);

    std::shared_ptr<System> system_;
    bool camera_;
    int32_t device_;
    int32_t initFlag_;
    mutable std::mutex mutex_;
    DigitizerFormat format_;
    DigitizerControls controls_;
    int32_t channel_ = Q_DEFAULT, syncChannel_ = Q_CH0;
    int32_t tunerBand_ = Q_REGULAR, tunerChannel_ = 2;
    std::atomic<bool> signal_{true};
    HookList hooks_;
    GrabEngine engine_;
};

}  // namespace qor
