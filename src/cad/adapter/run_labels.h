#pragma once

#include <optional>
#include <string>

#include "cad/adapter/drafting.h"

namespace torvik {

/// One drawn bar of a run, as far as its label needs to know.
struct RunLabel {
    Segment run{};
    int callNo = 0;
    bool rangRun = false;
    bool beside = true; ///< Otherwise the label starts at the run's first point.
    double spacing = 0;
    double width = 0;    ///< Of the bar as it is drawn.
    int runLabelQty = 0; ///< The bars that the label stands for,
    int quantity = 0;    ///< and those of the run itself.
};

/// Writes the label along its run. Nothing for a blank text, or where the shop wants no run labels.
std::optional<Handle> placeRunLabelText(Drafting& drafting, const RunLabel& label, std::string_view text);

/// The label of a RANG run, which waits until the marks of its lines are known.
struct RunLabelRecord {
    RunLabel label{};
    bool success = false;
    bool optionA = false;
    double lapLength = 0;
    int count = 0;   ///< Of lapped pieces.
    Handle handle{}; ///< Of a label already drawn for the run, to be given its final text; blank when none.
};

/// The record to keep for later, or nothing where the shop wants no run labels. Its lap and count are kept only for a
/// bar in several pieces, or when `keepLap` says so.
std::optional<RunLabelRecord> deferRunLabel(RunLabelRecord record, bool keepLap, const CadSettings& cad);

} // namespace torvik
