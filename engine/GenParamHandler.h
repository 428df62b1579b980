#pragma once
// CGenParamHandler: the parameter engine of one DCF document. It holds what
// the infofiles declare (members, board options, define values, general
// parameters, registers, equations, products, compatibility entries), the
// values and header texts of the DCF being edited, and the error list whose
// state is the DCF state.
//
// The engine's operations live in several source files (infofile loading,
// equations, registers, DCF text, validation) and the parameter classes work
// on its arrays directly, so its data is public. Elements of the member and
// board option arrays, the parameters and the registers never move: parsed
// equations keep pointers to them.
//
// An engine is built and loaded on the infofile watch thread, then handed
// to a document and used on the GUI thread only; it has no lock.

#include "engine/BoardOption.h"
#include "engine/DcfData.h"
#include "engine/EngineConstants.h"
#include "engine/EquationRef.h"
#include "engine/GenParamWords.h"
#include "engine/Member.h"
#include "engine/ValidationTokens.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CIdentifierResolver;
class CAutoCorrectHint;
class CAutoCorrectRecord;
class CMemberAlias;
class IGenParamCalls;
class CNewGenParam;
class IEngineDocument;
class IEngineUi;
class hw_reg_view_clss;
class text_reader_clss;

// The holder of the failure of the last infofile load.
struct loader_exception_clss {
    bool ok = true;
    const char* name = nullptr;  // the XCPT_ name
};

// A text of a choice quoted in an infofile, and the key kept with it.
struct quoted_text_clss {
    std::string text;
    uint32_t key = 0;
};

// A product of the board infofile.
class product_clss {
public:
    std::string name;
    std::string sectionHeader;  // the whole line beginning "[OPTION"
};

// An old member name of earlier DCFs and the filter equation that maps it.
class compat_clss {
public:
    std::string oldName;
    EquationRef filter;
};

// The timings of one video standard, built from the board options.
class std_timing_clss {
public:
    int standardMember = 0;       // VDT_STD_170, VDT_STD_CCIR, VDT_STD_NTSC, VDT_STD_PAL
    double horizontal[4] = {};    // microseconds: sync, back porch, front porch, active
    uint32_t vertical[4] = {};    // lines: sync, back porch, front porch, active
    uint32_t pixelClock = 0;      // Hz
    int videoStandardMember = 0;  // VDC_MONO or VDC_C_COLOR
};

// What GetTimerOffset is asked for.
constexpr int TIMER_OFFSET_PARAMS = 1;
constexpr int TIMER_OFFSET_OPTIONS = 2;
constexpr int TIMER_OFFSET_MEMBERS = 4;

// What the video timing rules keep when the pixel clock changes.
constexpr int AUTO_ADJUST_COUNTS = 2;        // the counts of pixel clocks
constexpr int AUTO_ADJUST_DURATIONS = 3;     // the durations
constexpr int AUTO_ADJUST_FOLLOW_CLOCK = 4;  // the durations, the pixel clock following an edited active count

// The order of the standard timing records.
enum StdTiming : int { STD_TIMING_RS170, STD_TIMING_CCIR, STD_TIMING_NTSC, STD_TIMING_PAL, STD_TIMING_COUNT };

class CGenParamHandler {
public:
    // An empty engine: built-in members with their defaults, built-in board
    // options with their default types, the built-in parameters, no
    // registers, no infofile texts. Usable only after a load.
    CGenParamHandler();
    // The same, owned by document from the start.
    explicit CGenParamHandler(IEngineDocument* document);
    ~CGenParamHandler();
    CGenParamHandler(const CGenParamHandler&) = delete;
    CGenParamHandler& operator=(const CGenParamHandler&) = delete;

    // Lookups: the first element, in array order, whose identifier or name
    // equals the argument exactly (case-sensitive); null when none. index,
    // when given, receives the position of the element found.
    CNewGenParam* FindGenParam(const char* identifier, int* index = nullptr) const;
    gen_par_clss* FindMember(const char* name, int* index = nullptr);
    const gen_par_clss* FindMember(const char* name, int* index = nullptr) const;
    brd_opt_clss* FindBoardOption(const char* name, int* index = nullptr);
    const brd_opt_clss* FindBoardOption(const char* name, int* index = nullptr) const;

    // Appends param and returns its position; a parameter whose INDEX is
    // GEN_PARAM_INDEX_PLACEHOLDER takes its position as INDEX. -1 for null.
    int AddGenParam(std::unique_ptr<CNewGenParam> param);

    // The load message: empty when the last load succeeded.
    std::string GetLoadError() const { return loadMessage; }
    const char* GetProductName() const { return data.product.c_str(); }

