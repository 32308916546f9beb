#pragma once

#include <string_view>

namespace torvik {

class Disk;
class Prompter;
struct DateTime;

/// A file that was last written before today is copied to ".BAK" before it is read. With `secondExtension` it also
/// has a second copy, renewed when that is more than a day behind, so that one bad day does not spoil both.
/// A copy that fails is reported and does not keep the user from working.
void makeDailyBackups(std::string_view path, std::string_view secondExtension, const DateTime& today, Disk& disk,
                      Prompter& prompter);

} // namespace torvik
