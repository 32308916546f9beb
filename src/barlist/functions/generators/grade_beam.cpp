/*
 * Lays out a grade beam span by span. The constructor reads the style, the spans and the three bar
 * layers; generate() then walks the spans and appends the top, bottom and centre bars and the ties
 * of each. append() notes where its lines land, and elementLinesRegroup() uses those positions to
 * join bars of neighbouring spans. The positions are indexes into the shared list of lines, so
 * nothing may be removed from the list before that step. The grade suffix and the rewording of the
 * notes follow once the lines are settled.
 */
#include <algorithm>

#include "barlist/functions/generators/beam_spans.h"
#include "barlist/functions/generators/generators.h"
#include "barlist/functions/steps/bars.h"
#include "barlist/functions/steps/grades.h"
#include "barlist/functions/steps/runs.h"
#include "barlist/functions/steps/tie_zones.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"

namespace torvik {
namespace {

constexpr int stockRunStyle = 3;

/// The top, bottom or centre bars.
struct Layer {
    int number; ///< 1 to 3, in that order.
    int size;
    int quantity;
    Length lap;
    std::string word;
    // Filled by append() alone, so the bars of stockRun() take no part in the joining across
    // spans.
    std::vector<std::size_t> positions{}; ///< Of its lines, in span order.
};

/// A length that is stored before more is added to it.
double whole(double length) {
    return checkedFigure(roundHalfEven64(length));
}

std::string beamLabel(int number) {
    return number != 0 ? "GB" + std::to_string(number) : "GB";
}

class GradeBeam {
public:
    explicit GradeBeam(Generation& work) : work_(work), style_(beamStyle(work)), spans_(beamInputsUnpack(work)) {}

    void generate() {
        for (const BeamSpan& span : spans_) {
            if (top_.size > 0) topBars(span);
            if (bottom_.size > 0) bottomBars(span);
            if (centre_.size > 0) centreBars(span);
            if (given(BeamInput::TieSize) > 0) ties(span);
        }
        elementLinesRegroup();
        gradeSuffixApply(work_, BeamInput::Grade);
        if (work_.shop.settings.beamTiesNoteStyle == 2) beamTiesNote();
    }

private:
    std::int32_t given(int input) const { return work_.input(input); }
    // Compares addresses, so the span must be a reference to an element of spans_; a copy would
    // match nothing. The same holds for isNextToLast() and the first-span test in ties().
    bool isLastOfSeveral(const BeamSpan& span) const { return spans_.size() > 1 && &span == &spans_.back(); }
    bool isNextToLast(const BeamSpan& span) const { return &span + 1 == &spans_.back(); }
    bool lapsAtSupports() const { return style_ == 1 || work_.shop.settings.beamStyleOneAll; }
    std::string lapNote(std::string_view words, const Layer& layer) const {
        return std::string(words) + " " + wholeUnitsText(work_, layer.lap);
    }

    /// ".001" in the bottom hook stands for none, and a blank for the hook of the top bars.
    Length bottomHook(const BeamSpan& span) const {
        const Length typed = given(BeamInput::BottomHook);
        return typed == 1 ? 0 : typed > 0 ? typed : span.hook;
    }

    // Half a lap goes past mid-span, because the bar that meets it there brings the other half.
    static double endToMidSpan(const BeamSpan& span, const Layer& layer) {
        return span.overEnd() + span.clear / 2 + layer.lap / 2.0;
    }
    static double midSpanToMidSpan(const BeamSpan& span, const Layer& layer) {
        // The inner rounding can change the result. With a lap of 25, clear spans of 200 and 180
        // and a support of 24, the first part is 12.5 + 100 + 24 = 136.5, stored as 136. Adding 90
        // and 12.5 gives 238.5, which append() rounds to 238; a single sum would give 239.
        return whole(layer.lap / 2.0 + span.clear / 2 + span.rightSupport) + span.next / 2 + layer.lap / 2.0;
    }
    static double endToNextMidSpan(const BeamSpan& span, const Layer& layer) {
        return span.overEnd() + span.clear + span.rightSupport + span.next / 2 + layer.lap / 2.0;
    }

    void append(Layer& layer, double length, const std::string& words, Length hook = 0) {
        if (layer.quantity < 1) return;
        work_.useSize(layer.size);
        // This is the index of the line about to be added, so it has to be read before
        // derivedLineStep().
        layer.positions.push_back(work_.lines.size());
        derivedLineStep(work_, {layer.quantity, checkedFigure(roundHalfEven64(length)), label_ + " " + words, hook,
                                sizeMark(work_, label_ + layer.word.front())});
    }