    // Members and board options.
    // -1 for an empty name; the index of the member of that name; otherwise
    // the prototype takes the name, a copy of it is appended and its index
    // returned; -2 when memory runs out.
    int FindOrAddMember(const char* name, gen_par_clss& prototype);
    // -1 for an empty name or "NO_BOPTION"; the index of the option of that
    // name (its type unchanged); otherwise a new option of that type is
    // appended and its index returned; -2 when memory runs out.
    int AddBoardOption(const char* name, uint32_t typeWord);
    // Every member 0 and marked set, then the built-in defaults (VDL_AMPL 700 ...).
    void ResetMembers();
    // Names the 244 built-in options and applies their default type words;
    // options added later stay. False at the first failure.
    bool InitBoardOptions();
    // Appends a quoted choice text and its key; returns the text's number.
    int AddInfofileText(const std::string& text, uint32_t key);
    // Each define value, in list order, takes the integer part of its
    // equation's value (truncated toward zero, low 32 bits kept) and is
    // marked set; one without an equation takes 0. Returns 0.
    int ComputeDefineValues();

    // The value of board option index; an equation option's is computed
    // (unsigned, 0 when it has no equation yet).
    uint32_t BoardOptionValue(int index);

    // Whether the pixel clock needs alternate ("high speed") grabbing: a
    // board with HIGH_SPEED_GRAB switches to it for a PCK_FREQ above the
    // maximum of PCLK_FREQ_LIMIT (its second value). Writes VDC_ALT_GRAB
    // (marked set) and returns it; the caller checks it.
    uint32_t DecideAlternateGrab();

    // The built-in parameters and their choices.
    // Makes the built-in parameters in their category classes with their
    // choices (run by the constructors). Returns 1.
    int BuildBuiltinParams();
    // Appends a choice (member, board option and text reference; value 0)
    // to parameter index.
    void AddChoice(int index, int member, int option, uint32_t text);
    // Appends the choices in order, ORs flags into the parameter's flags and
    // numbers its choices (NumberChoices).
    void AddChoices(int index, uint32_t flags, const std::vector<CMemberAlias>& choices);

    // Exposure timers 2..N: each has eleven parameters, 22 members and 40
    // board options of its own, made on the pattern of timer 1.
    // Sets the timer count and makes timers 2..count; run once, before the
    // infofiles are read. Returns the last AddExposureTimer result, 1 for a
    // count below 2.
    int SetTimerCount(int count);
    // Makes timer number timer (2, 3, ...) after the timers made before it. Returns 1.
    int AddExposureTimer(int timer);
    // Records the first parameter of a timer in the timer lists.
    void AddTimerEntries(CNewGenParam* timerParameter);
    // What to add to an index of timer 1's parameters (TIMER_OFFSET_PARAMS),
    // board options (TIMER_OFFSET_OPTIONS) or members (TIMER_OFFSET_MEMBERS)
    // to get timer's own; 0 for timer 1, for another kind and for a timer
    // that was not made.
    int GetTimerOffset(int timer, int kind) const;

    // Validates every parameter in order (each with a fresh hint that
    // retries) until more than 7 packets exist; automatic correction is
    // forced for a DCF of another infofile revision. Shows the outcome
    // (too many errors, the packets, a conversion made) and returns the
    // number of packets.
    int ValidateAll(bool pageMessages);
    // The hint and the record of the validation running, from the tokens in
    // DAT_INTERNAL_HINT and DAT_INTERNAL_UNDO; null when none.
    CAutoCorrectHint* CurrentHint() const;
    CAutoCorrectRecord* CurrentRecord() const;

    // DCF text (DcfReader.cpp, DcfConversion.cpp, DcfWriter.cpp).
    // Reads a DCF into the engine (CDcfReader): a name without '/' or '\'
    // is looked up in the STARTUP folder beside the program. Returns the
    // status word, also kept as the load status; the error context names
    // the file, line and text where a read failed.
    uint32_t LoadDcf(const std::string& name);
    // Runs the compatibility filters of the old member name with the value
    // a DCF gave it; true when one is declared for the name.
    bool ApplyCompatibilityFilter(const std::string& name, uint32_t value);
    // Marks every register as edited by hand (a DCF without [REG_MODIF_STATE]).
    void MarkAllRegistersManual();
    // The register of that exact name; null when none.
    hw_reg_clss* FindRegister(const char* name);
    // Writes the whole DCF with CR LF line ends: header, [INFO_FILE_REV],
    // [GENERAL_PARAMETERS] (every member that is not volatile), [REG_DIGIT],
    // [REG_MODIF_STATE], "[EOF]". 0x41 for a stream in a failed state; 0x111,
    // nothing written and the reason in the error context's text, for a
    // camera name no DCF can hold.
    uint32_t WriteDcf(std::ostream& stream);
    // Writes the DCF to a temporary file beside path and renames it over
    // path: a save that fails (0x41, or WriteDcf's refusal) leaves the old
    // file, with the reason in the error context's text.
    uint32_t SaveDcf(const std::filesystem::path& path);
    // The memory DCF: "[REG_DIGIT]", a line per register, "[EOF]", LF line ends. Returns 0.
    int save_conf_file(std::string& buffer) const;
    // The DCF header texts, kept as a DCF holds them (DcfText.h): comments
    // with "\r\n" line ends whatever the caller gave; a camera name on one
    // line, or false with the reason when no DCF can hold it (unchanged).
    void SetComments(const std::string& text);
    bool SetCameraName(const std::string& name, std::string* problem);
    // The local time that a written DCF's date line shows; the system's
    // clock when empty (tests give a fixed one).
    std::function<std::tm()> dcfClock;

