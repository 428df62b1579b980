#pragma once
// The open image documents by their buffers, for the library's call hook:
// before a library call writes into an image or child buffer, the document
// of that buffer makes its undo copy. The hook runs on the thread that makes
// the call (the GUI thread or the interpreter's), so the documents change
// their buffer ids, and leave, under the registry's lock.

#include <mutex>
#include <vector>

#include "app/core/ShellServices.h"
#include "qor/qor.h"

class CImageDoc;

class CImageBufferRegistry : public IUndoCopyHost {
public:
    void Add(CImageDoc& document);
    void Remove(CImageDoc& document);
    std::mutex& Mutex() { return m_mutex; }

    // The first document whose image or child buffer is buffer; null when
    // none. The caller holds the lock.
    CImageDoc* FindLocked(QID buffer) const;
    // GUI thread: the same, taking the lock.
    CImageDoc* FindImageDocByBuffer(QID buffer);

    void SaveUndoCopyForBuffer(QID buffer) override;

private:
    std::mutex m_mutex;
    std::vector<CImageDoc*> m_documents;
};
