/*
 * Ties DCF documents to the application's template framework: the base template receives the
 * strings, the three views, the New page id and a factory. The factory reads the system manager
 * and the option word each time it runs, so a new document starts with the values of that moment.
 * Documents that already exist get a changed option word through PushOptionWord instead.
 */
#include "dcfedit/core/DcfDocTemplate.h"

#include <utility>

#include "app/core/AppUi.h"
#include "app/core/QuillonApp.h"
#include "app/core/System.h"
#include "app/core/UIDriver.h"
#include "dcfedit/core/DcfDoc.h"
#include "engine/DcfReader.h"

namespace {

constexpr const char* kDcfDocStrings =
    "\nDCF\nDCF\nDigitizer Config. File (*.dcf)\n.dcf\nQuillon.DCF\nKorvane Quillon DCF Document";

std::vector<ViewEntry> DcfViews()
{
    return {{"CDcfView", {}, 32771}, {"CDcfReportView", {}, 32772}, {"CDcfTextView", {}, 32773}};
}

}  // namespace

CDynViewDocTemplateDcf::CDynViewDocTemplateDcf(uint32_t resourceId, DocumentFactory factory)
    : CDynViewDocTemplate(resourceId, kDcfDocStrings, std::move(factory), DcfViews(), IDD_NEW_DCF)
{
}

bool CDynViewDocTemplateDcf::IsAvailable(const CSystem* system) const
{
    // The tests run in this order so that a null system or a system without a driver gives false
    // before anything is called on it.
    return system && system->GetDriver() && !system->GetDriver()->IsBuiltIn();
}

void CDynViewDocTemplateDcf::PushOptionWord(int32_t optionWord)
{
    for (CDocument* document : GetDocuments()) {
        // The list holds base-class documents, so the cast picks out the DCF ones and skips the
        // rest.
        if (auto* dcf = dynamic_cast<CDcfDoc*>(document)) dcf->SetOptionWord(optionWord);
    }
}

std::string CDynViewDocTemplateDcf::ResolvePath(const std::string& name) const
{
    return CDynViewDocTemplate::ResolvePath(DcfPath(name).string());
}

std::unique_ptr<CDynViewDocTemplate> MakeDcfTemplate(CQuillonApp& app, uint32_t resourceId, IDcfDocumentUi* ui)
{
    // The application is held by reference, here and in the preferences callback handed to each
    // document, so it must outlive the template and its documents. Without a system manager the
    // factory returns null.
    auto factory = [&app, ui](CDocTemplate&) -> std::unique_ptr<CDocument> {
        DcfDocumentContext context;
        context.manager = app.GetSystemManager();
        context.engineUi = &app.Ui().EngineUi();
        context.optionWord = app.GetOptionWord();
        context.ui = ui;
        context.showPreferences = [&app](uint32_t pages) { app.ShowPreferences(pages); };
        return context.manager ? std::make_unique<CDcfDoc>(context) : nullptr;
    };
    return std::make_unique<CDynViewDocTemplateDcf>(resourceId, std::move(factory));
}
