#pragma once
// An image or LUT buffer: its pixels (shared with its child buffers), its
// geometry, type and attribute, and its buffer-modified hooks.
#include <memory>
#include <string>
#include <vector>

#include "qor/buffer/Pixels.h"
#include "qor/core/HookList.h"
#include "qor/core/Object.h"

namespace qor {

class Call;
class System;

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

    HookList& Hooks() { return hooks_; }
    // Runs the modified hooks of this buffer and of its parents for a region.
    void NotifyModified(int32_t x, int32_t y, int32_t w, int32_t h) const;
    void NotifyModified() const { NotifyModified(0, 0, SizeX(), SizeY()); }

private:
    Buffer() = default;

    std::shared_ptr<System> system_;
    std::shared_ptr<const Buffer> parent_;
    std::shared_ptr<std::vector<uint8_t>> pixels_;
    std::shared_ptr<std::vector<uint8_t>> dibHeader_;
    PixelView view_;
    int32_t attribute_ = 0;
    int32_t offsetX_ = 0, offsetY_ = 0;
    int64_t reserved_ = 0;
    HookList hooks_;
};

// Band selectors: Q_RED (also a one-band buffer's band), Q_GREEN, Q_BLUE ->
// 0..2; Q_ALL_BAND -> -1; anything else, or a band the buffer lacks -> -2.
int32_t BandIndex(int32_t band, int32_t bandCount);

}  // namespace qor
