// A second program start for the profile tests: opens the profile file
// named on the command line and then either prints a value or writes one.
//   ProfileProbe FILE get-int KEY NAME
//   ProfileProbe FILE get-string KEY NAME
//   ProfileProbe FILE set-string KEY NAME TEXT
#include <cstdio>
#include <string>

#include "platform/ProfileStore.h"

int main(int argc, char** argv)
{
    if (argc < 5) return 2;
    quillon::ProfileStore store{std::filesystem::path(argv[1])};
    std::string op = argv[2];
    if (op == "get-int") {
        auto value = store.GetInt(argv[3], argv[4]);
        if (!value) return 1;
        std::printf("%d", *value);
        return 0;
    }
    if (op == "get-string") {
        auto value = store.GetString(argv[3], argv[4]);
        if (!value) return 1;
        std::fputs(value->c_str(), stdout);
        return 0;
    }
    if (op == "set-string" && argc == 6) return store.WriteString(argv[3], argv[4], argv[5]) ? 0 : 1;
    return 2;
}
