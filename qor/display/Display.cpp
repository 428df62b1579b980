/*
 * Shows one buffer by rendering it into an image of four bytes a pixel that a window can read.
 * Show registers the display as the buffer's watcher; PixelsChanged repaints the changed part
 * through Refresh, and Notify then calls the routine, which can fetch the result with LockImage.
 * mutex_ guards the settings, the shown buffer and the window, imageMutex_ the rendered image, and
 * notifyMutex_ the routine. mutex_ is released before rendering or notifying, because those steps
 * take locks themselves.
 */
#include "qor/display/Display.h"

#include <strings.h>

#include <algorithm>

#include "qor/core/Call.h"
#include "qor/core/Library.h"
#include "qor/core/Output.h"
#include "qor/system/System.h"

namespace qor {

namespace {

constexpr size_t kFormatTextSize = 384;
constexpr int32_t kRgbKey = 0x40000000;  // a key colour given as 0x40BBGGRR, else a palette index

bool OnOff(int32_t v) { return v == Q_ENABLE || v == Q_DISABLE; }

}  // namespace

Display::Display(std::shared_ptr<System> system, int32_t number, std::string format, int32_t initFlag)
    : system_(std::move(system)), number_(number), format_(std::move(format)), initFlag_(initFlag)
{
}

// Q_DEFAULT means display 0, and valid numbers run from 0 to displayCount - 1. The format name is
// compared without regard to letter case but kept as given, which is how Q_FORMAT answers it. On
// refusal the call carries the error and the result is null.
std::shared_ptr<Display> Display::Allocate(Call& call, const std::shared_ptr<System>& system, int32_t number,
                                           const char* format, int32_t initFlag)
{
    const QSYSTEMDESCRIPTOR& d = system->Descriptor();
    if (number == Q_DEFAULT)
        number = 0;
    if (number < 0 || number >= d.displayCount) {
        call.Fail(QERR_DEVICE_NOT_PRESENT,
                  std::string("System ") + d.family + " has no display " + std::to_string(number) + ".");
        return nullptr;
    }
    const std::string name = format ? format : "";
    if (strcasecmp(name.c_str(), "Q_DEFAULT") != 0 && strcasecmp(name.c_str(), "Q_WINDOWED") != 0) {
        call.Fail(QERR_INVALID_PARAMETER, "The display format \"" + name + "\" is not Q_DEFAULT or Q_WINDOWED.");
        return nullptr;
    }
    std::shared_ptr<Display> display(new Display(system, number, name, initFlag));
    Library::Instance().Objects().Insert(display);
    return display;
}

QID Display::OwnerSystem() const { return system_->Id(); }

const BoardRef* Display::Board() const { return system_->Board(); }

void Display::Released()
{
    std::shared_ptr<Buffer> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // From here on Refresh and PixelsChanged do nothing, so a late change of the buffer cannot
        // paint a freed display.
        released_ = true;
        old = std::move(shown_);
    }
    // Done with mutex_ released, as in Show and Deselect, because a change notification may be
    // waiting for that mutex in PixelsChanged.
    if (old)
        old->RemoveWatcher(this);
    // Takes notifyMutex_, so a routine running on another thread has returned before this does.
    SetNotify(nullptr, nullptr);
}

// Writes the answer to out and repeats it in result; false means an unknown type, with nothing
// written.
bool Display::Inquire(int32_t type, void* out, int32_t& result) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Settings& s = settings_;
    // The display's own reference keeps a freed buffer in memory, so the library is asked whether
    // it is still registered; if not, selection and size answer 0.
    const bool live = shown_ && Library::Instance().Objects().Find(shown_->Id()) == shown_;
    const auto answer = [&](int32_t v) {
        WriteInt(out, v);
        result = v;
        return true;
    };
    switch (type) {
    case Q_SELECTED: return answer(live ? static_cast<int32_t>(shown_->Id()) : 0);
    case Q_SIZE_X: return answer(live ? shown_->SizeX() : 0);
    case Q_SIZE_Y: return answer(live ? shown_->SizeY() : 0);
    case Q_KEY_SUPPORTED: return answer(1);
    case Q_KEY_MODE: return answer(s.keyMode);
    case Q_KEY_COLOR: return answer(s.keyColor);
    case Q_OWNER_SYSTEM: return answer(static_cast<int32_t>(system_->Id()));
    case Q_NUMBER: return answer(number_);
    case Q_INIT_FLAG: return answer(initFlag_);
    case Q_OFFSET_X: return answer(s.panX);
    case Q_OFFSET_Y: return answer(s.panY);
    case Q_DISPLAY_16_TO_8: return answer(s.sixteenToEight ? Q_ENABLE : Q_DISABLE);
    case Q_DISPLAY_16_TO_8_SHIFT:
        // The default shift keeps the top 8 bits: 4 for a 12-bit buffer, 0 for 8 bits or fewer,
        // and 8 when nothing is shown.
        return answer(s.shift != Q_DEFAULT ? s.shift : std::max(0, (shown_ ? shown_->Type().bits : 16) - 8));
    case Q_WINDOW_MOVE: return answer(s.windowMove);
    case Q_WINDOW_RESIZE: return answer(s.windowResize);
    case Q_THREAD_PRIORITY: return answer(s.threadPriority);
    case Q_FORMAT:
        WriteText(out, format_, kFormatTextSize);
        // For text the result is the length of the format, not a value.
        result = static_cast<int32_t>(format_.size());
        return true;
    default: return false;
    }
}

