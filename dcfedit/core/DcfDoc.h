#pragma once
// CDcfDoc: the document of one open DCF. It lives on the system that was
// active when it was made and owns the parameter engine it took from the
// system manager; it is the only way the rest of the program reaches that
// engine. What it can do follows its DCF mode, the system's board mode:
// 0 the system takes no DCF (the document only names a camera format),
// 1 the digitizer is allocated from a DCF file (the temporary DCF.$$$),
// 2 the digitizer takes memory DCFs (the [REG_DIGIT] text).
//
// Its windows (Error Report, Auto Correction Report, context menu, register
// editor) are the window code's, reached through IDcfDocumentUi; without it
// (batch mode) the document has none.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/BaseDoc.h"
#include "app/core/BatchDocument.h"
#include "engine/EngineUi.h"
#include "engine/NewGenParam.h"
#include "platform/WindowIds.h"

class CDcfDoc;
class CGenParamHandler;
struct UIDriverPage;

// Commands of the DCF document.
inline constexpr uint32_t ID_COMPUTE_REGISTERS = 2250;
inline constexpr uint32_t ID_REGISTER_EDITOR = 2251;
inline constexpr uint32_t ID_SHOW_ERROR_REPORT = 35001;
inline constexpr uint32_t ID_VALIDATE_DCF = 35002;
inline constexpr uint32_t ID_DCF_PREFERENCES = 35003;
inline constexpr uint32_t ID_SHOW_AUTOCORRECT_REPORT = 35006;

// DCF modes.
inline constexpr int DCF_MODE_NONE = 0;
inline constexpr int DCF_MODE_FILE = 1;
inline constexpr int DCF_MODE_MEMORY = 2;

// What the document tells its views with an update.
class CDcfUpdateHint : public CUpdateHint {
public:
    bool stateChanged = false;         // the frames repaint their lamps
    bool registersRecomputed = false;
    bool refreshActivePage = false;
};

// The Error Report window over the engine's error list.
class IDcfErrorReportWindow : public IErrorReportWindow {
public:
    virtual void SetDocTitle(const std::string& title) = 0;
};

// The Auto Correction Report window: the engine adds its rows.
class IDcfAutoCorrectWindow : public IAutoCorrectReport {
public:
    virtual void SetDocTitle(const std::string& title) = 0;
    virtual void Show() = 0;
};

// The DCF document's windows.
class IDcfDocumentUi {
public:
    virtual ~IDcfDocumentUi() = default;
    virtual std::unique_ptr<IDcfErrorReportWindow> CreateErrorReport(CDcfDoc& document) = 0;
    virtual std::unique_ptr<IDcfAutoCorrectWindow> CreateAutoCorrectReport(CDcfDoc& document) = 0;
    // The "&Dcf" menu as a context menu at the screen point; false when not shown.
    virtual bool TrackContextMenu(CDcfDoc& document, int x, int y) = 0;
    // The modal register editor over a copy of the registers; true for OK.
    virtual bool RunRegisterEditor(CGenParamHandler& copy, CGenParamHandler& engine, CDcfDoc& document,
                                   bool liveApply) = 0;
};

// What a DCF document is made with.
struct DcfDocumentContext {
    CSystemManager* manager = nullptr;
    IEngineUi* engineUi = nullptr;       // what the engine shows and asks
    int32_t optionWord = 0;              // the application's DCF option word
    IDcfDocumentUi* ui = nullptr;        // none: the document has no windows
    std::function<void(uint32_t pages)> showPreferences;
};

// The geometry of a printed report page, in 0.1 mm with the y axis up.
struct ReportPageLayout {
    struct Text {
        int x;
        int y;
        std::string text;
        bool title;  // in the title font, centred on x
    };
    struct Line {
        int x1;
        int x2;
        int y;
    };
    std::vector<Text> texts;
    std::vector<Line> lines;
};

class CDcfDoc : public CBaseDoc, public IDcfSource, public IEngineDocument, public IBatchDocument {
public:
    // Takes the engine prepared for the active system's board (waiting for
    // it); without one, or with one whose infofiles failed to load, the
    // document cannot be made new or opened, and says why once.
    explicit CDcfDoc(const DcfDocumentContext& context);
    ~CDcfDoc() override;

    CGenParamHandler* GetHandler() const { return m_engine.get(); }
    bool HasNoEngine() const { return m_noEngine; }
    int GetDCFMode() const { return m_dcfMode; }
    bool IsValidated() const { return m_validated; }
    // Cleared by every page edit.
    void SetValidated(bool validated) { m_validated = validated; }
    std::string GetDigFormatName() const { return m_formatName; }
    // For a document without DCF: the camera format, handed to the system
    // (the old name is kept when that fails).
    void SetDigFormatName(const std::string& name);
    // The option word of the engine and its error list.
    void SetOptionWord(int32_t optionWord);

