// The buffer entry points: allocation, children, inquiry, clear, control, hooks.
#include "qor/api/BufferLookup.h"
#include "qor/api/HookRequest.h"
#include "qor/core/Output.h"

using qor::Call;
using qor::Fn;

namespace {

// Shared by the three allocation entry points, which build the Call themselves so that it carries
// their own function code and arguments. A refused call or an unknown system returns 0.
QID AllocBuffer(Call& call, QID systemId, int32_t bands, int32_t sizeX, int32_t sizeY, int32_t type,
                int32_t attribute, QID* idPtr)
{
    // Cleared before the first check, so every early return leaves 0 in the caller's variable;
    // Publish writes the final id.
    qor::WriteId(idPtr, 0);
    if (!call.Proceed())
        return 0;
    auto system = qor::LookupSystem(call, systemId);
    if (!system)
        return 0;
    // Publish accepts the null pointer of a failed allocation and turns it into id 0.
    return qor::Publish(qor::Buffer::Allocate(call, system, bands, sizeX, sizeY, type, attribute), idPtr);
}

// Shared by the four child entry points. The parent is checked before the band, since the band is
// judged against the parent's band count.
QID ChildBuffer(Call& call, QID parentId, int32_t band, int32_t x, int32_t y, int32_t w, int32_t h, QID* idPtr)
{
    qor::WriteId(idPtr, 0);
    if (!call.Proceed())
        return 0;
    auto parent = qor::LookupBuffer(call, parentId);
    int32_t index = 0;
    // LookupBand raises the error for a wrong band itself; Q_ALL_BAND and single bands both come
    // out as an index for Child.
    if (!parent || !qor::LookupBand(call, band, parent->Bands(), index))
        return 0;
    return qor::Publish(qor::Buffer::Child(call, parent, index, x, y, w, h), idPtr);
}

}  // namespace

extern "C" QOR_API QID QbufAlloc1d(QID systemId, int32_t sizeX, int32_t type, int32_t attribute, QID* bufIdPtr)
{
    Call call(Fn::QbufAlloc1d, systemId, sizeX, type, attribute, bufIdPtr);
    // A one-dimensional buffer is a single band with a single row: sizeX 256 allocates 256 x 1.
    return AllocBuffer(call, systemId, 1, sizeX, 1, type, attribute, bufIdPtr);
}

extern "C" QOR_API QID QbufAlloc2d(QID systemId, int32_t sizeX, int32_t sizeY, int32_t type, int32_t attribute,
                                   QID* bufIdPtr)
{
    Call call(Fn::QbufAlloc2d, systemId, sizeX, sizeY, type, attribute, bufIdPtr);
    return AllocBuffer(call, systemId, 1, sizeX, sizeY, type, attribute, bufIdPtr);
}

extern "C" QOR_API QID QbufAllocColor(QID systemId, int32_t bandCount, int32_t sizeX, int32_t sizeY, int32_t type,
                                      int32_t attribute, QID* bufIdPtr)
{
    Call call(Fn::QbufAllocColor, systemId, bandCount, sizeX, sizeY, type, attribute, bufIdPtr);
    return AllocBuffer(call, systemId, bandCount, sizeX, sizeY, type, attribute, bufIdPtr);
}

extern "C" QOR_API QID QbufChild1d(QID parentBufId, int32_t offX, int32_t sizeX, QID* bufIdPtr)
{
    Call call(Fn::QbufChild1d, parentBufId, offX, sizeX, bufIdPtr);
    // The child lies in the parent's first row and keeps all its bands: offX 10 and sizeX 50 give
    // the 50 x 1 region at (10, 0).
    return ChildBuffer(call, parentBufId, Q_ALL_BAND, offX, 0, sizeX, 1, bufIdPtr);
}

extern "C" QOR_API QID QbufChild2d(QID parentBufId, int32_t offX, int32_t offY, int32_t sizeX, int32_t sizeY,
                                   QID* bufIdPtr)
{
    Call call(Fn::QbufChild2d, parentBufId, offX, offY, sizeX, sizeY, bufIdPtr);
    return ChildBuffer(call, parentBufId, Q_ALL_BAND, offX, offY, sizeX, sizeY, bufIdPtr);
}

extern "C" QOR_API QID QbufChildColor(QID parentBufId, int32_t band, QID* bufIdPtr)
{
    Call call(Fn::QbufChildColor, parentBufId, band, bufIdPtr);
    // This first lookup raises no error and only supplies the full size. If the parent is missing,
    // the sizes become 0 and ChildBuffer's own lookup reports the id.
    auto parent = qor::Library::Instance().Objects().FindAs<qor::Buffer>(parentBufId);
    return ChildBuffer(call, parentBufId, band, 0, 0, parent ? parent->SizeX() : 0, parent ? parent->SizeY() : 0,
                       bufIdPtr);
}

