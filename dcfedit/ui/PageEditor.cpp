/*
 * Runs one cycle between controls and engine parameters: DoDataExchange fills m_Data with control
 * and parameter pairs, Update recomputes the parameters, Show draws them, and OnCommand or
 * OnHScroll finds the record of a changed control and sends its text through a Valid overload.
 * These overloads meet in the Valid that takes a string, which runs the engine's check and, if it
 * passes, Update, the register computation and Show. m_nLastResult carries the outcome on to
 * OnKillActive, and m_nShowNeeded links Update to the next Show. The engine must be reachable when
 * controls are bound, and a slider must be bound before its buddy.
 */
#include "dcfedit/ui/PageEditor.h"

#include "platform/qt/QorHeader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include "app/core/QuillonCommandLineInfo.h"
#include "dcfedit/controls/ButtonGroup.h"
#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/ParamControlAdapters.h"
#include "engine/AutoCorrectHint.h"
#include "engine/Equation.h"
#include "engine/EngineStrings.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "platform/Format.h"
#include "platform/LogSink.h"
#include "platform/Numbers.h"
#include "platform/qt/Help.h"
#include "platform/qt/MessageBox.h"

namespace {

constexpr int32_t kNoTemplate = -1;  // 0xFFFFFFFF
// Ids of the two words a button hands to its parameter. They are looked up with EngineString at
// each use, so the text comes from the engine's string table and not from this page.
constexpr uint32_t kYesId = 2759;
constexpr uint32_t kNoId = 2760;
constexpr const char* kBenchLabel = "PageEditor::Valid()";

// Sets a flag for its lifetime and clears it again.
class BusyScope {
public:
    // The destructor writes false instead of the former value, so scopes on one flag must not
    // nest. Both users test the flag and return before they create a scope.
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }

private:
    bool& m_flag;
};

// Turns a Qt slider action into the scroll code OnHScroll takes. A SliderMove outside a drag, as
// the wheel causes, has no case of its own and becomes SB_THUMBPOSITION.
uint32_t ScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINERIGHT;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINELEFT;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGERIGHT;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGELEFT;
    case QAbstractSlider::SliderToMinimum: return SB_LEFT;
    case QAbstractSlider::SliderToMaximum: return SB_RIGHT;
    default: return SB_THUMBPOSITION;
    }
}

}  // namespace

CPageEditor::CPageEditor() : CPageEditor(nullptr, kNoTemplate) {}

CPageEditor::CPageEditor(int32_t templateId, const QString& caption) : CPageEditor(nullptr, templateId, caption) {}

// The other two constructors end here. The engine is not fetched yet, because a plug-in page still
// has no view at this point; GetHandler does it later.
CPageEditor::CPageEditor(CView* parentView, int32_t templateId, const QString& caption)
    : quillon::PropertyPage(templateId, caption), m_pParentView(parentView), m_bDevMode(IsDevModeSwitch())
{
}

CPageEditor::~CPageEditor() = default;

// Bindings ----------------------------------------------------------------

PE_Data* CPageEditor::FindDataElement(const QWidget* control)
{
    // Records of controls that cannot be bound hold a null control, so a null argument must not be
    // compared with them.
    if (!control) return nullptr;
    for (PE_Data& record : m_Data) {
        if (record.control && record.control == control) return &record;
    }
    return nullptr;
}

void CPageEditor::DDX_PageEditor(quillon::DataExchange& dx, int32_t id, QWidget*& control)
{
    control = quillon::GetDlgItem(dx.dialog, id);
}

bool CPageEditor::DDV_PageEditor(quillon::DataExchange& dx, QWidget* control, const char* identifier)
{
    // The data exchange can run more than once, and a second record for a control would make
    // Update, Show and ValidAll treat it twice. The false return also tells DDV_PE_Slider to leave
    // the range as it is.
    if (dx.saveAndValidate || !control || FindDataElement(control)) return false;
    PE_Data record;
    record.control = control;
    if (qobject_cast<QComboBox*>(control)) {
        record.kind = PE_KIND_COMBO;
    } else if (qobject_cast<QAbstractButton*>(control)) {
        record.kind = PE_KIND_BUTTON;
    } else if (qobject_cast<CImagingEdit*>(control)) {
        record.kind = PE_KIND_IMAGINGEDIT;
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        record.kind = PE_KIND_SLIDER;
        ConnectSlider(slider);
    } else {
        // A plain QLineEdit ends up here too, as only CImagingEdit is accepted among the edits.
        // The record is still stored with its parameter, so Update and ValidAll cover it, while
        // Show, OnCommand and OnHScroll pass it over.
        record.control = nullptr;
    }
    record.parameter = GetGenParam(identifier);
    // Growing the vector can move the records, so a pointer from FindDataElement must not be kept
    // across another binding.
    m_Data.push_back(record);
    return true;
}

