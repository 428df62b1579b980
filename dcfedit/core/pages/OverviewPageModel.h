#pragma once
// What the Overview pages show and do, without their windows: the summary
// texts of a DCF, the products its engine may switch to and the product
// change itself, and the size texts of a document whose system takes no
// DCF.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CGenParamHandler;

// The read-only lines of the Overview page of a DCF.
struct OverviewTexts {
    std::string cameraName;
    std::string cameraSignal;    // the signal type, or "analog"
    std::string size;            // "640*480   8 bits"
    std::string verticalTiming;
    std::string videoSignal;     // "monochrome" for digital, else the signal standard
    std::string triggerType;     // the grab mode when continuous, else the activation mode
    std::string cameraType;
    std::string pixelClock;      // "12.27 MHz"
    std::string creationDate;
    std::string revision;
};

// The infofile revision as the page shows it: leading zeros dropped, and
// outside developer mode cut before its last '.'.
std::string OverviewRevisionText(std::string revision, bool developerMode);

// The summary, each parameter it names updated first.
OverviewTexts ComputeOverviewTexts(CGenParamHandler& engine, bool developerMode);

// The products the page offers: all of the board infofile's when the
// document's system is the virtual device without a board, else only the
// current one (the product of real hardware cannot change).
std::vector<std::string> OverviewProducts(const CGenParamHandler& engine, bool systemUnallocated);

enum class ProductChange {
    Same,      // the product chosen is the current one: nothing was loaded
    Changed,   // its options were loaded and the DCF revalidated
    Restored,  // its options could not be loaded: the current product's are back
};

// Switches the engine to the product at productIndex of its product list
// when chosenText is not currentProduct: the option sections are read
// again and the whole DCF is validated; without errors computeRegisters
// runs (the document's computation, without report, only if needed).
// currentProduct follows the engine. The Error Report shows when needed.
ProductChange ChangeOverviewProduct(CGenParamHandler& engine, size_t productIndex, const std::string& chosenText,
                                    std::string& currentProduct, const std::function<void()>& computeRegisters);

// The page of a document without DCF: "640*480    1*8 bits" and the
// colour of a band count ("color" 3, "monochrome" 1, else empty).
std::string FormatSizeText(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits);
std::string BandsColorText(int32_t bands);
