#include "core/files/daily_backup.h"

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_names.h"

#include <chrono>

namespace torvik {
namespace {

std::chrono::days calendarDaysBetween(const DateTime& earlier, const DateTime& later) {
    const auto dayOf = [](const DateTime& date) {
        return std::chrono::sys_days(std::chrono::year(date.year) / date.month / date.day);
    };
    return dayOf(later) - dayOf(earlier);
}

} // namespace

void makeDailyBackups(std::string_view path, std::string_view secondExtension, const DateTime& today, Disk& disk,
                      Prompter& prompter) {
    const std::optional<FileInfo> file = path.empty() ? std::nullopt : disk.info(path);
    if (!file) return;
    try {
        if (calendarDaysBetween(file->modified, today).count() >= 1) disk.copy(path, withExtension(path, ".BAK"));
        if (secondExtension.empty()) return;
        const std::string secondPath = withExtension(path, secondExtension);
        const std::optional<FileInfo> second = disk.info(secondPath);
        if (!second || calendarDaysBetween(second->modified, file->modified).count() > 1) disk.copy(path, secondPath);
    } catch (const Error& failure) {
        prompter.tell({"Backup Not Made", failure.what(), Icon::Warning});
    }
}

} // namespace torvik
