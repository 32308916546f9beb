/*
 * Keeps the generated lists of preference lines in order and the written guide equal to them. The
 * second test can also rewrite the guide, when an environment variable is set.
 */
#include "core/settings/preference_table.h"

#include "core/settings/preference_prompts.h"
#include "core/text/text.h"
#include "support/source_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace torvik {
namespace {

TEST(PreferenceTable, LinesAscendAndPromptsFitTheirColumn) {
    for (const std::string& reference : {suitePreferenceReference(), cadPreferenceReference()}) {
        int previous = 0;
        for (const std::string& row : split(reference, '\n')) {
            if (!contains(row, '`')) continue;
            // The number follows one leading character of the row, and stoi stops at the first
            // character after its digits.
            const int line = std::stoi(row.substr(1));
            EXPECT_GT(line, previous) << row;
            EXPECT_LE(split(row, '`').at(1).size(), 40U) << row;
            previous = line;
        }
    }
}

TEST(PreferenceTable, TheGuideListsEveryLine) {
    const std::string path = sourceFolder() + "/docs/preferences.md";
    std::stringstream stream;
    stream << std::ifstream(path).rdbuf();
    const std::string guide = stream.str();

    const std::string heading = "## Lines of PARMS.TXT\n\n";
    // The text before the heading is kept as written, and everything from there on is generated.
    // If the heading is not found, the whole guide is kept and the lists are added behind it.
    const std::string expected = guide.substr(0, guide.find(heading)) + heading + suitePreferenceReference() +
                                 "\n## Lines of PARMSCAD.TXT\n\n" + cadPreferenceReference();
    // An update run writes the file and returns without comparing, so it proves nothing about the
    // guide as it was.
    if (std::getenv("TORVIK_UPDATE_DOCS") != nullptr) {
        std::ofstream(path) << expected;
        return;
    }
    EXPECT_TRUE(guide == expected) << "run this test with TORVIK_UPDATE_DOCS=1 to bring " << path << " up to date";
}

} // namespace
} // namespace torvik
