/*
 * Turns a help file name and a context number into a local page URL and passes that to the
 * desktop. ResolveHelpTopic finds the folder, requires its start page, then tries the mapped page;
 * OpenHelp opens the result or reports the failure. Apart from that path, a window's own context
 * is kept as a dynamic property on the widget itself, so it goes away with the widget.
 */
#include "platform/qt/Help.h"

#include <QDesktopServices>
#include <QVariant>
#include <QWidget>
#include <fstream>
#include <string>

#include "platform/Format.h"
#include "platform/Numbers.h"
#include "platform/ProgramDir.h"
#include "platform/qt/BridgeStrings.h"
#include "platform/qt/MessageBox.h"

namespace fs = std::filesystem;

namespace quillon {
namespace {

std::string HelpFolderRelative(const fs::path& helpFile)
{
    // The stem drops folder and extension: "docs/TARSEL.HLP" gives "help/TARSEL".
    return "help/" + helpFile.stem().string();
}

fs::path HelpBaseDir(const fs::path& helpFile)
{
    return helpFile.has_parent_path() ? helpFile.parent_path() : GetProgramDir();
}

// The page the contexts file maps the context to; empty when none.
std::string MappedPage(const fs::path& folder, uint32_t context)
{
    fs::path map = FindFileNoCase(folder, "contexts.txt");
    if (map.empty()) return {};
    std::ifstream in(map);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t gap = line.find_first_of(" \t");
        // A line without a blank leaves gap at npos, so this search gives npos too and the line is
        // skipped. For "16 intro.html" gap is 2 and page is 3.
        size_t page = line.find_first_not_of(" \t\r", gap);
        uint32_t id = 0;
        if (page == std::string::npos || ParseUInt32(line.substr(0, gap), id, IntBase::Auto) != NumberStatus::Ok ||
            id != context)
            continue;
        // Cuts trailing blanks and the '\r' of a CRLF line; the first line that matches wins.
        size_t end = line.find_last_not_of(" \t\r");
        return line.substr(page, end + 1 - page);
    }
    return {};
}

QUrl PageUrl(const fs::path& folder, const std::string& page)
{
    // The anchor is split off before the search because it is not part of the file name; without a
    // '#', npos makes substr take the whole page.
    size_t hash = page.find('#');
    fs::path file = FindFileNoCase(folder, page.substr(0, hash));
    if (file.empty()) return {};
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    if (hash != std::string::npos) url.setFragment(QString::fromStdString(page.substr(hash + 1)));
    return url;
}

}  // namespace

std::optional<QUrl> ResolveHelpTopic(const fs::path& helpFile, uint32_t context)
{
    fs::path folder = FindFileNoCase(HelpBaseDir(helpFile), HelpFolderRelative(helpFile));
    if (folder.empty()) return std::nullopt;
    QUrl start = PageUrl(folder, "index.html");
    if (start.isEmpty()) return std::nullopt;
    std::string page = MappedPage(folder, context);
    QUrl topic = page.empty() ? QUrl() : PageUrl(folder, page);
    // A mapped page whose file is missing ends at the start page as well.
    return topic.isEmpty() ? start : topic;
}

bool OpenHelp(const fs::path& helpFile, uint32_t context)
{
    std::optional<QUrl> topic = ResolveHelpTopic(helpFile, context);
    if (!topic) {
        MessageBox(Format(BridgeString(IDS_HELP_FILE_MISSING), helpFile.filename().string(),
                          (HelpBaseDir(helpFile) / HelpFolderRelative(helpFile)).string()),
                   {}, BoxButtons::Ok, BoxIcon::Warning, IDOK, IDS_HELP_FILE_MISSING);
        return false;
    }
    if (QDesktopServices::openUrl(*topic)) return true;
    MessageBox(Format(BridgeString(IDS_HELP_PAGE_FAILED), topic->toString().toStdString()), {},
               BoxButtons::Ok, BoxIcon::Warning, IDOK, IDS_HELP_PAGE_FAILED);
    return false;
}

bool OpenProgramHelp(uint32_t context)
{
    return OpenHelp(GetProgramFileWithExtension(".HLP"), context);
}

namespace {
constexpr const char* kHelpContextProperty = "quillonHelpContext";
}

void SetHelpContext(QWidget& window, uint32_t context)
{
    window.setProperty(kHelpContextProperty, QVariant::fromValue(context));
}

std::optional<uint32_t> GetHelpContext(const QWidget* window)
{
    // A null window and one without the property both give an invalid variant; a stored 0 is valid
    // and comes back as 0.
    const QVariant value = window ? window->property(kHelpContextProperty) : QVariant();
    if (!value.isValid()) return std::nullopt;
    return value.value<uint32_t>();
}

}  // namespace quillon
