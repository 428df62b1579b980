#pragma once
// The image document template: its document strings and views ("As Image",
// "As Pixels"), a new image on any system, image files by their extensions
// (".jpeg" as well as those the filter lists), and the registry through
// which the library's call hook finds an image document by its buffer.

#include <cstdint>
#include <memory>

#include "app/core/DynViewDocTemplate.h"
#include "app/core/ImageBufferRegistry.h"

class CImageDoc;
class CQuillonApp;
class IImageDocumentUi;

// The New page of image documents.
inline constexpr uint32_t IDD_NEW_IMAGE = 110;

class CDynViewDocTemplateImage : public CDynViewDocTemplate {
public:
    explicit CDynViewDocTemplateImage(DocumentFactory factory);

    // Any system.
    bool IsAvailable(const CSystem* system) const override { return system != nullptr; }
    Confidence MatchDocType(const std::string& path, CDocument*& match) const override;

    CImageBufferRegistry& GetRegistry() { return m_registry; }
    // The first open image document whose image or child buffer is buffer.
    CImageDoc* FindImageDocByBuffer(QID buffer) { return m_registry.FindImageDocByBuffer(buffer); }

private:
    CImageBufferRegistry m_registry;
};

// The application's image template: its documents live on the
// application's systems, have the windows of ui (null: the application UI's
// own, if any), import through the application's file dialog and make their
// undo copies through the system manager's call hook.
std::unique_ptr<CDynViewDocTemplate> MakeImageTemplate(CQuillonApp& app, IImageDocumentUi* ui = nullptr);
