#pragma once
// An image or LUT buffer: its pixels (shared with its child buffers), its
// geometry, type and attribute, and its buffer-modified hooks.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qor/buffer/Pixels.h"
#include "qor/core/HookList.h"
#include "qor/core/Object.h"

namespace qor {

class Buffer;
class Call;
class System;

// Follows a buffer's pixels (a display does): told after every change, on
// the thread that made it, with the changed region in that buffer.
class BufferWatcher {
public:
    virtual ~BufferWatcher() = default;
    virtual void PixelsChanged(const Buffer& buffer, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
};

class Buffer : public Object {
public:
    // A new buffer on the system; nullptr after raising the error on call.
    static std::shared_ptr<Buffer> Allocate(Call& call, const std::shared_ptr<System>& system, int32_t bands,
                                            int32_t sizeX, int32_t sizeY, int32_t type, int32_t attribute);
    // A child of one band (0..2) or all bands (-1) over a region of parent.
    static std::shared_ptr<Buffer> Child(Call& call, const std::shared_ptr<Buffer>& parent, int32_t band,
                                         int32_t x, int32_t y, int32_t w, int32_t h);

    int32_t ObjectType() const override { return (attribute_ & Q_LUT) ? Q_LUT : Q_IMAGE; }
    QID OwnerSystem() const override;
    QID Parent() const override { return parent_ ? parent_->Id() : 0; }
    const BoardRef* Board() const override;
    void Released() override;

    const PixelView& View() const { return view_; }
    int32_t SizeX() const { return view_.sizeX; }
    int32_t SizeY() const { return view_.sizeY; }
    int32_t Bands() const { return view_.bands; }
    const SampleType& Type() const { return view_.type; }
    int32_t Attribute() const { return attribute_; }
    bool Inquire(int32_t type, int32_t& value, const void*& address) const;

    // Held while pixels are read or written, so that a grab on another thread
    // and a copy or a display never meet in the middle of a frame. Shared by a
    // buffer and its children; never held while hooks run.
    std::mutex& PixelMutex() const { return pixels_->mutex; }

    HookList& Hooks() { return hooks_; }
    void AddWatcher(const std::weak_ptr<BufferWatcher>& watcher);
    void RemoveWatcher(const BufferWatcher* watcher);
    // Tells the watchers and runs the modified hooks (unless `hooks` is false)
    // of this buffer and of its parents, for a region of this buffer.
    void NotifyModified(int32_t x, int32_t y, int32_t w, int32_t h, bool hooks = true) const;
    void NotifyModified() const { NotifyModified(0, 0, SizeX(), SizeY()); }

private:
    struct PixelBlock {
        explicit PixelBlock(size_t bytes) : data(bytes) {}
        std::vector<uint8_t> data;
        mutable std::mutex mutex;
    };

    Buffer() = default;
    void TellWatchers(int32_t x, int32_t y, int32_t w, int32_t h) const;

    std::shared_ptr<System> system_;
    std::shared_ptr<const Buffer> parent_;
    std::shared_ptr<PixelBlock> pixels_;
    std::shared_ptr<std::vector<uint8_t>> dibHeader_;
    PixelView view_;
    int32_t attribute_ = 0;
    int32_t offsetX_ = 0, offsetY_ = 0;
    int64_t reserved_ = 0;
    HookList hooks_;
    mutable std::mutex watchersMutex_;
    std::vector<std::weak_ptr<BufferWatcher>> watchers_;
};

// Holds the pixel locks of one buffer, or of two without deadlock (once when
// they share their pixels).
class PixelLock {
public:
    explicit PixelLock(const Buffer& a) : first_(a.PixelMutex()) {}
    PixelLock(const Buffer& a, const Buffer& b) : first_(a.PixelMutex(), std::defer_lock)
    {
        if (&a.PixelMutex() == &b.PixelMutex()) {
            first_.lock();
            return;
        }
        second_ = std::unique_lock<std::mutex>(b.PixelMutex(), std::defer_lock);
        std::lock(first_, second_);
    }

private:
    std::unique_lock<std::mutex> first_, second_;
};

// Band selectors: Q_RED (also a one-band buffer's band), Q_GREEN, Q_BLUE ->
// 0..2; Q_ALL_BAND -> -1; anything else, or a band the buffer lacks -> -2.
int32_t BandIndex(int32_t band, int32_t bandCount);

}  // namespace qor
