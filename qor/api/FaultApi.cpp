// Fault injection for the callers' tests (not traced: they are no library calls).
#include "qor/core/Library.h"

extern "C" QOR_API uint32_t QorFaultAdd(const QFAULT* fault)
{
    return fault ? qor::Library::Instance().Faults().Add(*fault) : 0;
}

extern "C" QOR_API void QorFaultRemove(uint32_t faultId) { qor::Library::Instance().Faults().Remove(faultId); }

extern "C" QOR_API void QorFaultClear(void) { qor::Library::Instance().Faults().Clear(); }

extern "C" QOR_API int32_t QorFaultHits(uint32_t faultId) { return qor::Library::Instance().Faults().Hits(faultId); }
