/*
 * Reads the numbered answers of a beam into spans and merges bars that meet across supports.
 * beamSpanCount decides how many spans there are, and beamInputsUnpack fills them with their own
 * supports and their neighbours' clear spans. joinAcrossSpans takes bar lines that already exist
 * and changes them in place through joinBar.
 */
#include "barlist/functions/generators/beam_spans.h"

#include <algorithm>

#include "barlist/functions/inputs.h"
#include "core/lines/line_kinds.h"

namespace torvik {
namespace {

using enum Dim;

constexpr int mostSpans = 13;

double answer(const Generation& work, int input) {
    return inputValue(work.functionLine, input, work.units, work.shop);
}

/// Span 0 is the "PRIOR Clear Span".
double clearSpan(const Generation& work, int span) {
    constexpr int earlySpans[] = {BeamInput::PriorSpan, BeamInput::FirstSpan, BeamInput::SecondSpan};
    return answer(work, span < 3 ? earlySpans[span] : BeamInput::LaterSpans + 2 * (span - 3) + 1);
}

/// The support at the right of a span; that of span 0 is the beam's first.
double supportAfter(const Generation& work, int span) {
    constexpr int earlySupports[] = {BeamInput::FirstSupport, BeamInput::SecondSupport};
    return answer(work, span < 2 ? earlySupports[span] : BeamInput::LaterSpans + 2 * (span - 2));
}

int beamSpanCount(const Generation& work) {
    const int style = beamStyle(work);
    // Prompt 51 or 52 must be answered before a second span counts; its clear span alone is not
    // enough.
    if ((style != 1 && style != 2) || (supportAfter(work, 2) == 0 && clearSpan(work, 3) == 0)) return 1;
    int count = 2;
    while (count < mostSpans && clearSpan(work, count + 1) != 0) ++count;
    return count;
}

Length straightPart(const BarlineRecord& bar) {
    return lineIsBent(bar) ? bar.dim[B] : bar.tagLen;
}

void joinBar(BarlineRecord& growing, const BarlineRecord& bar, Length lap) {
    const Length straight = checkedFigure(std::int64_t{straightPart(growing)} + straightPart(bar) - lap);
    const bool bothHooked = growing.dim[A] > 0 && bar.dim[A] > 0;
    const Length first = std::max(growing.dim[A], bar.dim[A]);
    // With a hook in A on both bars, the second one's moves to G, the far end. A 10 and B 200
    // joined to A 10 and B 150 at a lap of 30 give a B of 320 and a whole length of 340.
    const Length last = bothHooked ? bar.dim[A] : std::max(growing.dim[G], bar.dim[G]);
    growing.tagLen = checkedFigure(std::int64_t{first} + straight + last);
    if (first <= 0 && last <= 0) return;
    growing.typ = "2";
    growing.dim = {{A, first}, {B, straight}, {G, last}};
}

} // namespace

int beamStyle(const Generation& work) {
    return work.input(BeamInput::NumberAndStyle) % 10;
}

std::vector<BeamSpan> beamInputsUnpack(const Generation& work) {
    const int count = beamSpanCount(work);
    std::vector<BeamSpan> spans;
    for (int number = 1; number <= count; ++number) {
        BeamSpan span{supportAfter(work, number - 1), clearSpan(work, number), supportAfter(work, number),
                      clearSpan(work, number + 1), clearSpan(work, number - 1)};
        if (number == count && count > 1) {
            std::swap(span.leftSupport, span.rightSupport);
            // Has to be read before `prior` is cleared: the last of three spans gets clear span 2
            // as its next.
            span.next = count == 2 ? clearSpan(work, 0) : span.prior;
            span.prior = 0;
        }
        if (number == 1 || number == count) {
            span.endClearance = work.input(BeamInput::EndClearance);
            span.hook = work.input(BeamInput::Hook);
        }
        spans.push_back(span);
    }
    return spans;
}

bool joinAcrossSpans(std::vector<BarlineRecord>& lines, const std::vector<std::size_t>& layer, Length lap,
                     Length longest) {
    bool joined = false;
    BarlineRecord* growing = nullptr;
    for (const std::size_t position : layer) {
        BarlineRecord& bar = lines[position];
        // Reaching `longest` exactly already starts a new bar: 400 and 350 less a lap of 30 make
        // 720, which is not joined under a limit of 720.
        if (!growing || std::int64_t{growing->tagLen} + bar.tagLen - lap >= longest) {
            growing = &bar;
            continue;
        }
        joinBar(*growing, bar, lap);
        // The line stays in the list, since erasing it would shift the positions in `layer` and
        // the bar that `growing` points to.
        bar.qty = 0;
        joined = true;
    }
    return joined;
}

} // namespace torvik
