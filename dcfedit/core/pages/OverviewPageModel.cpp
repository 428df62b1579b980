/*
 * Builds the summary lines of a DCF from its engine and switches that engine to another product. A
 * parameter is updated before its value text is read, while revision, date, camera name and active
 * sizes come straight from the engine's data. A product change ends either with the new options
 * loaded and validated, or back at the product that was current, reloaded over the defaults. The
 * size and colour helpers at the end need no engine.
 */
#include "dcfedit/core/pages/OverviewPageModel.h"

#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/ChoiceText.h"
#include "engine/EngineStrings.h"
#include "engine/GenParamHandler.h"
#include "engine/Member.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kAnalogText = 2830;
constexpr uint32_t kMonochromeText = 2752;

// The parameter updated from its members; its value text.
CNewGenParam& Updated(CGenParamHandler& engine, int index)
{
    // The index is not range-checked and the entry is dereferenced at once, so it must name an
    // existing parameter.
    CNewGenParam& param = *engine.params[static_cast<size_t>(index)];
    param.Update(0, false);
    return param;
}

void MarkMatchHwCleared(CGenParamHandler& engine)
{
    engine.data.members[Mbr::GEN_MATCH_HW].Assign(0);
}

}  // namespace

// For "0012.34.5" the zeros go first, leaving "12.34.5", which developer mode shows as it is;
// otherwise the text ends before the last point, "12.34". A revision without a point is kept
// whole.
std::string OverviewRevisionText(std::string revision, bool developerMode)
{
    while (!revision.empty() && revision.front() == '0') revision.erase(0, 1);
    if (developerMode) return revision;
    const size_t point = revision.rfind('.');
    if (point != std::string::npos) revision.resize(point);
    return revision;
}

OverviewTexts ComputeOverviewTexts(CGenParamHandler& engine, bool developerMode)
{
    OverviewTexts texts;
    const std::string& signalType = Updated(engine, Gp::GVDC_VID_SIGNAL_TYPE).valueText;
    if (MatchChoiceText(signalType, Txt::DIGITAL_SIGNAL, nullptr)) {
        texts.cameraSignal = signalType;
        texts.videoSignal = EngineString(kMonochromeText);
    } else {
        // The standard's name, as digital video gives one.
        texts.cameraSignal = EngineString(kAnalogText);
        texts.videoSignal = Updated(engine, Gp::GVDC_VID_SIGNAL_STD).valueText;
    }
    texts.verticalTiming = Updated(engine, Gp::GVDT_TYPE).valueText;
    const std::string& grabMode = Updated(engine, Gp::GGRB_MODE).valueText;
    const std::string& activation = Updated(engine, Gp::GGRB_ACTIVATION).valueText;
    texts.triggerType = MatchChoiceText(grabMode, Txt::CONTINUOUS, nullptr) ? grabMode : activation;
    texts.cameraType = Updated(engine, Gp::GCT_CAMERA_TYPE).valueText;
    texts.pixelClock = Updated(engine, Gp::GPCK_FREQUENCY).valueText + " MHz";
    texts.revision = OverviewRevisionText(engine.data.revision, developerMode);
    texts.creationDate = engine.data.date;
    texts.cameraName = engine.data.cameraName;
    const uint32_t width = Updated(engine, Gp::GVDC_VID_WIDTH).value;
    texts.size = quillon::Format("%d*%d   %d bits", static_cast<int32_t>(engine.data.members[Mbr::VDT_HACTIVE].value),
                                 static_cast<int32_t>(engine.data.members[Mbr::VDT_VACTIVE].value),
                                 static_cast<int32_t>(width));
    return texts;
}

std::vector<std::string> OverviewProducts(const CGenParamHandler& engine, bool systemUnallocated)
{
    if (!systemUnallocated) return {engine.GetProductName()};
    std::vector<std::string> names;
    for (const product_clss& product : engine.products) names.push_back(product.name);
    return names;
}

ProductChange ChangeOverviewProduct(CGenParamHandler& engine, size_t productIndex, const std::string& chosenText,
                                    std::string& currentProduct, const std::function<void()>& computeRegisters)
{
    if (chosenText == currentProduct) return ProductChange::Same;
    // The bounds test comes first so that an index past the list is not used; it leads to the
    // restore path, just as a nonzero load result does.
    const bool loaded = productIndex < engine.products.size() &&
                        engine.LoadProductOptions(engine.products[productIndex].name) == 0;
    if (loaded) {
        // A nonzero result counts as errors: the match member is cleared and the registers are not
        // computed. An empty computeRegisters is allowed.
        if (engine.ValidateAll(true) != 0) MarkMatchHwCleared(engine);
        else if (computeRegisters) computeRegisters();
        engine.data.errorList.ShowWindowIfNeeded(false);
        currentProduct = engine.GetProductName();
        return ProductChange::Changed;
    }
    // The options of the product that failed are dropped: the current
    // product's are read again over the built-in defaults.
    engine.InitBoardOptions();
    // currentProduct has not been changed on this path, so it still names the product to go back
    // to. The match member is then cleared whatever the validation returns.
    engine.LoadProductOptions(currentProduct);
    MarkMatchHwCleared(engine);
    engine.ValidateAll(true);
    engine.data.errorList.ShowWindowIfNeeded(false);
    return ProductChange::Restored;
}

std::string FormatSizeText(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits)
{
    // The values 640, 480, 3 and 8 give "640*480    3*8 bits".
    return quillon::Format("%d*%d    %d*%d bits", sizeX, sizeY, bands, bits);
}

std::string BandsColorText(int32_t bands)
{
    if (bands == 3) return "color";
    if (bands == 1) return "monochrome";
    return {};
}