void CPageEditor::DDV_PE_Slider(quillon::DataExchange& dx, QSlider* slider, const char* identifier,
                                const char* range)
{
    if (!DDV_PageEditor(dx, slider, identifier) || !range) return;
    const QStringList tokens = QString(range).split('/');
    // A range with fewer than three parts gives empty tokens instead of an access past the list's
    // end.
    auto token = [&tokens](int i) { return i < tokens.size() ? tokens[i].toStdString() : std::string(); };
    const std::string minimum = token(0), maximum = token(1), step = token(2);
    // With "0/255/5" the slider runs from 0 to 255 and 5 becomes its single step, page step and
    // tick distance. setRange may move the slider to fit the new limits, but it emits no
    // actionTriggered, so nothing is validated while the page is being bound.
    slider->setRange(GetSliderValue(minimum.c_str()), GetSliderValue(maximum.c_str()));
    const int32_t stepValue = GetSliderValue(step.c_str());
    slider->setSingleStep(stepValue);
    slider->setPageStep(stepValue);
    slider->setTickInterval(stepValue);
}

int32_t CPageEditor::GetSliderValue(const char* token)
{
    if (!token) return 0;
    const std::string text = token;
    if (text.rfind("BO_", 0) != 0) {
        int32_t value = 0;
        quillon::ScanInt32(text, value, quillon::IntBase::Decimal);
        return value;
    }
    // "BO_NAME[i]" reads element i of the array option NAME.
    std::string name = text.substr(3);
    // For "BO_GAIN[2]" the name is "GAIN[2]" at first: the bracket is found at 4, the number is
    // scanned from "2]" and the name is cut to "GAIN". Element 2 is then the second value of the
    // option's array. Without a bracket the element stays 0, which reads the option's own value.
    int32_t element = 0;
    const size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        quillon::ScanInt32(std::string_view(name).substr(bracket + 1), element, quillon::IntBase::Decimal);
        name.resize(bracket);
    }
    return static_cast<int32_t>(GetBoardOptionValue(name.c_str(), element));
}

