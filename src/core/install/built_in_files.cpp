/*
 * Looks a built-in file up by its exact name, case included; the first match wins.
 */
#include "core/install/built_in_files.h"

#include "core/error.h"

namespace torvik {

std::string_view builtInFile(std::string_view name) {
    for (const BuiltInFile& file : builtInFiles())
        if (file.name == name) return file.bytes;
    throw Error(name, "is not built into the program");
}

} // namespace torvik
