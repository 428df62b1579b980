#pragma once
// Inside CSystem: what the library's digitizer hooks reach, on the
// digitizer's thread: the GUI thread's queue and a token that is cleared
// when the system goes. It lives as long as the system, whose digitizer
// (and with it every hook call) ends first.

#include <atomic>
#include <memory>

#include "app/core/System.h"
#include "app/core/SystemUi.h"

struct CSystem::HookContext {
    HookContext(CSystem* system, ISystemUi& systemUi)
        : ui(systemUi), alive(std::make_shared<std::atomic<CSystem*>>(system))
    {
    }
    ISystemUi& ui;
    std::shared_ptr<std::atomic<CSystem*>> alive;
    // Frames grabbed that the GUI thread has not been told about yet.
    std::atomic<uint32_t> framesWaiting{0};
    // Counts the single grabs started: an end is posted with the count
    // current when it came, so an earlier (halted) grab's late end does not
    // end the grab that runs now.
    std::atomic<uint32_t> singleGrabs{0};
};
