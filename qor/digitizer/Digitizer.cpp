/*
 * Holds the state of one simulated digitizer and turns calls into settings or work for its grab
 * engine. Allocate checks the device, reads the format, puts the object in the table and starts
 * the engine; Released stops it. Format, channels and controls are guarded by mutex_, and Setup
 * copies them into one FrameSetup. The methods let go of mutex_ before they call the engine or run
 * hooks, since Setup and Inquire take it again.
 */
#include "qor/digitizer/Digitizer.h"

#include <strings.h>

#include <cstdio>

#include "qor/buffer/Buffer.h"
#include "qor/core/Call.h"
#include "qor/core/Library.h"
#include "qor/core/Output.h"
#include "qor/digitizer/Simulation.h"
#include "qor/system/System.h"

namespace qor {

namespace {

// The most bytes a Q_FORMAT inquiry writes, terminator included, so a longer name is cut to 383
// characters.
constexpr size_t kFormatTextSize = 384;

// The cast prints a negative value by its bits: -1 gives 0xFFFFFFFF.
std::string Hex(int32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(v));
    return text;
}

// The format a data format argument names: a memory DCF (Q_MEMORY_DCF in the
// init flag), a format name ("Q_..."), or a DCF file.
bool Describe(Call& call, const std::string& family, const std::string& data, int32_t initFlag, DigitizerFormat& out)
{
    // ReadDcfText and FormatFromDcf give only a reason, so their failures keep this code;
    // ReadDcfFile sets its own.
    int32_t code = QERR_DIG_DCF;
    std::string why;
    DcfValues dcf;
    if (initFlag & Q_MEMORY_DCF) {
        if (ReadDcfText(data, true, dcf, why) && FormatFromDcf(dcf, DefaultFormat(family), out, why)) {
            // A memory DCF has no name, so Q_FORMAT answers with empty text.
            out.name.clear();
            return true;
        }
    } else if (strncasecmp(data.c_str(), "Q_", 2) == 0) {
        // The prefix test ignores letter case, and a name with this prefix is not tried as a file.
        if (FormatFromName(data, family, out))
            return true;
        code = QERR_INVALID_PARAMETER;
        why = "The format " + data + " is not known to " + family + " digitizers.";
    } else if (ReadDcfFile(data, dcf, code, why) && FormatFromDcf(dcf, DefaultFormat(family), out, why)) {
        out.name = data;
        return true;
    }
    call.Fail(code, why);
    return false;
}

// The position of a channel value's first numbered channel (0 for the others).
int32_t ChannelPosition(int32_t channel)
{
    // When a value names several channels, the first one in the table wins.
    for (int32_t i = 0; i < 24; ++i)
        if (channel != Q_DEFAULT && (channel & kChannelTable[i]))
            return i;
    return 0;
}

// Select holds the table's lock while Inquire takes the digitizer's mutex_. Code that holds mutex_
// must therefore not call the object table, or two threads could deadlock.
bool DeviceInUse(QID system, int32_t device)
{
    auto same = Library::Instance().Objects().Select([&](const Object& o) {
        auto* d = dynamic_cast<const Digitizer*>(&o);
        int32_t number = 0;
        return d && d->OwnerSystem() == system && d->Inquire(Q_NUMBER, nullptr, number) && number == device;
    });
    return !same.empty();
}

// Keeps the low 32 bits, because converting a double outside the int32_t range directly is
// undefined. 4294967295.0 gives -1, and 2.9 gives 2.
int32_t AsInt(double v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(v))); }

}  // namespace

// camera_ is computed from system_, so system_ must stay declared before it in the class. Reset
// needs both format_ and camera_ set.
Digitizer::Digitizer(std::shared_ptr<System> system, int32_t device, int32_t initFlag, const DigitizerFormat& format)
    : system_(std::move(system)),
      camera_(IsCameraFamily(system_->Descriptor().family)),
      device_(device),
      initFlag_(initFlag),
      format_(format),
      channel_(format.channel)
{
    controls_.Reset(format_, camera_);
}

