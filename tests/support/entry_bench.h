#pragma once

#include "barlist/edit/edit_engine.h"
#include "barlist/list/release_contents.h"
#include "support/bent_line.h"
#include "support/function_lines.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_link.h"
#include "support/starter_shop.h"
#include "support/straight_line.h"

#include <gtest/gtest.h>

namespace torvik {

inline BarlineRecord withMark(BarlineRecord line, std::string_view mark) {
    line.mark = mark;
    return line;
}

/// The edit engine on an imperial release of a new installation, with every door scripted.
class EntryBench : public testing::Test {
protected:
    void load(std::vector<BarlineRecord> lines) { list = BarList(std::move(lines)); }

    /// A line's quantity stands for the line in tests that only shuffle them.
    std::vector<int> quantities() const {
        std::vector<int> found;
        for (const BarlineRecord& line : list.lines()) found.push_back(line.qty);
        return found;
    }

    TestWorkstation station;
    Settings& settings = station.shop.settings;
    ScriptedPrompter& prompter = station.prompter;
    ReleaseContents release;
    BarList& list = release.list;
    ScriptedDialogs dialogs{prompter};
    ScriptedLink drawing{list};
    EditEngine engine{release, station, dialogs, drawing};
};

} // namespace torvik
