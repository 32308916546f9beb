#pragma once

#include <vector>

#include "barlist/functions/generation.h"
#include "barlist/functions/panels/panel_openings.h"
#include "core/numbers/point.h"

namespace torvik {

/// A tilt-up panel's concrete. A peak stands on top of its height.
struct PanelOutline {
    double width = 0, height = 0, clearance = 0;
    double peakHeight = 0, peakFromLeft = 0;
    std::vector<PanelOpening> openings{};

    double topAt(double x) const;
};

/// Refuses a panel without a width, or with its peak outside it. A lone opening 2 is counted as opening 1.
PanelOutline panelOutline(const BarlineRecord& panel);

enum class PanelRowKind {
    LeftEdge,
    RightEdge,
    Vertical,
    BottomEdge,
    TopEdge,
    Horizontal,
    HorizontalExtra,
    VerticalExtra
};

/// Where a mat bar lies.
enum class PanelPlace { Whole, Below, Between, Above, Left, Right, SlopingArea };

/// Like bars of one layer.
struct PanelBarRow {
    PanelRowKind kind = PanelRowKind::Vertical;
    Length length = 0;
    PanelPlace place = PanelPlace::Whole;
    int opening = 0; ///< Of an extra bar.
    std::int64_t count = 1;
    /// Where the first of them lies, from the panel's lower left corner, in the job's lengths.
    Point from{};
    Point to{};
};

/// The edge, mat and extra bars of a PANL line that have a size, cut back by the clearance at the edges and around the
/// openings. A peaked panel has no top edge row.
/// For a drawing, `barByBar` gives every bar a row of its own.
std::vector<PanelBarRow> panlGenerate(const Generation& work, const PanelOutline& panel, bool barByBar = false);

} // namespace torvik