void CPageEditor::DDX_PE_SliderBuddy(quillon::DataExchange& dx, int32_t id, PE_SliderBuddy& buddy)
{
    if (buddy.ddxDone) return;
    // Set before the search, so a buddy whose slider is not found is not searched for, or
    // reported, a second time.
    buddy.ddxDone = 1;
    QWidget* item = quillon::GetDlgItem(dx.dialog, id);
    // Qt's focus chain is a ring, so the walk stops when it is back at the buddy. It steps over
    // controls that take no focus, such as labels, and ends at the first slider or focusable
    // control.
    QWidget* before = item ? item->previousInFocusChain() : nullptr;
    // The slider is the control before the buddy in the tab order.
    while (before && before != item && !qobject_cast<QSlider*>(before) && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    // Finds a record only if the slider went through DDV_PE_Slider or DDV_PageEditor earlier in
    // the same exchange.
    PE_Data* record = FindDataElement(before);
    if (m_bDevMode && (!qobject_cast<QSlider*>(before) || !record))
        DevModeMessage(quillon::Format("Invalid Slider Buddy (ID: %d) : Slider control not found. Check tab order.", id));
    if (!record) return;
    buddy.buddy = item;
    buddy.slider = qobject_cast<QSlider*>(before);
    // OnHScroll and Show reach the buddy through this pointer, so the structure has to stay at its
    // address as long as the page has its records.
    record->sliderBuddy = &buddy;
}

void CPageEditor::DDV_PE_SliderBuddy(quillon::DataExchange&, PE_SliderBuddy& buddy, const char* format,
                                     const char* style)
{
    if (buddy.ddvDone) return;
    // DDX_PE_SliderBuddy must have run by now: without a buddy window the call ends below, and
    // this flag keeps a later call from making up for it.
    buddy.ddvDone = 1;
    if (!buddy.buddy) return;
    buddy.format = format;
    // A null or unknown style leaves updateStyle at 0, which OnHScroll handles like END; only
    // developer mode reports it.
    const std::string text = style ? style : "";
    if (text == "LIVE") buddy.updateStyle = PE_BUDDY_LIVE;
    else if (text == "LIVEHIDE") buddy.updateStyle = PE_BUDDY_LIVEHIDE;
    else if (text == "END") buddy.updateStyle = PE_BUDDY_END;
    else if (m_bDevMode)
        DevModeMessage(quillon::Format("Invalid Slider Buddy Update Style (Style: %s) : Check UI-DRIVER control ID #%d.",
                                       text, quillon::GetControlId(buddy.buddy)));
}

// A bound slider reports its moves and the end of each scroll, as the old
// slider did: a drag reports its track and then the end at the release;
// a key, a click beside the thumb or the wheel reports its step and the
// end at once.
void CPageEditor::ConnectSlider(QSlider* slider)
{
    connect(slider, &QAbstractSlider::actionTriggered, this, [this, slider](int action) {
        if (action == QAbstractSlider::SliderNoAction) return;
        // Qt emits actionTriggered after it has adjusted sliderPosition but before value follows,
        // so value() would still give the old position here.
        const int32_t position = slider->sliderPosition();
        if (action == QAbstractSlider::SliderMove && slider->isSliderDown()) {
            OnHScroll(SB_THUMBTRACK, position, slider);
            return;
        }
        // A step key with step 5 at position 10 reports SB_LINERIGHT with 15 and then
        // SB_ENDSCROLL. The position is read again for the second call, because the first may have
        // validated and Show may have put the slider elsewhere.
        OnHScroll(ScrollCode(action), position, slider);
        OnHScroll(SB_ENDSCROLL, slider->sliderPosition(), slider);
    });
    connect(slider, &QAbstractSlider::sliderReleased, this,
            [this, slider] { OnHScroll(SB_ENDSCROLL, slider->sliderPosition(), slider); });
}

// The edit's road, control side -----------------------------------------------

bool CPageEditor::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    // The base handles the command first and its result is returned whatever the validation says;
    // a rejected edit shows only in m_nLastResult and the error list.
    const bool result = quillon::PropertyPage::OnCommand(id, code, control);
    // One hint serves one user action: the same object goes through the parameter's check and the
    // recheck of the error list.
    CAutoCorrectHint hint;
    PE_Data* record = FindDataElement(control);
    if (!record || !record->parameter || !record->control) return result;
    switch (code) {
    case BN_CLICKED:
        // The call is virtual, so a derived page can take over the overload for one class of
        // control. The cast drops a code that arrives from a control of another class.
        if (auto* button = qobject_cast<QAbstractButton*>(control)) Valid(record->parameter, button, &hint);
        break;
    case CBN_SELCHANGE:
        if (auto* combo = qobject_cast<QComboBox*>(control)) Valid(record->parameter, combo, &hint);
        break;
    case EN_KILLFOCUS:
        if (auto* edit = qobject_cast<CImagingEdit*>(control)) Valid(record->parameter, edit, &hint);
        break;
    default: break;
    }
    return result;
}

