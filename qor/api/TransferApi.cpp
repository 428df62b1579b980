// The buffer entry points that move pixels to and from the caller's memory.
#include "qor/api/BufferLookup.h"
#include "qor/buffer/UserFormat.h"

using qor::Call;
using qor::Fn;

namespace {

// A get (put = false) or put of a region in a data format.
void Transfer(Call& call, QID bufId, int32_t format, int32_t band, int32_t x, int32_t y, int32_t w, int32_t h,
              const void* memory, bool put)
{
    // The checks below run before any pixel is touched: buffer, band, region, address, then
    // format. The first that fails ends the transfer with its error.
    if (!call.Proceed())
        return;
    auto buffer = qor::LookupBuffer(call, bufId);
    // LookupBand sets this to the band number; a negative result means all bands, and the view is
    // then not narrowed.
    int32_t index = 0;
    if (!buffer || !qor::LookupBand(call, band, buffer->Bands(), index))
        return;
    // Q_DEFAULT means up to the right edge: x = 100 in a buffer 640 wide gives w = 540. Height
    // works the same way below.
    if (w == Q_DEFAULT)
        w = buffer->SizeX() - x;
    if (h == Q_DEFAULT)
        h = buffer->SizeY() - y;
    // Comes after the defaults are replaced, so it judges the final sizes, including one made zero
    // or negative by an offset beyond the edge.
    if (!qor::CheckRegion(call, *buffer, x, y, w, h))
        return;
    if (!memory)
        return call.Fail(QERR_INVALID_PARAMETER, "No data address.");
    // From here on coordinates count from the region's own corner, so the copy code needs no
    // offsets.
    qor::PixelView region = buffer->View().Region(x, y, w, h);
    if (index >= 0)
        region = region.Band(index);
    qor::UserFormat user;
    std::string why;
    // Parsed before the lock is taken and before any copy, so a format that does not suit the
    // region leaves both the buffer and the caller's memory unchanged.
    if (!user.Parse(format, index, region, why))
        return call.Fail(QERR_BUFFER_FORMAT, why);
    {
        qor::PixelLock lock(*buffer);
        // Casting const away is valid because the get entry points receive a writable pointer.
        // Returning here also skips the notification, as reading changes no pixels.
        if (!put)
            return user.Get(region, const_cast<void*>(memory));
        user.Put(memory, region);
    }
    // Reached by a put only, after the pixel lock is released, so watchers and hooks run without
    // it. The region is in this buffer's coordinates.
    buffer->NotifyModified(x, y, w, h);
}

// Lets the whole-buffer calls name their size before Transfer has looked the buffer up. It stays
// silent on an unknown id and gives 1 as a filler; Transfer then reports the id before it uses the
// size.
int32_t Width(QID bufId)
{
    auto b = qor::Library::Instance().Objects().FindAs<qor::Buffer>(bufId);
    return b ? b->SizeX() : 1;
}

// Follows the same rule as Width for an unknown id.
int32_t Height(QID bufId)
{
    auto b = qor::Library::Instance().Objects().FindAs<qor::Buffer>(bufId);
    return b ? b->SizeY() : 1;
}

}  // namespace

extern "C" QOR_API void QbufGet(QID bufId, void* userArrayPtr)
{
    Call call(Fn::QbufGet, bufId, userArrayPtr);
    Transfer(call, bufId, Q_PLANAR, Q_ALL_BAND, 0, 0, Width(bufId), Height(bufId), userArrayPtr, false);
}

extern "C" QOR_API void QbufGet1d(QID bufId, int32_t offX, int32_t sizeX, void* userArrayPtr)
{
    Call call(Fn::QbufGet1d, bufId, offX, sizeX, userArrayPtr);
    // One-dimensional access is a region of height 1 in row 0, so offX and sizeX must fit within
    // that row.
    Transfer(call, bufId, Q_PLANAR, Q_ALL_BAND, offX, 0, sizeX, 1, userArrayPtr, false);
}

extern "C" QOR_API void QbufGet2d(QID bufId, int32_t offX, int32_t offY, int32_t sizeX, int32_t sizeY,
                                  void* userArrayPtr)
{
    Call call(Fn::QbufGet2d, bufId, offX, offY, sizeX, sizeY, userArrayPtr);
    Transfer(call, bufId, Q_PLANAR, Q_ALL_BAND, offX, offY, sizeX, sizeY, userArrayPtr, false);
}

extern "C" QOR_API void QbufGetColor(QID bufId, int32_t dataFormat, int32_t band, void* userArrayPtr)
{
    Call call(Fn::QbufGetColor, bufId, dataFormat, band, userArrayPtr);
    // Whole buffer in the caller's format; a single band or all of them may be picked.
    Transfer(call, bufId, dataFormat, band, 0, 0, Width(bufId), Height(bufId), userArrayPtr, false);
}

extern "C" QOR_API void QbufGetColor2d(QID bufId, int32_t dataFormat, int32_t band, int32_t offX, int32_t offY,
                                       int32_t sizeX, int32_t sizeY, void* userArrayPtr)
{
    Call call(Fn::QbufGetColor2d, bufId, dataFormat, band, offX, offY, sizeX, sizeY, userArrayPtr);
    Transfer(call, bufId, dataFormat, band, offX, offY, sizeX, sizeY, userArrayPtr, false);
}

extern "C" QOR_API void QbufPut(QID bufId, const void* userArrayPtr)
{
    Call call(Fn::QbufPut, bufId, userArrayPtr);
    Transfer(call, bufId, Q_PLANAR, Q_ALL_BAND, 0, 0, Width(bufId), Height(bufId), userArrayPtr, true);
}

extern "C" QOR_API void QbufPut1d(QID bufId, int32_t offX, int32_t sizeX, const void* userArrayPtr)
{
    Call call(Fn::QbufPut1d, bufId, offX, sizeX, userArrayPtr);
    // Writes to row 0 only, as QbufGet1d reads from it; other rows are left alone and the change
    // is announced with height 1.
    Transfer(call, bufId, Q_PLANAR, Q_ALL_BAND, offX, 0, sizeX, 1, userArrayPtr, true);
}

extern "C" QOR_API void QbufPut2d(QID bufId, int32_t offX, int32_t offY, int32_t sizeX, int32_t sizeY,
                                  const void* userArrayPtr)
{
    Call call(Fn::QbufPut2d, bufId, offX, offY, sizeX, sizeY, userArrayPtr);
    Transfer(call, bufId, Q_PLANAR, Q_ALL_BAND, offX, offY, sizeX, sizeY, userArrayPtr, true);
}

extern "C" QOR_API void QbufPutColor(QID bufId, int32_t dataFormat, int32_t band, const void* userArrayPtr)
{
    Call call(Fn::QbufPutColor, bufId, dataFormat, band, userArrayPtr);
    Transfer(call, bufId, dataFormat, band, 0, 0, Width(bufId), Height(bufId), userArrayPtr, true);
}

extern "C" QOR_API void QbufPutColor2d(QID bufId, int32_t dataFormat, int32_t band, int32_t offX, int32_t offY,
                                       int32_t sizeX, int32_t sizeY, const void* userArrayPtr)
{
    Call call(Fn::QbufPutColor2d, bufId, dataFormat, band, offX, offY, sizeX, sizeY, userArrayPtr);
    // The general form: the other put calls fix some of these arguments and take the same path.
    Transfer(call, bufId, dataFormat, band, offX, offY, sizeX, sizeY, userArrayPtr, true);
}
