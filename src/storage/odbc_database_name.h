#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace torvik {

/// What the toolkit's ODBC driver must be given as its database name so that it hands `connectionText` to the driver
/// manager as it stands: a data source (`DSN=`), a file data source (`FILEDSN=`) or a driver (`DRIVER=`), with the
/// pairs that follow. The toolkit puts "DSN=" before a name that names neither a driver nor a server, and "FILEDSN="
/// before one that mentions ".dsn"; the pairs keep their values and their order, but the one that says what to
/// reach, which comes first. A file data source is read here, its pairs under those of the text. Nothing for a file
/// data source that cannot be read, or a text that the toolkit would change, such as one with ".dsn" in a value.
std::optional<QString> odbcDatabaseName(std::string_view connectionText);

} // namespace torvik
