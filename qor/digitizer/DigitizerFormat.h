#pragma once
// What a digitizer's format (a format name or a DCF) makes of the simulated
// camera: its image, its timing and its input, and the defaults of the
// digitizer's controls.
#include <cstdint>
#include <string>
#include <vector>

#include "qor/digitizer/DcfText.h"
#include "qor/qor.h"

namespace qor {

struct DigitizerFormat {
    std::string name;  // what Q_FORMAT answers: the format name or the DCF path
    int32_t sizeX = 640, sizeY = 480, bands = 1, bits = 8;
    bool isSigned = false;
    int32_t inputMode = Q_ANALOG;
    int32_t colorMode = Q_MONOCHROME;
    double frameRate = 30000.0 / 1001;
    bool interlaced = true;
    bool vcr = false;
    bool triggered = false;
    int32_t triggerSource = 0;
    int32_t triggerMode = Q_EDGE_RISING;
    int32_t startMode = Q_FIELD_START;
    int32_t channel = Q_DEFAULT;
    int32_t channelCount = 4;
    bool asyncOnly = false;
};

// Board families whose digitizer is an IEEE-1394 camera.
bool IsCameraFamily(const std::string& family);
// The format of a board family's Q_DEFAULT.
DigitizerFormat DefaultFormat(const std::string& family);
// A format name ("Q_RS170", "q_ntsc+Q_VCR", "Q_ASYNC_ONLY", a camera mode
// such as "Q_640X480_Y8", letter case ignored); false when unknown.
bool FormatFromName(const std::string& name, const std::string& family, DigitizerFormat& out);
// The format a DCF gives: `base` with the DCF's members, then its DIG_
// registers, laid over it; false with the reason when the result cannot be
// grabbed (a size, band count, depth or frame rate out of range).
bool FormatFromDcf(const DcfValues& dcf, const DigitizerFormat& base, DigitizerFormat& out, std::string& why);

// The IEEE-1394 camera's own modes, and the size of one name slot of the list.
const std::vector<std::string>& CameraFormatNames();
constexpr int32_t kCameraFormatSlot = 32;

// The numbered channel values, in channel order.
extern const int32_t kChannelTable[24];

}  // namespace qor