void CPageEditor::OnHScroll(uint32_t code, int32_t position, QSlider* slider)
{
    PE_Data* record = FindDataElement(slider);
    if (!record || !record->parameter || !record->control) return;
    CAutoCorrectHint hint;
    PE_SliderBuddy* buddy = record->sliderBuddy;
    // Without a buddy every notification validates, including each track step of a drag.
    if (!buddy) {
        Valid(record->parameter, slider, &hint);
        return;
    }
    const bool end = code == SB_ENDSCROLL;
    auto showPosition = [buddy, position] {
        if (!buddy->buddy) return;
        buddy->buddy->show();
        if (buddy->format)
            quillon::SetWindowText(buddy->buddy, QString::fromStdString(quillon::Format(buddy->format, position)));
    };
    switch (buddy->updateStyle) {
    // The text is set from the slider's position before Valid runs; Show may then replace it with
    // the value the parameter settled on.
    case PE_BUDDY_LIVE:
        showPosition();
        Valid(record->parameter, slider, &hint);
        break;
    // Dragging from 10 to 12 shows each position on the way and validates 12 once, at the release.
    // A key step shows the buddy and hides it again at once, since its SB_ENDSCROLL follows
    // directly.
    case PE_BUDDY_LIVEHIDE:
        if (!end) {
            showPosition();
            break;
        }
        Valid(record->parameter, slider, &hint);
        if (buddy->buddy) buddy->buddy->hide();
        break;
    // Until the scroll ends the buddy keeps its old text; Show rewrites it after a valid edit.
    default:
        if (end) Valid(record->parameter, slider, &hint);
        break;
    }
}

bool CPageEditor::Valid(CNewGenParam* param, QSlider* slider, CAutoCorrectHint* hint)
{
    // The text overload takes a non-const reference, so each control overload needs a named
    // string. Whatever the check writes into it is dropped, and the control gets its final content
    // from Show.
    std::string text = quillon::Format("%d", slider->sliderPosition());
    // The qualified name makes this call non-virtual, here and in the overloads below: a derived
    // page's override of the text overload is not reached from them.
    return CPageEditor::Valid(param, text, hint);
}

bool CPageEditor::Valid(CNewGenParam* param, QSpinBox* spin, CAutoCorrectHint* hint)
{
    std::string text = quillon::Format("%d", spin->value());
    return CPageEditor::Valid(param, text, hint);
}

bool CPageEditor::Valid(CNewGenParam* param, QComboBox* combo, CAutoCorrectHint* hint)
{
    std::string text = combo->currentText().toStdString();
    return CPageEditor::Valid(param, text, hint);
}

bool CPageEditor::Valid(CNewGenParam* param, QLineEdit* edit, CAutoCorrectHint* hint)
{
    std::string text = edit->text().toStdString();
    return CPageEditor::Valid(param, text, hint);
}

bool CPageEditor::Valid(CNewGenParam* param, QAbstractButton* button, CAutoCorrectHint* hint)
{
    std::string text;
    if (button->isEnabled()) text = EngineString(quillon::GetCheck(button) == quillon::BST_CHECKED ? kYesId : kNoId);
    return CPageEditor::Valid(param, text, hint);
}

bool CPageEditor::Valid(CNewGenParam* param, CButtonGroup* group, CAutoCorrectHint* hint)
{
    std::string text;
    group->GetText(text);
    return CPageEditor::Valid(param, text, hint);
}

bool CPageEditor::Valid(CNewGenParam* param, CImagingEdit* edit, CAutoCorrectHint* hint)
{
    // EN_KILLFOCUS arrives whenever the field is left, so without this test merely tabbing through
    // would validate and mark the document modified. m_nLastResult stays as it was.
    if (!edit->IsModified()) return true;
    // This call is virtual, unlike those in the other overloads, so an override for QLineEdit also
    // serves the imaging edits.
    const bool result = Valid(param, static_cast<QLineEdit*>(edit), hint);
    // The flag is cleared after a failed check as well, so leaving the field again with the same
    // text does not repeat it.
    edit->ResetModified();
    return result;
}

// The edit's road, engine side -----------------------------------------------

