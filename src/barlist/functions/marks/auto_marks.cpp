/*
 * Gives marks to the bars that a function line has just generated. The constructor indexes these
 * bars by barKey(), along with the first marked existing line for each key, and run() picks the
 * route. Elements are marked from the panel's ID or bar by bar in markElement(); other functions
 * are numbered once for each bar size they use. Marks from the numbering routes, apart from those
 * of ring pairs, pass through matchMark(), which may swap in an existing mark and copies the
 * result to later identical bars. Those bars then have a mark and are passed over when the loop
 * reaches them.
 */
#include "barlist/functions/marks/auto_marks.h"
#include "barlist/functions/marks/bar_alone.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "barlist/functions/inputs.h"
#include "barlist/marks/next_mark.h"
#include "core/doors/prompter.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_compare.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "core/text/digits.h"

namespace torvik {
namespace {

/// The number that a mark or size begins with. The E of 5E01 is a coating, not an exponent.
double leadingDigits(std::string_view text) {
    // When the text has no other character the search gives npos, and substr() then keeps all of
    // it.
    return leadingNumber(text.substr(0, text.find_first_not_of("0123456789. ")));
}

/// 501 raised by 2 is 503, and 5A09 is 5A11: the bar size and a letter before or after it stay.
std::string raisedMark(const std::string& base, int by, Units units) {
    // The base must not be empty, which numberLinesOfSize() sees to before it calls.
    const std::size_t letterFirst = isLetter(base.front()) ? 1 : 0;
    std::size_t numberAt = base.size() - gradeFromSizeGrade(base.substr(letterFirst), units).size();
    // In 5A09 the part after the size is A09, so the number would start at the A; stepping over it
    // leaves 09 to be raised.
    if (letterFirst == 0 && numberAt < base.size() && isLetter(base[numberAt])) ++numberAt;
    const std::string tail = base.substr(numberAt);
    const std::string number = numberText(leadingDigits(tail) + by);
    // Zeros keep the old width: 01 raised by 2 is 3 and becomes 03. A number that outgrows its
    // width makes the mark longer, so 599 raised by 1 is 5100.
    return base.substr(0, numberAt) + std::string(tail.size() - std::min(tail.size(), number.size()), '0') + number;
}

/// Whether the hooked bars of this line are all alike, so that one mark serves them.
bool takesOneMark(const BarlineRecord& functionLine, std::span<const BarlineRecord> generated) {
    using enum FunctionCode;
    const auto& in = functionLine.dfInputs;
    // Two hooks differ only if both are given; an answer of 0 leaves nothing to compare.
    const auto hooksDiffer = [&](int first) {
        return in[first] > 0 && in[first + 1] > 0 && in[first] != in[first + 1];
    };
    // True when at least one of the two directions has no hooks at all.
    const bool hookedOneWay = (in[6] == 0 && in[7] == 0) || (in[8] == 0 && in[9] == 0);
    switch (functionCodeOf(functionLine)) {
    case Cmuv:
    case Rti:
    case Rtis:
    case Cti:
    case Ctis: return true;
    case Line:
        if (in[12] != 1) return !hooksDiffer(7);
        // One mark will do if the first line is straight or if it is the only bent one. front()
        // needs a generated line, which fcnLinesAutoMark() ensures.
        return !lineIsBent(generated.front()) || std::ranges::none_of(generated.subspan(1), lineIsBent);
    case Grid: return hookedOneWay;
    case Grix: {
        // run() numbers a second size on its own, so with two sizes both directions may be hooked
        // and still need only one mark each.
        const bool twoSizes = in[10] > 0 && in[10] != barSizeNumber(functionLine.szGr);
        return (twoSizes || hookedOneWay) && !hooksDiffer(6) && !hooksDiffer(8);
    }
    default: return false;
    }
}

class AutoMarker {
public:
    AutoMarker(std::vector<BarlineRecord>& generated, const MarkSurroundings& around, const ReleaseRecord& release,
               Units units, const Shop& shop, Prompter& prompter)
        : generated_(generated), list_(around.list), functionLine_(around.list[around.functionLine - 1]),
          code_(functionCodeOf(functionLine_)), release_(release), units_(units), shop_(shop), prompter_(prompter) {
        // Answers the question of wantsOldMarks() beforehand, so for this code it is never asked
        // and existing marks are not taken over.
        if (code_ == FunctionCode::Rang) matchMarks_ = false;
        std::set<Length> lengths;
        for (BarlineRecord& line : generated_) {
            // The index keeps pointers into the vector, so no line may be added to it or removed
            // from it while the marker is at work.
            generatedByBar_.insert({barKey(line), &line});
            lengths.insert(line.tagLen);
        }
        // insert() keeps the first entry of a key. As the function line's old bars come first,
        // their marks win over that of the same bar elsewhere in the list. The check of the length
        // spares building a key for lines that cannot match.
        for (const auto lines : {around.prior, around.list}) {
            for (const BarlineRecord& line : lines) {
                if (!line.mark.blank() && lengths.contains(line.tagLen)) firstMarked_.insert({barKey(line), &line});
            }
        }
    }

