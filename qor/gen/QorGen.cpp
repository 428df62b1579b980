// Generates the imaging library's header and tables from its lists.
//
//   qorgen <constants.def> <errors.def> <functions.def> <qor.h.in> <output dir>
//
// Writes <output dir>/qor/qor.h, qor_constants_table.cpp, qor_function_table.cpp,
// qor_function_ids.h, qor_unsupported.cpp and qor_error_messages.cpp. Refuses (exit 1, message on
// stderr) a list with a repeated name, a bad value, or a value of ours that
// repeats another value of one of its groups.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Constant {
    std::string name;
    std::string text;   // the value as written
    int64_t value = 0;  // as a signed 32-bit number
    bool fixed = false;
    std::vector<std::string> groups;
    int line = 0;
};

struct ErrorCode {
    std::string name;
    int32_t code = 0;
    std::string message;
};

struct Parameter {
    std::string type;
    std::string name;
};

struct Function {
    std::string name;
    int32_t ordinal = 0;
    int32_t code = 0;
    bool implemented = false;
    std::string args;  // interpreter codes, "" for none
    bool wrapped = false;
    std::string result;
    std::vector<Parameter> params;
    std::string paramText;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what)
{
    std::cerr << file << ":" << line << ": " << what << "\n";
    std::exit(1);
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep))
        out.push_back(Trim(item));
    return out;
}

// Lines without comments and blanks, with their numbers.
std::vector<std::pair<int, std::string>> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail(path, 0, "cannot open");
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos && line.find('"') == std::string::npos)
            line.erase(hash);
        line = Trim(line);
        if (!line.empty() && line[0] != '#')
            lines.emplace_back(number, line);
    }
    return lines;
}

bool ParseValue(const std::string& text, int64_t& value)
{
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    if (v < INT32_MIN || v > UINT32_MAX)
        return false;
    value = v > INT32_MAX ? v - (int64_t(1) << 32) : v;
    return true;
}

std::vector<Constant> ReadConstants(const std::string& path)
{
    std::vector<Constant> constants;
    std::set<std::string> names;
    for (const auto& [line, text] : ReadLines(path)) {
        std::istringstream in(text);
        Constant c;
        std::string origin, groups;
        in >> c.name >> c.text >> origin >> groups;
        c.line = line;
        if (c.name.rfind("Q_", 0) != 0 || groups.empty())
            Fail(path, line, "expected NAME VALUE ORIGIN GROUPS");
        if (!names.insert(c.name).second)
            Fail(path, line, "repeated name " + c.name);
        if (!ParseValue(c.text, c.value))
            Fail(path, line, "bad value " + c.text);
        if (origin != "fixed" && origin != "ours")
            Fail(path, line, "origin must be fixed or ours");
        c.fixed = origin == "fixed";
        if (groups != "-")
            c.groups = Split(groups, ',');
        constants.push_back(c);
    }
    std::map<std::string, std::vector<const Constant*>> byGroup;
    for (const Constant& c : constants)
        for (const std::string& g : c.groups)
            byGroup[g].push_back(&c);
    for (const auto& [group, members] : byGroup)
        for (size_t i = 0; i < members.size(); ++i)
            for (size_t j = i + 1; j < members.size(); ++j) {
                const Constant& a = *members[i];
                const Constant& b = *members[j];
                if (a.value == b.value && !(a.fixed && b.fixed))
                    Fail(path, b.line, b.name + " repeats the value of " + a.name + " in group " + group);
            }
    return constants;
}

std::vector<ErrorCode> ReadErrors(const std::string& path)
{
    std::vector<ErrorCode> errors;
    for (const auto& [line, text] : ReadLines(path)) {
        size_t quote = text.find('"');
        if (quote == std::string::npos || text.back() != '"')
            Fail(path, line, "expected NAME CODE \"message\"");
        std::istringstream in(text.substr(0, quote));
        ErrorCode e;
        in >> e.name >> e.code;
        e.message = text.substr(quote + 1, text.size() - quote - 2);
        errors.push_back(e);
    }
    return errors;
}

