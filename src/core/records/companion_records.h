#pragma once

#include "core/records/flag16.h"
#include "core/text/fixed_text.h"

#include <vector>

namespace torvik {

/// A call number is what a bar line's 16-bit field holds: 1 to this.
inline constexpr int highestCallNumber = 32767;

/// Ties an entity of the drawing to the call that it belongs to.
struct EntityLinkRecord {
    FixedText<8> entityHandle;
    std::int32_t callNumber = 0; ///< 0 marks a deleted link.
    Flag16 isBarEntity;          ///< It draws a bar, not a text, an outline or a leader.
    FixedText<20> linkReserved;

    bool operator==(const EntityLinkRecord&) const = default;
};

/// What it takes to find, move, redraw or delete the callout and the outline of one call.
struct CallRecord {
    FixedText<4> callReserved1;
    Flag16 outlineFromPick;  ///< The outline was redrawn from one that the user picked.
    double pickedVertex = 0; ///< The reference vertex of a picked polyline; 0 for a circle.
    FixedText<8> callReserved2;
    double referenceX = 0;
    double referenceY = 0;
    Flag16 outlineIsPicked; ///< The picked entity itself serves as the outline.
    FixedText<8> outlineHandle;
    std::int16_t pickedRectangleIndex = 0;
    Flag16 calloutPlaced;
    double calloutX = 0;
    double calloutY = 0;
    std::int16_t calloutFormat = 0; ///< 0 none, 1 to 9 the callout choices, 11 a bent bar drawn to scale.
    FixedText<80> calloutHeading;
    Flag16 includeBentBars;
    Flag16 includeStraightBars;
    Flag16 includeNotes;
    Flag16 includeCommentLines;
    Flag16 sortLines;
    Flag16 drawBoxes;
    FixedText<16> callReserved3;
    FixedText<8> textHandle; ///< The callout's first text.
    double textOffsetX = 0;  ///< From that text to the point that was asked for.
    double textOffsetY = 0;
    Flag16 includeMarkLines;
    Flag16 includeWeight;
    Flag16 includeTimesField;
    Flag16 includeTimesInQty;
    Flag16 keepPickedOutline; ///< Deleting the callout spares the outline.
    double calloutWidth = 0;
    std::int16_t drawnView = 0; ///< 0 section, 1 and 2 plan (first hook "+" and "-"), 3 three-dimensional.
    FixedText<36> callReserved4;

    bool operator==(const CallRecord&) const = default;
};

/// What ties a bar list to its drawing: the .DEE and the .DEC file beside the detailing file.
struct DrawingCompanions {
    std::vector<EntityLinkRecord> entityLinks;
    std::vector<CallRecord> callRecords; ///< Call number n is element n - 1. None is ever removed.

    /// Null for a call number that the table does not reach: a bar line can name any.
    const CallRecord* findCall(int callNumber) const;
    /// Extends the table as far as the call number, which must be 1 to 32,767.
    CallRecord& call(int callNumber);

    bool operator==(const DrawingCompanions&) const = default;
};

} // namespace torvik
