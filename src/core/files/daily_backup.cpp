/*
 * Copies a file aside on up to two schedules, both judged by modification dates, and turns a
 * failed copy into a warning.
 */
#include "core/files/daily_backup.h"

#include "core/dates/calendar.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/error.h"
#include "core/files/file_names.h"

namespace torvik {

void makeDailyBackups(std::string_view path, std::string_view secondExtension, const DateTime& today, Disk& disk,
                      Prompter& prompter) {
    const std::optional<FileInfo> file = path.empty() ? std::nullopt : disk.info(path);
    if (!file) return;
    try {
        if (daysBetween(file->modified, today) >= 1) disk.copy(path, withExtension(path, ".BAK"));
        if (secondExtension.empty()) return;
        const std::string secondPath = withExtension(path, secondExtension);
        const std::optional<FileInfo> second = disk.info(secondPath);
        // Measured against the file's own date, not today: a second copy dated the 10th stays
        // while the file is dated the 11th, and is replaced once that is the 12th.
        if (!second || daysBetween(second->modified, file->modified) > 1) disk.copy(path, secondPath);
    } catch (const Error& failure) {
        prompter.tell({"Backup Not Made", failure.what(), Icon::Warning});
    }
}

} // namespace torvik