    // The framework's steps.
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void OnCloseDocument() override;
    OwnerSystem GetOwnerSystem() const override;
    bool CanSwitchView() const override { return m_dcfMode != DCF_MODE_NONE; }
    IDcfSource* AsDcf() override { return this; }

    // For the system (IDcfSource).
    bool ComputeRegisters(bool report, bool onlyIfNeeded) override;
    bool GetDigitizerDCF(std::string& text) override;
    bool GetDigAllocFlag(int32_t& flag) override;
    int32_t GetDcfState() const override { return m_dcfState; }
    void GetVideoRates(double& lineRate, double& frameRate) override;
    bool GetImageFormat(DcfImageFormat& format) override;
    // Hands the current DCF to the system's digitizer when it holds this
    // document's DCF (mode 0: the format name).
    bool ApplyDCF();
    // The register editor's live registers; forced onto the digitizer.
    bool ApplyMemoryDCF(const std::string& text);

    // For the pages and views.
    // Recomputes the DCF state; a change reaches the system and the views.
    void UpdateDCFState();
    bool ShowContextMenu(int x, int y);
    std::string GetWorkingDir() const;
    std::string GetDcfInfofile() const override;
    std::string GetBitmapFile() const;
    std::string GetHelpfile() const;
    void GetCameraFormats(std::vector<std::string>& list) const;
    std::string GetSystemDescription() const;
    // The geometry of the format name; false without a system.
    bool GetFormatSize(int32_t& sizeX, int32_t& sizeY, int32_t& bands, int32_t& bits) const;
    int32_t GetPluginPageCount(int32_t category) const;
    // The page with what keeps its plug-in loaded: delete the page first.
    UIDriverPage GetPluginPage(int32_t category, int32_t index) const;
    // Before Save and Save As: asks whether a DCF with errors (or, with
    // continuous validation off, one not validated) is to be saved.
    bool ConfirmSave();

    // The report: four header rows, then a row per general parameter.
    const std::vector<GenParamReportRow>& BuildReport();
    const std::vector<GenParamReportRow>& GetReportRows() const { return m_reportRows; }
    // The printed report of a paper size in mm.
    int CountReportPages(int paperHeightMm);
    ReportPageLayout LayoutReportPage(int page, int paperWidthMm, int paperHeightMm) const;

    // The engine's document.
    void OnDcfStateChanged() override { UpdateDCFState(); }
    IAutoCorrectReport* GetAutoCorrectReport() override { return m_autoCorrectReport.get(); }

    // The batch.
    std::vector<std::string> ValidateAllForBatch() override;
    bool ComputeRegistersForBatch(std::string& reason) override;

    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    void TakeEngine();
    bool NeedsComputing();
    bool Compute(bool report);
    bool LoadDcfFile(const std::string& name);
    void ValidateAfterRead();
    void CreateAutoCorrectReport();
    void SetReportTitles();
    void Box(const std::string& text, quillon::BoxIcon icon, uint32_t helpId) const;
    int32_t Ask(uint32_t stringId) const;
    void NotifyViews(bool stateChanged, bool registersRecomputed, bool refreshActivePage);
    uint32_t MemberValue(int member) const;

    // Commands.
    void OnComputeRegisters(uint32_t id);
    void OnRegisterEditor(uint32_t id);
    void OnUpdateRegisterEditor(CCmdUI& ui);
    void OnShowErrorReport(uint32_t id);
    void OnValidateDCF(uint32_t id);
    void OnPreferences(uint32_t id);
    void OnShowAutoCorrectReport(uint32_t id);
    void OnSave(uint32_t id);
    void OnSaveAs(uint32_t id);
    void OnUpdateWithDcf(CCmdUI& ui);

    DcfDocumentContext m_context;
    IEngineUi& m_engineUi;
    std::unique_ptr<CGenParamHandler> m_engine;
    std::unique_ptr<IDcfErrorReportWindow> m_errorReport;
    std::unique_ptr<IDcfAutoCorrectWindow> m_autoCorrectReport;
    bool m_noEngine = false;
    int m_dcfMode = DCF_MODE_NONE;
    int32_t m_dcfState = 0;
    bool m_validated = false;
    std::string m_dcfText;  // mode 1: the temporary DCF's path; mode 2: the memory DCF
    std::string m_formatName = "Q_RS170";
    uint32_t m_lastComputeStatus = 0;
    std::vector<GenParamReportRow> m_reportRows;
};
