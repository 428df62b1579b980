#pragma once
// CDcfReader: one read of DCF text into an engine (CGenParamHandler::LoadDcf).
//
// The header names the camera and the infofile the DCF was made with; then
// come the sections [INFO_FILE_REV], [REG_DIGIT], [GENERAL_PARAMETERS] and
// [REG_MODIF_STATE] in any order, up to "[EOF]". A DCF of another infofile is
// converted while it is read: its registers are not read, board-specific
// members of the old board make their general parameters wait for a
// replacement, the rest is listed as discarded. A DCF of another product of
// the same infofile loads that product's board options.

#include "engine/TextReader.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CGenParamHandler;
class hw_reg_clss;

// The file a DCF name stands for: a bare name (no '/' or '\') is one of
// the DCFs in the STARTUP folder beside the program (found whatever its
// case); any other name is used as given.
std::filesystem::path DcfPath(const std::string& name);

class CDcfReader {
public:
    explicit CDcfReader(CGenParamHandler& engine);

    // Reads the DCF file name (a bare name is looked up in the STARTUP
    // folder beside the program) and returns the status word, which is also
    // the engine's load status.
    uint32_t Load(const std::string& name);
    // The same from text already in memory; name is what messages call it.
    uint32_t LoadText(const std::string& name, const std::string& text);

    // The section readers, each from the line after its section name up to
    // the next section name.
    uint32_t ReadRegDigit();
    uint32_t ReadRegModifState();
    uint32_t ReadGeneralParameters();
    // Whether a state line of the section says "manually_altered".
    bool HasManualRegisters();

    bool Converting() const { return m_converting; }
    const std::vector<std::string>& DiscardedNames() const { return m_discarded; }

private:
    uint32_t Read();
    uint32_t ReadHeader();
    uint32_t ReadSections();
    uint32_t ReadInfofileRevision();
    uint32_t ReadNextLine();
    // Reads the lines of a section body up to the next section line, each
    // a name and an optional word: onLine (name, word or null) for each.
    template <class OnLine>
    uint32_t ReadWordLines(int max, OnLine onLine);
    // The same for register lines: onRegister (register, word) for each
    // register named once; the count rule at the end.
    template <class OnRegister>
    uint32_t ReadRegisterLines(OnRegister onRegister);
    uint32_t ReadMemberLine(const std::string& name, const std::string& valueWord);
    // Conversion and product change (DcfConversion.cpp).
    uint32_t TakeUnknownName(const std::string& name, uint32_t value);
    void ShowDiscardedNames();
    void FinishConversion();
    uint32_t ChangeProduct();

    CGenParamHandler& m_engine;
    text_reader_clss m_reader;
    std::string m_line;             // the section line being handled
    std::string m_dcfInfofile;      // the infofile name of the DCF's header
    std::string m_dcfProduct;       // from [INFO_FILE_REV]; the engine's product without it
    bool m_converting = false;
    bool m_regDigitRead = false;
    bool m_modifStateRead = false;
    std::vector<std::string> m_discarded;
};
