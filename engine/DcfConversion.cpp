// DCF conversion and product change: the names of a DCF that are no
// members of this engine (compatibility filters, board-specific members of
// another board, discarded names), the replacement of board-specific values
// after the read, and the board options of another product.

#include "engine/BuiltinParams.h"
#include "engine/DcfReader.h"
#include "engine/EngineStrings.h"
#include "engine/EngineUi.h"
#include "engine/Equation.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"

namespace {

constexpr uint32_t kDiscardedText = 2005;    // "While converting this DCF from the %s product to the %s product, ..."
constexpr uint32_t kReplacementText = 2006;  // "This DCF was created for the %s product.  A product specific ..."
constexpr uint32_t kKeptInBatchText = 35102; // "%s: no replacement was chosen; the values read are kept."
constexpr uint32_t kMemberAlreadyRead = 2048;

// The built-in parameters whose board-specific members other boards name
// in their own way.
struct BoardSpecificName {
    const char* part;
    int param;
};
const BoardSpecificName kBoardSpecificNames[] = {
    {"VDC_D_WD", Gp::GVDC_VID_WIDTH},
    {"EXP_MD_EXT_OTH", Gp::GEXP_TRG_SIGNAL},
    {"EXP_MD_INT_OTH", Gp::GEXP_TRG_SIGNAL},
    {"GRB_HWTRG_OTH", Gp::GGRB_TRG_SIGNAL},
};

}  // namespace

bool CGenParamHandler::ApplyCompatibilityFilter(const std::string& name, uint32_t value)
{
    bool matched = false;
    for (compat_clss& entry : compatEntries) {
        if (entry.oldName != name) continue;
        matched = true;
        const gen_par_clss* member = FindMember(name.c_str());
        data.members[Mbr::DAT_VALUE_READ].Assign(value);
        data.members[Mbr::DAT_IS_INIT].Assign(member && member->IsSet() ? kMemberAlreadyRead : 0);
        // A filter works through its words (SETVALUE on the new members).
        if (entry.filter) entry.filter->Evaluate();
    }
    return matched;
}

uint32_t CDcfReader::TakeUnknownName(const std::string& name, uint32_t value)
{
    if (m_engine.ApplyCompatibilityFilter(name, value)) return ST_OK;
    for (const BoardSpecificName& known : kBoardSpecificNames) {
        if (name.find(known.part) == std::string::npos) continue;
        CNewGenParam* param = m_engine.params[known.param].get();
        if (param && value != 0) param->boardSpecificPending = true;
        return ST_OK;
    }
    if (!m_converting) return ST_BAD_WORD;
    // A board-specific member of the old board: its parameter is the name
    // up to its last '_' with a "G" in front.
    const size_t last = name.rfind('_');
    if (last == std::string::npos) return ST_OK;
    CNewGenParam* param = m_engine.FindGenParam(("G" + name.substr(0, last)).c_str());
    if (!param) {
        m_discarded.push_back(name);
    } else if (value != 0) {
        param->boardSpecificPending = true;
    }
    return ST_OK;
}

void CDcfReader::ShowDiscardedNames()
{
    BoardValueRequest request;
    request.explanation = quillon::Format(EngineString(kDiscardedText), m_dcfInfofile, m_engine.data.product);
    request.texts = m_discarded;
    request.defaultLine = -1;
    request.showDefaultButton = false;
    IEngineUi& ui = m_engine.Ui();
    if (!ui.IsBatchMode()) {
        ui.ChooseBoardValue(request);
        return;
    }
    std::string report = request.explanation;
    for (const std::string& name : m_discarded) report += "\n  " + name;
    ui.ShowMessageBox(report, EngineBoxKind::Information, kDiscardedText);
}

// The DCF is converted: its registers will be computed, and each parameter
// that waits for a replacement gets one of its offered choices. In a batch
// run no choice is made: the values read stay, and the run says so.
void CDcfReader::FinishConversion()
{
    m_engine.data.members[Mbr::GEN_MATCH_HW].Assign(0);
    IEngineUi& ui = m_engine.Ui();
    for (const std::unique_ptr<CNewGenParam>& param : m_engine.params) {
        if (!param || !param->boardSpecificPending) continue;
        BoardValueRequest request;
        request.label = "Parameter:";
        request.parameterName = param->displayName;
        if (ui.IsDevelopperMode()) request.parameterName += " <" + param->identifier + ">";
        request.explanation =
            quillon::Format(EngineString(kReplacementText), m_dcfInfofile, m_engine.data.product);
        param->GetChoiceTexts(request.texts);
        if (ui.IsBatchMode()) {
            ui.ShowMessageBox(request.explanation + "\n" +
                                  quillon::Format(EngineString(kKeptInBatchText), request.parameterName),
                              EngineBoxKind::Information, kReplacementText);
            continue;
        }
        int chosen = ui.ChooseBoardValue(request);
        // The dialog cannot be left without a choice: the first is taken.
        if (chosen < 0 || static_cast<size_t>(chosen) >= request.texts.size()) chosen = 0;
        if (!request.texts.empty()) param->ParseText(request.texts[static_cast<size_t>(chosen)]);
    }
}

uint32_t CDcfReader::ChangeProduct()
{
    return m_engine.LoadProductOptions(m_dcfProduct) == 0 ? ST_OK : ST_FAILURE;
}