    void stockRun(const Layer& layer, const BeamSpan& span, Length typedLength, Length hook) {
        work_.useSize(layer.size);
        const double endToEnd = span.overEnd() + span.clear + span.rightSupport - span.endClearance;
        const Length length = typedLength != 0 ? typedLength : checkedFigure(roundHalfEven64(endToEnd));
        const StockRun run = runOfUsualStock(work_, work_.functionLine, {length, 0, layer.lap, hook, hook});
        const LappedRuns runs{run, splitRun(work_, run), layer.quantity};
        const std::string name = label_ + " " + layer.word;
        if (!runs.hasSplices()) return appendRuns(work_, work_.functionLine, runs, name, name);
        appendRuns(work_, work_.functionLine, runs, name + " Stk, Lap" + shortLengthText(work_, run.lap),
                   (&layer == &top_ ? label_ + " T.B." : name) + " Lap w/stk");
    }

    void topBars(const BeamSpan& span) {
        if (style_ == stockRunStyle) return stockRun(top_, span, given(BeamInput::TopLength), span.hook);
        // 33 stands for a third: of a clear span of 300 it gives 100 after rounding, where 0.33
        // would give 99.
        const double fraction = (given(BeamInput::SpanPercent) == 33 ? 33.3333 : given(BeamInput::SpanPercent)) * 0.01;
        const double intoNext = fraction * std::max(span.clear, span.next);
        if (!span.atEnd()) return innerTopBars(span, fraction, intoNext);

        // One bar replaces the outer and lap pair when a percentage, a length or style 2 asks for
        // it. The percentage wins over the typed length, and style 2 with neither runs to the
        // middle of the next span.
        if (fraction > 0 || style_ == 2 || given(BeamInput::TopLength) > 0) {
            double length = fraction != 0 ? span.overEnd() + span.clear + span.rightSupport + intoNext
                                          : given(BeamInput::TopLength);
            if (style_ == 2 && length == 0) length = endToNextMidSpan(span, top_);
            return append(top_, length, "SINGLE TOP", span.hook);
        }
        const auto lapBar = [&] { append(top_, midSpanToMidSpan(span, top_), lapNote("TOP, LAP", top_)); };
        // In four spans the first gives an outer and a lap bar, the second a lap bar, the third
        // nothing and the last a lap and an outer bar: three lap bars for three inner supports. In
        // two spans the first has already given the one lap bar, hence the test for more than two.
        if (isLastOfSeveral(span) && spans_.size() > 2) lapBar();
        append(top_, endToMidSpan(span, top_), "TOP OUTER", span.hook);
        if (!isLastOfSeveral(span)) lapBar();
    }

    /// The last span brings the bar over the last inner support, so the span before it has none.
    void innerTopBars(const BeamSpan& span, double fraction, double intoNext) {
        const std::string note = lapNote("TOP, LAP", top_);
        if (fraction != 0) {
            // The bar goes into either neighbour by the fraction of the longer of the two clear
            // spans at that support.
            const double intoPrior = whole(fraction * std::max(span.prior, span.clear));
            append(top_, intoPrior + span.leftSupport + span.clear + span.rightSupport + intoNext, note);
        } else if (!isNextToLast(span) || (style_ == 2 && spans_.size() == 2)) {
            append(top_, given(BeamInput::TopLength) > 0 ? given(BeamInput::TopLength) : midSpanToMidSpan(span, top_),
                   note);
        }
    }

    void bottomBars(const BeamSpan& span) {
        if (style_ == stockRunStyle) return stockRun(bottom_, span, 0, bottomHook(span));
        const double lap = bottom_.lap;
        // Bars that lap at a support each pass its centre by half a lap: with a support of 24 and
        // a lap of 30 each goes 12 + 15 = 27 past the face, and 27 + 27 - 24 = 30. Otherwise a bar
        // is embedded a full lap past the face.
        const double overRight = lapsAtSupports() ? span.rightSupport / 2 + lap / 2 : lap;
        if (span.atEnd()) {
            append(bottom_, span.overEnd() + span.clear + overRight, "BOT OUTER", bottomHook(span));
        } else if (lapsAtSupports()) {
            append(bottom_, whole(lap / 2 + span.leftSupport / 2 + span.clear) + overRight,
                   lapNote("BOT, LAP", bottom_));
        } else {
            append(bottom_, lap + span.clear + lap, lapNote("BOT, EMBED", bottom_));
        }
    }