    // Standard formats and what the rules share (StandardFormat.cpp, RuleSupport.cpp).
    // A new DCF of the standard format "Q_CCIR", "Q_PAL", "Q_RS170" or
    // "Q_NTSC": its timings, camera name, comments and analog gain. False,
    // nothing changed, for another name.
    bool ApplyStandardFormat(const std::string& name);
    // Element of an array board option as the equations read it: 0 the
    // count, 1..count the values; 0 past the count or without an array.
    uint32_t BoardOptionElement(int option, int element) const;
    // Update (0, 0) of the parameters first .. last (by INDEX); -1, -1: all.
    void UpdateParams(int first, int last);
    // The VALUEs of the video signal standard, type, width and digital
    // format, each recomputed from its members; null pointers are skipped.
    void GetVideoSignalValues(uint32_t* standard, uint32_t* type, uint32_t* width, uint32_t* format);
    // Checks the external clock members, computes the output clock
    // (PCK_OFREQDV) and, when the board's PLL makes the pixel clock, its
    // input factor (PCK_INTDVED, PCK_INTDIVF). 1 when the checks passed and
    // the PLL limits are kept, else 0.
    int ComputePixelClockDividers(CAutoCorrectHint* hint);
    // The auto-adjust mode of the video timings: what the timing rules keep
    // when the pixel clock changes (AUTO_ADJUST_*), and the quantity kept
    // while auto-adjust is off.
    int GetAutoAdjustUnit() const;
    void SetAutoAdjustMode(int quantity);
    void ToggleAutoAdjust(int quantity, bool on);
    // A frequency with five significant digits in Hz, KHz, MHz or GHz
    // ("14.318 MHz", "500.00 Hz"); "ERR" below 0.1 Hz; false, with
    // "** overflow **", from 1000 GHz on.
    static bool FormatFrequency(double hz, std::string* out, bool withUnit);
    // Infofiles (InfofileLoader.cpp, InfofileSections.cpp, RegisterDefs.cpp).
    // Reads the common and the board infofile in their fixed order: headers;
    // with full the [NEW_GPARAM], [COMPATIBILITY] and product list sections;
    // [COMMON_OPTIONS] and the section productSection of the board file;
    // with full the [DEFINE_VALUE] sections and [PARAMETER]. Without full
    // only the option sections are read again (a product change). Equations
    // are queued, not parsed. Returns 0, or 1 after a failure: the load-failed
    // flag, the failure's name and message 2255 are then set.
    int LoadInfofiles(const std::filesystem::path& commonPath, const std::filesystem::path& boardPath,
                      const std::string& productSection, bool full);
    // Parses every queued equation into its owner's slot; stops at the first
    // failure (message 2007). True when an equation failed.
    bool ParseAllEquations();
    // Reads [COMMON_OPTIONS] and the section of product again from the
    // infofiles of the last full load; options the section does not name
    // keep their values, and the product becomes the engine's. 0, or 1 after
    // a failure (XCPT_CANNOT_LOAD_SPECIFIC_OPTIONS for an unknown product).
    int LoadProductOptions(const std::string& product);
    // The section header of the first product named product exactly; empty when none.
    std::string GetProductSection(const std::string& product) const;

    // The section readers, each on one infofile from where the previous step
    // stopped; each returns the status word (the compatibility reader
    // throws its failure names instead).
    uint32_t ReadInfofileHeader(text_reader_clss& reader, bool takeComments);
    uint32_t ReadNewGenParams(text_reader_clss& reader);
    void ReadCompatibility(text_reader_clss& reader);
    uint32_t ListProducts(text_reader_clss& reader);
    uint32_t ReadBoardOptions(const std::string& header, text_reader_clss& reader, bool full);
    uint32_t ReadDefineValues(text_reader_clss& reader);
    uint32_t ReadRegisterDefs(text_reader_clss& reader);
    // Reads the equation whose first line begins with keyword and ends at the
    // first ';', and queues it for owner. Absent: the reader is back where it
    // was and the result has 0x200.
    uint32_t QueueEquation(text_reader_clss& reader, const std::string& keyword, int kind, int owner, int sub);

