#include "core/files/file_names.h"

#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/text/text.h"

#include <algorithm>

namespace torvik {
namespace {

constexpr std::string_view separators = ":\\/";
constexpr std::string_view forbiddenInFileNames = ".\"'+/\\[]:;|=*?,<>";

// clang-format off
constexpr std::string_view reservedNames[] = {
    "CON", "PRN", "AUX", "CLOCK$", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "LPT4",
    "NULL", "WORLD", "LOCAL", "CREATOR OWNER", "CREATOR GROUP", "NT DOMAIN", "NT AUTHORITY", "DIALUP", "NETWORK",
    "BATCH", "INTERACTIVE", "SERVICE", "BUILTIN", "SYSTEM", "ANONYMOUS", "CREATOR OWNER SERVER",
    "CREATOR GROUP SERVER", "SERVER", "SELF", "AUTHENTICATED USER", "RESTRICTED", "INTERNET", "TERMINAL SERVER",
    "PROXY", "LOCALSERVICE", "NETWORKSERVICE", "REMOTE INTERACTIVE", "USERS", "NTLM AUTH", "DIGEST AUTH",
    "SCHANNEL AUTH", "THIS ORGANIZATION"};
// clang-format on

/// Where the text behind the last separator begins.
std::size_t nameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of(separators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

Error unusableName(std::string_view name) {
    return {'"' + trimNulls(name) + '"',
            "no file was touched, because a file's name cannot be blank or hold \\ / : .. * or ?"};
}

/// `cleaned`, unless it or the name that it was made from is reserved.
std::string unlessReserved(std::string cleaned, std::string_view given, Prompter& prompter) {
    if (!isReservedName(given) && !isReservedName(cleaned)) return cleaned;
    const std::string name(given);
    prompter.playErrorSound();
    prompter.tell({"Invalid Name: " + name,
                   name + " -- is a Microsoft Reserved Name, and is Invalid for usage here.\n\n"
                          "Please try entering a different name.",
                   Icon::Error});
    return {};
}

} // namespace

std::string fileNamePart(std::string_view path) {
    const std::size_t start = nameStart(path);
    return std::string(start == path.size() ? path : path.substr(start));
}

std::string folderPart(std::string_view path) {
    const std::string_view folder = path.substr(0, path.size() - fileNamePart(path).size());
    return folder.starts_with('/') ? std::string(folder) : trimUpper(folder);
}

std::string baseFileName(std::string_view path) {
    const std::string name = fileNamePart(path);
    return name.starts_with('.') ? name : name.substr(0, name.find('.'));
}

std::string withExtension(std::string_view path, std::string_view extension) {
    path = trimmedView(path);
    if (path.empty()) return {};
    const std::size_t dot = path.rfind('.');
    if (dot != std::string_view::npos && dot >= nameStart(path)) path = path.substr(0, dot);
    return std::string(path).append(extension);
}

std::string forceDriveC(std::string_view path) {
    std::string forced = trimNulls(path);
    if (forced.size() >= 2 && forced[1] == ':') forced[0] = 'C';
    return forced;
}

std::string shortenName(std::string_view name) {
    const std::string trimmed = trimNulls(name);
    return trimmed.size() > 8 ? safeRight(trimmed, 6) + ".." : trimmed;
}

bool isPlainName(std::string_view name) {
    name = trimmedView(name);
    // A NUL inside the name would cut the path short.
    return !name.empty() && name.find_first_of("\\/:*?") == std::string_view::npos && !contains(name, "..") &&
           !contains(name, '\0');
}

void requirePlainName(std::string_view name) {
    if (!isPlainName(name)) throw unusableName(name);
}

bool isPlainNameOrTell(std::string_view name, Prompter& prompter) {
    if (isPlainName(name)) return true;
    prompter.tell({"Invalid Name", unusableName(name).what(), Icon::Warning});
    return false;
}

std::string pathOfName(std::string_view folder, std::string_view name, std::string_view suffix) {
    if (!isPlainName(name)) return {};
    return std::string(folder).append(trimUpper(name)).append(suffix);
}

bool isReservedName(std::string_view name) {
    return std::ranges::any_of(reservedNames, [&](std::string_view reserved) { return sameText(name, reserved); });
}

std::string validFileName(std::string_view name, Prompter& prompter) {
    std::string cleaned = trimUpper(name);
    std::erase_if(cleaned, [](char c) { return contains(forbiddenInFileNames, c); });
    return unlessReserved(std::move(cleaned), name, prompter);
}

std::string cleanFileName(std::string_view name, Prompter& prompter) {
    std::string cleaned = validFileName(name, prompter);
    if (std::erase(cleaned, ' ') == 0) return cleaned;
    return unlessReserved(std::move(cleaned), name, prompter);
}

} // namespace torvik
