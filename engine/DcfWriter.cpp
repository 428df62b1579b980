// Writing DCF text: the whole DCF (header, infofile revision, members,
// registers and their manual marks) with CR LF line ends, saved whole or not
// at all, and the memory DCF that a digitizer takes.

#include "engine/DcfText.h"
#include "engine/EngineConstants.h"
#include "engine/GenParamHandler.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"

#include <ostream>
#include <sstream>

namespace {

constexpr const char* kLineEnd = "\r\n";

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// A name and its value as [GENERAL_PARAMETERS] and [REG_DIGIT] hold them:
// the name padded to 45 characters, two blanks, the value in hexadecimal.
std::string ValueLine(const std::string& name, uint32_t value)
{
    return quillon::Format("%-45s  0x%x", name, value) + kLineEnd;
}

}  // namespace

void CGenParamHandler::SetComments(const std::string& text)
{
    data.comments = NormalizeDcfComments(text);
}

bool CGenParamHandler::SetCameraName(const std::string& name, std::string* problem)
{
    // A refused name leaves the stored camera name as it was, with the reason in *problem.
    return NormalizeDcfCameraName(name, &data.cameraName, problem);
}

uint32_t CGenParamHandler::WriteHeader(std::ostream& stream)
{
    std::string cameraName;
    // Checked again because a name can also reach data.cameraName straight from ReadHeader,
    // without the setter. This comes before the first output, so a refused name writes nothing to
    // the stream.
    if (!NormalizeDcfCameraName(data.cameraName, &cameraName, &data.errorList.text)) return ST_BAD_WORD;
    const std::string comments = NormalizeDcfComments(data.comments);
    if (comments.empty()) stream << '/' << kLineEnd;
    for (size_t start = 0; start < comments.size();) {
        // The normalized text ends in a line end, so this search always succeeds. "a\r\n\r\nb\r\n"
        // gives the lines "/a", "/" and "/b".
        const size_t end = comments.find(kLineEnd, start);
        stream << '/' << comments.substr(start, end - start) << kLineEnd;
        start = end + 2;
    }
    const std::tm now = dcfClock ? dcfClock() : LocalTimeNow();
    stream << "[CAMERA_NAME]" << kLineEnd << cameraName << kLineEnd << "[CONFIG_FILE]" << kLineEnd << "50CF"
           << kLineEnd << data.infofileName << kLineEnd << FormatDcfDate(now) << kLineEnd;
    return ST_OK;
}

uint32_t CGenParamHandler::WriteDcf(std::ostream& stream)
{
    if (!stream) return ST_FILE_MISSING;
    const uint32_t status = WriteHeader(stream);
    if (IsStatusError(status)) return status;
    // The revision goes ahead of the register sections because ReadRegisterLines needs to know by
    // then whether it differs.
    stream << "[INFO_FILE_REV]" << kLineEnd << data.revision << kLineEnd << data.product << kLineEnd;
    stream << "[GENERAL_PARAMETERS]" << kLineEnd;
    for (const gen_par_clss& member : data.members) {
        // Volatile members are left out; the infofile's major revision, for one, is assigned from
        // [INFO_FILE_REV] when the DCF is read.
        if (!member.IsVolatile()) stream << ValueLine(member.name, member.value);
    }
    stream << "[REG_DIGIT]" << kLineEnd;
    for (int i = 0; i < data.registerCount; ++i) {
        if (data.registers[i]) stream << ValueLine(data.registers[i]->name, data.registers[i]->value);
    }
    stream << "[REG_MODIF_STATE]" << kLineEnd;
    for (int i = 0; i < data.registerCount; ++i) {
        const hw_reg_clss* reg = data.registers[i].get();
        if (reg) stream << quillon::Format("%-45s%s", reg->name, reg->manuallyAltered ? "manually_altered" : "not_modified")
                        << kLineEnd;
    }
    stream << "[EOF]";
    // A failed write leaves the stream in its error state, so one test at the end covers all the
    // output above.
    return stream ? ST_OK : ST_FILE_MISSING;
}

uint32_t CGenParamHandler::SaveDcf(const std::filesystem::path& path)
{
    CErrorPacketList& context = data.errorList;
    context.line = 0;
    context.fileName = path.string();
    // The text is built in memory first, so an error in WriteDcf returns before the file at path
    // is touched.
    std::ostringstream text;
    const uint32_t status = WriteDcf(text);
    if (IsStatusError(status)) return status;
    if (!quillon::WriteFileAtomically(path, text.str(), 0644, &context.text)) return ST_FILE_MISSING;
    return ST_OK;
}

// Fills the buffer with the registers alone, using plain "\n" line ends and no header, members or
// manual marks. The old content is replaced, and the result is always 0.
int CGenParamHandler::save_conf_file(std::string& buffer) const
{
    buffer = "[REG_DIGIT]\n";
    for (int i = 0; i < data.registerCount; ++i) {
        const hw_reg_clss* reg = data.registers[i].get();
        if (reg) buffer += quillon::Format("%s  0x%x\n", reg->name, reg->value);
    }
    buffer += "[EOF]\n";
    return 0;
}
