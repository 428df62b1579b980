// A board driver library: the system descriptor of one board family, whose
// devices the imaging library simulates. The build compiles this file once
// per family with that family's QOR_BOARD_* definitions.
#include "qor/qor.h"

extern "C" QOR_API const QSYSTEMDESCRIPTOR QorSystemEntry = {
    QOR_SYSTEM_DESCRIPTOR_MAGIC,
    QOR_SYSTEM_DESCRIPTOR_VERSION,
    sizeof(QSYSTEMDESCRIPTOR),
    QOR_BOARD_SYSTEM_TYPE,
    QOR_BOARD_FAMILY,
    QOR_BOARD_DESCRIPTION,
    1,
    QOR_BOARD_TYPE,
    Q_IMAGE | Q_PROC | Q_DISP | Q_GRAB | Q_DIB | Q_LUT,
    16,
    256,
    1,
    1,
    Q_DISABLE,
};
