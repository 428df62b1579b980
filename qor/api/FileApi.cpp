// The image-file entry points.
#include "qor/api/BufferLookup.h"
#include "qor/core/Output.h"
#include "qor/files/ImageFile.h"

using qor::Call;
using qor::Fn;
namespace files = qor::files;

namespace {

// Carries an error from the file layer, which knows nothing of the Call, over to the library's
// error.
void Report(Call& call, const files::FileError& error) { call.Fail(error.code, error.detail); }

// The codec for a format argument; Q_DEFAULT looks at the file (reading) or
// the name (writing).
const files::Codec* CodecOf(Call& call, const std::string& path, int32_t format, bool reading)
{
    files::FileError error;
    // DetectFormat puts the format it finds into the local copy of the argument. A file that
    // cannot be recognised ends the search here, with its error raised.
    if (format == Q_DEFAULT && reading && !files::DetectFormat(path, format, error)) {
        Report(call, error);
        return nullptr;
    }
    // Reached with Q_DEFAULT when writing, where only the name can tell the format.
    if (format == Q_DEFAULT)
        format = files::FormatFromName(path);
    const files::Codec* codec = files::CodecFor(format);
    // A null result always comes with an error raised, so callers return without reporting again.
    if (!codec)
        call.Fail(QERR_FILE_FORMAT, "File format " + std::to_string(format) + " is not known.");
    return codec;
}

// Describes size, bands and type only. Export uses it to ask the codec for a shape it can write,
// Import to tell the codec what buffer it loads into.
files::FileInfo ShapeOf(const qor::Buffer& b)
{
    files::FileInfo info;
    info.sizeX = b.SizeX();
    info.sizeY = b.SizeY();
    info.bands = b.Bands();
    info.type = b.Type();
    return info;
}

// The pixels are first copied into an image of the shape the codec writes, and the file is written
// from that copy.
void Export(Call& call, const char* fileName, int32_t fileFormat, QID bufId)
{
    if (!call.Proceed())
        return;
    auto buffer = qor::LookupBuffer(call, bufId);
    if (!buffer)
        return;
    if (!fileName || !*fileName)
        return call.Fail(QERR_FILE_OPEN, "No file name.");
    const files::Codec* codec = CodecOf(call, fileName, fileFormat, false);
    files::Image image;
    files::FileError error;
    // error.code tells the two failures apart: CodecOf has already raised its own error and left
    // this one untouched, while a failed Allocate fills it and is reported here.
    if (!codec || !image.Allocate(codec->WriteShape(ShapeOf(*buffer)), error))
        return error.code ? Report(call, error) : void();
    {
        // The lock covers the copy only, so the buffer is not held during the slower file writing.
        qor::PixelLock lock(*buffer);
        qor::CopyPixels(buffer->View(), image.View());
    }
    // The codec writes to the temporary name it is handed, not to fileName. The lambda and
    // WriteReplacing share one error object, so a failure of either is reported below.
    if (!files::WriteReplacing(fileName, [&](const std::string& temp) { return codec->Write(temp, image, error); },
                               error))
        Report(call, error);
}

// Reads a file into a buffer (Q_LOAD, *bufIdPtr names it) or a new buffer on
// the system (Q_RESTORE); returns the buffer id or 0.
QID Import(Call& call, const char* fileName, int32_t fileFormat, int32_t operation, QID systemId, QID* bufIdPtr)
{
    if (!call.Proceed())
        return 0;
    if (operation == Q_DEFAULT)
        operation = Q_RESTORE;
    if (operation != Q_LOAD && operation != Q_RESTORE) {
        call.Fail(QERR_INVALID_PARAMETER, "The operation is Q_LOAD or Q_RESTORE.");
        return 0;
    }
    std::shared_ptr<qor::Buffer> target;
    std::shared_ptr<qor::System> system;
    if (operation == Q_LOAD && !bufIdPtr) {
        call.Fail(QERR_INVALID_PARAMETER, "Q_LOAD needs the buffer id.");
        return 0;
    }
    // Cleared for Q_RESTORE only, since there the id is an output. For Q_LOAD it is the input read
    // just below and must stay.
    if (operation == Q_RESTORE)
        qor::WriteId(bufIdPtr, 0);
    // From here on a non-null target means Q_LOAD and a null one means Q_RESTORE, whose system is
    // then set.
    if (operation == Q_LOAD && !(target = qor::LookupBuffer(call, *bufIdPtr)))
        return 0;
    if (operation == Q_RESTORE && !(system = qor::LookupSystem(call, systemId)))
        return 0;
    if (!fileName || !*fileName) {
        call.Fail(QERR_FILE_OPEN, "No file name.");
        return 0;
    }
    const files::Codec* codec = CodecOf(call, fileName, fileFormat, true);
    files::Image image;
    files::FileError error;
    if (!codec)
        return 0;
    // A load passes the shape of the buffer to be filled; a restore passes an empty FileInfo, as
    // there is no buffer yet.
    if (!codec->Read(fileName, target ? ShapeOf(*target) : files::FileInfo{}, image, error)) {
        Report(call, error);
        return 0;
    }
    if (!target) {
        // Of the system's buffer attributes only the Q_DISP bit is taken over, so a restored
        // buffer is displayable just where the system's buffers are.
        const int32_t disp = system->Descriptor().bufferAttributes & Q_DISP;
        target = qor::Buffer::Allocate(call, system, image.info.bands, image.info.sizeX, image.info.sizeY,
                                       image.info.type.TypeWord(), Q_IMAGE | Q_PROC | disp);
        if (!target)
            return 0;
        // The buffer is in the object table, and the caller's id set, before the pixels are copied
        // in.
        qor::Publish(target, bufIdPtr);
    }
    {
        // The block releases the lock before NotifyModified, the same order as in QbufClear.
        qor::PixelLock lock(*target);
        qor::CopyPixels(image.View(), target->View());
    }
    target->NotifyModified();
    return target->Id();
}

}  // namespace