    void centreBars(const BeamSpan& span) {
        if (style_ == stockRunStyle) return stockRun(centre_, span, given(BeamInput::CentreLength), 0);
        if (given(BeamInput::CentreLapsMidSpan) != 1) return centreBarsBetweenSupports(span);
        const std::string note = lapNote("CTR, LAP", centre_);
        // This one bar already reaches the middle of the next span. In style 1 the same stretch is
        // made of two bars, which lap in the end span.
        if (span.atEnd() && style_ != 1) return append(centre_, endToNextMidSpan(span, centre_), note);
        if (span.atEnd()) append(centre_, endToMidSpan(span, centre_), "CTR OUTER");
        if (span.atEnd() || !isNextToLast(span)) append(centre_, midSpanToMidSpan(span, centre_), note);
    }

    void centreBarsBetweenSupports(const BeamSpan& span) {
        const double toRightFace = whole((span.atEnd() ? span.overEnd() : span.leftSupport / 2) + span.clear);
        // For an inner span this is the distance between the centres of its supports. A typed
        // length takes its place before any lap is added.
        const double between = given(BeamInput::CentreLength) > 0 ? given(BeamInput::CentreLength)
                                                                  : whole(toRightFace + span.rightSupport / 2);
        const double halfLap = centre_.lap / 2.0;
        // An end bar laps at one end and an inner bar at both: a length of 300 with a lap of 30
        // becomes 315 or 330.
        append(centre_, whole(between + halfLap) + (span.atEnd() ? 0 : halfLap), "CENTER BARS");
    }

    /// From the left: outer, next, remaining, next and outer. Blank zones at the right mirror those at the left.
    std::array<TieZone, 5> tieZones() const {
        // The spacing is the input after the count, and is dropped when there is no count.
        const auto zone = [&](int input) { return TieZone{given(input), given(input) > 0 ? given(input + 1) : 0}; };
        const TieZone outer = zone(BeamInput::LeftOuterZone);
        const TieZone next = zone(BeamInput::LeftNextZone);
        const TieZone remaining{0, given(BeamInput::RemainingSpacing)};
        // One count on the right is enough to end the mirroring; the other right zone is then
        // taken as typed, even if blank.
        if (given(BeamInput::RightOuterZone) == 0 && given(BeamInput::RightNextZone) == 0)
            return {outer, next, remaining, next, outer};
        return {outer, next, remaining, zone(BeamInput::RightNextZone), zone(BeamInput::RightOuterZone)};
    }

    void ties(const BeamSpan& span) {
        work_.useSize(given(BeamInput::TieSize));
        TieSpec tie{
            .innerLength = 1.0 * given(BeamInput::Depth) - given(BeamInput::TopCover) - given(BeamInput::BottomCover),
            .innerWidth = 1.0 * given(BeamInput::Width) - given(BeamInput::LeftCover) - given(BeamInput::RightCover),
            .type = tieBendTypeText(given(BeamInput::TieNumber), given(BeamInput::StirrupNumber)),
            .mark = sizeMark(work_, label_ + "-1"),
            .sizedBy = {BeamInput::Depth, BeamInput::Width}};
        // Gathers the ties of this span for the caps, over the supports as well as in the zones: 3
        // over the left, 28 in the zones and 3 over the right make 34.
        std::int64_t total = 0;
        const auto countIn = [&](int quantity) {
            tie.quantity = std::max(quantity, 0);
            total += tie.quantity;
        };
        const auto overSupport = [&](int quantity, std::string_view side) {
            countIn(quantity);
            tie.description = label_ + " " + safeLeft(tieWord(tie.type), 4) + " over " + std::string(side) + " supp";
            standardTieStep(work_, tie);
        };

        // An inner support is tied once, as the right one of the span before it.
        if (&span == &spans_.front()) overSupport(given(BeamInput::TiesOverLeft), "LT");
        const std::array<TieZone, 5> zones = tieZones();
        const std::vector<int> counts = tieZoneCounts(
            roundHalfEven(span.clear - given(BeamInput::TiesFromLeft) - given(BeamInput::TiesFromRight)), zones);
        for (std::size_t i = 0; i < zones.size(); ++i) {
            countIn(counts[i]);
            tieZoneStep(work_, tie, label_, zones[i].spacing);
        }
        overSupport(given(BeamInput::TiesOverRight), "RT");

        tie.quantity = total;
        tie.mark = sizeMark(work_, label_ + "-2");
        tie.description = label_ + " Beam Caps";
        tieCapStep(work_, tie, given(BeamInput::CapChoice));
    }