bool CPageEditor::Valid(CNewGenParam* param, std::string& text, CAutoCorrectHint* hint)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || !param) return false;
    // Showing values or opening the error window can set off further notifications. They get the
    // latest result instead of starting a second validation inside this one; until ValidEditor
    // returns, that is the result of the previous edit.
    if (m_bBusy) return m_nLastResult != 0;
    BusyScope busy(m_bBusy);
    const int bench = BenchStart();
    m_nLastResult = param->ValidEditor(text, false, hint) ? 1 : 0;
    engine->data.errorList.Recheck(*engine, hint);
    // Cleared whether or not the text was accepted.
    engine->data.members[Mbr::GEN_MATCH_HW].Assign(0);
    CDcfDoc* document = GetDcfDocument();
    if (m_nLastResult == 1) {
        param->pageLinkFlag = false;
        if (document) document->SetModifiedFlag(true);
        // Update comes first so that dependent parameters are recomputed before the registers are
        // computed from the engine's data.
        Update(0);
        ComputeAfterValidEdit();
        UpdateDocumentDCFState();
        // Drawing comes last, so the controls also show what the computation changed. Update has
        // raised m_nShowNeeded; an override that has already drawn can call ShowDone to avoid a
        // second pass.
        if (ShowNeeded()) Show();
    } else {
        // Neither Update nor Show runs after a rejected edit, so the user's text stays in the
        // control to be corrected.
        UpdateDocumentDCFState();
    }
    engine->data.errorList.ShowWindowIfNeeded(false);
    SynchronizeOtherPages();
    if (document) document->SetValidated(false);
    BenchStop(bench, kBenchLabel);
    return m_nLastResult != 0;
}

// A valid edit of a DCF without error packets computes the registers
// (unless automatic computation is off); the view then hands the DCF to
// the digitizer before the page goes on.
void CPageEditor::ComputeAfterValidEdit()
{
    CGenParamHandler* engine = GetHandler();
    // GetState is read just below, so the state has to be brought up to date with the recheck done
    // in Valid. The engine is not tested for null because Valid, the caller, has done so.
    engine->data.errorList.UpdateState();
    if (!m_nLastResult || engine->data.errorList.GetState() != DCF_STATE_VALID) return;
    if (engine->data.optionWord & DCF_OPT_NO_AUTO_COMPUTE) return;
    // If the page is activated while the registers are being computed, OnSetActive skips its
    // Update and Show and so does not work on half-computed data.
    m_nRefreshOnActivate = 0;
    const uint32_t status = engine->compute_hw_register(0, false);
    m_nRefreshOnActivate = 1;
    auto* view = dynamic_cast<CDcfView*>(m_pParentView);
    // The notice goes out only after a successful computation and only to a CDcfView; with another
    // kind of parent the registers are still computed.
    if (status == ST_OK && view) quillon::SendMessage(*view, WM_USER, DCF_REGISTERS_COMPUTED_NOTICE, 0);
}

bool CPageEditor::ValidAll()
{
    CGenParamHandler* engine = GetHandler();
    // With continuous validation switched off, or without an engine, the page counts as correct.
    // The result is not stored here; OnKillActive puts it into m_nLastResult.
    if (!engine || (engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION)) return true;
    CAutoCorrectHint hint;
    bool passed = true;
    for (const PE_Data& record : m_Data) {
        if (!record.parameter) continue;
        // Bit 0 of the parameter's result stands for an error; other bits do not fail the page.
        if (record.parameter->ValidAll(false, &hint) & 1) {
            passed = false;
            break;
        }
    }
    engine->data.errorList.ShowWindowIfNeeded(false);
    return passed;
}

// Entering and leaving ------------------------------------------------------

bool CPageEditor::OnInitDialog()
{
    // The base's OnInitDialog runs the data exchange, in which DDV_PageEditor looks the parameters
    // up. A control bound without an engine would keep a null parameter, as it is not bound a
    // second time.
    GetHandler();
    quillon::PropertyPage::OnInitDialog();
    // Nothing is drawn yet: m_nShowNeeded stays raised until OnSetActive calls Show.
    Update(1);
    return true;
}

// For a derived page that calls this in place of CPageEditor::OnInitDialog, when an Update is not
// wanted yet; OnSetActive still runs one before the first Show.
bool CPageEditor::OnInitDialogNoUpdate()
{
    GetHandler();
    quillon::PropertyPage::OnInitDialog();
    return true;
}

bool CPageEditor::OnSetActive()
{
    // A failure from an earlier visit is forgotten on entry.
    m_nLastResult = 1;
    if (m_nRefreshOnActivate) {
        Update(0);
        Show();
        // The error packets belonging to this page's template id count as errors while it is
        // active; OnKillActive marks them as another page's. The document's state is published
        // after the marking so that it reflects it.
        if (CGenParamHandler* engine = GetHandler())
            engine->data.errorList.MarkPagePackets(*engine, GetTemplateId(), DCF_STATE_ERRORS);
        UpdateDocumentDCFState();
    }
    return quillon::PropertyPage::OnSetActive();
}

