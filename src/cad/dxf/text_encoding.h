#pragma once

#include <string>
#include <string_view>

namespace torvik {

/// How a DXF file holds characters beyond ASCII.
enum class DxfEncoding {
    Windows1252,
    OtherCodePage, ///< Ours are written as \U+ escapes, which mean the same in every code page.
    Utf8,          ///< From the 2007 format on.
};

/// To Windows-1252. A character that it lacks shows as "?"; the file keeps the real one.
std::string decodeDxfText(std::string_view stored, DxfEncoding encoding);

/// From Windows-1252. Control characters become blanks, since a line break would tear the file.
std::string encodeDxfText(std::string_view text, DxfEncoding encoding);

} // namespace torvik
