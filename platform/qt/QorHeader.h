#pragma once
// The imaging library's header for window code. Qt and the library both
// name a macro Q_SIGNAL and Q_PACKED; window code needs the library's
// constants (a channel's signal bit, the packed data formats) and never
// Qt's annotations, so Qt's are defined first and then give way. Window
// code includes the library's header only through this one.

#include <QtCore/qglobal.h>
#include <QtCore/qobjectdefs.h>

#undef Q_SIGNAL
#undef Q_PACKED
#include "qor/qor.h"
