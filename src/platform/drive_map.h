#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>
#include <string_view>

namespace torvik {

/// The folder that holds the drives: TORVIK_HOME, or else the user's data folder for the program.
QString torvikHome();

/// Finds the real place of a path such as C:\QUENRA\DATA\jobmas.TXT. On Windows a drive is itself. Elsewhere drive X:
/// is the folder X under the home folder, and names match whatever their case.
///
/// A name that is not there yet is spelled in capitals, so that two copies which create it at once mean one file.
class DriveMap {
public:
    explicit DriveMap(QString home) : home_(std::move(home)) {}

    /// Nothing when the drive is missing. The file itself need not exist.
    std::optional<QString> locate(std::string_view path) const;

private:
    struct Listing {
        QDateTime folderChanged;
        QHash<QString, QString> namesByCapitals;
    };

    std::optional<QString> locateOnDrive(std::string_view path) const;
    QString locateBrowsed(std::string_view path) const;
    std::optional<QString> findIn(const QString& folder, const QString& name) const;
    const Listing& listingOf(const QString& folder) const;

    QString home_;
    /// For names in other spellings than capitals. A folder is scanned again only when it has changed.
    mutable QHash<QString, Listing> listings_;
    /// Reports read lists on several threads at once.
    mutable std::mutex listingsLock_;
};

} // namespace torvik
