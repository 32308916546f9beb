/*
 * Finds the text that connects to the shop's database, rewrites it in ODBC's words and masks its
 * passwords for display. The text comes from the connection file, or from a built-in default when
 * that is blank. `valueLength` decides where a value ends both for splitting into pairs and for
 * masking, so a change to it affects what a driver receives as well as how much of a password is
 * hidden.
 */
#include "core/settings/connect_string.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/text_file.h"
#include "core/settings/settings.h"
#include "core/text/text.h"

#include <algorithm>
#include <vector>

namespace torvik {
namespace {

constexpr std::size_t none = std::string_view::npos;

bool endsInPasswordKey(std::string_view text) {
    const std::string key = trimUpper(text);
    // Only the end is compared, because the text before an "=" can carry the previous value too:
    // in `UID=a;PWD=b` the second stretch is `a;PWD`.
    return key.ends_with("PASSWORD") || key.ends_with("PWD");
}

/// A value ends at a semicolon, but not at one between its quotes or braces. A doubled closing mark stands for itself.
std::size_t valueLength(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t");
    // A quote or brace opens a quoted value only as the first character that is not a blank or
    // tab. Further on it is an ordinary character.
    if (at != none && contains("'\"{", text[at])) {
        const char closing = text[at] == '{' ? '}' : text[at];
        // In `'a'';b';c` the mark at 2 is doubled, so the search resumes at 4 and finds the
        // closing one at 6. The value then ends at the semicolon at 7.
        at = text.find(closing, at + 1);
        while (at != none && text.substr(at + 1).starts_with(closing)) at = text.find(closing, at + 2);
    }
    // Without a closing mark `at` is npos, and the value runs to the end of the text. In masking,
    // everything after an unclosed password quote is therefore hidden.
    return std::min(text.find(';', at), text.size());
}

struct Pair {
    std::string key;
    std::string value;
};

/// The pairs of a text, with the quotes taken off their values.
std::vector<Pair> pairsOf(std::string_view text) {
    std::vector<Pair> pairs;
    while (!text.empty()) {
        const std::size_t equals = text.find('=');
        if (equals == none) {
            // A last piece without "=" becomes a key with an empty value, which
            // `odbcConnectionText` drops.
            if (!isBlank(text)) pairs.push_back({trimNulls(text), ""});
            break;
        }
        std::string key = trimNulls(text.substr(0, equals));
        text.remove_prefix(equals + 1);
        const std::size_t length = valueLength(text);
        std::string value = trimNulls(text.substr(0, length));
        // The semicolon goes along with its value. The last pair may have none, and
        // `remove_prefix` must not go past the end.
        text.remove_prefix(std::min(length + 1, text.size()));
        if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"')) {
            // Inside quotes a doubled mark stands for one: `'it''s'` gives `it's`.
            const std::string mark(1, value.front());
            value = replaceAll(value.substr(1, value.size() - 2), mark + mark, mark);
        } else if (value.size() >= 2 && value.front() == '{') {
            value = replaceAll(value.substr(1, value.size() - 2), "}}", "}");
        }
        pairs.push_back({std::move(key), std::move(value)});
    }
    return pairs;
}

/// ODBC's braces keep a value's semicolons and blanks.
std::string odbcValue(std::string_view value) {
    // Simple values stay bare. `a;b}` becomes `{a;b}}}`: its own brace doubled, then the closing
    // one.
    if (value.find_first_of(";{} ") == none) return std::string(value);
    return "{" + replaceAll(value, "}", "}}") + "}";
}

} // namespace

std::string odbcConnectionText(std::string_view connectString) {
    std::string_view text = connectString;
    const bool older = trimUpper(text.substr(0, std::min<std::size_t>(5, text.size()))) == "ODBC;";
    if (!older) return std::string(connectString);
    text.remove_prefix(5);

    const std::pair<const char*, const char*> words[] = {
        {"DATA SOURCE", "DSN"}, {"INITIAL CATALOG", "Database"}, {"USER ID", "UID"}, {"PASSWORD", "PWD"}};
    std::string odbc;
    for (const auto& [key, value] : pairsOf(text)) {
        // Keys without a value are left out, so the empty Initial Catalog of the built-in text
        // names no database.
        if (value.empty()) continue;
        std::string name = key;
        for (const auto& [older, word] : words) {
            if (trimUpper(key) == older) name = word;
        }
        if (trimUpper(key) == "INTEGRATED SECURITY") {
            // Any other value, such as false, drops the pair altogether instead of writing it as a
            // No.
            if (trimUpper(value) != "TRUE" && trimUpper(value) != "SSPI" && trimUpper(value) != "YES") continue;
            odbc += "Trusted_Connection=Yes;";
            continue;
        }
        odbc += name + "=" + odbcValue(value) + ";";
    }
    // The built-in text comes out as `DSN=.\SQLExpress;Trusted_Connection=Yes;`.
    return odbc;
}

namespace {

/// The first line of the shop's connection file, blank where there is none.
std::string connectionFileText(const Settings& settings, const Disk& disk) {
    return trimNulls(readLinesPadded(settings.miscFolder + "EDBconnectstring.txt", 1, disk).front());
}

} // namespace

std::string edbConnectString(const Settings& settings, const Disk& disk) {
    const std::string text = connectionFileText(settings, disk);
    return isBlank(text) ? R"(ODBC;Data Source='.\SQLExpress'; Initial Catalog=; Integrated Security=true;)" : text;
}

bool databaseIsSetUp(const Settings& settings, const Disk& disk) {
    // The file's own text is tested here, since `edbConnectString` falls back on the built-in text
    // and is never blank.
    return settings.edbUsing || settings.edbDualWrite || settings.edbReadFromFlatFiles ||
           !isBlank(connectionFileText(settings, disk)) || disk.info(databaseUsedMarkPath(settings)).has_value();
}

std::string databaseUsedMarkPath(const Settings& settings) {
    return dataFolderOn(settings.dataDrive) + "EDBUSED.TXT";
}

// Every "=" is looked at, since a driver's own string, password and all, may stand in quotes as another key's value.
std::string withPasswordsMasked(std::string_view connectString) {
    std::string shown;
    std::string_view rest = connectString;
    for (std::size_t equals = rest.find('='); equals != none; equals = rest.find('=')) {
        const std::string_view key = rest.substr(0, equals);
        rest.remove_prefix(equals + 1);
        shown.append(key).append("=");
        // Only the key has been consumed at this point, so the search for "=" goes on inside the
        // value.
        if (!endsInPasswordKey(key)) continue;
        shown += "********";
        // The semicolon after the password stays in `rest` and is shown: `UID=a;PWD=b;X=1` becomes
        // `UID=a;PWD=********;X=1`.
        rest.remove_prefix(valueLength(rest));
    }
    return shown.append(rest);
}

void connectStringNotice(const Settings& settings, const Disk& disk, Prompter& prompter) {
    if (settings.debugEdb && settings.edbInUse())
        prompter.tell({"", "connect string is " + withPasswordsMasked(edbConnectString(settings, disk))});
}

} // namespace torvik
