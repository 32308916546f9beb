#include "storage/odbc_database_name.h"

#include "core/text/text.h"
#include "platform/qt_text.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace torvik {
namespace {

/// One `key=value` of a connection text, its blanks around the "=" taken off and its value as written.
struct Attribute {
    std::string key;
    std::string value;
};

/// The attributes of a text, split at the semicolons that stand outside braces.
std::vector<Attribute> attributesOf(std::string_view text) {
    std::vector<Attribute> attributes;
    std::string item;
    int depth = 0;
    const auto close = [&] {
        if (!isBlank(item)) {
            const std::size_t equals = item.find('=');
            if (equals == std::string::npos)
                attributes.push_back({trimNulls(item), {}});
            else
                attributes.push_back({trimNulls(item.substr(0, equals)), trimNulls(item.substr(equals + 1))});
        }
        item.clear();
    };
    for (const char c : text) {
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        if (c == ';' && depth == 0) {
            close();
            continue;
        }
        item += c;
    }
    close();
    return attributes;
}

/// What the toolkit's driver makes of a database name.
std::string asToolkitSends(std::string_view name) {
    const std::string upper = upperCase(name);
    if (contains(upper, ".DSN")) return "FILEDSN=" + std::string(name);
    if (contains(upper, "DRIVER=") || contains(upper, "SERVER=")) return std::string(name);
    return "DSN=" + std::string(name);
}

bool isKey(const Attribute& attribute, std::string_view key) {
    return upperCase(attribute.key) == key;
}

/// The pairs of the [ODBC] section of a file data source, read as the driver manager reads them, "=" and all.
std::optional<std::vector<Attribute>> fileDataSource(const std::string& name) {
    QFile file(QString::fromLocal8Bit(name.c_str()));
    if (!upperCase(name).ends_with(".DSN")) file.setFileName(file.fileName() + ".dsn");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    std::vector<Attribute> pairs;
    bool inSection = false;
    while (!file.atEnd()) {
        const std::string line = trimNulls(file.readLine().trimmed().toStdString());
        if (line.starts_with('[')) {
            inSection = upperCase(line) == "[ODBC]";
        } else if (inSection && !line.starts_with(';') && !line.starts_with('#')) {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos)
                pairs.push_back({trimNulls(line.substr(0, equals)), trimNulls(line.substr(equals + 1))});
        }
    }
    return pairs;
}

/// A file data source's pairs in the place of its name, under those of the text itself, which prevail. The driver
/// manager does this itself only for texts in narrow characters, and the toolkit passes wide ones.
std::optional<std::vector<Attribute>> withFileDataSource(std::vector<Attribute> attributes) {
    const std::optional<std::vector<Attribute>> file = fileDataSource(attributes.front().value);
    if (!file) return std::nullopt;
    attributes.erase(attributes.begin());
    std::vector<Attribute> merged;
    for (const Attribute& pair : *file) {
        const bool given = std::ranges::any_of(
            attributes, [&pair](const Attribute& own) { return upperCase(own.key) == upperCase(pair.key); });
        if (!given && !isKey(pair, "DSN") && !isKey(pair, "FILEDSN") && !isKey(pair, "SAVEFILE"))
            merged.push_back(pair);
    }
    merged.insert(merged.end(), attributes.begin(), attributes.end());
    return merged;
}

} // namespace

std::optional<QString> odbcDatabaseName(std::string_view connectionText) {
    if (connectionText.find('=') == std::string_view::npos) return toQString(trimNulls(connectionText));
    std::vector<Attribute> attributes = attributesOf(connectionText);
    // The driver manager takes the first of these keys that it meets as what to reach.
    const auto reach = std::ranges::find_if(attributes, [](const Attribute& attribute) {
        const std::string key = upperCase(attribute.key);
        return key == "DSN" || key == "FILEDSN" || key == "DRIVER";
    });
    if (reach != attributes.end()) std::rotate(attributes.begin(), reach, reach + 1);
    if (reach != attributes.end() && isKey(attributes.front(), "FILEDSN")) {
        std::optional<std::vector<Attribute>> expanded = withFileDataSource(std::move(attributes));
        if (!expanded) return std::nullopt;
        attributes = std::move(*expanded);
        const auto driver =
            std::ranges::find_if(attributes, [](const Attribute& pair) { return isKey(pair, "DRIVER"); });
        if (driver != attributes.end()) std::rotate(attributes.begin(), driver, driver + 1);
    }

    std::string text;
    for (const Attribute& attribute : attributes) text += attribute.key + "=" + attribute.value + ";";
    std::vector<std::string> names{text};
    if (!attributes.empty()) {
        const std::string key = upperCase(attributes.front().key);
        if (key == "DSN") names.insert(names.begin(), text.substr(key.size() + 1));
    }
    for (const std::string& name : names) {
        if (upperCase(asToolkitSends(name)) == upperCase(text)) return toQString(name);
    }
    return std::nullopt;
}

} // namespace torvik
