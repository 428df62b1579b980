/*
 * Forwards the core's system UI calls to the Qt bridge, translating wait options and results
 * between the two sets of types. The wait cursor is the exception and uses Qt's application-wide
 * stack of override cursors.
 */
#include "app/ui/QtSystemUi.h"

#include <QApplication>
#include <QCursor>

#include "platform/qt/GuiBridge.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/PumpedWait.h"

int32_t CQtSystemUi::MessageBox(std::string_view text, std::string_view caption, quillon::BoxButtons buttons,
                                quillon::BoxIcon icon, int32_t defaultButton, uint32_t helpId)
{
    return quillon::MessageBox(text, caption, buttons, icon, defaultButton, helpId);
}

bool CQtSystemUi::IsGuiThread() const { return quillon::IsGuiThread(); }

bool CQtSystemUi::PostToGui(std::function<void()> function) { return quillon::PostToGui(std::move(function)); }

void CQtSystemUi::PumpedWait(quillon::Event& event, uint32_t sliceMs)
{
    quillon::PumpedWaitOptions options;
    options.sliceMs = sliceMs;
    quillon::PumpedWait(event, options);
}

WaitEnd CQtSystemUi::CancellableWait(quillon::Event& event, const CancellableWaitOptions& options)
{
    quillon::PumpedWaitOptions pumped;
    pumped.sliceMs = options.sliceMs;
    // This flag separates the wait from PumpedWait above, which leaves it at its default and drops
    // the result.
    pumped.cancellable = true;
    pumped.onSlow = options.onSlow;
    pumped.onEnd = options.onEnd;
    switch (quillon::PumpedWait(event, pumped)) {
    case quillon::PumpedWaitResult::Escaped: return WaitEnd::Escaped;
    case quillon::PumpedWaitResult::FocusLost: return WaitEnd::FocusLost;
    // Any result other than Escaped or FocusLost is reported as Signalled.
    default: return WaitEnd::Signalled;
    }
}

void CQtSystemUi::PumpPaintMessages() { quillon::PumpPaintEvents(); }

bool CQtSystemUi::IsBatchMode() const { return quillon::IsBatchMode(); }

void CQtSystemUi::SetWaitCursor(bool on)
{
    if (on) {
        // Each "on" pushes a cursor and each "off" pops one. An "off" with the stack empty is
        // ignored.
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}
