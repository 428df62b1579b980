#pragma once
// One allocated display of a system: the buffer it shows, how it shows it
// (16-to-8 shift, keying, pan), and the 32-bit image of that buffer that a
// window paints. The image is rendered again, on the thread that changed the
// buffer, whenever the buffer changes; then the window is told.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qor/buffer/Buffer.h"
#include "qor/core/Object.h"
#include "qor/display/DisplayRender.h"

namespace qor {

class Call;
class System;

class Display : public Object, public BufferWatcher, public std::enable_shared_from_this<Display> {
public:
    // A new display in the object table; nullptr after raising the error.
    static std::shared_ptr<Display> Allocate(Call& call, const std::shared_ptr<System>& system, int32_t number,
                                             const char* format, int32_t initFlag);

    int32_t ObjectType() const override { return Q_DISPLAY; }
    QID OwnerSystem() const override;
    const BoardRef* Board() const override;
    void Released() override;

    bool Inquire(int32_t type, void* out, int32_t& result) const;
    void Control(Call& call, int32_t type, intptr_t value);
    // Shows the buffer (nullptr: none) in the window it has.
    void Select(Call& call, const std::shared_ptr<Buffer>& buffer) { Show(call, buffer, false, nullptr); }
    // Shows the buffer in this window (either may be null).
    void SelectWindow(Call& call, const std::shared_ptr<Buffer>& buffer, void* window)
    {
        Show(call, buffer, true, window);
    }
    void Deselect(Call& call, QID buffer);
    void Pan(int32_t x, int32_t y);
    void OverlayKey(Call& call, int32_t mode, int32_t condition, int32_t mask, int32_t color);

    // The image as a window paints it; held (and kept from changing) until
    // the lock is dropped. False when no buffer is shown.
    bool LockImage(QDISPLAYIMAGE& image, std::unique_lock<std::mutex>& lock) const;
    // The routine told after every new image (nullptr: none). Returns when a
    // call of the previous routine on another thread has ended.
    void SetNotify(QDISPLAYNOTIFYPTR routine, void* userData);

    void PixelsChanged(const Buffer& buffer, int32_t x, int32_t y, int32_t w, int32_t h) override;

private:
    struct Settings {
        bool sixteenToEight = true;
        int32_t shift = Q_DEFAULT;  // Q_DEFAULT: the buffer's bits less 8
        int32_t keyMode = Q_KEY_OFF, keyMask = 0, keyColor = 0;
        int32_t windowMove = Q_ENABLE, windowResize = Q_ENABLE, threadPriority = 0;
        int32_t panX = 0, panY = 0;
    };

    Display(std::shared_ptr<System> system, int32_t number, std::string format, int32_t initFlag);
    void Show(Call& call, const std::shared_ptr<Buffer>& buffer, bool setWindow, void* window);
    RenderSettings RenderSettingsFor(const Buffer& buffer) const;
    // Renders the region of the shown buffer (the whole when w is 0) and tells the window.
    void Refresh(int32_t x, int32_t y, int32_t w, int32_t h);
    void Notify();
    void Change(const std::function<void(Settings&)>& change, bool render);

    std::shared_ptr<System> system_;
    int32_t number_;
    std::string format_;
    int32_t initFlag_;

    mutable std::mutex mutex_;  // settings, the shown buffer, the window
    Settings settings_;
    std::shared_ptr<Buffer> shown_;
    void* window_ = nullptr;
    bool released_ = false;

    mutable std::mutex imageMutex_;  // the image and its renderer
    Renderer renderer_;
    std::vector<uint32_t> image_;
    int32_t imageX_ = 0, imageY_ = 0;
    uint32_t serial_ = 0;

    std::recursive_mutex notifyMutex_;  // held while the routine runs
    QDISPLAYNOTIFYPTR notify_ = nullptr;
    void* notifyData_ = nullptr;
};

}  // namespace qor