std::vector<Parameter> ParseParameters(const std::string& text, const std::string& path, int line)
{
    std::vector<Parameter> params;
    if (text == "void")
        return params;
    for (const std::string& item : Split(text, ',')) {
        size_t cut = item.find_last_of(" *");
        if (cut == std::string::npos || cut + 1 >= item.size())
            Fail(path, line, "bad parameter " + item);
        params.push_back({Trim(item.substr(0, cut + 1)), item.substr(cut + 1)});
    }
    return params;
}

std::vector<Function> ReadFunctions(const std::string& path)
{
    std::vector<Function> functions;
    std::set<std::string> names;
    std::set<int32_t> codes;
    for (const auto& [line, text] : ReadLines(path)) {
        std::vector<std::string> parts = Split(text, '|');
        if (parts.size() != 3)
            Fail(path, line, "expected NAME ORDINAL CODE STATE ARGS FLAGS | RESULT | PARAMETERS");
        std::istringstream in(parts[0]);
        Function f;
        std::string state, args, flags;
        in >> f.name >> f.ordinal >> f.code >> state >> args >> flags;
        if (flags.empty() || (state != "impl" && state != "stub"))
            Fail(path, line, "bad entry");
        if (!names.insert(f.name).second || !codes.insert(f.code).second)
            Fail(path, line, "repeated name or function code");
        f.implemented = state == "impl";
        f.args = args == "-" ? "" : args;
        f.wrapped = flags == "wrap";
        f.result = parts[1];
        f.paramText = parts[2];
        f.params = ParseParameters(parts[2], path, line);
        if (f.params.size() != f.args.size())
            Fail(path, line, "argument codes do not match the parameters");
        functions.push_back(f);
    }
    return functions;
}

std::string DefineValue(const Constant& c)
{
    if (c.value < 0 && c.text[0] != '-')
        return "((int32_t)" + c.text + "u)";
    if (c.value < 0)
        return "(" + c.text + ")";
    return c.text;
}

char ResultCode(const std::string& result)
{
    if (result == "void")
        return 0;
    return result.find('*') != std::string::npos ? 'P' : 'D';
}

