/*
 * Makes one fixed folder and writes into it each built-in drawing whose name is not there yet, so
 * a later run fills in only what is missing.
 */
#include "app/bend_blocks.h"

#include "core/doors/disk.h"
#include "core/files/file_access.h"

#include <string>

namespace torvik {

void layDownBendTypeBlocks(Disk& disk) {
    const std::string folder = R"(C:\QUENRA\SYSTEM\misc\bendsblx\)";
    disk.makeFolder(folder);
    for (const BuiltInFile& block : builtInBendBlocks()) {
        const std::string path = folder + std::string(block.name);
        if (!disk.info(path)) writeFileBytes(path, block.bytes, disk);
    }
}

} // namespace torvik