bool CPageEditor::OnKillActive()
{
    if (!m_nLastResult || m_nValidateOnLeave == 1) {
        // A modified edit hands its text to Valid before the page's check.
        QWidget* focus = QApplication::focusWidget();
        // A field that still has the focus has not sent its EN_KILLFOCUS, so text just typed would
        // otherwise be missing from the check. Focus in another window or page is left alone.
        if (focus && isAncestorOf(focus)) {
            if (auto* edit = qobject_cast<CImagingEdit*>(focus)) edit->OnKillFocus(edit);
            else if (qobject_cast<QLineEdit*>(focus)) quillon::NotifyParent(focus, EN_KILLFOCUS);
        }
        // Replaces the result of the edit handed over just before, so the outcome of the leave is
        // that of all bound parameters together.
        m_nLastResult = ValidAll() ? 1 : 0;
    }
    if (m_nLastResult) {
        if (CGenParamHandler* engine = GetHandler())
            engine->data.errorList.MarkPagePackets(*engine, GetTemplateId(), DCF_STATE_OTHER_PAGE);
        SynchronizeOtherPages();
    }
    UpdateDocumentDCFState();
    // Leaving is not refused. A failed check only keeps the packets from being marked as another
    // page's and the other views from being refreshed.
    return true;
}

// Showing ------------------------------------------------------------------

void CPageEditor::Update(int32_t)
{
    for (const PE_Data& record : m_Data) {
        if (record.parameter) record.parameter->Update(0, false);
    }
    // Counted even if no parameter changed, so an Update always leads to a Show being due.
    ++m_nShowNeeded;
}

void CPageEditor::Show()
{
    // Reset before drawing, so an Update set off by the drawing stays noted for the next Show.
    m_nShowNeeded = 0;
    for (const PE_Data& record : m_Data) {
        // The static casts rely on DDV_PageEditor, which set the kind from a successful
        // qobject_cast. They also pick the overload: a bare QWidget pointer would go to the one
        // for windows.
        switch (record.kind) {
        case PE_KIND_COMBO: ShowGenParam(record.parameter, static_cast<QComboBox*>(record.control)); break;
        case PE_KIND_BUTTON: ShowGenParam(record.parameter, static_cast<QAbstractButton*>(record.control)); break;
        case PE_KIND_IMAGINGEDIT: ShowGenParam(record.parameter, static_cast<QLineEdit*>(record.control)); break;
        case PE_KIND_SLIDER: {
            ShowGenParam(record.parameter, static_cast<QSlider*>(record.control));
            PE_SliderBuddy* buddy = record.sliderBuddy;
            // The buddy shows the parameter's value, not the slider's position, so both agree
            // again after a value was corrected.
            if (buddy && buddy->buddy && buddy->format && record.parameter)
                quillon::SetWindowText(
                    buddy->buddy, QString::fromStdString(quillon::Format(buddy->format, record.parameter->value)));
            break;
        }
        default: break;
        }
    }
}

void CPageEditor::UpdateGenParam(CNewGenParam* param)
{
    if (param) param->Update(0, false);
}

void CPageEditor::ShowGenParam(CNewGenParam* param, CButtonGroup* group)
{
    // The group implements the interface itself and needs no adapter.
    if (param && group) param->Show(static_cast<IParamButtonGroup*>(group));
}

void CPageEditor::ShowGenParam(CNewGenParam* param, QSlider* slider)
{
    if (!param || !slider) return;
    // The adapter lives only for this call, so the parameter must be finished with it when Show
    // returns. The same holds for the other adapters below.
    CParamSliderAdapter adapter(slider);
    param->Show(static_cast<IParamSlider*>(&adapter));
}

void CPageEditor::ShowGenParam(CNewGenParam* param, QWidget* window)
{
    if (!param || !window) return;
    CParamWindowAdapter adapter(window);
    param->Show(static_cast<IParamWindow*>(&adapter));
}