// Runs the change under mutex_, then lets go of it, since Refresh and Notify lock it again and it
// is not recursive. With render false the image stays as it is and the window is just told to look
// again.
void Display::Change(const std::function<void(Settings&)>& change, bool render)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        change(settings_);
    }
    if (render)
        Refresh(0, 0, 0, 0);
    else
        Notify();
}

void Display::Control(Call& call, int32_t type, intptr_t value)
{
    const int32_t v = static_cast<int32_t>(value);
    // A value that changes when cut to 32 bits is refused rather than stored as a different
    // number.
    if (v != value)
        return call.Fail(QERR_INVALID_CONTROL_VALUE, "The value does not fit 32 bits.");
    switch (type) {
    case Q_DISPLAY_16_TO_8:
        // A break leaves the switch for the invalid-value error at the end; accepted values return
        // from their case.
        if (!OnOff(v))
            break;
        return Change([&](Settings& s) { s.sixteenToEight = v == Q_ENABLE; }, true);
    case Q_DISPLAY_16_TO_8_SHIFT:
        if (v != Q_DEFAULT && (v < 0 || v > 16))
            break;
        return Change([&](Settings& s) { s.shift = v; }, true);
    case Q_WINDOW_MOVE:
    case Q_WINDOW_RESIZE:
        if (!OnOff(v))
            break;
        return Change([&](Settings& s) { (type == Q_WINDOW_MOVE ? s.windowMove : s.windowResize) = v; }, false);
    case Q_THREAD_PRIORITY: return Change([&](Settings& s) { s.threadPriority = v; }, false);
    default: return call.Fail(QERR_INVALID_CONTROL_TYPE);
    }
    call.Fail(QERR_INVALID_CONTROL_VALUE);
}

// A null buffer clears the display. With setWindow false the present window is kept.
void Display::Show(Call& call, const std::shared_ptr<Buffer>& buffer, bool setWindow, void* window)
{
    if (buffer && (buffer->ObjectType() != Q_IMAGE || !(buffer->Attribute() & Q_DISP)))
        return call.Fail(QERR_BUFFER_ATTRIBUTE, "A display shows image buffers with the Q_DISP attribute.");
    std::shared_ptr<Buffer> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = shown_;
        shown_ = buffer;
        if (setWindow)
            window_ = window;
    }
    // Showing the same buffer again leaves its watcher alone, so it is neither lost nor registered
    // twice.
    if (old && old != buffer)
        old->RemoveWatcher(this);
    // The display owns a reference to the buffer, so the buffer gets a weak one back; two strong
    // ones would keep both alive forever.
    if (buffer && old != buffer)
        buffer->AddWatcher(weak_from_this());
    Refresh(0, 0, 0, 0);
}

void Display::Deselect(Call& call, QID buffer)
{
    std::shared_ptr<Buffer> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The ID must match, so a caller cannot clear a buffer that another selection has put in
        // its place.
        if (!shown_ || shown_->Id() != buffer)
            return call.Fail(QERR_INVALID_PARAMETER,
                             "Buffer " + std::to_string(buffer) + " is not shown on this display.");
        old = std::move(shown_);
    }
    old->RemoveWatcher(this);
    Refresh(0, 0, 0, 0);
}

void Display::Pan(int32_t x, int32_t y)
{
    // Panning does not alter the rendered pixels; the offsets reach the window through LockImage.
    Change(
        [&](Settings& s) {
            s.panX = x;
            s.panY = y;
        },
        false);
}

void Display::OverlayKey(Call& call, int32_t mode, int32_t condition, int32_t mask, int32_t color)
{
    // Switching keying off leaves the mask and colour stored, and the other arguments are not
    // checked.
    if (mode == Q_KEY_OFF)
        return Change([](Settings& s) { s.keyMode = Q_KEY_OFF; }, true);
    if (mode != Q_KEY_ON_COLOR || condition != Q_EQUAL)
        return call.Fail(QERR_INVALID_PARAMETER, "Keying is Q_KEY_ON_COLOR with Q_EQUAL, or Q_KEY_OFF.");
    Change(
        [&](Settings& s) {
            s.keyMode = Q_KEY_ON_COLOR;
            s.keyMask = mask;
            s.keyColor = color;
        },
        true);
}

