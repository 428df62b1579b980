// The file commands: thin wrappers of the C library's buffered files. An
// open file is handed to the user as an interpreter address; one that names
// no open file is refused (the result is what the C function gives on an
// error) instead of reaching the C library.
#include <cstdio>

#include "interp/InterEngine.h"

FILE* CInterEngine::ArgFile(const InterCallFrame& f, size_t i)
{
    CInterAddressSpace::Hit hit;
    if (!m_addresses.Resolve(static_cast<uint32_t>(f.Int(i)), hit) || hit.kind != CInterAddressSpace::Kind::File)
        return nullptr;
    return static_cast<FILE*>(hit.real);
}

void CInterEngine::CmdFOpen(InterCallFrame& f)
{
    if (!f.Text(0) || !f.Text(1))
        return;
    FILE* file = fopen(f.Text(0), f.Text(1));
    if (!file)
        return;
    uint32_t address = m_addresses.Register(file, 0, CInterAddressSpace::Kind::File);
    if (!address)
        fclose(file);
    f.result = static_cast<int32_t>(address);
}

void CInterEngine::CmdFClose(InterCallFrame& f)
{
    FILE* file = ArgFile(f, 0);
    if (!file) {
        f.result = EOF;
        return;
    }
    m_addresses.Unregister(static_cast<uint32_t>(f.Int(0)));
    f.result = fclose(file);
}

void CInterEngine::CmdFGets(InterCallFrame& f)
{
    FILE* file = ArgFile(f, 2);
    int size = static_cast<uint8_t>(f.Int(1));
    CInterAddressSpace::Hit buffer;
    if (!m_addresses.Resolve(static_cast<uint32_t>(f.Int(0)), buffer) ||
        buffer.kind != CInterAddressSpace::Kind::Memory || buffer.available < static_cast<size_t>(size)) {
        Fail(IS_PARAM_RANGE);
        return;
    }
    if (!file || size == 0)
        return;
    char* text = fgets(static_cast<char*>(buffer.real), size, file);
    f.resultText = text ? Keep(text) : nullptr;
}

void CInterEngine::CmdFPuts(InterCallFrame& f)
{
    FILE* file = ArgFile(f, 1);
    f.result = file && f.Text(0) ? fputs(f.Text(0), file) : EOF;
}

void CInterEngine::CmdFPutC(InterCallFrame& f)
{
    FILE* file = ArgFile(f, 1);
    f.result = file ? fputc(f.Int(0), file) : EOF;
}

void CInterEngine::CmdFGetC(InterCallFrame& f)
{
    FILE* file = ArgFile(f, 0);
    f.result = file ? fgetc(file) : EOF;
}

void CInterEngine::CmdRewind(InterCallFrame& f)
{
    if (FILE* file = ArgFile(f, 0))
        rewind(file);
}

void CInterEngine::CmdFSeek(InterCallFrame& f)
{
    FILE* file = ArgFile(f, 0);
    f.result = file ? fseek(file, f.Int(1), f.Int(2)) : -1;
}

void CInterEngine::CmdFTell(InterCallFrame& f)
{
    FILE* file = ArgFile(f, 0);
    f.result = file ? static_cast<int32_t>(ftell(file)) : -1;
}
