#pragma once
// CSystem: one board device of a UI driver, or that driver's virtual device
// (device number -1). It holds the library ids of its system, its board
// mode and grab state, and the image format new images start from.
//
// This is the part the system manager relies on: identity, allocation of
// the library system through the driver, the grab state that halting
// reads, the not-responding mark of the grab worker, the label and the
// forwards of the board's infofile, option section and timer count.

#include <cstdint>
#include <string>

#include "app/core/CommandTarget.h"
#include "qor/qor.h"

class CUIDriver;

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

class CSystem : public CCmdTarget {
public:
    // Not allocated; board kind and mode come from the driver.
    CSystem(CUIDriver& driver, int32_t device, int32_t digitizerDevice, bool compensation);
    // Frees the library system of a real device that is allocated.
    ~CSystem() override;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    CUIDriver* GetDriver() const { return m_driver; }
    int32_t GetDeviceNumber() const { return m_device; }
    int32_t GetDigitizerDevice() const { return m_digitizerDevice; }
    bool IsVirtual() const { return m_device == -1; }
    bool IsAllocated() const { return m_systemId != 0; }
    bool IsCompensation() const { return m_compensation; }
    int32_t GetBoardKind() const { return m_boardKind; }
    int32_t GetBoardMode() const { return m_boardMode; }
    QID GetSystemId() const { return m_systemId; }
    void* GetBoardModule() const { return m_boardModule; }

    // Keeps the board-driver module; the system id is the existing id, or
    // else the driver allocates the device. Returns the system id (0: none).
    QID AllocSystem(QID existing, int32_t device, void* boardModule);
    // True when the library system was freed.
    bool FreeSystem();

    int32_t GetGrabState() const { return m_grabState; }
    void SetGrabState(int32_t state) { m_grabState = state; }
    // Halts a running grab; true when one was running.
    bool HaltGrab();

    // True while the grab worker has a command the GUI gave up waiting for.
    bool IsNotResponding() const { return m_notResponding; }
    void SetNotResponding(bool on) { m_notResponding = on; }

    // "<driver> Virtual Device" (short form: the driver name), "<driver>
    // Device <n>", or for a compensation system "<driver> Device ".
    std::string GetLabel(bool longForm) const;

    std::string GetInfofileName() const;
    // The infofile option section the driver names for this system (a
    // plug-in request: GUI thread).
    std::string GetOptionSection() const;
    int32_t GetExposureTimerCount() const;

    // The format new images start from; returns useCurrent when a live
    // source gave it, else 0.
    int GetDefaultImageFormat(bool useCurrent, ImageFormat& format) const;
    void SetDefaultImageFormat(const ImageFormat& format) { m_defaultFormat = format; }

    // The driver first (which offers it to the manager), then the
    // system's own commands.
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    CUIDriver* m_driver;
    int32_t m_device;
    int32_t m_digitizerDevice;
    int32_t m_boardKind;
    int32_t m_boardMode;
    bool m_compensation;
    int32_t m_grabState = GRAB_NO_DIGITIZER;
    bool m_notResponding = false;
    void* m_boardModule = nullptr;
    QID m_systemId = 0;
    ImageFormat m_defaultFormat;
};
