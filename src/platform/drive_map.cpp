#include "platform/drive_map.h"

#include "core/text/text.h"
#include "platform/qt_text.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <algorithm>

namespace torvik {
namespace {

#ifdef Q_OS_WIN
constexpr bool drivesAreReal = true;
#else
constexpr bool drivesAreReal = false;
#endif

/// A folder's date moves in steps, so a change this soon after another may leave it as it is.
constexpr int dateStepMs = 20;

QString inCapitals(QString name) {
    for (QChar& character : name) character = character.toUpper();
    return name;
}

/// The names along a path. ".." goes up, but never above the start.
QStringList namesAlong(std::string_view path) {
    QStringList names;
    for (const QString& name : toQString(path).replace('\\', '/').split('/', Qt::SkipEmptyParts)) {
        if (name != "." && name != "..") names << name;
        if (name == ".." && !names.isEmpty()) names.removeLast();
    }
    return names;
}

} // namespace

QString torvikHome() {
    const QString chosen = qEnvironmentVariable("TORVIK_HOME");
    if (!chosen.isEmpty()) return QDir(chosen).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/torvik";
}

std::optional<QString> DriveMap::locate(std::string_view path) const {
    path = trimmedView(path);
    // The system would stop reading at a NUL, and so reach another file.
    if (path.empty() || contains(path, '\0')) return std::nullopt;
    if (drivesAreReal) return QDir::fromNativeSeparators(toQString(path));
    if (path.starts_with('/')) return locateBrowsed(path);
    if (path.starts_with("\\\\")) return std::nullopt;
    return locateOnDrive(path);
}

std::optional<QString> DriveMap::locateOnDrive(std::string_view path) const {
    const bool namesDrive = path.size() >= 2 && path[1] == ':';
    const char letter = namesDrive ? upperCase(path[0]) : 'C';
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    std::optional<QString> place = findIn(home_, QChar(letter));
    if (!place || !QFileInfo(*place).isDir()) return std::nullopt;

    for (const QString& name : namesAlong(path.substr(namesDrive ? 2 : 0)))
        place = findIn(*place, name).value_or(*place + '/' + inCapitals(name));
    return place;
}

/// The folder is as the user chose it; what the rules have added behind a backslash matches in any case.
QString DriveMap::locateBrowsed(std::string_view path) const {
    const std::size_t added = std::min(path.find('\\'), path.size());
    QString place = QDir::cleanPath(toQString(path.substr(0, added)));
    for (const QString& name : namesAlong(path.substr(added))) {
        const QString asGiven = place + '/' + name;
        place = QFileInfo::exists(asGiven) ? asGiven : findIn(place, name).value_or(asGiven);
    }
    return place;
}

std::optional<QString> DriveMap::findIn(const QString& folder, const QString& name) const {
    const QString capitals = inCapitals(name);
    if (QFileInfo::exists(folder + '/' + capitals)) return folder + '/' + capitals;
    const std::scoped_lock lock(listingsLock_);
    const QString found = listingOf(folder).namesByCapitals.value(capitals);
    if (found.isEmpty()) return std::nullopt;
    return folder + '/' + found;
}

const DriveMap::Listing& DriveMap::listingOf(const QString& folder) const {
    Listing& listing = listings_[folder];
    const QDateTime changed = QFileInfo(folder).lastModified();
    if (changed.isValid() && changed == listing.folderChanged) return listing;

    listing = {};
    if (qAbs(changed.msecsTo(QDateTime::currentDateTime())) > dateStepMs) listing.folderChanged = changed;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        QString& known = listing.namesByCapitals[inCapitals(entries.fileName())];
        // Of two spellings of one name, every copy must take the same.
        if (known.isEmpty() || entries.fileName() < known) known = entries.fileName();
    }
    return listing;
}

} // namespace torvik