// Returns nullptr after failing the call when a check refuses. The checks that need no lock come
// first.
std::shared_ptr<Digitizer> Digitizer::Allocate(Call& call, const std::shared_ptr<System>& system, int32_t device,
                                               const char* dataFormat, int32_t initFlag)
{
    const QSYSTEMDESCRIPTOR& d = system->Descriptor();
    if (device == Q_DEFAULT)
        device = 0;
    // Either an index below digitizerCount or the system's own device number is accepted. With one
    // digitizer on system device 3, both 0 and 3 pass and 1 is refused.
    const bool known = (device >= 0 && device < d.digitizerCount) || (d.digitizerCount > 0 && device == system->Device());
    if (!known) {
        call.Fail(QERR_DEVICE_NOT_PRESENT, std::string("System ") + d.family + " has no digitizer " +
                                               std::to_string(device) + ".");
        return nullptr;
    }
    // Without a signal a camera family counts as having no device; other families are still
    // allocated, with signal_ false.
    const bool signal = SimulatedDeviceSetting("QOR_SIM_SIGNAL_", d, system->Device(), 1) != 0;
    if (IsCameraFamily(d.family) && !signal) {
        call.Fail(QERR_DEVICE_NOT_PRESENT,
                  "No camera is connected to " + std::string(d.family) + " device " + std::to_string(system->Device()) + ".");
        return nullptr;
    }
    if (!dataFormat) {
        call.Fail(QERR_INVALID_PARAMETER, "No data format.");
        return nullptr;
    }
    DigitizerFormat format;
    if (!Describe(call, d.family, dataFormat, initFlag, format))
        return nullptr;
    // The check for use and the insertion must be one step, or two threads could both find the
    // device free.
    static std::mutex allocation;
    std::lock_guard<std::mutex> lock(allocation);
    if (DeviceInUse(system->Id(), device)) {
        call.Fail(QERR_DEVICE_IN_USE, "Digitizer " + std::to_string(device) + " of " + d.family + " is in use.");
        return nullptr;
    }
    std::shared_ptr<Digitizer> digitizer(new Digitizer(system, device, initFlag, format));
    // Set before the object is in the table, where other threads can find it. Insert comes before
    // Start because hook events carry the id it assigns.
    digitizer->signal_ = signal;
    Library::Instance().Objects().Insert(digitizer);
    digitizer->engine_.Start(digitizer);
    return digitizer;
}

QID Digitizer::OwnerSystem() const { return system_->Id(); }

const BoardRef* Digitizer::Board() const { return system_->Board(); }

// Stops the engine before clearing the hooks that Dispatch reads.
void Digitizer::Released()
{
    engine_.Stop();
    hooks_.Clear();
}

