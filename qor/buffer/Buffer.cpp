/*
 * Creates pixel buffers and child views of them, answers questions about them and passes on word
 * of changes. Allocate checks the request, reserves the bytes on the system, then allocates the
 * pixels and lays a PixelView over them, planar or DIB. Child makes a second view on the same
 * pixel block, so a write through one shows in the other. NotifyModified climbs from a buffer
 * through its parents, telling watchers and hooks at each level. Released returns the reservation,
 * which must match what Allocate took.
 */
#include "qor/buffer/Buffer.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <new>

#include "qor/core/Call.h"
#include "qor/core/HookEvent.h"
#include "qor/system/System.h"

namespace qor {

namespace {

constexpr int32_t kMaxSize = 32767;
constexpr int32_t kKnownAttributes = Q_IMAGE | Q_LUT | Q_GRAB | Q_PROC | Q_DISP | Q_DIB | Q_BOTTOM_UP;

// The cast makes negative values print as their bit pattern: -1 becomes 0xFFFFFFFF, ten characters
// and a terminator, which fit the 16 bytes.
std::string Hex(int32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(v));
    return text;
}

// Tests form one chain, so the first broken rule is the one reported. Later tests rely on earlier
// ones; the system's depth limit, for instance, is compared only once the type word is well
// formed.
bool CheckRequest(Call& call, const System& system, int32_t bands, int32_t sizeX, int32_t sizeY, int32_t type,
                  int32_t attribute)
{
    const QSYSTEMDESCRIPTOR& d = system.Descriptor();
    // The low byte of the type word is the depth; besides it only the Q_SIGNED flag may be set.
    const int32_t bits = type & 0xFF;
    if (bands != 1 && bands != 3) {
        call.Fail(QERR_BUFFER_BAND, "A buffer has 1 or 3 bands, not " + std::to_string(bands) + ".");
    } else if (sizeX < 1 || sizeY < 1 || sizeX > kMaxSize || sizeY > kMaxSize) {
        call.Fail(QERR_BUFFER_SIZE, "Size " + std::to_string(sizeX) + " x " + std::to_string(sizeY) +
                                        " is outside 1..32767.");
    } else if (bits < 1 || bits > 32 || (type & ~(0xFF | Q_SIGNED)) != 0) {
        call.Fail(QERR_BUFFER_TYPE, "Type " + Hex(type) + " is not a depth of 1 to 32 bits.");
    } else if (bits > d.maxBits) {
        call.Fail(QERR_BUFFER_TYPE, std::string("System ") + d.family + " holds at most " +
                                        std::to_string(d.maxBits) + " bits.");
    } else if ((attribute & ~kKnownAttributes) != 0 || ((attribute & Q_IMAGE) != 0) == ((attribute & Q_LUT) != 0)) {
        // Exactly one of Q_IMAGE and Q_LUT is required: having neither or both makes the two sides
        // of the comparison equal and fails.
        call.Fail(QERR_BUFFER_ATTRIBUTE, "Attribute " + Hex(attribute) + " is not Q_IMAGE or Q_LUT with known flags.");
    } else if ((attribute & ~(Q_IMAGE | Q_LUT | Q_BOTTOM_UP) & ~d.bufferAttributes) != 0) {
        // Q_IMAGE, Q_LUT and Q_BOTTOM_UP are left out of this comparison, so a system's descriptor
        // need not list them.
        call.Fail(QERR_BUFFER_ATTRIBUTE, std::string("System ") + d.family + " cannot hold attribute " +
                                             Hex(attribute) + ".");
    } else if ((attribute & (Q_DIB | Q_BOTTOM_UP)) == Q_BOTTOM_UP || ((attribute & Q_DIB) && bits != 8)) {
        call.Fail(QERR_BUFFER_ATTRIBUTE, "Q_DIB buffers have 8 bits; Q_BOTTOM_UP needs Q_DIB.");
    } else {
        return true;
    }
    return false;
}

// Rounds the row up to a multiple of 4 bytes: 5 pixels of 3 bands take 15 bytes and become 16,
// while 640 pixels take 1920 and stay so.
ptrdiff_t DibRow(int32_t w, int32_t bands) { return (ptrdiff_t(w) * bands + 3) & ~ptrdiff_t(3); }

size_t LayoutBytes(int32_t bands, int32_t w, int32_t h, SampleType t, int32_t attribute)
{
    if (attribute & Q_DIB)
        return size_t(DibRow(w, bands)) * h;
    // The first factor is widened so that the product is computed in size_t; the largest 3-band,
    // 32-bit buffer needs about 12.9 billion bytes, too many for 32 bits.
    return size_t(w) * h * bands * t.bytes;
}

// Planar layout, or the packed DIB layout (B, G, R; rows padded to 4 bytes).
PixelView Layout(uint8_t* base, int32_t bands, int32_t w, int32_t h, SampleType t, int32_t attribute)
{
    if (!(attribute & Q_DIB))
        return PixelView::Planar(base, w, h, bands, t);
    const ptrdiff_t row = DibRow(w, bands);
    PixelView v;
    v.sizeX = w;
    v.sizeY = h;
    v.bands = bands;
    v.type = t;
    const bool bottomUp = (attribute & Q_BOTTOM_UP) != 0;
    // Bottom-up images keep row 0 last in memory and step back with a negative pitch. With 480
    // rows of 1920 bytes, row 0 starts at 479 * 1920 = 919680. Code that uses the view sees the
    // same top-down coordinates either way.
    uint8_t* top = bottomUp ? base + (h - 1) * row : base;
    // Band 0 is red, stored third in each pixel, so three bands get the offsets 2, 1 and 0. The
    // step between pixels equals the band count, as samples are one byte.
    for (int32_t k = 0; k < bands; ++k)
        v.planes[k] = {top + (bands == 3 ? 2 - k : 0), bands, bottomUp ? -row : row};
    return v;
}

std::shared_ptr<std::vector<uint8_t>> DibHeader(int32_t bands, int32_t w, int32_t h, int32_t attribute,
                                                size_t imageBytes)
{
    // One band needs a colour table of 256 entries of 4 bytes; three bands carry their colours
    // directly and have none.
    const size_t palette = bands == 1 ? 256 * 4 : 0;
    auto block = std::make_shared<std::vector<uint8_t>>(sizeof(QDIBHEADER) + palette, 0);
    QDIBHEADER header{};
    header.biSize = sizeof(QDIBHEADER);
    header.biWidth = w;
    // In a DIB header a positive height means bottom-up rows and a negative one top-down, so the
    // sign must agree with Layout.
    header.biHeight = (attribute & Q_BOTTOM_UP) ? h : -h;
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(bands * 8);
    header.biSizeImage = static_cast<uint32_t>(imageBytes);
    header.biClrUsed = bands == 1 ? 256 : 0;
    std::memcpy(block->data(), &header, sizeof header);
    // A grey ramp: entry 100 gets 100 in its three colour bytes, and the fourth stays 0 from the
    // block's initial fill.
    for (size_t i = 0; i < palette / 4; ++i)
        for (int c = 0; c < 3; ++c)
            (*block)[sizeof header + i * 4 + c] = static_cast<uint8_t>(i);
    return block;
}

}  // namespace

