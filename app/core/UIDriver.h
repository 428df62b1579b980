#pragma once
// CUIDriver: one source of systems: the library's host system, its VGA
// system, or one board UI-driver plug-in. It owns the CSystem objects of
// its board family (the head of its list is its preferred system) and
// answers for them: counts, halting, the active-system combo rows, the
// library allocation of a built-in driver's systems.
//
// This is the part the system manager relies on; a driver made from a
// description stands for a plug-in without system window (it answers every
// plug-in request with nothing) or, built in, allocates through the
// library's system entry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CommandTarget.h"
#include "qor/qor.h"

class CSystem;
class CSystemManager;
class ISystemCombo;

// What a driver knows of its board family.
struct UIDriverInfo {
    std::string name;
    std::string infofile;
    std::string helpFile;
    std::string bitmapFile;
    int32_t boardKind = 0;
    int32_t boardMode = 1;
    std::string defaultDcf = "Q_DEFAULT";
    int32_t exposureTimerCount = 0;
    int32_t allowedBufferAttributes = 60;
};

class CUIDriver : public CCmdTarget {
public:
    // A built-in driver allocates from entry, a system descriptor (null:
    // the host system); its board mode is 0.
    CUIDriver(CSystemManager& owner, UIDriverInfo info, bool builtIn, const void* entry = nullptr);
    // The systems have been freed before (FreeSystems).
    ~CUIDriver() override;
    CUIDriver(const CUIDriver&) = delete;
    CUIDriver& operator=(const CUIDriver&) = delete;

    CSystemManager& GetOwner() const { return m_owner; }
    bool IsBuiltIn() const { return m_builtIn; }
    const std::string& GetName() const { return m_info.name; }
    const std::string& GetInfofileName() const { return m_info.infofile; }
    int32_t GetBoardKind() const { return m_info.boardKind; }
    int32_t GetBoardMode() const { return m_info.boardMode; }
    int32_t GetExposureTimerCount() const { return m_info.exposureTimerCount; }
    int32_t GetAllowedBufferAttributes() const { return m_info.allowedBufferAttributes; }
    void SetAllowedBufferAttributes(int32_t attributes) { m_info.allowedBufferAttributes = attributes; }

    // The systems, the preferred one first.
    const std::vector<std::unique_ptr<CSystem>>& Systems() const { return m_systems; }
    CSystem* AppendSystem(std::unique_ptr<CSystem> system);
    // Deletes every system, from the tail of the list.
    void FreeSystems();
    // The system with that device number; null when none.
    CSystem* FindSystem(int32_t device) const;
    CSystem* GetVirtualSystem() const { return FindSystem(-1); }
    // By list position; null outside 0..count-1.
    CSystem* GetSystemAt(int index) const;
    // The allocated real devices (compensation systems only when asked)
    // and, when asked, the virtual ones.
    int CountSystems(bool countVirtual, bool countCompensation) const;
    // Moves the system to the head of the list.
    void SetActiveSystem(CSystem* system);
    // True when at least one grab was running.
    bool HaltAllGrabs();
    bool IsAnySystemNotResponding() const;
    // A combo row for each allocated or virtual system.
    void FillCombo(ISystemCombo& combo) const;

    // Requests. A built-in driver allocates with "SysAlloc InitFlag" + 0x100,
    // timed under `bench` and with its errors left to the caller; a board
    // kind still 0 becomes the system's type. A plug-in without system
    // window answers 0 or nothing.
    QID AllocSystem(void** boardModule, int32_t device, bool quiet);
    bool FreeSystem(void* boardModule, QID systemId);
    std::string GetOptionSection(QID systemId) const;

    // The manager first, then the driver's own commands (none).
    bool OnCmdMsg(uint32_t id, int32_t code, CCmdUI* ui, CmdHandlerInfo* info) override;

private:
    CSystemManager& m_owner;
    UIDriverInfo m_info;
    bool m_builtIn;
    const void* m_entry;
    std::vector<std::unique_ptr<CSystem>> m_systems;
};
