# Writes a C++ source holding the string table text of IN and its accessor
# QuillonStrings_<IDENT>(), parsed into a table on first use.
file(READ ${IN} text HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${text}")
file(WRITE ${OUT}
"// Generated from ${IN}; do not edit.\n"
"#include \"platform/StringTable.h\"\n"
"namespace {\n"
"const char kText[] = {${bytes} 0};\n"
"}\n"
"const quillon::StringTable& QuillonStrings_${IDENT}()\n"
"{\n"
"    static const quillon::StringTable table(kText);\n"
"    return table;\n"
"}\n")
