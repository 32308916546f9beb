#pragma once

namespace torvik {

/// The prompts of a PANL line by number. An opening is four in a row: width, height, and its distances from the side
/// and from the bottom.
struct PanelInput {
    enum : int {
        Width = 1,
        Height = 2,
        Clearance = 3,
        HorizontalEdgeSize = 4,
        VerticalEdgeSize = 5,
        HorizontalSize = 6,
        VerticalSize = 7,
        HorizontalSpacing = 8,
        VerticalSpacing = 9,
        BarsPerCorner = 10,
        CornerSize = 11,
        CornerLeg = 12,
        FirstOpening = 13,
        SecondOpening = 17,
        MinimumLength = 21,
        ExtraSize = 22,
        DiagonalLength = 23,
        ExtraBars = 24,
        Symmetry = 25,
        SecondCornerLeg = 26,
        CornerTotal = 27,
        DiagonalSize = 28,
        DiagonalTotal = 29,
        BentDiagonals = 30,
        EdgeLayers = 31,
        MatLayers = 32,
        SetIn = 33,
        HorizontalExtension = 34,
        VerticalExtension = 35,
        HorizontalHooks = 36,
        VerticalHooks = 37,
        ThirdOpening = 38,
        FourthOpening = 42,
        Radius = 46,
        PeakHeight = 48,
        PeakFromLeft = 49,
        DowelSpacing = 51,
        DowelSize = 52,
        DowelLeg = 53,
        DowelHook = 54,
        Thickness = 56,
        Grade = 59,
    };
};

} // namespace torvik
