#pragma once

#include "barlist/grid/entry_controller.h"

#include <functional>

namespace torvik {

/// The "Length Mode" button: a look at the list, and on request at its callouts, in the other units.
class LengthMode {
public:
    static constexpr std::string_view caption =
        "You are temporarily in REVERSED LENGTH MODE -- Click on 'Length Mode' to return";

    LengthMode(EntryController& controller, DrawingLink& drawing, Workstation& workstation)
        : controller_(controller), drawing_(drawing), workstation_(workstation) {}

    bool on() const { return controller_.unitView().reversedLengths; }
    /// `show` brings the screen up to date before each question.
    void toggle(Units units, const std::function<void()>& show);

private:
    void offerToReverseCallouts(Units units, const std::function<void()>& show);

    EntryController& controller_;
    DrawingLink& drawing_;
    Workstation& workstation_;
    bool calloutsReversed_ = false;
};

} // namespace torvik