// Writes the answer to out, which may be null, and its integer form to result. False means the
// type is not known here.
bool Digitizer::Inquire(int32_t type, void* out, int32_t& result) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const DigitizerFormat& f = format_;
    const auto answer = [&](int32_t v) {
        WriteInt(out, v);
        result = v;
        return true;
    };
    switch (type) {
    case Q_OWNER_SYSTEM: return answer(static_cast<int32_t>(system_->Id()));
    case Q_NUMBER: return answer(device_);
    case Q_INIT_FLAG: return answer(initFlag_);
    case Q_SIZE_X: return answer(f.sizeX);
    case Q_SIZE_Y: return answer(f.sizeY);
    case Q_SIZE_BAND: return answer(f.bands);
    case Q_SIZE_BIT: return answer(f.bits);
    // Signedness is a flag on top of the depth: unsigned 8-bit samples give plain 8.
    case Q_TYPE: return answer(f.bits | (f.isSigned ? Q_SIGNED : 0));
    case Q_SIGN: return answer(f.isSigned ? Q_SIGNED : Q_UNSIGNED);
    case Q_INPUT_MODE: return answer(f.inputMode);
    case Q_COLOR_MODE: return answer(f.colorMode);
    case Q_CHANNEL: return answer(channel_);
    case Q_CHANNEL + Q_SYNC: return answer(syncChannel_);
    case Q_CHANNEL_NUM: return answer(f.channelCount);
    case Q_TUNER_BAND: return answer(tunerBand_);
    case Q_TUNER_CHANNEL: return answer(tunerChannel_);
    case Q_FORMAT:
        WriteText(out, f.name, kFormatTextSize);
        // The full length without terminator, even when the text written was cut.
        result = static_cast<int32_t>(f.name.size());
        return true;
    default: break;
    }
    const auto& names = CameraFormatNames();
    if (camera_ && type == Q_FORMAT_LIST_COUNT)
        return answer(static_cast<int32_t>(names.size()));
    if (camera_ && type == Q_FORMAT_LIST_SLOT_SIZE)
        return answer(kCameraFormatSlot);
    if (camera_ && type == Q_FORMAT_LIST) {
        // Each name fills its own slot, so out must hold count times slot size bytes, as the two
        // inquiries above report. With a null out only the count is returned.
        for (size_t i = 0; out && i < names.size(); ++i)
            WriteText(static_cast<char*>(out) + i * kCameraFormatSlot, names[i], kCameraFormatSlot);
        result = static_cast<int32_t>(names.size());
        return true;
    }
    double value = 0;
    bool real = false;
    // Q_GRAB_SCALE has no value of its own and answers with the X scale. When real comes back
    // true, out receives a double, while result is truncated: a scale of 0.5 gives 0.
    if (!controls_.Inquire(type == Q_GRAB_SCALE ? Q_GRAB_SCALE_X : type, value, real))
        return false;
    if (real)
        WriteDouble(out, value);
    else
        WriteInt(out, AsInt(value));
    result = AsInt(value);
    return true;
}

void Digitizer::Control(Call& call, int32_t type, double value)
{
    if (type == Q_GRAB_ABORT)
        return Abort();
    if (type == Q_DIG_FORMAT_UPDATE)
        return UpdateFormat(call, value);
    // Sets both axes through two nested calls, which is possible because mutex_ is not held yet. Y
    // is not tried once the call has failed.
    if (type == Q_GRAB_SCALE) {
        Control(call, Q_GRAB_SCALE_X, value);
        return call.Failed() ? void() : Control(call, Q_GRAB_SCALE_Y, value);
    }
    DigitizerControls::Refusal refusal;
    // Starts as Refused so that the asynchronous-only branch, which fills in just the reason, ends
    // in the failure below.
    DigitizerControls::Outcome outcome = DigitizerControls::Outcome::Refused;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (type == Q_GRAB_MODE && format_.asyncOnly && value == Q_SYNCHRONOUS)
            refusal = {QERR_INVALID_CONTROL_VALUE, "This digitizer was allocated to grab asynchronously only."};
        else
            outcome = controls_.Set(type, value, false, refusal);
    }
    if (outcome == DigitizerControls::Outcome::Refused)
        return call.Fail(refusal.code, refusal.why);
    // The outcome Action for Q_GRAB_TRIGGER fires a trigger; other accepted controls only wake the
    // engine.
    if (outcome == DigitizerControls::Outcome::Action && type == Q_GRAB_TRIGGER)
        return engine_.Trigger();
    engine_.Wake();
}

