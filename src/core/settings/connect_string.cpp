#include "core/settings/connect_string.h"

#include "core/doors/prompter.h"
#include "core/files/text_file.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr std::size_t none = std::string_view::npos;

bool endsInPasswordKey(std::string_view text) {
    const std::string key = trimUpper(text);
    return key.ends_with("PASSWORD") || key.ends_with("PWD");
}

/// A value ends at a semicolon, but not at one between its quotes or braces. A doubled closing mark stands for itself.
std::size_t valueLength(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at != none && contains("'\"{", text[at])) {
        const char closing = text[at] == '{' ? '}' : text[at];
        at = text.find(closing, at + 1);
        while (at != none && text.substr(at + 1).starts_with(closing)) at = text.find(closing, at + 2);
    }
    return std::min(text.find(';', at), text.size());
}

} // namespace

std::string edbConnectString(const Settings& settings, const Disk& disk) {
    const std::string text = trimNulls(readLinesPadded(settings.miscFolder + "EDBconnectstring.txt", 1, disk).front());
    return isBlank(text) ? R"(ODBC;Data Source='.\SQLExpress'; Initial Catalog=; Integrated Security=true;)" : text;
}

// Every "=" is looked at, since a driver's own string, password and all, may stand in quotes as another key's value.
std::string withPasswordsMasked(std::string_view connectString) {
    std::string shown;
    std::string_view rest = connectString;
    for (std::size_t equals = rest.find('='); equals != none; equals = rest.find('=')) {
        const std::string_view key = rest.substr(0, equals);
        rest.remove_prefix(equals + 1);
        shown.append(key).append("=");
        if (!endsInPasswordKey(key)) continue;
        shown += "********";
        rest.remove_prefix(valueLength(rest));
    }
    return shown.append(rest);
}

void connectStringNotice(const Settings& settings, const Disk& disk, Prompter& prompter) {
    if (settings.debugEdb && settings.edbInUse())
        prompter.tell({"", "connect string is " + withPasswordsMasked(edbConnectString(settings, disk))});
}

} // namespace torvik
