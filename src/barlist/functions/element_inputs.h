#pragma once

#include <array>
#include <string>

#include "core/records/barline_record.h"

namespace torvik {

struct Shop;

// The answers of an element by name. Sizes are bar size numbers; 0 or an empty text is an answer left blank.

struct FootingClearances {
    Length top = 0, sides = 0, bottom = 0;
};

struct SpacedBars {
    int size = 0;
    Length spacing = 0;
};

/// The chairs that hold up a footing's top mat.
struct Standees {
    int size = 0;
    Length spacing = 0;
    int type = 0; ///< 1, 2 or 3 for bend types 25, 26 and 26A.
    Length k = 0, heightOverride = 0, footOverride = 0, dOverride = 0;
};

struct FconInputs {
    struct Continuous {
        int quantity = 0, size = 0;
        Length stock = 0, lap = 0;
    };
    struct Dowels {
        int faces = 0, size = 0;
        Length spacing = 0, hookA = 0, bOverride = 0, projection = 0, hookG = 0;
        int bendType = 0; ///< 1, 2 or 8.
    };
    struct Wall {
        Length thickness = 0, length = 0, fromRight = 0, height = 0;
    };
    struct Keyway {
        Length fromRight = 0, depth = 0;
        Continuous bars;
        SpacedBars dowels;
    };

    int style = 0; ///< 1, 2 or 3 for A, B and C.
    std::string id;
    Length width = 0, depth = 0, length = 0;
    Continuous top, bottom;
    Length pieceRounding = 0;
    int tieType = 0;          ///< 1 or 2 for T1 or T2 ties in place of transverse bars.
    SpacedBars topTransverse; ///< Or the ties.
    SpacedBars bottomTransverse;
    FootingClearances clearance;
    Dowels dowels;
    Wall wall;
    Length topOfSlab = 0, topOfFooting = 0;
    Standees standees;
    Keyway keyway;
};

/// With the usual style, dowel type, dowel hook, standee type and wall length where those were left blank.
FconInputs fconInputsUnpack(const BarlineRecord& line, Units units, const Shop& shop);

struct FpadInputs {
    struct Mat {
        int quantity = 0, size = 0;
        Length spacing = 0;
        int hookCode = 0;
        Length hook = 0;
    };

    std::string name;
    Length width = 0, length = 0, depth = 0;
    Mat top, bottom;
    Length firstBarSetIn = 0; ///< Beyond the side clearance.
    FootingClearances clearance;
    Standees standees;
};

/// Outside an estimate, blank clearances of a footing that has a size are first filled in the line itself.
FpadInputs fpadInputsUnpack(BarlineRecord& line, Units units);

struct ColmInputs {
    struct Verticals {
        int size = 0;
        Length startAboveFloor = 0, lapAboveNextFloor = 0;
        Length lap = 0; ///< Exactly 1 means a coupler.
        int nextSize = 0;
    };
    struct Offsets {
        Length right = 0, left = 0, top = 0, bottom = 0;
    };
    struct Ties {
        int size = 0;
        std::string arrangement;
        Length firstFromBottom = 0, bottomSpacing = 0, bottomDistance = 0, remainderSpacing = 0;
        Length lapSpacing = 0, lapLength = 0, belowCrankSpacing = 0;
        int belowCrankQuantity = 0;
        Length crankSpacing = 0;
        int crankQuantity = 0;
        Length slabSpacing = 0, slabDepth = 0;
        int alignmentQuantity = 0;
        Length zoneSpacing = 0; ///< Over the lap above the next floor, for verticals without a crank.
    };

    Length x = 0, y = 0, tieClearance = 0, nextX = 0, nextY = 0;
    Offsets nextOffset;
    Length floorToFloor = 0;
    Verticals first, second;
    Length crankBelowNextFloor = 0;
    int n = 0, m = 0; ///< The first verticals on an x face and on a y face.
    int secondQuantity = 0, nextN = 0, nextM = 0, nextSecondQuantity = 0;
    Length dowelEmbedment = 0, topClearance = 0, projection = 0;
    int topHook = 0, bottomHook = 0; ///< 90 or 91.
    Ties ties;
    std::string wBeam;
    Length wBeamClearance = 0;
    bool noCrank = false;
};

/// Without a crank, the zone spacing decides the number of alignment ties.
ColmInputs colmInputsUnpack(const BarlineRecord& line, Units units, const Shop& shop);

struct DrprInputs {
    struct Hook {
        Length length = 0;
        int angle = 0;
    };
    struct BarGroup {
        int quantity = 0, size = 0;
        Length fromTop = 0, stock = 0, lap = 0;
        bool coupler = false;
        Length lengthOverride = 0, capProjection = 0;
        Hook topHook, bottomHook;
    };
    struct Zone {
        Length spacing = 0, distance = 0;
    };
    struct Dowels {
        int quantity = 0, size = 0;
        Length length = 0, projection = 0;
        Hook topHook, bottomHook;
    };

    Length length = 0, topClearance = 0, bottomClearance = 0, diameter = 0, sideClearance = 0, capDepth = 0;
    std::array<BarGroup, 3> groups; ///< Verticals #1, verticals #2, centre bars.
    Zone top, middle, bottom;
    Length capSpacing = 0;
    int capQuantity = 0;
    std::string tieType; ///< "T2", "T99" for a spiral; empty for a type that piers do not take.
    int tieSets = 0, tieSize = 0;
    Dowels dowels;
    int alignmentBars = 0;
};

DrprInputs drprInputsUnpack(const BarlineRecord& line, Units units, const Shop& shop);

} // namespace torvik