    void run() {
        if (fcnIndexIsElement(code_)) return wantsPanelMarks() ? markByPanelId() : markElement();
        numberLinesOfSize(functionLine_.szGr);
        // If the second size equals the first, its lines are already marked and this pass finds
        // nothing to do.
        if (code_ == FunctionCode::Grix) numberLinesOfSize(std::to_string(functionLine_.dfInputs[10]));
        if (code_ == FunctionCode::Rang) numberLinesOfSize(std::to_string(functionLine_.dfInputs[8]));
    }

private:
    /// A generated line takes the mark of one that is identical apart from how many are wanted, and where.
    std::string barKey(const BarlineRecord& line) const {
        return lineIdentity(barAlone(line, {.withoutFab = true, .withoutStructure = true, .withoutRecutCount = true}),
                            units_);
    }

    bool needsMark(const BarlineRecord& line) const {
        // A line without pieces gets no mark, and a straight bar gets one only if the shop marks
        // everything.
        return line.mark.blank() && line.qty != 0 && (lineIsBent(line) || shop_.settings.autoMarkAll);
    }

    std::string nextMarkInList(std::string_view size) const {
        std::vector<BarlineRecord> marked;
        std::ranges::copy_if(list_, std::back_inserter(marked),
                             [](const BarlineRecord& line) { return !line.mark.blank(); });
        // The next mark is worked out for a line, so an unmarked one of the wanted size is put at
        // the end of the marked lines to stand for the new bars.
        marked.emplace_back().szGr = size;
        return trimNulls(nextMarkText(marked, marked.size() - 1, true, release_, units_, shop_));
    }

    void numberLinesOfSize(std::string_view size) {
        const auto due = [&](const BarlineRecord& line) {
            return needsMark(line) && leadingDigits(line.szGr) == leadingDigits(size);
        };
        const std::string base = std::ranges::any_of(generated_, due) ? nextMarkInList(size) : "";
        // No line of this size needs a mark, or there is no next mark to give; the lines then stay
        // as they are.
        if (base.empty()) return;
        const bool oneMark = !shop_.settings.autoMarkAll && takesOneMark(functionLine_, generated_);
        const bool dashed = !shop_.cad.automarkNumericMarks;
        int counter = 0;
        for (std::size_t i = 0; i < generated_.size(); ++i) {
            // Tested again for each line because matchMark() may have marked it meanwhile. The
            // counter moves only for lines marked here: if the first two of three bars are alike,
            // they share 501-1 and the third gets 501-2.
            if (!due(generated_[i])) continue;
            ++counter;
            // For a base of 501 the second bar gets 501 with one mark for all, 501-2 with dashes
            // and 502 with plain numbers.
            std::string mark = oneMark  ? base
                               : dashed ? base + "-" + std::to_string(counter)
                                        : raisedMark(base, counter - 1, units_);
            // A ring pair is finished at this point and gets neither a coating nor a match with
            // existing bars.
            if (dashed && markRingPair(i, mark)) continue;
            if (shop_.settings.marksWithCoating) mark = addCoatingToText(mark, functionLine_, release_, shop_);
            generated_[i].mark = mark;
            matchMark(generated_[i]);
        }
    }

    /// The stock arcs of a ring and the arc that closes it go by one mark, with A and B.
    bool markRingPair(std::size_t i, const std::string& mark) {
        // The next line must exist before its note is read, and the mark must leave room for one
        // more letter.
        if (code_ != FunctionCode::Dnut || i + 1 == generated_.size() || mark.size() >= generated_[i].mark.width)
            return false;
        // The closing arc is known only by the words in its note, so a change to that wording
        // would end the pairing.
        const std::string nextNote = upperCase(generated_[i + 1].comment);
        if (!contains(nextNote, "LAP") || !contains(nextNote, "ABOVE")) return false;
        generated_[i].mark = mark + "A";
        // Marking the second arc now makes the loop skip it, so the pair uses one number: 501-1A
        // and 501-1B are followed by 501-2.
        generated_[i + 1].mark = mark + "B";
        return true;
    }

    void markElement() {
        std::map<std::string, std::string> nextInList;
        RunningMarks inElement(generated_, release_, units_, shop_);
        running_ = &inElement;
        for (std::size_t i = 0; i < generated_.size(); ++i) {
            BarlineRecord& line = generated_[i];
            if (!needsMark(line)) continue;
            // The list is searched once for each size, and the result is kept for the later bars
            // of that size.
            std::string& inList = nextInList[line.szGr.trimmed()];
            if (inList.empty()) inList = nextMarkInList(line.szGr);
            const std::string next = trimNulls(inElement.next(i, true));
            // The higher number wins. With 503 next in the list and 502 next in the element the
            // bar gets 503; once the element has reached 504, that is used.
            line.mark = leadingDigits(inList) < leadingDigits(next) ? next : inList;
            matchMark(line);
        }
        // The pointer leads to a local object, so it must not outlive this method.
        running_ = nullptr;
    }

