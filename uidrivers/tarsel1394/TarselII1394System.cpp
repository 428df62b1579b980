/*
 * Lists the modes of an IEEE-1394 camera by asking the library, and works out a mode's geometry
 * from its name. Listing without a digitizer allocates a temporary one and also stores the default
 * format's geometry, which GetFormatInfo later reports for "Q_DEFAULT". That listing therefore has
 * to come first, or the default format shows zeros.
 */
#include "uidrivers/tarsel1394/TarselII1394System.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// The most the library's format list may take; a larger answer lists nothing.
constexpr size_t kMaxFormatListBytes = 1 << 20;

// Asks for the slot count and slot size first, because they set the size of the buffer the library
// then fills in one call.
void AppendFormatNames(QID digitizer, UISystemFormatList& list)
{
    const int32_t count = QdigInquire(digitizer, Q_FORMAT_LIST_COUNT, nullptr);
    const int32_t slot = QdigInquire(digitizer, Q_FORMAT_LIST_SLOT_SIZE, nullptr);
    // The sign tests come before the casts, since a negative value would turn into a huge size_t.
    // Multiplying as size_t keeps the product out of int32_t range limits: 10 slots of 64 bytes
    // need 640.
    if (count <= 0 || slot <= 0 || static_cast<size_t>(count) * static_cast<size_t>(slot) > kMaxFormatListBytes) return;
    std::vector<char> names(static_cast<size_t>(count) * static_cast<size_t>(slot), '*');
    QdigInquire(digitizer, Q_FORMAT_LIST, names.data());
    CTarselII1394System::AppendFormatSlots(names.data(), count, slot, list);
}

// The number a text begins with; 0 when it begins with none.
int32_t LeadingNumber(std::string_view text)
{
    // from_chars leaves the value untouched when no number is found or it does not fit, so this 0
    // is the failure result.
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// No infofile and no formats of its own: they are the camera's.
CTarselII1394System::CTarselII1394System()
    : CUISystem({"Qor1394.so", "Tarsel_II_1394", "Tarsel_II_1394 Standard", 22, 0, "Q_DEFAULT", "Tarsel2_1394.bmp",
                 nullptr, "qor1394.hlp", {}, {"[TARSEL_II_1394]"}, {}})
{
}

void CTarselII1394System::AppendFormatSlots(const char* names, int32_t count, int32_t slotSize, UISystemFormatList& list)
{
    for (int32_t i = 0; i < count && slotSize > 0; ++i) {
        const char* slot = names + static_cast<size_t>(i) * static_cast<size_t>(slotSize);
        // strnlen stops at the slot's end, so a name that fills its slot without a terminator does
        // not run into the next one.
        list.emplace_back(slot, strnlen(slot, static_cast<size_t>(slotSize)));
    }
}

void CTarselII1394System::GetDigitizerFormats(QID systemId, QID digitizerId, UISystemFormatList& list)
{
    if (systemId == 0) {
        list.insert(list.end(), {"Q_RS170", "Q_NTSC"});
        return;
    }
    QID temporary = 0;
    if (digitizerId == 0) {
        temporary = QdigAlloc(systemId, QsysInquire(systemId, Q_NUMBER, nullptr), "Q_DEFAULT", Q_DEFAULT, nullptr);
        if (!temporary) return;  // no camera to ask: no formats
        // Read while the temporary digitizer still exists; a call that brings its own digitizer
        // leaves the stored geometry as it was.
        m_defaultGeometry = {QdigInquire(temporary, Q_SIZE_X, nullptr), QdigInquire(temporary, Q_SIZE_Y, nullptr),
                             QdigInquire(temporary, Q_SIZE_BAND, nullptr), QdigInquire(temporary, Q_SIZE_BIT, nullptr)};
    }
    AppendFormatNames(temporary ? temporary : digitizerId, list);
    // Only the digitizer allocated here is freed; the caller's own stays allocated.
    if (temporary) QdigFree(temporary);
}

bool CTarselII1394System::GetFormatInfo(UISYSTEM_FORMATINFO* record)
{
    const bool standard = CUISystem::GetFormatInfo(record);
    if (!record) return false;
    // Tested before the base class's result is used, so the camera's stored geometry replaces
    // whatever the base class filled in.
    if (record->name == "Q_DEFAULT") {
        record->sizeX = m_defaultGeometry.sizeX;
        record->sizeY = m_defaultGeometry.sizeY;
        record->bands = m_defaultGeometry.bands;
        record->bits = m_defaultGeometry.bits;
        return true;
    }
    if (standard) return true;
    // A camera mode: "Q_" <size X> "X" <size Y> "_" <pixel format>.
    std::string_view name = record->name;
    // Without this the search below would stop at the prefix's own underscore. "Q_640X480_YUV422"
    // becomes "640X480_YUV422", which splits into "640X480" and "_YUV422": 3 bands, 640 by 480.
    if (name.substr(0, 2) == "Q_") name.remove_prefix(2);
    const size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return false;
    const std::string_view size = name.substr(0, underscore);
    const std::string_view suffix = name.substr(underscore);
    const bool color = suffix.find("YUV") != std::string_view::npos || suffix.find("RGB") != std::string_view::npos;
    record->bands = color ? 3 : 1;
    const size_t x = size.find('X');
    if (x == std::string_view::npos) return false;
    // A size without its numbers keeps the defaults.
    const int32_t sizeX = LeadingNumber(size.substr(0, x));
    const int32_t sizeY = LeadingNumber(size.substr(x + 1));
    if (sizeX <= 0 || sizeY <= 0) return false;
    record->sizeX = sizeX;
    record->sizeY = sizeY;
    return true;
}

void CTarselII1394System::AddSystemPages(QID systemId, int32_t systemDevice, QID digitizerId, int32_t digitizerDevice,
                                         const IUISystemKey* key, int32_t)
{
    // Shown, never changed, whatever the program asked.
    CUISystem::AddSystemPages(systemId, systemDevice, digitizerId, digitizerDevice, key, UISYSTEM_DIALOG_INFORMATION);
}
