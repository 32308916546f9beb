#pragma once

#include "barlist/list/bar_list.h"

#include <functional>
#include <set>
#include <string>

namespace torvik {

class Prompter;

/// How a search shows its finds while it goes on asking.
struct FindTextScreen {
    std::function<void()> lineChanged;
    std::function<void(LineNo)> goToLine;
};

/// Finds, and on request replaces, a text in the notes and comments. It proposes the texts of its last run.
class NoteSearch {
public:
    /// Returns the calls whose drawn callouts have changed and that the detailer wants redrawn.
    std::set<int> run(BarList& list, const FindTextScreen& screen, Prompter& prompter);

private:
    std::set<int> visitHits(BarList& list, const FindTextScreen& screen, Prompter& prompter) const;
    bool offerReplacement(BarlineRecord& line, Prompter& prompter) const;

    std::string sought_;
    std::string replacement_;
};

} // namespace torvik