extern "C" QOR_API QID QbufChildColor2d(QID parentBufId, int32_t band, int32_t offX, int32_t offY, int32_t sizeX,
                                        int32_t sizeY, QID* bufIdPtr)
{
    Call call(Fn::QbufChildColor2d, parentBufId, band, offX, offY, sizeX, sizeY, bufIdPtr);
    return ChildBuffer(call, parentBufId, band, offX, offY, sizeX, sizeY, bufIdPtr);
}

extern "C" QOR_API void QbufFree(QID bufId)
{
    Call call(Fn::QbufFree, bufId);
    // The lookup is made for its error; Remove then works by id. Other holders of a shared pointer
    // to the buffer keep the object alive until they release it.
    if (call.Proceed() && qor::LookupBuffer(call, bufId))
        qor::Library::Instance().Objects().Remove(bufId);
}

extern "C" QOR_API int32_t QbufInquire(QID bufId, int32_t inquireType, void* userVarPtr)
{
    Call call(Fn::QbufInquire, bufId, inquireType, userVarPtr);
    if (!call.Proceed())
        return 0;
    auto buffer = qor::LookupBuffer(call, bufId);
    int32_t value = 0;
    // The address 1 marks "no pointer answer". A null pointer could not serve, because it may
    // itself be the answer to a pointer item.
    const void* address = reinterpret_cast<const void*>(1);
    if (buffer && !buffer->Inquire(inquireType, value, address))
        call.Fail(QERR_INVALID_INQUIRE_TYPE);
    // An address still at the marker means an integer item, so the answer is written as an int. A
    // failed lookup also ends here and writes 0.
    if (address == reinterpret_cast<const void*>(1))
        qor::WriteInt(userVarPtr, value);
    else
        qor::WritePointer(userVarPtr, address);
    return value;
}

extern "C" QOR_API void QbufClear(QID bufId, double color)
{
    Call call(Fn::QbufClear, bufId, color);
    if (!call.Proceed())
        return;
    // The inner block ends the pixel lock before NotifyModified, so the notification is not sent
    // with the buffer locked. Keep that order when adding steps.
    if (auto buffer = qor::LookupBuffer(call, bufId)) {
        {
            qor::PixelLock lock(*buffer);
            qor::FillPixels(buffer->View(), color);
        }
        buffer->NotifyModified();
    }
}

extern "C" QOR_API void QbufControl(QID bufId, int32_t controlType, double controlValue)
{
    Call call(Fn::QbufControl, bufId, controlType, controlValue);
    if (!call.Proceed())
        return;
    auto buffer = qor::LookupBuffer(call, bufId);
    if (!buffer)
        return;
    // The id is looked up before the type is judged, so a call with both wrong reports the id.
    if (controlType != Q_MODIFIED)
        return call.Fail(QERR_INVALID_CONTROL_TYPE);
    // Lets a caller announce that it changed the pixels itself, by the same notification QbufClear
    // sends.
    buffer->NotifyModified();
}

extern "C" QOR_API void QbufHookFunction(QID bufId, int32_t hookType, QHOOKFCTPTR hookHandlerPtr, void* userDataPtr)
{
    Call call(Fn::QbufHookFunction, bufId, hookType, hookHandlerPtr, userDataPtr);
    if (!call.Proceed())
        return;
    // The lambda is the test for acceptable hook types, and the text is the error detail for the
    // others.
    if (auto buffer = qor::LookupBuffer(call, bufId))
        qor::ApplyHookRequest(
            call, buffer->Hooks(), hookType, [](int32_t type) { return type == Q_MODIFIED; }, hookHandlerPtr,
            userDataPtr, "Buffers have the hook type Q_MODIFIED only.");
}

extern "C" QOR_API int32_t QbufGetHookInfo(QHOOKEVENT eventId, int32_t infoType, void* userVarPtr)
{
    // Only a kBuffer event may be cast to BufferEvent, so any other kind, or a null event, answers
    // 0 and writes nothing.
    if (!eventId || eventId->kind != QorHookEvent::kBuffer)
        return 0;
    const auto& e = *static_cast<const qor::BufferEvent*>(eventId);
    int32_t value = 0;
    switch (infoType) {
    case Q_MODIFIED_BUFFER_ID: value = static_cast<int32_t>(e.buffer); break;
    case Q_OFFSET_X: value = e.offsetX; break;
    case Q_OFFSET_Y: value = e.offsetY; break;
    case Q_SIZE_X: value = e.sizeX; break;
    case Q_SIZE_Y: value = e.sizeY; break;
    // An unknown item returns before the write, leaving the caller's variable as it was.
    default: return 0;
    }
    qor::WriteInt(userVarPtr, value);
    return value;
}
