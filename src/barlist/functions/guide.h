#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

class Disk;
class Prompter;
struct Shop;

/// A page for the text viewer, which shows it this many characters wide.
struct FunctionCodeGuide {
    static constexpr int columns = 105;
    std::string title;
    std::vector<std::string> lines; ///< The title again, then the section between empty lines.
};

/// The section of `manual` that covers a function code; empty for a code that has none.
std::vector<std::string> manualSection(std::string_view manual, std::string_view code);

/// The guidelines for a code from the installed manual. Without a manual the error sound plays and only the title
/// shows.
FunctionCodeGuide functionCodeGuide(std::string_view code, const Shop& shop, const Disk& disk, Prompter& prompter);

} // namespace torvik
