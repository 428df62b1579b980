#include "app/ui/SplashWnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>
#include <algorithm>

#include "app/AppStrings.h"
#include "app/ui/AppResources.h"
#include "app/ui/DibCtrl.h"
#include "platform/qt/ControlId.h"

namespace {

constexpr uint32_t IDS_SPLASH_FILE = 1420;

CSplashWnd* s_splash = nullptr;
bool s_enabled = false;

}  // namespace

void CSplashWnd::SetEnabled(bool enabled)
{
    s_enabled = enabled;
}

bool CSplashWnd::ShowAtStartup(QWidget* parentFrame, int splashTimeMs, std::function<void()> startupTip)
{
    if (!s_enabled || s_splash) return false;
    QImage fallback = SplashFallbackBitmap();
    if (fallback.isNull()) return false;
    s_splash = new CSplashWnd(parentFrame, std::move(fallback), std::move(startupTip));
    s_splash->Create(splashTimeMs);
    return true;
}

CSplashWnd* CSplashWnd::Current()
{
    return s_splash;
}

CSplashWnd::CSplashWnd(QWidget* parentFrame, QImage fallback, std::function<void()> startupTip)
    : QWidget(parentFrame, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_fallback(std::move(fallback)),
      m_startupTip(std::move(startupTip))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The main window keeps the keyboard (its shortcuts work at once).
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CSplashWnd::~CSplashWnd()
{
    if (s_splash == this) s_splash = nullptr;
}

void CSplashWnd::Create(int splashTimeMs)
{
    resize(m_fallback.size());
    auto* picture = new CDibCtrl(this);
    const std::string& name = AppString(IDS_SPLASH_FILE);
    if (picture->LoadFile(name)) {
        m_pPicture = quillon::BindControl(picture, IDC_PICTURE);
        m_pPicture->setAccessibleName(QString::fromStdString(name));
        m_pPicture->setGeometry(QRect(QPoint(0, 0), picture->GetPictureSize()));
        resize(m_pPicture->size());
    } else {
        delete picture;
    }
    QScreen* screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->geometry().center() - rect().center());
    show();
    repaint();
    // Started once shown: showing a splash window runs the event loop, and
    // the splash must not close (and start the tip routine) inside it.
    m_timer.start(std::max(1, splashTimeMs), this);
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    if (!m_pPicture) QPainter(this).drawImage(QPoint(0, 0), m_fallback);
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId()) CloseAndContinue();
}

// The window goes (the object deletes itself), the main window is painted
// at once, and the start-up tip routine runs.
void CSplashWnd::CloseAndContinue()
{
    m_timer.stop();
    std::function<void()> startupTip = std::move(m_startupTip);
    QWidget* frame = parentWidget();
    s_splash = nullptr;
    close();
    if (frame && frame->isVisible()) frame->repaint();
    if (startupTip) startupTip();
}
