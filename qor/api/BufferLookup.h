#pragma once
// Finding the objects an entry point names, raising QERR_INVALID_ID otherwise.
#include <memory>

#include "qor/buffer/Buffer.h"
#include "qor/core/Call.h"
#include "qor/core/Library.h"
#include "qor/system/System.h"

namespace qor {

template <class T>
std::shared_ptr<T> Lookup(Call& call, QID id, const char* what)
{
    auto object = Library::Instance().Objects().FindAs<T>(id);
    if (!object)
        call.Fail(QERR_INVALID_ID, std::string("The ") + what + " id " + std::to_string(id) + " is not allocated.");
    return object;
}

// An object made on a system by make(system) (nullptr after an error): its
// id, also written through idPtr (0 on failure).
template <class Make>
QID AllocOnSystem(Call& call, QID systemId, QID* idPtr, Make make)
{
    if (idPtr)
        *idPtr = 0;
    auto system = call.Proceed() ? Lookup<System>(call, systemId, "system") : nullptr;
    auto object = system ? make(system) : nullptr;
    const QID id = object ? object->Id() : 0;
    if (idPtr)
        *idPtr = id;
    return id;
}

// Frees an object of type T (and what depends on it).
template <class T>
void FreeObject(Call& call, QID id, const char* what)
{
    if (call.Proceed() && Lookup<T>(call, id, what))
        Library::Instance().Objects().Remove(id);
}

// The answer of an object's Inquire(type, out, result), raising
// QERR_INVALID_INQUIRE_TYPE for an item it lacks.
template <class T>
int32_t InquireObject(Call& call, QID id, const char* what, int32_t type, void* out)
{
    int32_t result = 0;
    auto object = call.Proceed() ? Lookup<T>(call, id, what) : nullptr;
    if (object && !object->Inquire(type, out, result))
        call.Fail(QERR_INVALID_INQUIRE_TYPE, "Type " + std::to_string(type) + " is no item of this " + what + ".");
    return result;
}

inline std::shared_ptr<Buffer> LookupBuffer(Call& call, QID id) { return Lookup<Buffer>(call, id, "buffer"); }
inline std::shared_ptr<System> LookupSystem(Call& call, QID id) { return Lookup<System>(call, id, "system"); }

// Keeps a new buffer in the object table and answers its id.
inline QID Publish(const std::shared_ptr<Buffer>& buffer, QID* idPtr)
{
    QID id = buffer ? Library::Instance().Objects().Insert(buffer) : 0;
    if (idPtr)
        *idPtr = id;
    return id;
}

// A band argument as an index, raising QERR_BUFFER_BAND for a wrong one.
inline bool LookupBand(Call& call, int32_t band, int32_t bandCount, int32_t& index)
{
    index = BandIndex(band, bandCount);
    if (index == -2)
        call.Fail(QERR_BUFFER_BAND, "Band " + std::to_string(band) + " is not a band of the buffer.");
    return index != -2;
}

// A rectangle inside a buffer, raising QERR_INVALID_PARAMETER otherwise.
inline bool CheckRegion(Call& call, const Buffer& b, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (x >= 0 && y >= 0 && w >= 1 && h >= 1 && int64_t(x) + w <= b.SizeX() && int64_t(y) + h <= b.SizeY())
        return true;
    call.Fail(QERR_INVALID_PARAMETER, "The region is not inside the buffer.");
    return false;
}

}  // namespace qor
