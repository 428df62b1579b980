/*
 * Ties a DCF document to its parameter engine and to the system whose digitizer uses it. The board
 * mode, read once at construction, steers nearly everything: without DCFs only a format name is
 * kept, in file mode the digitizer gets the path of a temporary file, and in memory mode it gets
 * the DCF text itself. Edits flow from engine validation through register computation to ApplyDCF,
 * while UpdateDCFState passes the resulting error state to the system and views. An engine that
 * could not be had is remembered in m_noEngine, which makes New and Open fail.
 */
#include "dcfedit/core/DcfDoc.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/core/DynViewDocTemplate.h"
#include "app/core/QuillonCommandLineInfo.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/SystemUi.h"
#include "app/core/UIDriver.h"
#include "dcfedit/core/DcfStrings.h"
#include "engine/EngineStrings.h"
#include "engine/GenParamHandler.h"
#include "platform/Format.h"
#include "platform/LogSink.h"
#include "platform/ProgramDir.h"

using quillon::BoxButtons;
using quillon::BoxIcon;

namespace {

// Ids of user texts. Those shown through Box or Ask are also passed on as the help id of the
// message box.
constexpr uint32_t kDcfExtensionId = 2001;
constexpr uint32_t kNotValidatedId = 2003;
constexpr uint32_t kLoadErrorId = 2644;
constexpr uint32_t kInvalidExtensionId = 2651;
constexpr uint32_t kNoDcfSystemId = 2660;
constexpr uint32_t kComputeErrorId = 2668;
constexpr uint32_t kSaveNotValidatedId = 2689;
constexpr uint32_t kSaveWithErrorsId = 2690;
constexpr uint32_t kValidationDoneId = 35010;
constexpr uint32_t kComputeNowId = 61452;
constexpr uint32_t kNoEngineId = 35120;
constexpr uint32_t kNotWrittenId = 35121;
constexpr uint32_t kFlashGreen = 0x00FF00;
constexpr uint32_t kDcfPreferencePages = 3;
constexpr int32_t kMemoryDcfAllocFlag = 16;
constexpr int32_t kDefaultAllocFlag = 0x10000000;  // Q_DEFAULT
constexpr size_t kFormatNameLimit = 255;
constexpr const char* kDefaultFormat = "Q_RS170";
constexpr const char* kSaveMemoryDcfLabel = "CGenParamHandler::save_conf_file()";

std::string UpperAscii(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

CDcfDoc::CDcfDoc(const DcfDocumentContext& context)
    : CBaseDoc(*context.manager), m_context(context), m_engineUi(*context.engineUi)
{
    CSystem* system = GetAttachedSystem();
    // A document without a system is treated like one on a board without DCFs, so no engine is
    // fetched and m_engine stays null.
    m_dcfMode = system ? system->GetBoardMode() : DCF_MODE_NONE;
    if (m_dcfMode != DCF_MODE_NONE) TakeEngine();
    UpdateDCFState();
    // In file mode m_dcfText holds a path from here on; in memory mode the same field holds the
    // DCF text.
    if (m_dcfMode == DCF_MODE_FILE) m_dcfText = GetSystemManager().GetTemporaryDcfPath().string();
    SetOptionWord(context.optionWord);
}

CDcfDoc::~CDcfDoc()
{
    // The error list forgets its window before either goes.
    if (m_engine) m_engine->data.errorList.reportWindow = nullptr;
    m_engine.reset();
}

// Takes ownership of the handler the system manager has parsed. Every failure sets m_noEngine and
// leaves m_engine null; only a good engine is linked to the document, its interface and the error
// report window. The attached system can be used without a test, since the constructor comes here
// only when a system gave a board mode.
void CDcfDoc::TakeEngine()
{
    ISystemUi& ui = GetSystemManager().Ui();
    ui.SetWaitCursor(true);
    m_engine = GetSystemManager().TakeParsedHandler();
    ui.SetWaitCursor(false);
    if (!m_engine) {
        m_noEngine = true;
        Box(quillon::Format(DcfString(kNoEngineId), GetAttachedSystem()->GetLabel(true)), BoxIcon::Error, kNoEngineId);
        return;
    }
    if (m_engine->loadFailed) {
        m_noEngine = true;
        // The error text belongs to the engine, so it has to be shown before the engine is
        // released.
        Box(m_engine->GetLoadError(), BoxIcon::Error, 0);
        m_engine.reset();
        return;
    }
    m_engine->document = this;
    m_engine->SetUi(&m_engineUi);
    if (m_context.ui) m_errorReport = m_context.ui->CreateErrorReport(*this);
    m_engine->data.errorList.reportWindow = m_errorReport.get();
}

// The engine data and the error list each keep a copy of the word, and both must be set together
// or they would follow different options.
void CDcfDoc::SetOptionWord(int32_t optionWord)
{
    if (!m_engine) return;
    m_engine->data.optionWord = static_cast<uint32_t>(optionWord);
    m_engine->data.errorList.optionWord = static_cast<uint32_t>(optionWord);
}

void CDcfDoc::Box(const std::string& text, BoxIcon icon, uint32_t helpId) const
{
    GetSystemManager().Ui().MessageBox(text, {}, BoxButtons::Ok, icon, IDOK, helpId);
}

int32_t CDcfDoc::Ask(uint32_t stringId) const
{
    return GetSystemManager().Ui().MessageBox(DcfString(stringId), {}, BoxButtons::YesNo, BoxIcon::Question, IDYES,
                                              stringId);
}

// Gives 0 without an engine, so a caller cannot tell that case from a member whose value is 0.
uint32_t CDcfDoc::MemberValue(int member) const { return m_engine ? m_engine->data.members[member].value : 0; }

void CDcfDoc::NotifyViews(bool stateChanged, bool registersRecomputed, bool refreshActivePage)
{
    CDcfUpdateHint hint;
    hint.stateChanged = stateChanged;
    hint.registersRecomputed = registersRecomputed;
    hint.refreshActivePage = refreshActivePage;
    // The hint is a local object, so views may use it only during this call.
    UpdateAllViews(nullptr, 0, &hint);
}

// New and Open ------------------------------------------------------------

bool CDcfDoc::LoadDcfFile(const std::string& name)
{
    const uint32_t status = m_engine->LoadDcf(name);
    if (!IsStatusError(status)) return true;
    m_engineUi.ShowMessageBox(m_engine->data.errorList.FormatMessage(kLoadErrorId, MSG_FILE_CONTEXT),
                              EngineBoxKind::Error, kLoadErrorId);
    return false;
}

// The window is created once and reused; later calls only renew its title. Without a document
// interface there is no report, and the pointer stays null.
void CDcfDoc::CreateAutoCorrectReport()
{
    if (!m_autoCorrectReport && m_context.ui) m_autoCorrectReport = m_context.ui->CreateAutoCorrectReport(*this);
    if (m_autoCorrectReport) m_autoCorrectReport->SetDocTitle(GetPlainTitle());
}

void CDcfDoc::SetReportTitles()
{
    if (m_errorReport) m_errorReport->SetDocTitle(GetTitle());
    if (m_autoCorrectReport) m_autoCorrectReport->SetDocTitle(GetPlainTitle());
}

bool CDcfDoc::OnNewDocument()
{
    if (m_noEngine) return false;
    NewDocumentChoice choice;
    // A New without a choice falls back to Q_RS170.
    const std::string name = GetNewDocumentChoice(choice) ? choice.dcfName : std::string(kDefaultFormat);
    m_formatName = name;
    LogPrintf("Creating DCF: %s\n", name);
    // The engine is first asked for a standard format of that name; if it has none, the name is
    // read as a DCF. The mode test comes first because without DCFs there is no engine to call.
    if (m_dcfMode != DCF_MODE_NONE && !m_engine->ApplyStandardFormat(name)) {
        // A template DCF: read, then validated as a read DCF is.
        if (!LoadDcfFile(name)) return false;
        CreateAutoCorrectReport();
        if (m_engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION) {
            m_engineUi.FlashStatusText(DcfString(kNotValidatedId), STATUS_COLOUR_YELLOW);
        } else {
            m_engine->ValidateAll(true);
        }
        UpdateDCFState();
    }
    CBaseDoc::OnNewDocument();
    // From here on the engine is used without a test: m_noEngine has already ruled out a mode with
    // DCFs but no engine.
    if (m_dcfMode == DCF_MODE_NONE) return true;
    if (m_errorReport) m_errorReport->SetDocTitle(GetTitle());
    m_engine->data.errorList.ShowWindowIfNeeded(false);
    CreateAutoCorrectReport();
    m_engine->compute_hw_register(0, false);
    return true;
}

bool CDcfDoc::OnOpenDocument(const std::string& path)
{
    // Only the file name is examined, so a folder name containing the extension does not count,
    // and case is ignored.
    const std::string name = std::filesystem::path(path).filename().string();
    if (UpperAscii(name).find(UpperAscii(DcfString(kDcfExtensionId))) == std::string::npos) {
        Box(DcfString(kInvalidExtensionId), BoxIcon::None, kInvalidExtensionId);
        return false;
    }
    if (m_noEngine) return false;
    LogPrintf("Loading DCF: %s\n", path);
    if (m_dcfMode == DCF_MODE_NONE) {
        Box(DcfString(kNoDcfSystemId), BoxIcon::None, kNoDcfSystemId);
        return false;
    }
    // The path and the reports change only after a successful read.
    if (!LoadDcfFile(path)) return false;
    CBaseDoc::OnOpenDocument(path);
    // Set before the reports are created and titled, as they show the document's title.
    SetPathName(path, false);
    CreateAutoCorrectReport();
    if (m_errorReport) m_errorReport->SetDocTitle(GetTitle());
    ValidateAfterRead();
    UpdateDCFState();
    return true;
}

void CDcfDoc::ValidateAfterRead()
{
    // Validation is skipped when the option turns it off or the generate switch is set; the status
    // text then says that the DCF was not validated.
    if ((m_engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION) || IsGenerateSwitch()) {
        m_engineUi.FlashStatusText(DcfString(kNotValidatedId), STATUS_COLOUR_YELLOW);
        return;
    }
    m_engine->ValidateAll(true);
    m_engine->data.errorList.ShowWindowIfNeeded(false);
}

// Registers and the digitizer -------------------------------------------

// Whether registers that do not match the parameters are to be computed:
// with automatic computation off the user is asked first.
bool CDcfDoc::NeedsComputing()
{
    // A nonzero member means that the registers already match the parameters. The engine is used
    // without a test below, so callers check it first.
    if (MemberValue(Mbr::GEN_MATCH_HW) != 0) return false;
    return !(m_engine->data.optionWord & DCF_OPT_NO_AUTO_COMPUTE) || Ask(kComputeNowId) == IDYES;
}

bool CDcfDoc::Compute(bool report)
{
    // The status is kept because ComputeRegistersForBatch later turns it into the reason of a
    // failure.
    m_lastComputeStatus = m_engine->compute_hw_register(-1, report);
    return m_lastComputeStatus == ST_OK;
}

// True means that the caller may go on, not that something was computed: it is also returned
// without DCFs, when the registers already match and when the user declines. A failed computation
// returns before the state, the digitizer and the views are touched.
bool CDcfDoc::ComputeRegisters(bool report, bool onlyIfNeeded)
{
    if (m_dcfMode == DCF_MODE_NONE) return true;
    if (!m_engine) return false;
    if (onlyIfNeeded && !NeedsComputing()) return true;
    if (!Compute(report)) return false;
    UpdateDCFState();
    ApplyDCF();
    NotifyViews(false, true, false);
    return true;
}

// Gives the system what it needs to allocate the digitizer: a format name, a file path or the DCF
// text, depending on the mode.
bool CDcfDoc::GetDigitizerDCF(std::string& text)
{
    text.clear();
    if (m_dcfMode == DCF_MODE_NONE) {
        // A name of 300 characters is cut to its first 255.
        text = m_formatName.substr(0, kFormatNameLimit);
        return true;
    }
    if (!m_engine) return false;
    // Opens the gate that ApplyDCF tests, so later changes are sent to the digitizer.
    m_engine->pushRegisters = true;
    // A failed computation does not stop the work here. If the engine still holds valid registers,
    // the text is filled in and only the return value reports the failure.
    const bool result = !NeedsComputing() || Compute(false);
    if (m_dcfMode == DCF_MODE_FILE) {
        const bool written = !m_dcfText.empty() && !IsStatusError(m_engine->SaveDcf(m_dcfText));
        if (!written || !m_engine->registersValid) return false;
        text = m_dcfText;
        return result;
    }
    if (!m_engine->registersValid) return false;
    // Refreshes the stored text from the engine before handing it out, so it includes registers
    // just computed.
    m_engine->save_conf_file(m_dcfText);
    text = m_dcfText;
    return result;
}

bool CDcfDoc::GetDigAllocFlag(int32_t& flag)
{
    flag = m_dcfMode == DCF_MODE_MEMORY ? kMemoryDcfAllocFlag : kDefaultAllocFlag;
    return true;
}

// Sends the current format or DCF to the system. With an engine this happens only while
// pushRegisters is set, and a refusal by the system clears it, so further changes are not sent
// until GetDigitizerDCF sets it again.
bool CDcfDoc::ApplyDCF()
{
    CSystem* system = GetAttachedSystem();
    if (!system) return false;
    if (m_dcfMode == DCF_MODE_NONE) return system->UpdateDigFormat(this, m_formatName, false);
    if (!m_engine || !m_engine->pushRegisters) return false;
    if (m_dcfMode == DCF_MODE_MEMORY) {
        // The timing covers only the building of the text, not the update of the digitizer.
        const int slot = BenchStart();
        m_engine->save_conf_file(m_dcfText);
        BenchStop(slot, kSaveMemoryDcfLabel);
    }
    if (system->UpdateDigFormat(this, m_dcfText, false)) return true;
    m_engine->pushRegisters = false;
    return false;
}

bool CDcfDoc::ApplyMemoryDCF(const std::string& text)
{
    CSystem* system = GetAttachedSystem();
    // A virtual system that is not allocated is refused, as is an empty text. The text goes
    // straight to the system and is not kept in m_dcfText.
    if (!system || text.empty() || (system->IsVirtual() && !system->IsAllocated())) return false;
    return system->UpdateDigFormat(this, text, true);
}

void CDcfDoc::SetDigFormatName(const std::string& name)
{
    if (name == m_formatName) return;
    // The new name must be in place before ApplyDCF, which reads it from the member; the old one
    // is put back if the system refuses it.
    std::string old = std::exchange(m_formatName, name);
    if (!ApplyDCF()) m_formatName = std::move(old);
}

// Brings the document's state in line with the engine's error list. An unchanged state only
// refreshes the active page; a changed one is reported to the system first and then to all views.
void CDcfDoc::UpdateDCFState()
{
    int32_t state = DCF_STATE_VALID;
    if (m_dcfMode != DCF_MODE_NONE) {
        if (m_engine) m_engine->data.errorList.UpdateState();
        // A mode that needs an engine but has none counts as a document with errors.
        state = m_engine ? m_engine->data.errorList.GetState() : DCF_STATE_ERRORS;
    }
    if (state == m_dcfState) {
        NotifyViews(false, false, true);
        return;
    }
    // Stored before anyone is told, so a listener that asks the document gets the new state.
    m_dcfState = state;
    if (CSystem* system = GetAttachedSystem()) system->OnDcfStateChanged(*this, state);
    NotifyViews(true, false, false);
}

// What the system, pages and views read --------------------------------

OwnerSystem CDcfDoc::GetOwnerSystem() const
{
    OwnerSystem owner;
    // The flag is cleared even when no system is attached; the board kind and device then keep
    // their defaults.
    owner.anySystem = false;
    if (const CSystem* system = GetAttachedSystem()) {
        owner.boardKind = system->GetBoardKind();
        owner.device = system->GetDeviceNumber();
    }
    return owner;
}

void CDcfDoc::GetVideoRates(double& lineRate, double& frameRate)
{
    if (m_engine) {
        lineRate = MemberValue(Mbr::VDT_HSYNC_FREQ);
        frameRate = MemberValue(Mbr::VDT_VSYNC_FREQ);
        return;
    }
    // Without an engine the rates are approximated from the format name: a name with "CCIR" or
    // "PAL" gives 15600 and 25, another such as "Q_RS170" gives 15800 and 30. The search depends
    // on case.
    const bool european = m_formatName.find("CCIR") != std::string::npos || m_formatName.find("PAL") != std::string::npos;
    lineRate = european ? 15600 : 15800;
    frameRate = european ? 25.0 : 30.0;
}

bool CDcfDoc::GetImageFormat(DcfImageFormat& format)
{
    if (m_engine) {
        format.sizeX = static_cast<int32_t>(MemberValue(Mbr::VDT_HACTIVE));
        format.sizeY = static_cast<int32_t>(MemberValue(Mbr::VDT_VACTIVE));
        uint32_t width = 0;
        m_engine->GetVideoSignalValues(nullptr, nullptr, &width, nullptr);
        format.bits = static_cast<int32_t>(width);
        format.monochrome = MemberValue(Mbr::VDC_MONO) == 1;
        // When neither member is 1, the analog field keeps the value the caller gave it.
        if (MemberValue(Mbr::VDC_DIG) == 1) {
            format.analog = false;
        } else if (MemberValue(Mbr::VDC_ANA) == 1) {
            format.analog = true;
        }
        return true;
    }
    // Starting values that stand when no system is attached to supply the format's size. This
    // branch does not set the analog field.
    int32_t sizeX = 640, sizeY = 480, bands = 1, bits = 8;
    GetFormatSize(sizeX, sizeY, bands, bits);
    format.sizeX = sizeX;
    format.sizeY = sizeY;
    format.bits = bits;
    format.monochrome = bands == 1;
    return true;
}

bool CDcfDoc::ShowContextMenu(int x, int y)
{
    return m_dcfMode != DCF_MODE_NONE && m_context.ui && m_context.ui->TrackContextMenu(*this, x, y);
}

std::string CDcfDoc::GetWorkingDir() const { return GetProgramDir().string(); }

std::string CDcfDoc::GetDcfInfofile() const
{
    const CSystem* system = GetAttachedSystem();
    return system ? system->GetInfofileName() : std::string();
}

std::string CDcfDoc::GetBitmapFile() const
{
    const CSystem* system = GetAttachedSystem();
    return system ? system->GetBitmapFile() : std::string();
}

std::string CDcfDoc::GetHelpfile() const
{
    const CSystem* system = GetAttachedSystem();
    return system && system->GetDriver() ? system->GetDriver()->GetHelpFileName() : std::string();
}

void CDcfDoc::GetCameraFormats(std::vector<std::string>& list) const
{
    if (const CSystem* system = GetAttachedSystem()) system->GetDigitizerFormats(list);
}

std::string CDcfDoc::GetSystemDescription() const
{
    const CSystem* system = GetAttachedSystem();
    return system ? system->GetOptionSection() : std::string();
}

bool CDcfDoc::GetFormatSize(int32_t& sizeX, int32_t& sizeY, int32_t& bands, int32_t& bits) const
{
    const CSystem* system = GetAttachedSystem();
    return system && system->GetFormatInfo(m_formatName, sizeX, sizeY, bands, bits);
}

int32_t CDcfDoc::GetPluginPageCount(int32_t category) const
{
    const CSystem* system = GetAttachedSystem();
    return system ? system->GetPageCount(category) : 0;
}

UIDriverPage CDcfDoc::GetPluginPage(int32_t category, int32_t index) const
{
    const CSystem* system = GetAttachedSystem();
    return system ? system->CreatePage(category, index) : UIDriverPage{};
}

// Saving and closing ------------------------------------------------------

bool CDcfDoc::ConfirmSave()
{
    uint32_t question = 0;
    if (m_dcfState != DCF_STATE_VALID) {
        question = kSaveWithErrorsId;
    } else if (m_engine && (m_engine->data.optionWord & DCF_OPT_NO_CONTINUOUS_VALIDATION) && !m_validated) {
        question = kSaveNotValidatedId;
    }
    if (question == 0) return true;
    if (Ask(question) != IDYES) return false;
    // Recorded after a yes only: 1 if the DCF is saved in a state that is not valid, 0 if it
    // merely was not validated.
    if (m_engine) m_engine->data.members[Mbr::GEN_SAVED_W_ERR].Assign(m_dcfState != DCF_STATE_VALID ? 1 : 0);
    return true;
}

bool CDcfDoc::OnSaveDocument(const std::string& path)
{
    if (m_dcfMode == DCF_MODE_NONE || !m_engine) return false;
    // Registers are computed only if they do not match. A user who declines does not stop the
    // save, because ComputeRegisters reports that as success.
    if (!ComputeRegisters(false, true)) {
        Box(EngineString(kComputeErrorId), BoxIcon::Error, kComputeErrorId);
        return false;
    }
    // The file is replaced whole or not at all: a failed save leaves it as it was.
    const bool saved = !IsStatusError(m_engine->SaveDcf(path));
    if (saved) {
        // The base class, path and titles follow only after the file has been written, so a failed
        // save does not rename the document.
        CBaseDoc::OnSaveDocument(path);
        SetPathName(path, false);
        SetReportTitles();
    } else {
        Box(quillon::Format(DcfString(kNotWrittenId), path, m_engine->data.errorList.text), BoxIcon::Error,
            kNotWrittenId);
    }
    // Runs after a failed save as well.
    if (CSystem* system = GetAttachedSystem()) system->UpdateGrabTitles();
    return saved;
}

void CDcfDoc::OnCloseDocument()
{
    LogPrintf("Closing DCF: %s\n", GetPlainTitle());
    // The report and the grab are given up before the base class closes the document.
    m_autoCorrectReport.reset();
    ReleaseGrab();
    CBaseDoc::OnCloseDocument();
}

// The report --------------------------------------------------------------

const std::vector<GenParamReportRow>& CDcfDoc::BuildReport()
{
    m_reportRows.clear();
    if (!m_engine) return m_reportRows;
    for (auto& param : m_engine->params) {
        if (!param) continue;
        // Each parameter is synchronised with the members before its row is taken.
        param->SyncWithMembers(1);
        param->AddReportRow(m_reportRows);
    }
    const dcf_data_clss& data = m_engine->data;
    const std::vector<GenParamReportRow> header = {
        {"Overview", "Camera Name", data.cameraName},
        {"Overview", "Product Description", data.infoLine},
        {"Overview", "Creation Date", data.date},
        {"Overview", "Infofile Revision", data.revision},
    };
    // The overview rows are inserted last but at the front, ahead of the parameter rows.
    m_reportRows.insert(m_reportRows.begin(), header.begin(), header.end());
    return m_reportRows;
}

namespace {

// Rows of page 1 and of every later page for a paper height in 0.1 mm.
int FirstPageRows(int height) { return (height - 440) / 40; }
// Page 1 gives up 24 mm more than later pages for its title and column heads, six rows of 4 mm. A
// height of 297 mm holds 63 rows on page 1 and 69 on each later page.
int LaterPageRows(int height) { return (height - 200) / 40; }

}  // namespace

int CDcfDoc::CountReportPages(int paperHeightMm)
{
    BuildReport();
    const int height = paperHeightMm * 10;
    // At least 1, because very short paper would give 0 rows and the division below would fail.
    const int later = std::max(1, LaterPageRows(height));
    const int remaining = std::max(0, static_cast<int>(m_reportRows.size()) - FirstPageRows(height));
    // Rounds up to whole pages. At 297 mm, 200 rows leave 137 after page 1, and (137 + 68) / 69 is
    // 2, so there are 3 pages.
    return 1 + (remaining + later - 1) / later;
}

// Places the rows of one page, counted from 1, in units of 0.1 mm with y falling down the page. It
// reads the rows already built, so CountReportPages or BuildReport has to run first.
ReportPageLayout CDcfDoc::LayoutReportPage(int page, int paperWidthMm, int paperHeightMm) const
{
    ReportPageLayout layout;
    const int height = paperHeightMm * 10;
    const int width = paperWidthMm * 10;
    // Three equal columns between margins of 10 mm: a width of 210 mm gives 633, with columns at
    // 100, 733 and 1366.
    const int column = (width - 200) / 3;
    const int rows = page == 1 ? FirstPageRows(height) : LaterPageRows(height);
    // Index of the page's first row: at 297 mm page 2 starts at row 63 and page 3 at 63 + 69 =
    // 132.
    const int first = page <= 1 ? 0 : FirstPageRows(height) + (page - 2) * LaterPageRows(height);
    int y = page == 1 ? -340 : -100;
    for (int row = first; row < first + rows && row < static_cast<int>(m_reportRows.size()); ++row, y -= 40) {
        const GenParamReportRow& report = m_reportRows[static_cast<size_t>(row)];
        layout.texts.push_back({100, y, report.page, false});
        layout.texts.push_back({100 + column, y, report.parameter, false});
        layout.texts.push_back({100 + 2 * column, y, report.value, false});
    }
    // Only page 1 carries the title and the column heads between two lines, which is why its rows
    // start at -340 and not at -100.
    if (page != 1) return layout;
    layout.lines = {{100, width - 100, -300}, {100, width - 100, -250}};
    layout.texts.push_back({100, -260, "Page", false});
    layout.texts.push_back({100 + column, -260, "Parameter", false});
    layout.texts.push_back({100 + 2 * column, -260, "Value", false});
    layout.texts.push_back({width / 2, -100, "Korvane Quillon DCF Report", true});
    return layout;
}

// The batch -----------------------------------------------------------------

std::vector<std::string> CDcfDoc::ValidateAllForBatch()
{
    std::vector<std::string> errors;
    if (!m_engine) return errors;
    m_engine->ValidateAll(true);
    UpdateDCFState();
    for (const CErrorPacket& packet : m_engine->data.errorList.Packets()) errors.push_back(packet.text);
    return errors;
}

bool CDcfDoc::ComputeRegistersForBatch(std::string& reason)
{
    // Computes unconditionally, which also avoids the question NeedsComputing may ask. The reason
    // is written only on failure and is empty when there is no engine.
    if (ComputeRegisters(false, false)) return true;
    reason = m_engine ? m_engine->data.errorList.FormatComputeResult(m_lastComputeStatus) : std::string();
    return false;
}

// Commands ----------------------------------------------------------------

bool CDcfDoc::OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info)
{
    using D = CDcfDoc;
    // Each command is paired with a function that enables or disables it. The document's table is
    // tried first, and what it does not handle goes to the base class.
    static const CommandEntry<D> kCommands[] = {
        OnCommand(ID_COMPUTE_REGISTERS, &D::OnComputeRegisters),
        OnUpdate(ID_COMPUTE_REGISTERS, &D::OnUpdateWithDcf),
        OnCommand(ID_REGISTER_EDITOR, &D::OnRegisterEditor),
        OnUpdate(ID_REGISTER_EDITOR, &D::OnUpdateRegisterEditor),
        OnCommand(ID_SHOW_ERROR_REPORT, &D::OnShowErrorReport),
        OnUpdate(ID_SHOW_ERROR_REPORT, &D::OnUpdateWithDcf),
        OnCommand(ID_VALIDATE_DCF, &D::OnValidateDCF),
        OnUpdate(ID_VALIDATE_DCF, &D::OnUpdateWithDcf),
        OnCommand(ID_DCF_PREFERENCES, &D::OnPreferences),
        OnUpdate(ID_DCF_PREFERENCES, &D::OnUpdateWithDcf),
        OnCommand(ID_SHOW_AUTOCORRECT_REPORT, &D::OnShowAutoCorrectReport),
        OnCommand(ID_FILE_SAVE, &D::OnSave),
        OnUpdate(ID_FILE_SAVE, &D::OnUpdateWithDcf),
        OnCommand(ID_FILE_SAVE_AS, &D::OnSaveAs),
        OnUpdate(ID_FILE_SAVE_AS, &D::OnUpdateWithDcf),
    };
    if (DispatchCommandMap(*this, kCommands, id, code, ui, info)) return true;
    return CBaseDoc::OnCmdMsg(id, code, ui, info);
}

void CDcfDoc::OnUpdateWithDcf(CCmdUI& ui) { ui.Enable(m_dcfMode != DCF_MODE_NONE && m_engine); }

void CDcfDoc::OnComputeRegisters(uint32_t) { ComputeRegisters(true, false); }

void CDcfDoc::OnUpdateRegisterEditor(CCmdUI& ui) { ui.Enable(m_dcfMode != DCF_MODE_NONE && m_engine && IsHwRegSwitch()); }

void CDcfDoc::OnRegisterEditor(uint32_t)
{
    CSystem* system = GetAttachedSystem();
    if (!m_engine || !system) return;
    // Without an allocated digitizer the editor still opens, but it is told so through its last
    // argument.
    const bool unallocated = system->IsVirtual() && !system->IsAllocated();
    // If the grab belongs to another document it is halted, and the digitizer is allocated for
    // this one before the editor opens.
    if (system->GetGrabDcfDoc() != this) {
        system->HaltGrab();
        if (!unallocated) system->AllocDigitizer(this);
    }
    ComputeRegisters(false, true);
    // The editor works on a copy, so cancelling leaves the document's registers alone; they are
    // copied back, and the document marked as modified, only when it is accepted.
    CGenParamHandler copy(this);
    copy.SetUi(&m_engineUi);
    m_engine->CopyRegistersTo(copy);
    if (m_context.ui && m_context.ui->RunRegisterEditor(copy, *m_engine, *this, !unallocated)) {
        m_engine->CopyRegistersFrom(copy);
        NotifyViews(false, true, false);
        SetModifiedFlag(true);
    }
    // Runs after a cancel too, offering the registers the document holds to the system again.
    ApplyDCF();
}

void CDcfDoc::OnShowErrorReport(uint32_t)
{
    if (m_engine) m_engine->data.errorList.ShowWindowIfNeeded(true);
}

void CDcfDoc::OnValidateDCF(uint32_t)
{
    if (!m_engine) return;
    if (m_engine->ValidateAll(true) != 0) {
        m_engine->data.errorList.ShowWindowIfNeeded(false);
    } else {
        m_engineUi.FlashStatusText(DcfString(kValidationDoneId), kFlashGreen);
        // Registers are computed only after a validation without errors, and only if they do not
        // match the parameters.
        ComputeRegisters(true, true);
    }
    NotifyViews(false, false, true);
    UpdateDCFState();
    // Set whatever the outcome, so ConfirmSave no longer warns of a missing validation; remaining
    // errors are covered by its question about the state.
    m_validated = true;
}

void CDcfDoc::OnPreferences(uint32_t)
{
    if (m_context.showPreferences) m_context.showPreferences(kDcfPreferencePages);
}

void CDcfDoc::OnShowAutoCorrectReport(uint32_t)
{
    if (m_autoCorrectReport) m_autoCorrectReport->Show();
}

void CDcfDoc::OnSave(uint32_t)
{
    if (ConfirmSave()) DoFileSave();
}

void CDcfDoc::OnSaveAs(uint32_t)
{
    // The empty path stands for a name not yet chosen, unlike OnSave, which goes through
    // DoFileSave. Both ask ConfirmSave first, and a no ends the command with nothing written.
    if (ConfirmSave()) DoSave(std::string(), true);
}