void CPageEditor::ShowGenParam(CNewGenParam* param, QAbstractButton* button)
{
    if (!param || !button) return;
    CParamButtonAdapter adapter(button);
    param->Show(static_cast<IParamButton*>(&adapter));
}

void CPageEditor::ShowGenParam(CNewGenParam* param, QComboBox* combo)
{
    if (!param || !combo) return;
    CParamComboAdapter adapter(combo);
    param->Show(static_cast<IParamComboBox*>(&adapter));
}

void CPageEditor::ShowGenParam(CNewGenParam* param, QLineEdit* edit)
{
    if (!param || !edit) return;
    CParamEditAdapter adapter(edit);
    param->Show(static_cast<IParamEdit*>(&adapter));
}

// The engine ------------------------------------------------------------------

CGenParamHandler* CPageEditor::GetHandler()
{
    // Only a found engine is kept. A plug-in page asked before SetParentView gets null and tries
    // again next time; once the engine is kept, a change of view does not replace it.
    if (!m_pHandler) {
        if (auto* view = dynamic_cast<CDcfView*>(m_pParentView)) m_pHandler = view->GetHandler();
    }
    return m_pHandler;
}

bool CPageEditor::IsDevelopperMode() const
{
    return m_bDevMode;
}

void CPageEditor::DevModeMessage(const std::string& text) const
{
    if (m_bDevMode) quillon::MessageBox(text, {}, quillon::BoxButtons::Ok, quillon::BoxIcon::None);
}

CNewGenParam* CPageEditor::GetGenParam(const char* identifier)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || !identifier) return nullptr;
    CNewGenParam* param = engine->FindGenParam(identifier);
    if (!param) DevModeMessage(quillon::Format("%s : Invalid General Parameter, Check INFO-FILE and/or UIDRIVER", identifier));
    return param;
}

CNewGenParam* CPageEditor::GetGenParam(int32_t index)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || index < 0 || static_cast<size_t>(index) >= engine->params.size()) return nullptr;
    // The engine owns the parameter; the page and its records only borrow the pointer.
    return engine->params[static_cast<size_t>(index)].get();
}

uint32_t CPageEditor::GetGenParamValue(const char* identifier)
{
    CNewGenParam* param = GetGenParam(identifier);
    // 0 also stands for a missing parameter; a caller that must tell the two apart uses
    // GetGenParam.
    return param ? param->value : 0;
}

uint32_t CPageEditor::GetGenParamValue(int32_t index)
{
    CNewGenParam* param = GetGenParam(index);
    return param ? param->value : 0;
}

void CPageEditor::SetGenParamValue(const char* identifier, uint32_t value)
{
    // Nothing is drawn and m_nShowNeeded is not raised, so the caller has to show the parameter. A
    // later Update recomputes it from its members and can overwrite this value.
    if (CNewGenParam* param = GetGenParam(identifier)) param->value = value;
}

void CPageEditor::SetGenParamValue(int32_t index, uint32_t value)
{
    if (CNewGenParam* param = GetGenParam(index)) param->value = value;
}

gen_par_clss* CPageEditor::GetMember(const char* name)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || !name) return nullptr;
    gen_par_clss* member = engine->FindMember(name);
    if (!member) DevModeMessage(quillon::Format("%s : Invalid Member, Check INFO-FILE and/or UIDRIVER", name));
    return member;
}

gen_par_clss* CPageEditor::GetMember(int32_t index)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || index < 0 || static_cast<size_t>(index) >= engine->data.members.size()) return nullptr;
    return &engine->data.members[static_cast<size_t>(index)];
}

uint32_t CPageEditor::GetMemberValue(const char* name)
{
    gen_par_clss* member = GetMember(name);
    return member ? member->value : 0;
}

uint32_t CPageEditor::GetMemberValue(int32_t index)
{
    gen_par_clss* member = GetMember(index);
    return member ? member->value : 0;
}

void CPageEditor::SetMemberValue(const char* name, uint32_t value)
{
    // Goes through Assign instead of writing the value directly, so the member is also marked as
    // set.
    if (gen_par_clss* member = GetMember(name)) member->Assign(value);
}

void CPageEditor::SetMemberValue(int32_t index, uint32_t value)
{
    if (gen_par_clss* member = GetMember(index)) member->Assign(value);
}

