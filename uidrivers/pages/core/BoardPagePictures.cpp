/*
 * Holds the fixed table of pictures that the Camera Link and tap previews refer to by number, and
 * finds a row by id or by name. The previews compute only an id; the lookup turns it into the
 * style, title and detail to paint. Both lookups scan the same constant table and return a pointer
 * into it, so the caller frees nothing and the pointer stays good for the life of the program.
 */
#include "uidrivers/pages/core/BoardPagePictures.h"

#include <cstring>

namespace {

using S = PictureStyle;

// The ids must agree with the plain numbers in ClConfigurationPreview.cpp and MultiTapPreview.cpp.
// Ids 188 to 194 also follow kDualBusKeys position by position: channel 0 in mode 0 with channel 1
// in mode 2 gives key 2 x 16 + 0 = 32, position 1, so picture 188 + 1 = 189, "8 bits + 10 bits".
// Row order is otherwise free while ids stay unique, since the first match wins.
constexpr BoardPagePicture kPictures[] = {
    // Camera Link configuration types.
    {200, nullptr, S::Diagram, "Base", "one or two base cameras"},
    {201, nullptr, S::Diagram, "Medium", "one medium camera"},
    {205, nullptr, S::Diagram, "Full", "one full camera"},
    // Channel 0 in the base modes, channel 1 in the base modes, either in
    // the medium modes.
    {174, nullptr, S::Diagram, "Channel 0", "8 bits, 1 tap"},
    {176, nullptr, S::Diagram, "Channel 0", "8 bits, 2 taps"},
    {175, nullptr, S::Diagram, "Channel 0", "10 bits, 1 tap"},
    {177, nullptr, S::Diagram, "Channel 0", "12 bits, 1 tap"},
    {155, nullptr, S::Diagram, "Channel 0", "24 bits RGB"},
    {179, nullptr, S::Diagram, "Channel 1", "8 bits, 1 tap"},
    {181, nullptr, S::Diagram, "Channel 1", "8 bits, 2 taps"},
    {180, nullptr, S::Diagram, "Channel 1", "10 bits, 1 tap"},
    {182, nullptr, S::Diagram, "Channel 1", "12 bits, 1 tap"},
    {178, nullptr, S::Diagram, "Channel 1", "24 bits RGB"},
    {183, nullptr, S::Diagram, "Medium", "8 bits, 4 taps"},
    {184, nullptr, S::Diagram, "Medium", "10 bits, 2 taps"},
    {185, nullptr, S::Diagram, "Medium", "12 bits, 2 taps"},
    {186, nullptr, S::Diagram, "Medium", "16 bits, 1 tap"},
    {187, nullptr, S::Diagram, "Medium", "30 bits RGB"},
    // The data bus of two base cameras: channel 0 + channel 1.
    {188, nullptr, S::Diagram, "Two cameras", "8 bits + 8 bits"},
    {189, nullptr, S::Diagram, "Two cameras", "8 bits + 10 bits"},
    {190, nullptr, S::Diagram, "Two cameras", "8 bits + 24 bits RGB"},
    {191, nullptr, S::Diagram, "Two cameras", "8 bits, 2 taps + 8 bits, 2 taps"},
    {192, nullptr, S::Diagram, "Two cameras", "10 bits + 8 bits"},
    {193, nullptr, S::Diagram, "Two cameras", "10 bits + 10 bits"},
    {194, nullptr, S::Diagram, "Two cameras", "24 bits RGB + 8 bits"},
    {196, nullptr, S::Invalid, "Invalid", ""},
    // Tap destinations: one tap.
    {156, nullptr, S::Diagram, "1 tap, 8 bits", "buffer 0"},
    {165, nullptr, S::Diagram, "1 tap, 8 bits", "buffer 1"},
    {166, nullptr, S::Diagram, "1 tap, 8 bits", "buffer 2"},
    {167, nullptr, S::Diagram, "1 tap, 8 bits", "buffer 3"},
    {168, nullptr, S::Diagram, "1 tap, 16 bits", "buffer 0"},
    {169, nullptr, S::Diagram, "1 tap, 16 bits", "buffer 1"},
    // Two taps (the destinations they fill), 8 bits, the second buffer, 16 bits.
    {143, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 1"},
    {161, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 1: buffer 1"},
    {170, nullptr, S::Diagram, "2 taps, 16 bits", "destinations 0, 1"},
    {146, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 4"},
    {162, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 4: buffer 1"},
    {172, nullptr, S::Diagram, "2 taps, 16 bits", "destinations 0, 4"},
    {149, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 7"},
    {163, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 7: buffer 1"},
    {171, nullptr, S::Diagram, "2 taps, 16 bits", "destinations 0, 7"},
    {152, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 10"},
    {164, nullptr, S::Diagram, "2 taps, 8 bits", "destinations 0, 10: buffer 1"},
    {173, nullptr, S::Diagram, "2 taps, 16 bits", "destinations 0, 10"},
    // Four taps.
    {145, nullptr, S::Diagram, "4 taps", "destinations 0, 1, 2, 3"},
    {158, nullptr, S::Diagram, "4 taps", "destinations 0, 1, 4, 5"},
    {148, nullptr, S::Diagram, "4 taps", "destinations 0, 2, 4, 6"},
    {151, nullptr, S::Diagram, "4 taps", "destinations 0, 7, 8, 9"},
    {159, nullptr, S::Diagram, "4 taps", "destinations 0, 1, 10, 11"},
    {160, nullptr, S::Diagram, "4 taps", "destinations 0, 4, 10, 12"},
    {154, nullptr, S::Diagram, "4 taps", "destinations 0, 8, 10, 13"},
    {157, nullptr, S::Empty, "", ""},
    {0, "CH1U", S::Diagram, "Ch1", ""},
};

}  // namespace

const BoardPagePicture* FindBoardPagePicture(uint32_t id)
{
    // 0 marks the row known by name only; without this test an id of 0 would return the CH1U
    // picture instead of null.
    if (id == 0) return nullptr;
    for (const BoardPagePicture& picture : kPictures) {
        if (picture.id == id) return &picture;
    }
    return nullptr;
}

// A bare literal 0 fits both overloads equally well and does not compile, so an id has to arrive
// as a uint32_t.
const BoardPagePicture* FindBoardPagePicture(const char* name)
{
    if (!name) return nullptr;
    for (const BoardPagePicture& picture : kPictures) {
        // Rows known by id only have a null name, which strcmp must not be given, so the pointer
        // is tested first. The match is exact and case-sensitive: "ch1u" finds nothing.
        if (picture.name && std::strcmp(picture.name, name) == 0) return &picture;
    }
    return nullptr;
}
