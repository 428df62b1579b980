#include "app/ui/AppResources.h"

#include <QtGlobal>

// The resources live in this static library; they are registered on first
// use (outside any namespace, as the macro needs).
static void EnsureResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(app);
        return true;
    }();
    (void)registered;
}

QIcon ApplicationIcon()
{
    EnsureResources();
    return QIcon(":/app/icon115.png");
}

QImage SplashFallbackBitmap()
{
    EnsureResources();
    return QImage(":/app/bitmap113.bmp");
}

QImage TipBitmap()
{
    EnsureResources();
    return QImage(":/app/bitmap4001.bmp");
}
