/*
 * Gives the generators their common tools: counting bars across a span, adding lines that inherit
 * from the function line, and wording why inputs make no bars. A Generation works on its own copy
 * of the function line, and counting changes that copy's quantity and inputs. A count that comes
 * to nothing does not stop the work; it leaves a reason in noBarsReason, of which the first is
 * kept. The refusing functions throw an Error instead, so nothing after them runs. Lines are added
 * through append(), which keeps their number within the bar list's limit.
 */
#include "barlist/functions/generation.h"

#include <algorithm>

#include "barlist/functions/inputs.h"
#include "barlist/functions/prompts/prompt.h"
#include "core/error.h"
#include "core/lengths/bar_count.h"
#include "core/numbers/rounding.h"
#include "core/shop.h"
#include "core/text/digits.h"

namespace torvik {
namespace {

/// Each list is codes between blanks, commas or anything else that is no part of a code.
bool listsCode(std::string list, std::string_view code) {
    // Blanks around both the list and the code make only whole codes match: "LINE,GRID" holds GRID
    // but not GRI.
    std::ranges::replace_if(
        list, [](char c) { return !isLetter(c) && !isDigit(c); }, ' ');
    return contains(" " + list + " ", " " + std::string(code) + " ");
}

/// Which of the span, the spacing and the quantity left a count at nothing. A blank answer and a 0 look alike.
std::string noCountReason(const Generation& work, Length netSpan, Length spacing, CountInputs inputs) {
    const std::string quantity = work.inputLabel(inputs.quantity);
    // The tests run from the answer that settles the matter alone to the least obvious cause, so a
    // negative quantity is named before a missing spacing or span.
    if (work.input(inputs.quantity) < 0) return quantity + " is below zero.";
    const auto state = [](Length value) { return value < 0 ? " is below zero, and " : " is blank, and "; };
    const std::string quantityBlank = quantity + " is blank.";
    if (spacing <= 0) return work.inputLabel(inputs.spacing) + state(spacing) + quantityBlank;
    const Length span = work.input(inputs.span);
    if (span <= 0) return work.inputLabel(inputs.span) + state(span) + quantityBlank;
    // The clearances are mentioned only where they took something off the span.
    const std::string net = netSpan < span ? ", less the clearances," : "";
    return work.inputLabel(inputs.span) + net + " is shorter than " + work.inputLabel(inputs.spacing) + ", and " +
           quantityBlank;
}

/// Settles between a count from the span and the quantity typed, and leaves both as the detailer next sees them.
int settleCount(Generation& work, int fromSpan, Length netSpan, Length spacing, CountInputs inputs) {
    // A reference into the function line, so clearing it below also clears the answer that the
    // detailer sees.
    std::int32_t& typed = work.input(inputs.quantity);
    const bool spanGiven = netSpan > 0 && spacing > 0;
    // With 11 bars from the span and 5 typed, the count is 5. With a typed 0 or less it is 11, and
    // the typed answer is cleared.
    const bool typedWins = fromSpan == 0 || (typed > 0 && spanGiven);
    const int count = typedWins ? typed : fromSpan;
    if (count <= 0) work.noBarsBecause(noCountReason(work, netSpan, spacing, inputs));
    if (!typedWins) typed = 0;
    // Only an estimate keeps the count on the function line itself; otherwise the line gives up
    // its quantity.
    work.functionLine.qty = work.units.estimating() ? count : 0;
    // A negative typed quantity is returned as it is, with a reason but without the beep.
    if (count == 0) work.beep = true;
    return count;
}

} // namespace

// The release and the shop are held by reference and must outlive this object. A known code is
// rewritten in its standard text; an unknown or blank one keeps what was typed, trimmed and in
// capitals.
Generation::Generation(const BarlineRecord& line, const ReleaseRecord& jobRelease, Units jobUnits, const Shop& jobShop)
    : code(functionCodeOf(line)), release(jobRelease), units(jobUnits), shop(jobShop) {
    functionLine = line;
    functionLine.code =
        code == FunctionCode::Unknown || line.code.blank() ? trimUpper(line.code) : functionCodeText(code);
}

std::string Generation::inputLabel(int number) const {
    std::string label;
    // An element's labels are padded out to a column: "Bot bars       SIZE: ".
    for (const std::string& word : split(promptLabel(functionLine, number), ' ')) {
        // Splitting at single blanks turns the padding into empty words. Dropping them makes the
        // label above "Bot bars SIZE:", which loses its colon at the end.
        if (word.empty() || word == ":") continue;
        if (!label.empty()) label += ' ';
        label += word;
    }
    if (label.ends_with(':')) label.pop_back();
    return label;
}

void Generation::noBarsBecause(std::string why) {
    // Later reasons are dropped, so the order in which a generator makes its counts decides which
    // one is told.
    if (noBarsReason.empty()) noBarsReason = std::move(why);
}

std::string Generation::notAboveZero(int number, std::int64_t value) const {
    return inputLabel(number) + (value < 0 ? " is below zero." : " is blank.");
}

std::string Generation::leavesNothing(int number, std::string_view what) const {
    return input(number) <= 0 ? notAboveZero(number) : inputLabel(number) + std::string(what);
}

std::string Generation::blankAnswers(const std::vector<int>& numbers) const {
    std::string names;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Commas come between the names except before the last: three give "A, B and C are blank."
        if (i > 0) names += i + 1 < numbers.size() ? ", " : " and ";
        names += inputLabel(numbers[i]);
    }
    return names + (numbers.size() > 1 ? " are blank." : " is blank.");
}