    void elementLinesRegroup() {
        if (spans_.size() < 2 || given(BeamInput::LongestJoined) == 0) return;
        bool joined = false;
        for (const Layer* layer : {&top_, &bottom_, &centre_}) {
            // These bars are sized for embedment, not to lap their neighbours at the support, so
            // they are left as they are.
            if (layer == &bottom_ && !lapsAtSupports()) continue;
            const StockRun usual = runOfUsualStock(work_, work_.lineOfSize(layer->size), {.lap = layer->lap});
            // The |= makes the call for each layer it reaches; with || the layers after the first
            // success would be skipped. The smaller of the typed limit and the usual stock is what
            // bounds a joined bar.
            joined |= joinAcrossSpans(work_.lines, layer->positions, usual.lap,
                                      std::min(given(BeamInput::LongestJoined), usual.stock));
        }
        if (!joined) return;
        // The bars of a regrouped beam keep the number of their layer, which also tells them from note lines.
        for (const Layer* layer : {&top_, &bottom_, &centre_}) {
            for (const std::size_t position : layer->positions) work_.lines[position].dfInputs[1] = layer->number;
        }
        // Erasing shifts the lines, so the recorded positions are void from here on. The test of
        // the layer number spares other lines that have no quantity.
        std::erase_if(work_.lines, [](const BarlineRecord& line) { return line.qty == 0 && line.dfInputs[1] != 0; });
    }

    /// Notes as they read on a placing drawing: "GB5 TIES @6" OC", "GB5 @ TOP OUTER".
    void beamTiesNote() {
        for (BarlineRecord& line : work_.lines) {
            std::string note = trimUpper(line.comment);
            // Tested before the loop below puts an @ in front of the places, or the bar notes
            // would gain OC as well.
            if (contains(note, '@')) note += " OC";
            for (const std::string place : {" TOP", " BOT", " CTR", " CENTER"})
                note = replaceAll(note, place, " @" + place);
            line.comment = note;
        }
    }

    // Has to be declared before the label and the layers: members are initialised in order of
    // declaration, and those read the inputs through it.
    Generation& work_;
    int style_;
    std::vector<BeamSpan> spans_;
    // The division drops the last digit: 52 gives GB5, and a figure below 10 gives plain GB.
    std::string label_ = beamLabel(given(BeamInput::NumberAndStyle) / 10);
    Layer top_{1, given(BeamInput::TopSize), given(BeamInput::TopQuantity), given(BeamInput::TopLap), "Top"};
    Layer bottom_{2, given(BeamInput::BottomSize), given(BeamInput::BottomQuantity), given(BeamInput::BottomLap),
                  "Bot"};
    Layer centre_{3, given(BeamInput::CentreSize), given(BeamInput::CentreQuantity), given(BeamInput::CentreLap),
                  "Ctr"};
};

} // namespace

void generateBeam(Generation& work) {
    // A style or a clear span below zero would leave out the spans after it, and a blank first span with a second
    // one given would leave that span's bars out.
    work.refuseBelowZero({BeamInput::NumberAndStyle, BeamInput::FirstSpan, BeamInput::SecondSpan});
    if (work.input(BeamInput::FirstSpan) == 0 && work.input(BeamInput::SecondSpan) > 0)
        work.refuseLeftOut(work.notAboveZero(BeamInput::FirstSpan));
    // The top, bottom and centre bars, and the tie zones and the ties over the supports.
    work.refuseGroupsBelowZero({{BeamInput::TopSize, {BeamInput::TopQuantity}},
                                {BeamInput::BottomSize, {BeamInput::BottomQuantity}},
                                {BeamInput::CentreSize, {BeamInput::CentreQuantity}},
                                {BeamInput::TieSize, {20, 21, 22, 23, 24, 28, 29, 40, 41, 42, 43}}});
    if (work.input(BeamInput::FirstSpan) <= 0) work.noBarsBecause(work.notAboveZero(BeamInput::FirstSpan));
    work.noBarsIfAllBlank({BeamInput::TopSize, BeamInput::BottomSize, BeamInput::CentreSize, BeamInput::TieSize});
    // Ties are absent from this list, so a beam with ties but no bar quantities counts as having
    // no bars.
    work.noBarsIfAllBlank({BeamInput::TopQuantity, BeamInput::BottomQuantity, BeamInput::CentreQuantity});
    GradeBeam(work).generate();
}

} // namespace torvik
