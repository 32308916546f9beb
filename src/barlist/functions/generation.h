#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "barlist/functions/compute.h"
#include "core/lines/function_codes.h"

namespace torvik {

/// The inputs, by number, that a count of bars across a span is read from; they are named when it comes to none.
struct CountInputs {
    int span = 0;
    int spacing = 0;
    int quantity = 0;
};

/// A group of an element's bars: the answer that gives their size, and those that count them or say how long they
/// are, such as a quantity, a spacing, a tie zone's distance or the layers.
struct BarGroupAnswers {
    int size = 0;
    std::vector<int> counting;
};

/// The bench on which one generator works: the function line, the job's units and the lines made so far.
struct Generation : GeneratedLines {
    Generation(const BarlineRecord& line, const ReleaseRecord& jobRelease, Units jobUnits, const Shop& jobShop);

    const FunctionCode code;
    const ReleaseRecord& release;
    const Units units;
    const Shop& shop;
    DiagonalBarChoices diagonalBarChoices;
    /// The first lines, which a step has left as the tail's computation would: the tail passes them over.
    std::size_t linesComputed = 0;
    int computations = 0; ///< Of bars, by the steps whose work grows with the inputs.
    /// Why a count or a length came to nothing; the first one found is told if the code makes no bars at all.
    std::string noBarsReason;

    /// Inputs 1 to 49. What a generator writes here stays in the function line.
    std::int32_t& input(int number) { return functionLine.dfInputs.at(number); }
    std::int32_t input(int number) const { return functionLine.dfInputs.at(number); }

    /// The input's label as the pop-up shows it, without the colon of an element's.
    std::string inputLabel(int number) const;

    /// Keeps `why` as the reason for making no bars, unless an earlier one was found.
    void noBarsBecause(std::string why);

    /// "Spacing is blank." or "Spacing is below zero.", as the input's value is 0 or negative.
    std::string notAboveZero(int number) const { return notAboveZero(number, input(number)); }
    /// The same for an answer kept elsewhere in the line, whose value is read from there.
    std::string notAboveZero(int number, std::int64_t value) const;

    /// Says that the input is blank or below zero, or else gives its label followed by `what`, such as ", less the
    /// clearances, leaves no bar.".
    std::string leavesNothing(int number, std::string_view what) const;

    /// "Top bars SIZE and Bot bars SIZE are blank.", for the inputs named in that order.
    std::string blankAnswers(const std::vector<int>& numbers) const;

    /// Where none of the inputs is above zero, that they are blank is the reason for making no bars.
    void noBarsIfAllBlank(const std::vector<int>& numbers);

    /// Refuses the lines from position `first` on that have bars but no size, naming answer `input`, whose value is
    /// `size`, as blank: "Some of these bars have no bar size: Tie Bar SIZE is blank.".
    void nameBlankSize(std::size_t first, int input, std::int64_t size) const;

    /// Refuses the lines from position `first` on that have bars but no length, naming answer `input`, whose value is
    /// `length`, as blank: "Some of these bars have no length: #1 STIF Height is blank.".
    void nameBlankLength(std::size_t first, int input, std::int64_t length) const;

    /// Refuses answers that give the size of a group of bars and count none of them, for the reason `why`: "These
    /// inputs leave out bars that they ask for: Dowel bars SIZE is given, but Dowel bars SPAC is blank.".
    [[noreturn]] void refuseUncounted(int sizeInput, std::string_view why) const;

    /// Refuses answers one of which leaves out bars that the others ask for: "These inputs leave out bars that they
    /// ask for: Panel Height is blank.".
    [[noreturn]] void refuseLeftOut(std::string_view why) const;

    /// Refuses any of these answers that is below zero, where that would leave bars out as a blank one does not.
    void refuseBelowZero(std::initializer_list<int> numbers) const;

    /// Refuses answers that give the size of a group of bars and, below zero, one that counts or measures them: the
    /// group would be left out. "These inputs leave out bars that they ask for: Top bars SIZE is given, but Top bars
    /// SPAC is below zero.".
    void refuseGroupsBelowZero(std::initializer_list<BarGroupAnswers> groups) const;

    /// Generators take 25 mm to the inch.
    int unitsPerInch() const { return units.imperial() ? quartersPerInch : 25; }

    /// Gives the function line this bar size, so that the lines that follow inherit it. The line keeps the last one.
    void useSize(int size) { functionLine.szGr = std::to_string(size); }

    /// The function line with another bar size, for lines to inherit from.
    BarlineRecord lineOfSize(int size) const;

    /// A new line of `quantity` that inherits from `source`, or from the function line.
    /// The reference holds until the next line is added.
    BarlineRecord& derivedLineAppend(std::int64_t quantity, const BarlineRecord& source);
    BarlineRecord& derivedLineAppend(std::int64_t quantity) { return derivedLineAppend(quantity, functionLine); }

    /// Counts `count` more computations of bars, and refuses the inputs past the most that a detailer should wait for.
    void countComputations(int count);

    /// A line that inherits nothing. Refuses when a bar list could not hold one more.
    BarlineRecord& append(const BarlineRecord& line);

    /// A comment line, in capitals where the shop writes descriptions so.
    void appendHeading(std::string_view text);

    /// An estimate has no heading lines, so an element is named in the note of its function line: "Panel 12".
    /// A note of the estimator's own stays.
    void nameInNote(std::string_view kind, std::string_view id);

    /// Multiplies the quantity of the lines from position `first` (from 0) on.
    void multiplyQuantities(std::int64_t factor, std::size_t first = 0);

    /// The bars across `netSpan`, one at each side. A quantity typed in `inputs.quantity` wins over a span with a
    /// spacing and stands in for a missing one; a count that was worked out clears it.
    int fcnBarCount(Length netSpan, Length spacing, CountInputs inputs);

    /// As fcnBarCount, but a span narrower than the spacing takes one bar.
    int fcnBarCountAlt(Length netSpan, Length spacing, CountInputs inputs);

    /// The count of fcnBarCountAlt for a code that has no typed quantity.
    int barCountAtLeastOne(Length netSpan, Length spacing);

    /// `span` less the clearance and the code's first-bar set-in at each side.
    Length netSpan(Length span, Length clearance, Length spacing) const;
};

/// Ends a generator whose inputs make no bars; `why` is shown to the detailer.
[[noreturn]] void refuseInputs(std::string_view why);

/// Refuses inputs that make no bars, or none of a kind that they ask for, with the answer that did it: "These inputs
/// make no bars: Length is blank.", or with `which` "These inputs make no bars along the width: Width is blank.".
[[noreturn]] void refuseNoBars(std::string_view why, std::string_view which = "");

/// A length or quantity worked out in 64 bits; refuses one that a line cannot hold.
std::int32_t checkedFigure(std::int64_t value);

/// Refuses more runs, rings or rows than a bar list has lines.
int checkedRunCount(int count);

/// `length` less `clearance` at both ends.
Length lessBothEnds(Length length, std::int64_t clearance);

/// How far the first bar stands in from the edge, for the codes that the shop sets in by a part of the spacing.
Length firstBarOffset(FunctionCode code, Length spacing, const Shop& shop);

/// A description in capitals where the shop writes them so.
std::string descriptionCase(std::string_view description, const Shop& shop);

} // namespace torvik