void Generation::noBarsIfAllBlank(const std::vector<int>& numbers) {
    if (std::ranges::all_of(numbers, [&](int number) { return input(number) <= 0; }))
        noBarsBecause(blankAnswers(numbers));
}

void Generation::nameBlankSize(std::size_t first, int input, std::int64_t size) const {
    // With a size given, this answer is not the cause of a missing one, so the lines are left
    // alone.
    if (size > 0) return;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Lines without a quantity need no size and are passed over. "0" is what useSize() and
        // lineOfSize() write for a blank size.
        if (lines[i].qty > 0 && sameText(lines[i].szGr, "0"))
            refuseInputs("Some of these bars have no bar size: " + notAboveZero(input, size));
    }
}

void Generation::nameBlankLength(std::size_t first, int input, std::int64_t length) const {
    if (length > 0) return;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (lines[i].qty > 0 && lines[i].tagLen <= 0)
            refuseInputs("Some of these bars have no length: " + notAboveZero(input, length));
    }
}

void Generation::refuseUncounted(int sizeInput, std::string_view why) const {
    refuseLeftOut(inputLabel(sizeInput) + " is given, but " + std::string(why));
}

void Generation::refuseLeftOut(std::string_view why) const {
    refuseInputs("These inputs leave out bars that they ask for: " + std::string(why));
}

void Generation::refuseBelowZero(std::initializer_list<int> numbers) const {
    // Stops at the first negative answer, so the order of the numbers decides which one is named.
    for (const int number : numbers) {
        if (const std::int32_t value = inputValue(functionLine, number, units, shop); value < 0)
            refuseLeftOut(notAboveZero(number, value));
    }
}

void Generation::refuseGroupsBelowZero(std::initializer_list<BarGroupAnswers> groups) const {
    // Some of an element's answers are kept in the expanded comment, so they are read by their prompts.
    const auto answer = [&](int number) { return inputValue(functionLine, number, units, shop); };
    for (const BarGroupAnswers& group : groups) {
        // Without a size the group asks for no bars, so a negative count in it leaves nothing out.
        if (answer(group.size) <= 0) continue;
        for (const int number : group.counting) {
            if (const std::int32_t value = answer(number); value < 0)
                refuseUncounted(group.size, notAboveZero(number, value));
        }
    }
}

BarlineRecord Generation::lineOfSize(int size) const {
    // Works on a copy, so unlike useSize() it leaves the size that later lines inherit as it was.
    BarlineRecord line = functionLine;
    line.szGr = std::to_string(size);
    return line;
}

void Generation::countComputations(int count) {
    // A bar takes some 10 microseconds to compute, so these keep the detailer's wait well under a second.
    constexpr int mostComputations = 30'000;
    // The total runs on over the whole generator. Exactly 30,000 still passes; the next one is
    // refused.
    computations += count;
    if (computations > mostComputations) refuseInputs("These inputs make too many bars to work out.");
}

BarlineRecord& Generation::append(const BarlineRecord& line) {
    // Stops at one line below the limit, which leaves a place for the function line itself.
    if (countOf(lines) + 1 >= maxBarLines) refuseInputs("These inputs make more lines than a bar list can hold.");
    lines.push_back(line);
    return lines.back();
}

BarlineRecord& Generation::derivedLineAppend(std::int64_t quantity, const BarlineRecord& source) {
    // The source may be one of the lines already made, since its header is copied before the
    // vector grows and moves them.
    BarlineRecord line;
    derivedLineCopyHeader(line, source);
    line.qty = checkedFigure(quantity);
    return append(line);
}

