#pragma once
// The DCF document template: its document strings and views, a new
// document only on a system of a board plug-in, the option word pushed to
// its documents, and a bare DCF name standing for the program folder's
// STARTUP file of that name.

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/DynViewDocTemplate.h"

class CQuillonApp;
class IDcfDocumentUi;

// The New page of DCF documents.
inline constexpr uint32_t IDD_NEW_DCF = 111;

class CDynViewDocTemplateDcf : public CDynViewDocTemplate {
public:
    CDynViewDocTemplateDcf(uint32_t resourceId, DocumentFactory factory);

    // A system whose UI driver is a board plug-in.
    bool IsAvailable(const CSystem* system) const override;
    void PushOptionWord(int32_t optionWord) override;
    std::string ResolvePath(const std::string& name) const override;
};

// The application's DCF template: its documents live on the application's
// systems, use its engine UI and its DCF option word, and have the
// windows of ui (none: null).
std::unique_ptr<CDynViewDocTemplate> MakeDcfTemplate(CQuillonApp& app, uint32_t resourceId, IDcfDocumentUi* ui);