// The caller holds mutex_. A refused value changes nothing.
bool Digitizer::SetChannelValue(int32_t v)
{
    // Bit 0 tells cable from regular, so masking it off lets one comparison accept both.
    if ((v & ~1) == (Q_TUNER_BAND | Q_REGULAR)) {
        tunerBand_ = (v & 1) ? Q_CABLE : Q_REGULAR;
        return true;
    }
    // The upper 12 bits mark a tuner channel and the lower 20 hold its number. Q_TUNER_CHANNEL + 5
    // tunes to 5, a number of 0 selects the tuner at its present channel, and 1 or 127 is refused.
    if ((static_cast<uint32_t>(v) & 0xFFF00000u) == static_cast<uint32_t>(Q_TUNER_CHANNEL) && !(v & Q_SYNC)) {
        const int32_t number = v & 0xFFFFF;
        if (number != 0 && (number < 2 || number > 126))
            return false;
        tunerChannel_ = number ? number : tunerChannel_;
        channel_ = Q_TUNER_CHANNEL;
        return true;
    }
    const bool sync = (v & Q_SYNC) != 0;
    // Q_SIGNAL is left out of the check only; it stays in the stored value.
    const int32_t input = v & ~(Q_SYNC | Q_SIGNAL);
    bool valid = input == Q_DEFAULT || input == Q_RGB || input == Q_YC;
    if (!valid && input != 0) {
        int32_t known = 0;
        // Collects the bits of the channels this format has, so any combination of them passes and
        // one foreign bit refuses the value. Q_SYNC or Q_SIGNAL without an input is refused too.
        for (int32_t i = 0; i < format_.channelCount && i < 24; ++i)
            known |= kChannelTable[i];
        valid = (input & ~known) == 0;
    }
    if (!valid)
        return false;
    (sync ? syncChannel_ : channel_) = v & ~Q_SYNC;
    return true;
}

void Digitizer::Channel(Call& call, int32_t channel)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!SetChannelValue(channel))
        call.Fail(QERR_INVALID_CONTROL_VALUE, "Channel " + Hex(channel) + " is not a channel of this digitizer.");
}

// Reference levels live in the same controls_ as the other settings; the true argument sets this
// path apart from Control, which passes false.
void Digitizer::Reference(Call& call, int32_t type, int32_t level)
{
    DigitizerControls::Refusal refusal;
    std::lock_guard<std::mutex> lock(mutex_);
    if (controls_.Set(type, level, true, refusal) == DigitizerControls::Outcome::Refused)
        call.Fail(refusal.code, refusal.why);
}

bool Digitizer::CheckGrabBuffer(Call& call, const Buffer& buffer) const
{
    if (buffer.Attribute() & Q_GRAB)
        return true;
    call.Fail(QERR_BUFFER_ATTRIBUTE, "A grab needs a buffer with the Q_GRAB attribute.");
    return false;
}

void Digitizer::Grab(Call& call, const std::shared_ptr<Buffer>& buffer)
{
    if (!CheckGrabBuffer(call, *buffer))
        return;
    bool sync = true;
    {
        // Only the mode is read under the lock. Holding it through the grab would block Setup and
        // every inquiry meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        sync = controls_.Value(Q_GRAB_MODE) == Q_SYNCHRONOUS;
    }
    GrabEngine::Outcome outcome;
    // A grab can be accepted and still end with an error, so the code is checked as well as the
    // return value.
    if (!engine_.Grab(buffer, sync, outcome) || outcome.code)
        call.Fail(outcome.code, outcome.subs);
}

void Digitizer::GrabContinuous(Call& call, const std::shared_ptr<Buffer>& buffer)
{
    GrabEngine::Outcome refusal;
    if (CheckGrabBuffer(call, *buffer) && !engine_.GrabContinuous(buffer, refusal))
        call.Fail(refusal.code, refusal.subs);
}

// Waits for the engine to be idle and fails this call with the error it hands back, if any.
void Digitizer::GrabWait(Call& call)
{
    GrabEngine::Outcome last = engine_.WaitIdle();
    if (last.code)
        call.Fail(last.code, last.subs);
}

void Digitizer::SetSignal(bool present)
{
    signal_ = present;
    engine_.Wake();
}

