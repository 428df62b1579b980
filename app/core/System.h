#pragma once
// CSystem: one board device of a UI driver, or that driver's virtual device
// (device number -1). It holds the library ids of the device's system,
// digitizer and display, the documents that live on it, the state of its
// grab, its grab worker, its digitizer-control window and its key under
// "Systems List". It allocates and frees its library objects through its
// driver, hands a changed DCF to its digitizer by board mode
// (UpdateDigFormat), allocates image buffers (falling back to the VGA
// compensation system) and remembers its settings between runs.
//
// Everything runs on the GUI thread. The library's digitizer hooks run on
// the digitizer's thread: they only count and post to the GUI thread, which
// keeps the grab documents and the grab state to itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CommandTarget.h"
#include "app/core/GrabWorker.h"
#include "platform/MessageTarget.h"
#include "platform/Registry.h"
#include "qor/qor.h"

struct UIDriverPage;
class CSystemManager;
class CSystemTreeModel;
class CUIDriver;
class IDigitizerControl;
class ISystemDocument;
struct SystemTreeRow;

// The six values of a new image: size, bands, bits, buffer type, attribute.
struct ImageFormat {
    int32_t sizeX = 640;
    int32_t sizeY = 480;
    int32_t bands = 1;
    int32_t bits = 8;
    int32_t type = 0;
    int32_t attribute = 56;

    bool operator==(const ImageFormat& other) const
    {
        return sizeX == other.sizeX && sizeY == other.sizeY && bands == other.bands && bits == other.bits &&
               type == other.type && attribute == other.attribute;
    }
};

// Grab states.
inline constexpr int32_t GRAB_IDLE = 0;
inline constexpr int32_t GRAB_SINGLE = 1;
inline constexpr int32_t GRAB_CONTINUOUS = 2;
inline constexpr int32_t GRAB_NO_DIGITIZER = 3;

// Commands of a system.
inline constexpr uint32_t ID_SINGLE_GRAB = 32782;
inline constexpr uint32_t ID_CONTINUOUS_GRAB = 32783;
inline constexpr uint32_t ID_HALT_GRAB = 32817;
inline constexpr uint32_t ID_DIGITIZER_CONTROL = 32787;

// Grab modes of StartGrab.
inline constexpr int GRAB_MODE_SINGLE = 0;
inline constexpr int GRAB_MODE_CONTINUOUS = 1;

// How a call handed to the grab worker ended: it returned, the user gave up
// waiting for it, or the worker was not responding and it was not made.
enum class GrabCall { Done, GivenUp, Refused };

// The interpreter macros a system publishes its ids in.
enum class SystemMacro { System, Display, Digitizer };

class CSystem : public CCmdTarget {
public:
    // A saved or probed system on the key at keyPath (empty: none). With
    // allocateNow a real device is allocated at once (an IEEE-1394 system
    // only when its digitizer can be allocated too).
    CSystem(CUIDriver& driver, int32_t device, int32_t digitizerDevice, bool compensation, bool allocateNow = false,
            const std::string& keyPath = {});
    // Wraps a system a driver's dialog allocated (the device is its number).
    CSystem(CUIDriver& driver, void* boardModule, QID existingId, int32_t digitizerDevice, bool compensation,
            const std::string& keyPath);
    // Stops the grab worker, closes the digitizer-control window, deletes
    // the key of a real device that is not allocated (only allocated systems
    // are remembered) or writes the system's values into it, and frees the
    // library system. Its documents are left without a system.
    ~CSystem() override;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    CUIDriver* GetDriver() const { return m_driver; }
    CSystemManager& GetManager() const;
    int32_t GetDeviceNumber() const { return m_device; }
    int32_t GetDigitizerDevice() const { return m_digitizerDevice; }
    bool IsVirtual() const { return m_device == -1; }
    bool IsAllocated() const { return m_systemId != 0; }
    bool IsCompensation() const { return m_compensation; }
    int32_t GetBoardKind() const { return m_boardKind; }
    int32_t GetBoardMode() const { return m_boardMode; }
    QID GetSystemId() const { return m_systemId; }
    QID GetDigitizerId() const { return m_digitizerId; }
    QID GetDisplayId() const { return m_displayId; }
    void* GetBoardModule() const { return m_boardModule; }
    CRegistry& GetRegistry() { return m_registry; }
    int GetTreeLevel() const { return m_treeLevel; }

    // Allocation -----------------------------------------------------------

