#pragma once
// The Tarsel-II/1394 board (ova1394): an IEEE-1394 camera without an
// infofile. It takes no DCF: its formats are the camera's modes, read from
// the library, and their geometry follows from their names. Its settings
// pages only show what was allocated.

#include "uidrivers/common/UISystem.h"

class CTarselII1394System final : public CUISystem {
public:
    // The geometry of the camera's default format, read whenever the
    // formats of a system without a digitizer are listed; zeros before.
    struct Geometry {
        int32_t sizeX = 0;
        int32_t sizeY = 0;
        int32_t bands = 0;
        int32_t bits = 0;
    };

    CTarselII1394System();

    void GetDigitizerFormats(QID systemId, QID digitizerId, UISystemFormatList& list) override;
    bool GetFormatInfo(UISYSTEM_FORMATINFO* record) override;
    void AddSystemPages(QID systemId, int32_t systemDevice, QID digitizerId, int32_t digitizerDevice,
                        const IUISystemKey* key, int32_t mode) override;

    const Geometry& GetDefaultGeometry() const { return m_defaultGeometry; }
    // The names of a format list of count slots of slotSize bytes: each up
    // to its first terminator and never past its slot.
    static void AppendFormatSlots(const char* names, int32_t count, int32_t slotSize, UISystemFormatList& list);

private:
    Geometry m_defaultGeometry;
};