// Reads settings_ without locking, so the caller must hold mutex_, as Refresh does.
RenderSettings Display::RenderSettingsFor(const Buffer& buffer) const
{
    const Settings& s = settings_;
    RenderSettings r;
    r.sixteenToEight = s.sixteenToEight;
    r.shift = s.shift != Q_DEFAULT ? s.shift : std::max(0, buffer.Type().bits - 8);
    r.keyed = s.keyMode == Q_KEY_ON_COLOR;
    r.keyMask = static_cast<uint32_t>(s.keyMask) & 0xFF;
    const uint32_t c = static_cast<uint32_t>(s.keyColor);
    // With the flag set, the colour is split into bytes: 0x40102030 gives blue 0x10, green 0x20
    // and red 0x30. Without it, index 5 sets all three components to 5.
    const bool rgb = (s.keyColor & kRgbKey) != 0;
    r.keyRed = c & 0xFF;
    r.keyGreen = rgb ? (c >> 8) & 0xFF : r.keyRed;
    r.keyBlue = rgb ? (c >> 16) & 0xFF : r.keyRed;
    return r;
}

// Repaints the given part, or everything when the width or height is zero or less. The part must
// already lie within the buffer, which PixelsChanged sees to.
void Display::Refresh(int32_t x, int32_t y, int32_t w, int32_t h)
{
    std::shared_ptr<Buffer> shown;
    RenderSettings settings;
    {
        // Takes a consistent copy of buffer and settings; the shared pointer then keeps the buffer
        // alive while it is rendered without mutex_.
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_)
            return;
        shown = shown_;
        if (shown)
            settings = RenderSettingsFor(*shown);
    }
    if (!shown) {
        std::lock_guard<std::mutex> image(imageMutex_);
        // An empty image is how LockImage knows that nothing is shown.
        image_.clear();
        imageX_ = imageY_ = 0;
        ++serial_;
    } else {
        PixelLock pixels(*shown);
        std::lock_guard<std::mutex> image(imageMutex_);
        renderer_.Prepare(shown->Type(), settings);
        const int32_t width = renderer_.Width(shown->SizeX());
        // A new size makes the old image useless, so it is cleared and painted whole; otherwise
        // the pixels outside the given part are kept.
        if (width != imageX_ || shown->SizeY() != imageY_ || w <= 0 || h <= 0) {
            image_.assign(size_t(width) * shown->SizeY(), 0);
            imageX_ = width;
            imageY_ = shown->SizeY();
            x = y = 0;
            w = shown->SizeX();
            h = shown->SizeY();
        }
        renderer_.Render(shown->View(), x, y, w, h, image_.data(), imageX_);
        ++serial_;
    }
    // Both image and pixel locks are released by now, so the routine can call LockImage.
    Notify();
}

void Display::PixelsChanged(const Buffer& buffer, int32_t x, int32_t y, int32_t w, int32_t h)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A change may still arrive from a buffer that has just been replaced; it is ignored.
        if (released_ || shown_.get() != &buffer)
            return;
    }
    // Clips to the buffer: x = -5 with w = 10 becomes columns 0 to 4.
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    const int32_t right = std::min(x + w, buffer.SizeX()), bottom = std::min(y + h, buffer.SizeY());
    // An empty part must stop here, because Refresh would take its zero size as a full repaint.
    if (right > left && bottom > top)
        Refresh(left, top, right - left, bottom - top);
}

void Display::Notify()
{
    void* window = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        window = window_;
    }
    // Held during the call so the routine cannot be replaced under it. The mutex is recursive, so
    // the routine may itself call Pan or SetNotify.
    std::lock_guard<std::recursive_mutex> lock(notifyMutex_);
    if (notify_)
        notify_(Id(), window, notifyData_);
}

void Display::SetNotify(QDISPLAYNOTIFYPTR routine, void* userData)
{
    std::lock_guard<std::recursive_mutex> lock(notifyMutex_);
    notify_ = routine;
    notifyData_ = userData;
}

// On success the caller's lock holds imageMutex_, and the pixel pointer is valid only as long as
// it does, since a Refresh may reallocate the image. On false the lock is free, yet pan and window
// are filled in.
bool Display::LockImage(QDISPLAYIMAGE& image, std::unique_lock<std::mutex>& lock) const
{
    image = QDISPLAYIMAGE{};
    {
        std::lock_guard<std::mutex> settings(mutex_);
        image.panX = settings_.panX;
        image.panY = settings_.panY;
        image.window = window_;
    }
    lock = std::unique_lock<std::mutex>(imageMutex_);
    if (image_.empty()) {
        lock.unlock();
        return false;
    }
    image.sizeX = imageX_;
    image.sizeY = imageY_;
    // Bytes per row at four bytes a pixel: 640 pixels give 2560.
    image.pitch = imageX_ * 4;
    image.pixels = image_.data();
    // The number rises with each repaint or clearing, so a reader can tell whether the image has
    // changed since its last look.
    image.serial = serial_;
    return true;
}

}  // namespace qor