    // Keeps the board-driver module; the system id is the existing id, or
    // else the driver allocates the device. Adds the display, the
    // interpreter macros and the active-system combo row. Returns the id.
    QID AllocSystem(QID existing, int32_t device, void* boardModule);
    QID AllocDisplay(int32_t number, const char* format, int32_t flag);
    // The digitizer with the format of the DCF document (null: the default
    // format). A document whose DCF the digitizer holds already gets the
    // present id back without any library call.
    QID AllocDigitizer(ISystemDocument* dcfDocument);
    void FreeDigitizer();
    void FreeDisplay();
    // True when the library system was freed.
    bool FreeSystem();
    // An image buffer on this system, else on the VGA compensation system.
    QID AllocBuffer(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t type, int32_t typeFlags, int32_t attribute);

    // Hands the document's DCF to the digitizer: board modes 0 and 1
    // reallocate it (the continuous grab on this DCF halted and started
    // again), board mode 2 updates its format in place with the memory-DCF
    // text (only for the grab's or the current DCF document, or forced).
    // A DCF the digitizer holds already makes no library call.
    bool UpdateDigFormat(ISystemDocument* document, const std::string& memoryDcf, bool force);
    ISystemDocument* GetCurrentDcfDocument() const { return m_currentDcf; }
    const std::string& GetDefaultFormat() const { return m_defaultFormat; }

    // Documents --------------------------------------------------------------

    // The system the document now lives on (it may be another system of
    // the document's board); null when there is none.
    CSystem* AttachDocument(ISystemDocument& document);
    void AddDocument(ISystemDocument& document);
    // A DCF document with a path leaves it as the default format.
    void DetachDocument(ISystemDocument& document);
    void MoveDocumentToFront(ISystemDocument& document);
    ISystemDocument* GetFirstImageDoc() const;
    ISystemDocument* GetFirstDcfDoc() const;
    const std::vector<ISystemDocument*>& GetImageDocuments() const { return m_imageDocs; }
    const std::vector<ISystemDocument*>& GetDcfDocuments() const { return m_dcfDocs; }
    // Asks the message (Yes/No) and closes the image or DCF documents, each
    // after its save prompt; true when the list ends empty.
    bool CloseDocumentsPrompt(bool images, uint32_t stringId);

    // Grabs ----------------------------------------------------------------

    // A single (GRAB_MODE_SINGLE) or continuous grab of the DCF document's
    // format into the image document; true when the library reported no
    // error. A grab whose DCF is invalid waits (pending) until it is valid.
    bool StartGrab(int mode, ISystemDocument* dcfDocument, ISystemDocument* imageDocument);
    // True when a grab was running.
    bool HaltGrab();
    bool RestartGrab(QID buffer);
    // The DCF state of a document changed: a grab on it pauses while the
    // state is not 8192 and resumes, in its own mode, at 8192. 0 when the
    // document is neither the grab's nor the current DCF document.
    int OnDcfStateChanged(ISystemDocument& document, int32_t state);
    bool IsGrabDocument(const ISystemDocument* document, bool withPending) const;
    void DropPendingGrab(const ISystemDocument* document);
    ISystemDocument* GetGrabImageDoc() const { return m_grabImage; }
    ISystemDocument* GetGrabDcfDoc() const { return m_grabDcf; }
    void UpdateGrabTitles();
    void SetGrabTimeout();
    int32_t GetGrabState() const { return m_grabState; }
    void SetGrabState(int32_t state) { m_grabState = state; }

    // Grab worker (board mode 2 without "Sync Grabs"); without one the
    // calls are made directly.
    bool HasGrabWorker() const { return m_worker != nullptr; }
    GrabCall Grab(QID buffer);
    GrabCall GrabContinuous(QID buffer);
    GrabCall Halt();
    GrabCall UpdateFormat(const std::string& memoryDcf);
    // True while a command the GUI gave up waiting for still runs.
    bool IsNotResponding() const;
    void SetNotResponding(bool on);

    // The digitizer-control window, kept weakly (a window the user closed
    // is gone).
    void SetDigitizerControl(std::weak_ptr<IDigitizerControl> control) { m_control = std::move(control); }
    std::shared_ptr<IDigitizerControl> GetDigitizerControl() const { return m_control.lock(); }
    void CloseDigitizerControl();

    // Labels and rows ------------------------------------------------------

    // "<driver> Virtual Device" (short form: the driver name), "<driver>
    // Device <n>", or for a compensation system "<driver> Device ".
    std::string GetLabel(bool longForm) const;
    void AddToTree(int level, SystemTreeRow* parent, CSystemTreeModel& tree);
    void RemoveFromTree(CSystemTreeModel& tree);
    // "<driver>SYS_<device>" and its display and digitizer forms.
    std::string GetMacroName(SystemMacro kind) const;

    // Forwards to the driver ----------------------------------------------------

