#pragma once
// The shell's built-in pictures: the application icon (icon 115), the
// splash window's fallback picture (bitmap 113) and the Tip of the Day's
// picture (bitmap 4001).

#include <QIcon>
#include <QImage>

QIcon ApplicationIcon();
QImage SplashFallbackBitmap();
QImage TipBitmap();