extern "C" QOR_API int32_t QbufDiskInquire(const char* fileName, int32_t inquireType, void* userVarPtr)
{
    Call call(Fn::QbufDiskInquire, fileName, inquireType, userVarPtr);
    if (!call.Proceed())
        return 0;
    int32_t format = 0;
    files::FileError error;
    files::FileInfo info;
    int32_t value = 0;
    // The order of the branches matters: the format must be detected before a codec can be chosen,
    // and Q_FILE_FORMAT is answered from the detection alone, without asking the codec to read the
    // file's header.
    if (!fileName || !files::DetectFormat(fileName, format, error)) {
        Report(call, fileName ? error : files::FileError{QERR_FILE_OPEN, "No file name."});
    } else if (inquireType == Q_FILE_FORMAT) {
        value = format;
    } else if (!files::CodecFor(format)->Inquire(fileName, info, error)) {
        Report(call, error);
    } else {
        switch (inquireType) {
        case Q_SIZE_X: value = info.sizeX; break;
        case Q_SIZE_Y: value = info.sizeY; break;
        case Q_SIZE_BAND: value = info.bands; break;
        case Q_SIZE_BIT: value = info.type.bits; break;
        case Q_TYPE: value = info.type.TypeWord(); break;
        case Q_SIGN: value = info.type.isSigned ? Q_SIGNED : Q_UNSIGNED; break;
        default: call.Fail(QERR_INVALID_INQUIRE_TYPE);
        }
    }
    // Reached after errors too, so a call that was allowed to proceed but failed writes and
    // returns 0.
    qor::WriteInt(userVarPtr, value);
    return value;
}

extern "C" QOR_API void QbufExport(const char* fileName, int32_t fileFormat, QID srcBufId)
{
    Call call(Fn::QbufExport, fileName, fileFormat, srcBufId);
    Export(call, fileName, fileFormat, srcBufId);
}

extern "C" QOR_API void QbufSave(const char* fileName, QID bufId)
{
    Call call(Fn::QbufSave, fileName, bufId);
    // Saving is an export with the format fixed to Q_QIM, whatever the extension of the name.
    Export(call, fileName, Q_QIM, bufId);
}

extern "C" QOR_API QID QbufImport(const char* fileName, int32_t fileFormat, int32_t operation, QID systemId,
                                  QID* bufIdPtr)
{
    Call call(Fn::QbufImport, fileName, fileFormat, operation, systemId, bufIdPtr);
    return Import(call, fileName, fileFormat, operation, systemId, bufIdPtr);
}

extern "C" QOR_API void QbufLoad(const char* fileName, QID bufId)
{
    Call call(Fn::QbufLoad, fileName, bufId);
    // The address of the local parameter serves as the input id that Q_LOAD reads. The system id 0
    // is not looked at on this path.
    Import(call, fileName, Q_DEFAULT, Q_LOAD, 0, &bufId);
}

extern "C" QOR_API QID QbufRestore(const char* fileName, QID systemId, QID* bufIdPtr)
{
    Call call(Fn::QbufRestore, fileName, systemId, bufIdPtr);
    // Import clears the id only after its Proceed check; clearing it here makes a refused call
    // leave 0 as well.
    if (bufIdPtr)
        *bufIdPtr = 0;
    return Import(call, fileName, Q_DEFAULT, Q_RESTORE, systemId, bufIdPtr);
}
