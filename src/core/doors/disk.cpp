/*
 * Compares a file name with a wildcard pattern in one walk, going back only to the last star met.
 */
#include "core/doors/disk.h"

#include "core/text/text.h"

namespace torvik {

bool matchesWildcards(std::string_view name, std::string_view pattern) {
    // A name without a dot has to match "*.*" too, so README is tested against "*".
    if (pattern.ends_with(".*") && !contains(name, '.')) pattern.remove_suffix(2);

    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t afterStar = std::string_view::npos;
    std::size_t swallowed = 0; // where in the name the last star stops
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            afterStar = ++p;
            swallowed = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || upperCase(pattern[p]) == upperCase(name[n]))) {
            ++p;
            ++n;
        } else if (afterStar != std::string_view::npos) {
            p = afterStar;
            // The last star takes one more character: with ABAC against "*AC", the first A fails
            // at B and the second succeeds.
            n = ++swallowed;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', p) == std::string_view::npos;
}

} // namespace torvik