// Builds the new format aside, so a bad token or DCF leaves the current one in force.
void Digitizer::UpdateFormat(Call& call, double token)
{
    std::string text, why;
    if (!TakeMemoryDcf(token, text))
        return call.Fail(QERR_INVALID_CONTROL_VALUE, "The value is no memory DCF token of QorMemoryDcfAdd.");
    DigitizerFormat base, next;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The present format is the base for the new one. It is copied so that the parsing runs
        // without the lock.
        base = format_;
    }
    DcfValues dcf;
    if (!ReadDcfText(text, true, dcf, why) || !FormatFromDcf(dcf, base, next, why))
        return call.Fail(QERR_DIG_DCF, why);
    next.name.clear();
    {
        // Format, controls and channel change under one lock, so Setup cannot see a mixture. The
        // sync channel and tuner settings are kept.
        std::lock_guard<std::mutex> lock(mutex_);
        format_ = next;
        controls_.Reset(format_, camera_);
        channel_ = format_.channel;
    }
    // The engine restarts before the hook runs, so the routine finds the new format in place.
    engine_.Restart();
    Dispatch(Q_DCF_REALLOC, 0, 0);
}

void Digitizer::Abort()
{
    engine_.Abort();
    // A call on this digitizer may be waiting in an injected hang, which stopping the engine does
    // not end.
    Library::Instance().Faults().AbortHangs(Id());
}

// Takes all format and control values under one lock, so a frame does not mix old and new
// settings.
FrameSetup Digitizer::Setup() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    FrameSetup s;
    FrameGeometry& g = s.geometry;
    const DigitizerControls& c = controls_;
    g.sizeX = format_.sizeX;
    g.sizeY = format_.sizeY;
    g.bands = format_.bands;
    g.type = SampleType::FromBits(format_.bits, format_.isSigned);
    g.offsetX = static_cast<int32_t>(c.Value(Q_SOURCE_OFFSET_X));
    g.offsetY = static_cast<int32_t>(c.Value(Q_SOURCE_OFFSET_Y));
    // The window is cut at the frame's edge: with a width of 640, an offset of 100 and a source
    // size of 640, it becomes 540.
    g.windowX = std::min(static_cast<int32_t>(c.Value(Q_SOURCE_SIZE_X)), g.sizeX - g.offsetX);
    g.windowY = std::min(static_cast<int32_t>(c.Value(Q_SOURCE_SIZE_Y)), g.sizeY - g.offsetY);
    g.scaleX = c.Value(Q_GRAB_SCALE_X);
    g.scaleY = c.Value(Q_GRAB_SCALE_Y);
    g.reverseX = c.Value(Q_GRAB_DIRECTION_X) == Q_REVERSE;
    g.reverseY = c.Value(Q_GRAB_DIRECTION_Y) == Q_REVERSE;
    g.channel = ChannelPosition(channel_);
    s.frameRate = format_.frameRate;
    s.rateLimited = FrameRateLimited();
    // Enabling the trigger is not enough; a source must be chosen as well.
    s.triggered = c.Value(Q_GRAB_TRIGGER) == Q_ENABLE && c.Value(Q_GRAB_TRIGGER_SOURCE) != 0;
    s.timeoutMs = c.Value(Q_GRAB_TIMEOUT);
    s.signal = signal_;
    // Stays disabled if the system gives no answer.
    int32_t live = Q_DISABLE;
    system_->Inquire(Q_LIVE_GRAB, live);
    s.liveGrab = live == Q_ENABLE;
    return s;
}

void Digitizer::Dispatch(int32_t type, QID buffer, uint32_t frame)
{
    // Skips building the event when nobody listens.
    if (!hooks_.Has(type))
        return;
    // The event lives on this stack, so a routine may use it only while it runs.
    DigitizerEvent event;
    event.digitizer = Id();
    event.buffer = buffer;
    event.frame = frame;
    hooks_.Dispatch(type, &event);
}

void Digitizer::FrameGrabbed(const std::shared_ptr<Buffer>& buffer, uint32_t frame)
{
    Dispatch(Q_GRAB_FRAME_END, buffer->Id(), frame);
}

// The end of a grab concerns no single frame, so its frame number is 0.
void Digitizer::GrabEnded(const std::shared_ptr<Buffer>& buffer) { Dispatch(Q_GRAB_END, buffer->Id(), 0); }

}  // namespace qor