void Write(const std::string& path, const std::string& text)
{
    std::ifstream old(path);
    std::stringstream current;
    current << old.rdbuf();
    if (old && current.str() == text)
        return;  // unchanged: keep the time stamp so dependents do not rebuild
    std::ofstream out(path);
    out << text;
    if (!out)
        Fail(path, 0, "cannot write");
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail(path, 0, "cannot open");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Replace(std::string& text, const std::string& key, const std::string& value, const std::string& path)
{
    size_t at = text.find(key);
    if (at == std::string::npos)
        Fail(path, 0, "missing " + key);
    text.replace(at, key.size(), value);
}

std::string Header(const std::string& templatePath, const std::vector<Constant>& constants,
                   const std::vector<ErrorCode>& errors, const std::vector<Function>& functions)
{
    std::string text = ReadAll(templatePath);
    std::ostringstream c, e, f;
    for (const Constant& k : constants)
        c << "#define " << k.name << " " << DefineValue(k) << "\n";
    for (const ErrorCode& k : errors)
        e << "#define QERR_" << k.name << " " << k.code << " /* " << k.message << " */\n";
    for (const Function& k : functions)
        f << "QOR_API " << k.result << " " << k.name << "(" << k.paramText << ");"
          << (k.implemented ? "" : " /* not supported */") << "\n";
    Replace(text, "@CONSTANTS@", c.str(), templatePath);
    Replace(text, "@ERRORS@", e.str(), templatePath);
    Replace(text, "@FUNCTIONS@", f.str(), templatePath);
    return text;
}

std::string ConstantsTable(const std::vector<Constant>& constants)
{
    std::ostringstream s;
    s << "// Generated from constants.def; do not edit.\n#include \"qor/qor.h\"\n\nnamespace {\n"
      << "const QIDENTIFIER kIdentifiers[] = {\n";
    for (const Constant& c : constants)
        s << "    {\"" << c.name << "\", " << (c.value == INT32_MIN ? std::string("-2147483647 - 1") : std::to_string(c.value))
          << "},\n";
    s << "};\n}\n\nextern \"C\" QOR_API const QIDENTIFIER* QorIdentifierTable(uint32_t* count)\n{\n"
      << "    if (count)\n        *count = sizeof kIdentifiers / sizeof kIdentifiers[0];\n"
      << "    return kIdentifiers;\n}\n";
    return s.str();
}

std::string FunctionIds(const std::vector<Function>& functions)
{
    std::ostringstream s;
    s << "// Generated from functions.def; do not edit.\n#pragma once\n#include <cstdint>\n\n"
      << "namespace qor {\n\n// The function codes of the entry points.\nenum class Fn : int32_t {\n    None = 0,\n";
    for (const Function& f : functions)
        s << "    " << f.name << " = " << f.code << ",\n";
    s << "};\n\n// The name of an entry point by its code (\"\" for none).\nconst char* FunctionName(Fn fn);\n\n}\n";
    return s.str();
}

std::string FunctionTable(const std::vector<Function>& functions)
{
    std::ostringstream s;
    s << "// Generated from functions.def; do not edit.\n#include \"qor/qor.h\"\n#include \"qor_function_ids.h\"\n\n"
      << "namespace {\nconst QFUNCTIONINFO kFunctions[] = {\n";
    for (const Function& f : functions) {
        char rc = ResultCode(f.result);
        s << "    {\"" << f.name << "\", " << f.ordinal << ", " << f.code << ", \"" << f.args << "\", "
          << (rc ? std::string("'") + rc + "'" : std::string("0")) << ", " << f.implemented << ", " << f.wrapped
          << ", reinterpret_cast<void (*)(void)>(&" << f.name << ")},\n";
    }
    s << "};\n}\n\nextern \"C\" QOR_API const QFUNCTIONINFO* QorFunctionTable(uint32_t* count)\n{\n"
      << "    if (count)\n        *count = sizeof kFunctions / sizeof kFunctions[0];\n    return kFunctions;\n}\n\n"
      << "const char* qor::FunctionName(Fn fn)\n{\n    for (const QFUNCTIONINFO& f : kFunctions)\n"
      << "        if (f.functionCode == static_cast<int32_t>(fn))\n            return f.name;\n    return \"\";\n}\n";
    return s.str();
}

std::string ErrorMessages(const std::vector<ErrorCode>& errors)
{
    std::ostringstream s;
    s << "// Generated from errors.def; do not edit.\n#include <cstdint>\n\nnamespace qor {\n\n"
      << "const char* ErrorMessage(int32_t code)\n{\n    switch (code) {\n";
    for (const ErrorCode& e : errors)
        s << "    case " << e.code << ":\n        return \"" << e.message << "\";\n";
    s << "    default:\n        return \"Error.\";\n    }\n}\n\n}\n";
    return s.str();
}

std::string Stubs(const std::vector<Function>& functions)
{
    std::ostringstream s;
    s << "// Generated from functions.def; do not edit.\n// Entry points the library does not support: each "
         "fails with QERR_NOT_SUPPORTED.\n#include \"qor/core/Unsupported.h\"\n\n";
    for (const Function& f : functions) {
        if (f.implemented)
            continue;
        s << "extern \"C\" QOR_API " << f.result << " " << f.name << "(" << f.paramText << ")\n{\n";
        for (const Parameter& p : f.params)
            if (p.type == "QID*")
                s << "    if (" << p.name << ")\n        *" << p.name << " = 0;\n";
        s << "    qor::Unsupported(qor::Fn::" << f.name;
        for (const Parameter& p : f.params)
            s << ", " << p.name;
        s << ");\n";
        if (f.result != "void")
            s << "    return 0;\n";
        s << "}\n\n";
    }
    return s.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: qorgen constants.def errors.def functions.def qor.h.in outdir\n";
        return 2;
    }
    const std::vector<Constant> constants = ReadConstants(argv[1]);
    const std::vector<ErrorCode> errors = ReadErrors(argv[2]);
    const std::vector<Function> functions = ReadFunctions(argv[3]);
    const std::string out = argv[5];
    Write(out + "/qor/qor.h", Header(argv[4], constants, errors, functions));
    Write(out + "/qor_constants_table.cpp", ConstantsTable(constants));
    Write(out + "/qor_function_ids.h", FunctionIds(functions));
    Write(out + "/qor_function_table.cpp", FunctionTable(functions));
    Write(out + "/qor_unsupported.cpp", Stubs(functions));
    Write(out + "/qor_error_messages.cpp", ErrorMessages(errors));
    return 0;
}
