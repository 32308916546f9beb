#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace torvik {

/// The rules and the files hold Windows-1252. Every byte comes back from a round trip as it was.
QString toQString(std::string_view text);
/// A character that Windows-1252 lacks becomes "?".
std::string fromQString(const QString& text);

} // namespace torvik
