#pragma once

#include <functional>

namespace torvik {

/// What a save stores for one entry of a table that another workstation may have saved since it was loaded here:
/// ours when it was changed here, else the one now on file.
template <class Entry, class Same = std::equal_to<>>
Entry entryToStore(const Entry& loaded, const Entry& ours, const Entry& onFile, Same same = {}) {
    return same(ours, loaded) ? onFile : ours;
}

} // namespace torvik
