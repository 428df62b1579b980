/*
 * Finds the open image document that owns a buffer and has it make its undo copy, with one mutex
 * guarding both the list and the search.
 */
#include "app/core/ImageBufferRegistry.h"

#include <algorithm>

#include "app/core/ImageDoc.h"

void CImageBufferRegistry::Add(CImageDoc& document)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_documents.push_back(&document);
}

void CImageBufferRegistry::Remove(CImageDoc& document)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), &document), m_documents.end());
}

CImageDoc* CImageBufferRegistry::FindLocked(QID buffer) const
{
    // A document without an image or child holds 0 as that id, so 0 would match one of them.
    if (buffer == 0) return nullptr;
    for (CImageDoc* document : m_documents) {
        if (document->GetImageBuffer() == buffer || document->GetChildBuffer() == buffer) return document;
    }
    return nullptr;
}

CImageDoc* CImageBufferRegistry::FindImageDocByBuffer(QID buffer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindLocked(buffer);
}

void CImageBufferRegistry::SaveUndoCopyForBuffer(QID buffer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lock is held through the copy, so the document cannot leave the list meanwhile.
    if (CImageDoc* document = FindLocked(buffer)) document->SaveUndoCopyLocked();
}