brd_opt_clss* CPageEditor::GetBoardOption(const char* name)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || !name) return nullptr;
    brd_opt_clss* option = engine->FindBoardOption(name);
    if (!option) DevModeMessage(quillon::Format("%s : Invalid Board Option, Check INFO-FILE and/or UIDRIVER", name));
    return option;
}

brd_opt_clss* CPageEditor::GetBoardOption(int32_t index)
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || index < 0 || static_cast<size_t>(index) >= engine->boardOptions.size()) return nullptr;
    return &engine->boardOptions[static_cast<size_t>(index)];
}

uint32_t CPageEditor::GetBoardOptionValue(const char* name, int32_t element)
{
    return GetBoardOptionValue(GetBoardOption(name), element);
}

uint32_t CPageEditor::GetBoardOptionValue(int32_t index, int32_t element)
{
    return GetBoardOptionValue(GetBoardOption(index), element);
}

uint32_t CPageEditor::GetBoardOptionValue(brd_opt_clss* option, int32_t element)
{
    if (!option) return 0;
    if (element == 0) {
        if (!option->IsEquationOption()) return option->value;
        // Stays 0 if the equation yields no value.
        int32_t value = 0;
        EvaluateInt32(option->equation.get(), true, &value, nullptr);
        return static_cast<uint32_t>(value);
    }
    const uint32_t count = option->array ? option->array->count : 0;
    // Elements count from 1: with a count of 3, elements 1 to 3 read values[0] to values[2], while
    // 4 or a negative element gives 0, with a message in developer mode.
    if (element > 0 && static_cast<uint32_t>(element) <= count) return option->array->values[element - 1];
    DevModeMessage(quillon::Format("%s : element %d out of bounds", option->name, element));
    return 0;
}

// The document ----------------------------------------------------------------

CDcfDoc* CPageEditor::GetDcfDocument()
{
    // Looked up at each call, unlike the engine, so a change of view takes effect at once.
    return m_pParentView ? dynamic_cast<CDcfDoc*>(m_pParentView->GetDocument()) : nullptr;
}

void CPageEditor::UpdateDocumentDCFState()
{
    if (CDcfDoc* document = GetDcfDocument()) document->UpdateDCFState();
}

void CPageEditor::SynchronizeOtherPages()
{
    // The page's own view is passed as the sender, so the update goes to the others; this page
    // draws itself.
    if (CDcfDoc* document = GetDcfDocument()) document->UpdateAllViews(m_pParentView);
}

std::string CPageEditor::GetWorkingDir()
{
    CDcfDoc* document = GetDcfDocument();
    return document ? document->GetWorkingDir() : std::string();
}

void CPageEditor::GetDcfInfofile(std::string& out)
{
    if (CDcfDoc* document = GetDcfDocument()) out = document->GetDcfInfofile();
}

void CPageEditor::GetBitmapFile(std::string& out)
{
    if (CDcfDoc* document = GetDcfDocument()) out = document->GetBitmapFile();
}

void CPageEditor::GetHelpfile(std::string& out)
{
    if (CDcfDoc* document = GetDcfDocument()) out = document->GetHelpfile();
}

// Context menu and help ------------------------------------------------------

quillon::LResult CPageEditor::OnContextMenu(QWidget*, QPoint screenPos)
{
    CDcfDoc* document = GetDcfDocument();
    return document && document->ShowContextMenu(screenPos.x(), screenPos.y()) ? 1 : 0;
}

quillon::LResult CPageEditor::OnCommandHelp()
{
    // One help request at a time, over every page.
    static bool s_helpBusy = false;
    // A request that arrives while another is being handled counts as answered. The scope below
    // frees the flag on both ways out.
    if (s_helpBusy) return 1;
    BusyScope busy(s_helpBusy);
    if (!m_bPlugInPage) return quillon::PropertyPage::OnCommandHelp();
    std::string helpFile;
    GetHelpfile(helpFile);
    // A plug-in page with template id 300 opens topic 131372, which is 0x20000 + 300.
    quillon::OpenHelp(helpFile, HID_BASE_RESOURCE + static_cast<uint32_t>(GetTemplateId()));
    return 1;
}
