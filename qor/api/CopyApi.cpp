// The buffer copy entry points.
#include <algorithm>

#include "qor/api/BufferLookup.h"

using qor::Call;
using qor::Fn;

namespace {

// Copies the source band (index, -1 all) at (sx, sy) to the destination band
// at (dx, dy) for up to w x h pixels, clipped to both buffers.
void Copy(Call& call, QID srcId, QID dstId, int32_t srcBand, int32_t sx, int32_t sy, int32_t dstBand, int32_t dx,
          int32_t dy, int32_t w, int32_t h)
{
    if (!call.Proceed())
        return;
    auto src = qor::LookupBuffer(call, srcId);
    auto dst = src ? qor::LookupBuffer(call, dstId) : nullptr;
    int32_t si = 0, di = 0;
    if (!dst || !qor::LookupBand(call, srcBand, src->Bands(), si) || !qor::LookupBand(call, dstBand, dst->Bands(), di))
        return;
    // Clip the rectangle to both buffers, moving its origin where it starts outside.
    const int32_t cutX = std::max({0, -sx, -dx}), cutY = std::max({0, -sy, -dy});
    sx += cutX, dx += cutX, sy += cutY, dy += cutY;
    w = std::min({w - cutX, src->SizeX() - sx, dst->SizeX() - dx});
    h = std::min({h - cutY, src->SizeY() - sy, dst->SizeY() - dy});
    if (w <= 0 || h <= 0)
        return;
    qor::PixelView s = src->View().Region(sx, sy, w, h);
    qor::PixelView d = dst->View().Region(dx, dy, w, h);
    if (si >= 0)
        s = s.Band(si);
    if (di >= 0)
        d = d.Band(di);
    {
        qor::PixelLock lock(*src, *dst);
        qor::CopyPixels(s, d);
    }
    dst->NotifyModified(dx, dy, w, h);
}

// A band argument for both buffers: a one-band buffer takes its only band.
int32_t BandFor(QID bufId, int32_t band)
{
    auto b = qor::Library::Instance().Objects().FindAs<qor::Buffer>(bufId);
    return (b && b->Bands() == 1 && band != Q_ALL_BAND) ? Q_RED : band;
}

}  // namespace

extern "C" QOR_API void QbufCopy(QID srcBufId, QID dstBufId)
{
    Call call(Fn::QbufCopy, srcBufId, dstBufId);
    Copy(call, srcBufId, dstBufId, Q_ALL_BAND, 0, 0, Q_ALL_BAND, 0, 0, INT32_MAX, INT32_MAX);
}

extern "C" QOR_API void QbufCopyColor(QID srcBufId, QID dstBufId, int32_t band)
{
    Call call(Fn::QbufCopyColor, srcBufId, dstBufId, band);
    Copy(call, srcBufId, dstBufId, BandFor(srcBufId, band), 0, 0, BandFor(dstBufId, band), 0, 0, INT32_MAX,
         INT32_MAX);
}

extern "C" QOR_API void QbufCopyClip(QID srcBufId, QID dstBufId, int32_t dstOffX, int32_t dstOffY)
{
    Call call(Fn::QbufCopyClip, srcBufId, dstBufId, dstOffX, dstOffY);
    Copy(call, srcBufId, dstBufId, Q_ALL_BAND, 0, 0, Q_ALL_BAND, dstOffX, dstOffY, INT32_MAX, INT32_MAX);
}

extern "C" QOR_API void QbufCopyColor2d(QID srcBufId, QID dstBufId, int32_t srcBand, int32_t srcOffX,
                                        int32_t srcOffY, int32_t dstBand, int32_t dstOffX, int32_t dstOffY,
                                        int32_t sizeX, int32_t sizeY)
{
    Call call(Fn::QbufCopyColor2d, srcBufId, dstBufId, srcBand, srcOffX, srcOffY, dstBand, dstOffX, dstOffY, sizeX,
              sizeY);
    Copy(call, srcBufId, dstBufId, BandFor(srcBufId, srcBand), srcOffX, srcOffY, BandFor(dstBufId, dstBand),
         dstOffX, dstOffY, sizeX, sizeY);
}