int32_t BandIndex(int32_t band, int32_t bandCount)
{
    // Gives -1 for all bands and -2 for an unknown one, so callers must tell the two negatives
    // apart.
    int32_t index = band == Q_ALL_BAND ? -1 : band == Q_RED ? 0 : band == Q_GREEN ? 1 : band == Q_BLUE ? 2 : -2;
    // A valid name can still be missing: Q_BLUE is index 2, and with one band the result is -2.
    return index >= bandCount ? -2 : index;
}

std::shared_ptr<Buffer> Buffer::Allocate(Call& call, const std::shared_ptr<System>& system, int32_t bands,
                                         int32_t sizeX, int32_t sizeY, int32_t type, int32_t attribute)
{
    if (!CheckRequest(call, *system, bands, sizeX, sizeY, type, attribute))
        return nullptr;
    const SampleType t = SampleType::FromTypeWord(type);
    const size_t bytes = LayoutBytes(bands, sizeX, sizeY, t, attribute);
    // Reserved before allocating, so the system's limit holds even if the host has memory to
    // spare. A failure after this point has to give the bytes back, as the catch below does.
    if (!system->Reserve(static_cast<int64_t>(bytes))) {
        call.Fail(QERR_SYSTEM_MEMORY, std::to_string(bytes >> 20) + " MiB do not fit the " +
                                          std::to_string(system->Descriptor().memoryMiB) + " MiB of system " +
                                          system->Descriptor().family + ".");
        return nullptr;
    }
    std::shared_ptr<Buffer> buffer(new Buffer);
    try {
        buffer->pixels_ = std::make_shared<PixelBlock>(bytes);
    } catch (const std::bad_alloc&) {
        system->Unreserve(static_cast<int64_t>(bytes));
        call.Fail(QERR_OUT_OF_MEMORY, std::to_string(bytes) + " bytes could not be allocated.");
        return nullptr;
    }
    buffer->system_ = system;
    // Remembered so that Released can return exactly this amount.
    buffer->reserved_ = static_cast<int64_t>(bytes);
    buffer->attribute_ = attribute;
    buffer->view_ = Layout(buffer->pixels_->data.data(), bands, sizeX, sizeY, t, attribute);
    if (attribute & Q_DIB)
        buffer->dibHeader_ = DibHeader(bands, sizeX, sizeY, attribute, bytes);
    return buffer;
}

