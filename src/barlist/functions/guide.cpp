/*
 * Finds the part of the installed manual that covers a function code and lays it out as a page for
 * a text viewer. A fixed table links each code to the text that opens and closes its section, and
 * manualSection copies the lines between the two. functionCodeGuide reads the manual from disk and
 * frames the section with the title and empty lines.
 */
#include "barlist/functions/guide.h"

#include <algorithm>

#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/text/text_lines.h"

namespace torvik {
namespace {

/// A section runs from the heading that holds `start` up to the first line that holds `end`.
struct Section {
    // Codes are separated by single spaces and matched as whole words, so RTI does not match
    // inside RTIS.
    std::string_view codes;
    std::string_view start;
    std::string_view end;
};

constexpr Section sections[] = {
    {"LINE GRID", "6.10", "6.12"},      {"GRIX VARY", "6.12", "6.13"},
    {"DNUT CIRC", "6.13", "6.14"},      {"RADI SPRL", "6.14", "6.16"},
    {"MESH COLV", "6.16", "6.18"},      {"RTI RTIS CTI CTIS 3RT 3RTS BDT BDTS", "6.18", "6.20"},
    {"MLEN OCTA HEXA", "6.20", "6.22"}, {"CMUV MACR C", "6.22", "6.24"},
    {"RANG", "6.24", "6.25"},           {"ELLI", "6.25", "6.41"},
    {"PANL", "6.41", "6.45"},           {"BEAM", "6.45", "6.50"},
    {"DRPR", "6.50", "6.60"},           {"COLM", "6.60", "6.70"},
    {"FCON", "6.70", "6.75"},           {"STIF", "6.75", "6.80"},
    {"FPAD", "6.80", "ESTIMATING"},
};

// A section number may also turn up in running text, so a line opens a section only if it holds
// this tag too.
constexpr std::string_view headingTag = "Quenra >>";
// Bounds the page when the closing text never turns up in the manual.
constexpr std::size_t longestSection = 500;

} // namespace

std::vector<std::string> manualSection(std::string_view manual, std::string_view code) {
    const std::string word = " " + trimUpper(code) + " ";
    const auto* section = std::ranges::find_if(
        sections, [&](const Section& row) { return contains(" " + std::string(row.codes) + " ", word); });
    if (section == std::end(sections)) return {};

    std::vector<std::string> taken;
    for (const std::string& line : textLines(manual)) {
        if (taken.empty() && !(contains(line, headingTag) && contains(line, section->start))) continue;
        // The closing text is looked for only once the heading has been taken, so an earlier
        // mention of it does not end the search.
        if (taken.size() == longestSection || (!taken.empty() && contains(line, section->end))) break;
        taken.push_back(rTrimNulls(line));
    }
    while (!taken.empty() && taken.back().empty()) taken.pop_back();
    return taken;
}

FunctionCodeGuide functionCodeGuide(std::string_view code, const Shop& shop, const Disk& disk, Prompter& prompter) {
    const std::string name = trimNulls(code);
    const std::string title = "*****************  " + name + ": Guidelines from the Quenra Manual for Function Code " +
                              name + " *****************";
    FunctionCodeGuide guide{title, {title, ""}};
    const std::string path = shop.settings.systemDrive + R"(\QUENRA\SYSTEM\MISC\QNRMANUA.TXT)";
    if (disk.info(path)) {
        std::ranges::move(manualSection(disk.read(path), name), std::back_inserter(guide.lines));
    } else {
        prompter.playErrorSound();
    }
    guide.lines.emplace_back();
    return guide;
}

} // namespace torvik
