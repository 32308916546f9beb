/*
 * Hands files to programs outside this one: documents to the desktop's application, sounds to a
 * command-line player. Both routes first turn the path into a native one through the disk, and a
 * file that has none is an error for a document but merely passed over for a sound.
 */
#include "platform/desktop.h"

#include "core/error.h"
#include "core/files/file_access.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "platform/local_disk.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace torvik {
namespace {

/// Other programs can reach only the files of the real drives.
std::optional<QString> placeOf(std::string_view path, const Disk& disk) {
    const auto* local = dynamic_cast<const LocalDisk*>(&disk);
    if (!local || isBlank(path) || !fileExists(path, disk)) return std::nullopt;
    return local->nativePath(path);
}

/// The user's own file first, then the sounds that Windows has had under one name or another.
std::vector<std::string> soundFiles(Sound sound, const std::string& chosen) {
    // A notice gives three candidates, the chosen file and one name in two folders; any other
    // sound gives nine. A blank choice may stay in the list, since placeOf refuses it.
    const std::vector<std::string> standard =
        sound == Sound::Notice ? std::vector<std::string>{"tada.wav"}
                               : std::vector<std::string>{"music~16.wav", "ir_begin.wav", "Windows XP Error.wav",
                                                          "Windows Critical Stop.wav"};
    std::vector<std::string> files{chosen};
    for (const char* folder : {"C:\\windows\\media\\", "C:\\winnt\\media\\"})
        for (const std::string& name : standard) files.push_back(folder + name);
    return files;
}

// Only the first player found installed is tried. True means that its process started, not that
// the sound was heard; being detached, it outlives the local QProcess.
bool startPlayer(const QString& file) {
    for (const char* name : {"pw-play", "paplay", "aplay", "afplay"}) {
        QProcess player;
        player.setProgram(QStandardPaths::findExecutable(name));
        if (player.program().isEmpty()) continue;
        player.setArguments({file});
        player.setStandardErrorFile(QProcess::nullDevice());
        return player.startDetached();
    }
    return false;
}

} // namespace

void openDocument(std::string_view path, const Disk& disk) {
    const std::optional<QString> place = placeOf(path, disk);
    if (!place) throw Error(path, "there is no such file");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(*place)))
        throw Error(path, "the desktop has no application that opens it");
}

void playSound(Sound sound, const Settings& settings, const Disk& disk) {
    const std::string& chosen = sound == Sound::Error ? settings.errorSoundFile : settings.noticeSoundFile;
    // A beep goes by the notice setting, so NONE there silences it too.
    if (sameText(chosen, "NONE")) return;
    if (sound != Sound::Beep) {
        // A candidate that is missing or cannot be started leads on to the next, and the last one
        // to the beep.
        for (const std::string& file : soundFiles(sound, chosen))
            if (const std::optional<QString> place = placeOf(file, disk); place && startPlayer(*place)) return;
    }
    QApplication::beep();
}

} // namespace torvik
