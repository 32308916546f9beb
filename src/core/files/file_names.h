#pragma once

#include <string>
#include <string_view>

// Paths as texts; nothing here touches the disk. "/" parts a path as "\" does, for the places that a user browses to.
namespace torvik {

class Prompter;

/// What follows the last separator. A path that ends in one is returned whole.
std::string fileNamePart(std::string_view path);
/// What stands before the file name, with its separator, in capitals (unless it is a browsed place).
std::string folderPart(std::string_view path);
/// The file name up to its first dot.
std::string baseFileName(std::string_view path);
/// Changes the file name's last extension, or adds one; `extension` has its dot. No path stays no path.
std::string withExtension(std::string_view path, std::string_view extension);
std::string forceDriveC(std::string_view path);
/// For a column of eight: a longer name becomes its last six characters and "..".
std::string shortenName(std::string_view name);

/// Whether a job number, release number, run id or type code may enter a path: it is not blank and holds none of
/// \ / : .. * ? Such names also come from imported records, and must not reach outside their folder.
bool isPlainName(std::string_view name);
/// Throws unless it is one; for whatever writes, renames or deletes by a name.
void requirePlainName(std::string_view name);
/// Tells the user instead, for a command that goes on with the other names of a list.
bool isPlainNameOrTell(std::string_view name, Prompter& prompter);
/// `folder`, the trimmed name in capitals, and `suffix`. Empty, which no file is called, unless the name is plain.
std::string pathOfName(std::string_view folder, std::string_view name, std::string_view suffix = {});

/// A device or account name of Windows.
bool isReservedName(std::string_view name);
/// In capitals, without the characters that a file name cannot hold. A reserved name is refused with a message, and
/// gives an empty text.
std::string validFileName(std::string_view name, Prompter& prompter);
/// As validFileName(), and without blanks.
std::string cleanFileName(std::string_view name, Prompter& prompter);

} // namespace torvik
