#pragma once

#include <string>
#include <vector>

namespace torvik {

struct StarterDataFile {
    std::string path; ///< Below \QUENRA\, such as DATA\MATERIAL\MATERIAL.TXT.
    std::string bytes;
};

/// The data files of a new installation: materials, empty job masters, stock and lap, the lock template.
std::vector<StarterDataFile> starterDataFiles();

} // namespace torvik