void Generation::appendHeading(std::string_view text) {
    BarlineRecord& heading = append({});
    heading.code = functionCodeText(FunctionCode::Comment);
    heading.commentExpanded = descriptionCase(text, shop);
}

void Generation::nameInNote(std::string_view kind, std::string_view id) {
    const std::string name = std::string(kind) + " " + std::string(id);
    auto& note = functionLine.comment;
    // A note with the kind but another name is taken for an earlier one and replaced whole: "Panel
    // 11" gives way to "Panel 12". A note without the kind stays.
    if (note.blank() || (contains(note, kind) && !contains(note, name))) note = name;
}

void Generation::multiplyQuantities(std::int64_t factor, std::size_t first) {
    // The product is formed in 64 bits, so one too large for a line is refused and does not wrap
    // round.
    for (std::size_t i = first; i < lines.size(); ++i) lines[i].qty = checkedFigure(lines[i].qty * factor);
}

int Generation::fcnBarCount(Length netSpan, Length spacing, CountInputs inputs) {
    return settleCount(*this, barCountForSpan(netSpan, spacing), netSpan, spacing, inputs);
}

int Generation::fcnBarCountAlt(Length netSpan, Length spacing, CountInputs inputs) {
    const bool spanGiven = netSpan > 0 && spacing > 0;
    // A span or a spacing typed below zero counts nothing, as a blank one does: it is not a span narrower than the
    // spacing, which takes one bar.
    const bool belowZero = spacing < 0 || input(inputs.span) < 0;
    // Passing 0 lets settleCount() take the typed quantity. It also skips barCountAtLeastOne(),
    // which could raise the beep for a count that is not used.
    const int fromSpan =
        belowZero || (spanGiven && input(inputs.quantity) > 0) ? 0 : barCountAtLeastOne(netSpan, spacing);
    return settleCount(*this, fromSpan, netSpan, spacing, inputs);
}

int Generation::barCountAtLeastOne(Length netSpan, Length spacing) {
    const BarCount bars = barCountForSpanBeep(netSpan, spacing);
    // The beep is only ever raised here, so one from an earlier count is kept.
    if (bars.beep) beep = true;
    return bars.count;
}

Length Generation::netSpan(Length span, Length clearance, Length spacing) const {
    // The set-in adds to the clearance at both sides: a span of 1000 with a clearance of 50 and a
    // set-in of 100 leaves 700. The sum is made in 64 bits so that it cannot overflow.
    return lessBothEnds(span, std::int64_t{clearance} + firstBarOffset(code, spacing, shop));
}

void refuseInputs(std::string_view why) {
    throw Error("Function line", why);
}

void refuseNoBars(std::string_view why, std::string_view which) {
    const std::string kind = which.empty() ? "" : " " + std::string(which);
    refuseInputs("These inputs make no bars" + kind + (why.empty() ? "." : ": " + std::string(why)));
}

std::int32_t checkedFigure(std::int64_t value) {
    // A value that changes when narrowed does not fit in 32 bits.
    if (value != narrowToInt32(value)) refuseInputs("These inputs make a length or quantity too large for a bar line.");
    return narrowToInt32(value);
}

int checkedRunCount(int count) {
    if (count >= maxBarLines) refuseInputs("These inputs make more runs than a bar list has lines.");
    return count;
}

Length lessBothEnds(Length length, std::int64_t clearance) {
    // The result may be zero or negative, as 100 less 60 at both ends gives -20, so callers have
    // to test it.
    return checkedFigure(length - 2 * clearance);
}

Length firstBarOffset(FunctionCode code, Length spacing, const Shop& shop) {
    const double fraction = shop.settings.firstBarSetInFraction;
    // Without a fraction or a spacing above zero, the first bar stands at the clearance.
    if (fraction <= 0 || spacing <= 0) return 0;
    const std::string text = functionCodeText(code);
    const bool setIn = std::ranges::any_of(shop.settings.firstBarSetInCodes,
                                           [&](const std::string& list) { return listsCode(list, text); });
    // A fraction of 0.5 and a spacing of 25 give 12.5, which rounds to 13.
    return setIn ? roundHalfUp(fraction * spacing) : 0;
}

std::string descriptionCase(std::string_view description, const Shop& shop) {
    return shop.cad.upperCaseDescriptions ? upperCase(description) : std::string(description);
}

} // namespace torvik