std::shared_ptr<Buffer> Buffer::Child(Call& call, const std::shared_ptr<Buffer>& parent, int32_t band, int32_t x,
                                      int32_t y, int32_t w, int32_t h)
{
    // The sums are made in 64 bits, so a huge offset plus a width cannot wrap round and pass as
    // inside.
    if (x < 0 || y < 0 || w < 1 || h < 1 || int64_t(x) + w > parent->SizeX() || int64_t(y) + h > parent->SizeY()) {
        call.Fail(QERR_CHILD_REGION, "Region " + std::to_string(x) + "," + std::to_string(y) + " " +
                                         std::to_string(w) + "x" + std::to_string(h) + " is not inside " +
                                         std::to_string(parent->SizeX()) + "x" + std::to_string(parent->SizeY()) +
                                         ".");
        return nullptr;
    }
    std::shared_ptr<Buffer> child(new Buffer);
    child->system_ = parent->system_;
    // Keeps the parent alive while the child exists and forms the chain that NotifyModified
    // climbs.
    child->parent_ = parent;
    // Shares the pixel block and copies nothing, so no Reserve call is made for a child.
    child->pixels_ = parent->pixels_;
    child->attribute_ = parent->attribute_;
    // Relative to the direct parent; a child of a child does not store its position in the
    // outermost buffer.
    child->offsetX_ = x;
    child->offsetY_ = y;
    child->view_ = parent->view_.Region(x, y, w, h);
    // A negative band keeps all the parent's bands in the view.
    if (band >= 0)
        child->view_ = child->view_.Band(band);
    return child;
}

QID Buffer::OwnerSystem() const { return system_->Id(); }

const BoardRef* Buffer::Board() const { return system_->Board(); }

void Buffer::Released()
{
    hooks_.Clear();
    system_->Unreserve(reserved_);
    // Cleared so that a second call returns nothing more to the system.
    reserved_ = 0;
}

