/*
 * Builds the document template for image files and the factory that it runs for a new document.
 * The factory looks up the system manager, makes the template's buffer registry the manager's undo
 * copy host, and hands both to the document in a context with callbacks into the application.
 */
#include "app/core/ImageDocTemplate.h"

#include <strings.h>

#include <filesystem>
#include <utility>

#include "app/core/ImageDoc.h"
#include "app/core/AppUi.h"
#include "app/core/QuillonApp.h"

namespace {

constexpr const char* kImageDocStrings =
    "\nImage\nImage\nImage Files (*.qim;*.tif;*.raw;*.bmp;*.jpg)\n.qim;*.tif;*.raw;*.bmp;*.jpg\nQuillon.Image\n"
    "Korvane Quillon Image Document";
constexpr uint32_t kImportTitleId = 1430;

std::vector<ViewEntry> ImageViews() { return {{"CImageDispView", {}, 32771}, {"CImageTextView", {}, 32772}}; }

}  // namespace

CDynViewDocTemplateImage::CDynViewDocTemplateImage(DocumentFactory factory)
    : CDynViewDocTemplate(IDR_IMAGE_TEMPLATE, kImageDocStrings, std::move(factory), ImageViews(), IDD_NEW_IMAGE)
{
}

Confidence CDynViewDocTemplateImage::MatchDocType(const std::string& path, CDocument*& match) const
{
    const Confidence confidence = CDynViewDocTemplate::MatchDocType(path, match);
    // Only a foreign match is raised: "scan.JPEG" becomes native because the comparison ignores
    // case, while "scan.txt" keeps the base class's answer.
    if (confidence != yesAttemptForeign) return confidence;
    // The library reads ".jpeg" files too, which the filter does not list.
    const std::string extension = std::filesystem::path(path).extension().string();
    return strcasecmp(extension.c_str(), ".jpeg") == 0 ? yesAttemptNative : confidence;
}

std::unique_ptr<CDynViewDocTemplate> MakeImageTemplate(CQuillonApp& app, IImageDocumentUi* ui)
{
    // The lambdas hold the application by reference, so it must outlive the template and its
    // documents.
    return std::make_unique<CDynViewDocTemplateImage>([&app, ui](CDocTemplate& owner) -> std::unique_ptr<CDocument> {
        CSystemManager* manager = app.GetSystemManager();
        if (!manager) return nullptr;
        // The cast holds because this factory is given only to a CDynViewDocTemplateImage.
        CImageBufferRegistry* registry = &static_cast<CDynViewDocTemplateImage&>(owner).GetRegistry();
        manager->SetUndoCopyHost(registry);
        ImageDocumentContext context;
        context.manager = manager;
        // Without a ui argument, the application's is fetched as each document is made, not when
        // the template is.
        context.ui = ui ? ui : app.Ui().ImageDocumentUi();
        context.registry = registry;
        context.showPreferences = [&app](uint32_t pages) { app.ShowPreferences(pages); };
        context.promptForImport = [&app]() {
            std::string path;
            app.PromptForFile(kImportTitleId, path, false);
            return path;
        };
        return std::make_unique<CImageDoc>(context);
    });
}
