/*
 * Turns flashed status texts into lines on stderr and in the log, and lets the application use
 * this status bar where a main window would supply one.
 */
#include "app/core/BatchAppUi.h"

#include <cstdio>
#include <string>

#include "app/core/QuillonApp.h"
#include "app/core/SystemManager.h"
#include "platform/LogSink.h"

quillon::LResult CBatchStatusBar::OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    if (msg != WM_FLASHSTATUSTEXT || !text || !*text) return 1;
    std::string line(text);
    if (line.back() != '\n') line += '\n';
    std::fputs(line.c_str(), stderr);
    LogPrintf("%s", line);
    return 1;
}

bool CBatchAppUi::CreateMainFrame(CQuillonApp& app)
{
    // The bar is a member of this object, so the pointer is good only as long as the object lives.
    app.SetStatusBar(&m_statusBar);
    return true;
}