// Returns false only for an unknown type. Results that are pointers go to address, and value then
// just tells whether there is one.
bool Buffer::Inquire(int32_t type, int32_t& value, const void*& address) const
{
    switch (type) {
    case Q_SIZE_X: value = SizeX(); return true;
    case Q_SIZE_Y: value = SizeY(); return true;
    case Q_SIZE_BAND: value = Bands(); return true;
    case Q_SIZE_BIT: value = Type().bits; return true;
    case Q_TYPE: value = Type().TypeWord(); return true;
    case Q_SIGN: value = Type().isSigned ? Q_SIGNED : Q_UNSIGNED; return true;
    case Q_ATTRIBUTE: value = attribute_; return true;
    case Q_OWNER_SYSTEM: value = static_cast<int32_t>(OwnerSystem()); return true;
    case Q_PARENT_ID: value = static_cast<int32_t>(Parent()); return true;
    case Q_PARENT_OFFSET_X: value = offsetX_; return true;
    case Q_PARENT_OFFSET_Y: value = offsetY_; return true;
    // Negative for a bottom-up DIB, for example -1920.
    case Q_PITCH_BYTE: value = static_cast<int32_t>(view_.planes[0].pitch); return true;
    case Q_HOST_ADDRESS:
        // Right for planar buffers. In a DIB the lowest address belongs to the last band, blue at
        // offset 0, and with a negative pitch to the last row, so the next step replaces it.
        address = view_.planes[0].origin;
        if (attribute_ & Q_DIB)  // a DIB's pixels start at its first row in memory
            address = view_.planes[Bands() - 1].At(0, view_.planes[0].pitch < 0 ? SizeY() - 1 : 0);
        value = 1;
        return true;
    case Q_WINDOW_DIB_HEADER:
        // Children get none, since the header describes the size of the whole allocated image and
        // not their region.
        address = (dibHeader_ && !parent_) ? dibHeader_->data() : nullptr;
        value = address ? 1 : 0;
        return true;
    default: return false;
    }
}

void Buffer::AddWatcher(const std::weak_ptr<BufferWatcher>& watcher)
{
    std::lock_guard<std::mutex> lock(watchersMutex_);
    watchers_.push_back(watcher);
}

void Buffer::RemoveWatcher(const BufferWatcher* watcher)
{
    std::lock_guard<std::mutex> lock(watchersMutex_);
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(),
                                   [&](const std::weak_ptr<BufferWatcher>& w) {
                                       auto held = w.lock();
                                       // Expired watchers are removed along with the requested
                                       // one, which keeps the list from filling with dead entries.
                                       return !held || held.get() == watcher;
                                   }),
                    watchers_.end());
}

void Buffer::TellWatchers(int32_t x, int32_t y, int32_t w, int32_t h) const
{
    // Strong references are collected under the mutex and called after it is released. A watcher
    // can therefore add or remove watchers from its callback without deadlock, and it cannot be
    // destroyed during the call.
    std::vector<std::shared_ptr<BufferWatcher>> live;
    {
        std::lock_guard<std::mutex> lock(watchersMutex_);
        for (const auto& weak : watchers_)
            if (auto held = weak.lock())
                live.push_back(std::move(held));
    }
    for (const auto& watcher : live)
        watcher->PixelsChanged(*this, x, y, w, h);
}

// With hooks false only the watchers are told. The walk goes upwards, so other children that
// overlap the region hear nothing from their own lists.
void Buffer::NotifyModified(int32_t x, int32_t y, int32_t w, int32_t h, bool hooks) const
{
    // One event is reused for all levels and refilled before each dispatch, because buffer id and
    // offsets differ at each.
    BufferEvent event;
    for (const Buffer* b = this; b; b = b->parent_.get()) {
        b->TellWatchers(x, y, w, h);
        if (hooks && b->hooks_.Has(Q_MODIFIED)) {
            event.buffer = b->Id();
            event.offsetX = x;
            event.offsetY = y;
            event.sizeX = w;
            event.sizeY = h;
            b->hooks_.Dispatch(Q_MODIFIED, &event);
        }
        // Converts to the parent's coordinates for the next round: a change at 10,5 in a child
        // placed at 100,50 is at 110,55 in its parent. The size stays the same. This must follow
        // the calls above, which need this level's own coordinates.
        x += b->offsetX_;
        y += b->offsetY_;
    }
}

}  // namespace qor
