// The VGA system library: its system descriptor, handed to QsysAlloc.
#include "qor/qor.h"

extern "C" QOR_API const QSYSTEMDESCRIPTOR QorSystemEntry = {
    QOR_SYSTEM_DESCRIPTOR_MAGIC,
    QOR_SYSTEM_DESCRIPTOR_VERSION,
    sizeof(QSYSTEMDESCRIPTOR),
    Q_SYSTEM_VGA_TYPE,
    "VGA",
    "VGA display system",
    QOR_VIRTUAL_DEVICES,
    0,
    Q_IMAGE | Q_PROC | Q_DISP | Q_DIB | Q_LUT,
    32,
    512,
    1,
    0,
    Q_DISABLE,
};
