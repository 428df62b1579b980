#pragma once
// The text listing of a DCF that the text view draws and prints: eight
// sections in the layout of the DCF file (comments, camera, header,
// revision, the general parameters in developer mode, members, registers,
// modification state), each a list of lines whose cells sit at offsets from
// the section's left margin. Values are "0x" and lower-case hexadecimal.

#include <cstdint>
#include <string>
#include <vector>

class CGenParamHandler;

// The left margin of every line, and the offsets of the second columns.
inline constexpr int DCF_LISTING_LEFT = 10;
inline constexpr int DCF_LISTING_NAME = 10;
inline constexpr int DCF_LISTING_SUBITEM = 50;
inline constexpr int DCF_LISTING_VALUE = 600;

struct DcfListingCell {
    int x = 0;  // offset from the left margin
    std::string text;
};

struct DcfListingLine {
    std::vector<DcfListingCell> cells;
    bool manuallyAltered = false;  // a register drawn in red
};

struct DcfListingSection {
    std::vector<DcfListingLine> lines;
    // The lines it takes, with the empty line after it (0 without lines).
    int LineCount() const { return lines.empty() ? 0 : static_cast<int>(lines.size()) + 1; }
};

// now: the date and time of the header section, in the 24-character form.
std::vector<DcfListingSection> BuildDcfListing(CGenParamHandler& engine, bool developerMode, const std::string& now);

// The current local time as asctime gives it, without the line end.
std::string ListingTimeNow();

// Where a line of the listing is printed: page (from 1), column (0, 1) and
// row in that column.
struct DcfListingPlace {
    int page = 0;
    int column = 0;
    int row = 0;
};

// Lays the sections out over pages of two columns of rowsPerColumn rows.
// A section follows the previous one where that ended and goes on at the
// top of the next column when a column is full; on page 1 the first two
// sections stand over both columns (the second column starts below them).
// places[s][l] is the place of line l of section s; its empty line follows.
std::vector<std::vector<DcfListingPlace>> PlaceDcfListing(const std::vector<DcfListingSection>& sections,
                                                          int rowsPerColumn);
// The number of printed pages; 3 when no row fits a column.
int CountDcfListingPages(const std::vector<DcfListingSection>& sections, int rowsPerColumn);