    std::string GetInfofileName() const;
    std::string GetDriverName() const;
    std::string GetBitmapFile() const;
    // The infofile option section the driver names for this system.
    std::string GetOptionSection() const;
    void GetDisplayMode(int32_t& value) const;
    // Board mode 0 only: the geometry of a format name.
    bool GetFormatInfo(const std::string& formatName, int32_t& sizeX, int32_t& sizeY, int32_t& bands, int32_t& bits) const;
    int32_t GetPageCount(int32_t category) const;
    UIDriverPage CreatePage(int32_t category, int32_t index) const;
    int32_t GetExposureTimerCount() const;
    void GetDigitizerFormats(std::vector<std::string>& list) const;

    // The format new images start from; returns useCurrent when a live
    // source gave it, else 0.
    int GetDefaultImageFormat(bool useCurrent, ImageFormat& format) const;
    void SetDefaultImageFormat(const ImageFormat& format) { m_defaultImage = format; }

    // The driver first (which offers it to the manager), then the
    // system's own commands: the grabs and the digitizer-control window.
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    // Commands.
    void OnSingleGrab(uint32_t id);
    void OnContinuousGrab(uint32_t id);
    void OnHaltGrab(uint32_t id);
    void OnDigitizerControl(uint32_t id);
    void OnUpdateSingleGrab(CCmdUI& ui);
    void OnUpdateContinuousGrab(CCmdUI& ui);
    void OnUpdateHaltGrab(CCmdUI& ui);
    void OnUpdateDigitizerControl(CCmdUI& ui);
    // The document of the main window's active frame.
    ISystemDocument* ActiveDocument() const;
    // The interpreter console or the digitizer-control window is the main
    // window's active child.
    bool IsToolWindowActive() const;

    struct HookContext;

    void FinishConstruction();
    void LoadRegistryValues();
    void WriteRegistryValues();
    void CheckIeee1394Digitizer();
    void SetMacro(SystemMacro kind, QID id);
    void DeleteMacro(SystemMacro kind);
    void SendToControl(uint32_t msg, quillon::WParam wParam);
    void ForgetDocuments();

    bool ReloadDigitizer(ISystemDocument* document);
    bool UpdateMemoryDcf(ISystemDocument* document, const std::string& memoryDcf, bool force);
    bool HoldsDcf(const ISystemDocument* document, const std::string& content) const;
    std::string DcfContent(const std::string& dcf) const;
    void StartSingleGrab(ISystemDocument& dcf, ISystemDocument& image, QID buffer);
    void StartContinuousGrab(ISystemDocument& dcf, ISystemDocument& image, QID buffer);
    ISystemDocument* NewImageOnThisSystem();
    void AbortGrab();
    QID GrabBuffer(ISystemDocument& image) const;
    void HookDigitizer(int32_t type, bool on);
    // The grab's end as the documents see it: the image told, the state
    // idle, the titles without suffix.
    void FinishGrab();
    // Ends a running grab without a library call (its digitizer goes).
    void EndGrabWithoutLibrary();
    void OnSingleGrabEnded(uint32_t grab);
    void OnFramesGrabbed();
    static int32_t DigitizerHook(int32_t hookType, QHOOKEVENT event, void* context);

    // Runs a worker command, through the worker when there is one.
    GrabCall RunGrabCommand(int32_t code, double argument, uint32_t statusId);
    void StartGrabThread();
    void StopGrabThread();

    std::vector<ISystemDocument*> m_imageDocs;  // most recently used first
    std::vector<ISystemDocument*> m_dcfDocs;
    ISystemDocument* m_grabImage = nullptr;
    ISystemDocument* m_pendingImage = nullptr;
    ISystemDocument* m_grabDcf = nullptr;
    ISystemDocument* m_pendingDcf = nullptr;
    int m_pendingMode = GRAB_MODE_CONTINUOUS;
    std::string m_defaultFormat = "Q_DEFAULT";
    ISystemDocument* m_currentDcf = nullptr;
    std::string m_heldDcf;  // what the digitizer was last given (format name, DCF file content, memory DCF)
    CUIDriver* m_driver;
    int32_t m_device;
    int32_t m_digitizerDevice;
    int32_t m_boardKind;
    int32_t m_boardMode;
    bool m_compensation;
    int32_t m_grabState = GRAB_NO_DIGITIZER;
    void* m_boardModule = nullptr;
    QID m_systemId = 0;
    QID m_digitizerId = 0;
    QID m_displayId = 0;
    CRegistry m_registry;
    int m_treeLevel = 0;
    ImageFormat m_defaultImage;
    std::weak_ptr<IDigitizerControl> m_control;
    std::unique_ptr<CGrabWorker> m_worker;
    bool m_notResponding = false;  // of a system without worker (set by hand)
    std::unique_ptr<HookContext> m_hooks;
    bool m_grabEndHooked = false;
    bool m_frameEndHooked = false;
};
