#pragma once

#include "cad/release/release_session.h"

#include <deque>
#include <optional>
#include <string>

namespace torvik {

/// The windows of a run that only opens and leaves releases: the picker gives `picks`, one at each opening, and then
/// ends the run; nothing else is shown.
struct PickedReleases : ReleaseWindows {
    std::deque<std::string> picks;

    std::optional<std::string> pickRelease(const std::string&) override {
        if (picks.empty()) return std::nullopt;
        std::string pick = picks.front();
        picks.pop_front();
        return pick;
    }
    void releaseChanged() override {}
    void releaseNamed() override {}
    void listReloaded() override {}
    void showWeight(std::string_view) override {}
    bool inLengthMode() const override { return false; }
    void showAndOfferToPrint(const std::string&) override {}
    void endProgram() override {}
};

} // namespace torvik