    bool wantsPanelMarks() {
        const std::string id = code_ == FunctionCode::Panl ? panelId(functionLine_) : "";
        const std::string& habit = shop_.settings.panelIdAutomark;
        // Without an ID, or when the question is answered with No, run() goes on to markElement().
        if (id.empty()) return false;
        return habit == "Y" ||
               (habit == "A" && prompter_.askYes({"Panel ID Automark?",
                                                  "Do you want to Automark this panel using the ID number: " + id}));
    }

    void markByPanelId() {
        const std::string id = panelId(functionLine_);
        const bool taken = std::ranges::any_of(list_, [&](const BarlineRecord& line) {
            // The function line is told apart by its address, which works because functionLine_
            // refers to an element of this same list.
            return &line != &functionLine_ && sameText(line.code, "PANL") && panelId(line) == id;
        });
        // If another panel has the ID, no generated line is marked at all.
        if (taken) {
            prompter_.playErrorSound();
            return prompter_.tell({"Panel ID Automark Failed",
                                   "Automark failed! A previous panel has this same ID number: " + id, Icon::Error});
        }
        int number = 0;
        for (BarlineRecord& line : generated_) {
            // Notes use up no number. Every other line is numbered, even one that is straight or
            // already has a mark.
            if (!lineIsNote(line)) line.mark = id + "-" + std::to_string(++number);
        }
    }

    /// Takes over the mark of an identical existing bar, and hands the line's mark on to later lines that are the same
    /// bar.
    void matchMark(BarlineRecord& line) {
        const auto old = firstMarked_.find(barKey(line));
        // The question comes up only when there is an old mark to take over. This must happen
        // before the mark is handed on, so that the copies get the final one.
        if (old != firstMarked_.end() && wantsOldMarks()) line.mark = old->second->mark;
        markChanged(line);

        handOnMark(line, line);
        BarlineRecord reversed = line;
        // With A and G exchanged the line describes the bar from its other end, so a twin that was
        // generated the other way round is found under its own key.
        std::swap(reversed.dim[Dim::A], reversed.dim[Dim::G]);
        if (linesEqualReversed(line, reversed)) handOnMark(line, reversed);
    }

    void handOnMark(const BarlineRecord& line, const BarlineRecord& bar) {
        for (auto [next, end] = generatedByBar_.equal_range(barKey(bar)); next != end; ++next) {
            // Both pointers lie in the same vector, so their order is that of the lines; this
            // passes over the line itself and the earlier ones.
            if (next->second <= &line) continue;
            next->second->mark = line.mark;
            markChanged(*next->second);
        }
    }

    void markChanged(const BarlineRecord& line) {
        // The index comes from the address, so the line passed in must be an element of generated_
        // and not a copy. Outside markElement() there are no running marks to update.
        if (running_) running_->markChanged(static_cast<std::size_t>(&line - generated_.data()));
    }

    bool wantsOldMarks() {
        if (!matchMarks_) {
            matchMarks_ =
                prompter_.askYes({"New Line matched Pre-existing Line - Match Marks?",
                                  "An automatically generated new Line is Identical to a Pre-existing Mark.\n\n"
                                  "Do you want to Change ALL new Lines to match Pre-existing Marks?"});
        }
        return *matchMarks_;
    }

    std::vector<BarlineRecord>& generated_;
    std::span<const BarlineRecord> list_;
    const BarlineRecord& functionLine_;
    // Initialised from functionLine_, so it has to stay declared after it.
    FunctionCode code_;
    const ReleaseRecord& release_;
    Units units_;
    const Shop& shop_;
    Prompter& prompter_;
    std::optional<bool> matchMarks_;  ///< Asked once.
    RunningMarks* running_ = nullptr; ///< The element's marks so far, while they are given.
    // By barKey(). The length alone would not do: the stock arcs of thousands of rings all have the same.
    std::map<std::string, const BarlineRecord*> firstMarked_;
    // A multimap, since several generated lines can be the same bar and each must be reached.
    std::multimap<std::string, BarlineRecord*> generatedByBar_;
};

} // namespace

void fcnLinesAutoMark(std::vector<BarlineRecord>& generated, const MarkSurroundings& around,
                      const ReleaseRecord& release, Units units, const Shop& shop, Prompter& prompter) {
    if (!generated.empty()) AutoMarker(generated, around, release, units, shop, prompter).run();
}

} // namespace torvik
