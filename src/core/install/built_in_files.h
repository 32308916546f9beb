#pragma once

#include <string_view>
#include <vector>

namespace torvik {

struct BuiltInFile {
    std::string_view name; ///< Its path below data/.
    std::string_view bytes;
};

/// Every file under data/, which the build puts into the program.
std::vector<BuiltInFile> builtInFiles();

/// Throws when there is no such file.
std::string_view builtInFile(std::string_view name);

} // namespace torvik