    // Hardware registers (RegisterCompute.cpp).
    // Computes the define values, then every register and field; registers
    // edited by hand are kept or overwritten as the DCF option word and the
    // user say. Refused (1, message 2670) while the load status is not 0.
    uint32_t compute_hw_register(int reserved, bool showInBox);
    // The value register index would get (the define values computed first),
    // computed on a copy: the registers, their marks and the overflow details
    // stay as they are. 0 for no such register.
    uint32_t ComputeRegisterPreview(int index);
    // Views of a register by exact name or by position; empty when there is none.
    hw_reg_view_clss GetRegisterInfo(const char* name);
    hw_reg_view_clss GetRegisterInfo(int index);
    // Sets the fields of register index from a register value, and packs them.
    void SplitRegisterValue(uint32_t value, int index);
    void ComposeRegisterValue(uint32_t* out, int index) const;
    // Copies every register into the other engine, in order.
    void CopyRegistersTo(CGenParamHandler& other) const;
    void CopyRegistersFrom(const CGenParamHandler& other);
    // Deletes every register.
    void ClearRegisters();

    // The four standard timing records from the board options (StdTimings.cpp).
    void ComputeStdTimings();

    // What the engine shows goes through Ui(): the silent headless form until
    // SetUi gives another (null restores the silent one). The interface must
    // outlive the engine or be replaced first.
    IEngineUi& Ui() const { return *m_ui; }
    void SetUi(IEngineUi* ui);
    IEngineDocument* GetDocument() const { return document; }

    // The resolver of names in this engine's equations, and the host that
    // evaluates them; installed while equations are parsed (ParseEngineEquation).
    CIdentifierResolver& Identifiers() const { return *m_identifiers; }
    // The parameters' operations that equation words and the error list
    // call: the engine's own parameter words unless replaced (not owned).
    IGenParamCalls* paramCalls = nullptr;

    dcf_data_clss data;
    loader_exception_clss loaderException;
    // Owned parameters: 0..77 the built-ins, then further exposure timers,
    // then the infofiles' [NEW_GPARAM] parameters. A slot may be empty.
    std::vector<std::unique_ptr<CNewGenParam>> params;
    // 244 built-in options, then options added by choices.
    std::deque<brd_opt_clss> boardOptions;
    std::vector<quoted_text_clss> quotedTexts;
    std::vector<product_clss> products;
    std::vector<std::string> timerNames;  // member and option names made for timers 2..N
    std::vector<compat_clss> compatEntries;
    equation_text_clss currentEquation;   // the queue entry being parsed
    std::array<std_timing_clss, STD_TIMING_COUNT> stdTimings;
    IEngineDocument* document = nullptr;  // the owner; null until a document takes the engine
    bool loadFailed = false;
    std::string loadMessage;
    bool pushRegisters = false;           // set while the document hands its DCF to a digitizer
    int autoAdjustKept = 2;
    int autoAdjustMode = 4;
    // Per exposure timer 2..N: parameter index, availability option and member of its first choice.
    std::vector<uint32_t> timerParams;
    std::vector<uint32_t> timerOptions;
    std::vector<uint32_t> timerMembers;
    int timerCount = 1;
    bool revisionDiffers = false;         // the DCF read names another infofile revision
    bool registersValid = true;           // result of the last register computation
    int currentParam = 0;                 // INDEX of the parameter being edited or checked
    bool live = false;                    // set while the document feeds a live digitizer
    // The automatic correction running: how deeply corrections are nested,
    // and whether one of them failed (its records are then undone).
    int correctionDepth = 0;
    bool nestedCorrectionFailure = false;
    CValidationTokens validationTokens;   // what DAT_INTERNAL_HINT and DAT_INTERNAL_UNDO stand for
    // The infofiles of the last full load, which a product change reads again.
    std::filesystem::path commonInfofilePath;
    std::filesystem::path boardInfofilePath;

private:
    bool ChoosePllFactor();
    uint32_t WriteHeader(std::ostream& stream);
    // The registers in order, honouring those edited by hand (compute_hw_register).
    uint32_t ComputeRegisters();

    IEngineUi* m_ui;
    CGenParamWords m_paramWords;
    std::unique_ptr<CIdentifierResolver> m_identifiers;
};
