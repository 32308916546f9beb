/*
 * Writes tie lines from a TieSpec. tieStep() settles the bend type first, since the dimensions and
 * the extra hook figure both depend on it, and moves the note to a line of its own last.
 * t4TieStep() fills in the four T4 dimensions directly.
 */
#include "barlist/functions/steps/ties.h"

#include "bends/catalogue/standard_hooks.h"
#include "core/lengths/length_rounding.h"
#include "core/lines/line_kinds.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"

namespace torvik {
namespace {

/// Stirrups with 135-degree hooks show the hook's height, those with 180-degree hooks its width.
void stirrupHookLength(BarlineRecord& line, std::string_view namedType, const Generation& work) {
    // The type is looked up by the caller's name for it, while the line's own type decides which
    // letter is added.
    const int size = leadingWholeNumber(line.szGr);
    if (sameAsAny(line.typ, {"S1", "S2", "S2A", "S3", "T1"})) {
        line.dim[Dim::H] = standardHookDim(Dim::H, namedType, size, true, work.units, work.shop);
    } else if (sameAsAny(line.typ, {"S7", "S8", "S9"})) {
        line.dim[Dim::J] = standardHookDim(Dim::J, namedType, size, false, work.units, work.shop);
    }
}

// Takes the last line to be the tie, so nothing may be appended between the two.
void moveNoteToNextLine(Generation& work) {
    BarlineRecord& tie = work.lines.back();
    BarlineRecord note;
    note.comment = tie.comment;
    tie.comment = "";
    tie.noteOnNextLine = true;
    work.append(note);
}

} // namespace

void tieStep(Generation& work, const TieSpec& tie) {
    if (tie.quantity < 1) return;
    BarlineRecord& line = work.derivedLineAppend(tie.quantity);
    // Once around the rectangle plus two equal hooks: 20 by 10 with hooks of 4 gives 68.
    const Length around = checkedFigure(roundHalfEven64(2 * (tie.innerLength + tie.innerWidth + tie.hook)));
    line.tagLen = roundLenIfSet(around, work.units, work.shop);
    line.mark = tie.mark;
    line.typ = !isBlank(tie.type) ? tie.type : tie.seismic ? "T1" : "T2";
    line.comment = tie.description;
    line.dim = pierTieBars(line.typ, tie);
    // Must follow the assignment of `dim`, which would wipe out the added letter.
    if (!tie.cap) stirrupHookLength(line, tie.type, work);
    if (!line.comment.blank() && !work.shop.settings.commentStaysOnLine && lineHasJohkDims(line))
        moveNoteToNextLine(work);
}

void t4TieStep(Generation& work, const TieSpec& tie) {
    if (tie.quantity < 1) return;
    BarlineRecord& line = work.derivedLineAppend(tie.quantity);
    const Length hook = roundHalfEven(tie.hook);
    line.typ = "T4";
    line.dim = {{Dim::A, hook},
                {Dim::G, hook},
                {Dim::H, roundHalfEven(tie.innerLength)},
                {Dim::K, roundHalfEven(tie.innerWidth)}};
}

} // namespace torvik
