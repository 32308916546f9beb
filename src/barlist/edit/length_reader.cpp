#include "barlist/edit/length_reader.h"

#include "barlist/edit/drawing_picks.h"
#include "bends/entry/macro_formula.h"
#include "bends/entry/span_spacing.h"
#include "core/doors/prompter.h"
#include "core/lengths/bar_count.h"
#include "core/lengths/drawn_length.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/text/pieces.h"

#include <algorithm>

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr int mostSpacingGroups = 9;

std::string pickedSpanProposal(EditContext& context) {
    const double drawn = pickDistance("SPAN: ", context.drawing).value_or(0);
    const Length span = lengthToStoredUnits(drawn, {}, context.units(), context.shop.settings);
    return span > 0 ? trimNulls(lenText(span, context.units(), context.shop)) + "," : "";
}

/// A length of the span box, as typed and as read: the length calculator, when the text opens it, gives its total,
/// and one that was left gives 0.
struct SpanLength {
    Length length = 0;
    bool calculated = false;
};

/// Why a span or a spacing of no length counts no bar: the calculator, when the text opened it, gave none.
std::string noLength(std::string_view what, SpanLength given) {
    return given.calculated ? fmt::format("the length calculator gave no {}.", what)
                            : fmt::format("the {} must be more than 0.", what);
}

/// A span and a spacing that give no bar leave the quantity as it was: the detailer is told why at once, by the rule
/// of the count, which gives none when the span is shorter than the spacing or the spacing is not more than 0.
void tellNoBar(const std::string& answer, std::string_view why, EditContext& context) {
    context.prompter.tell({"Span/Spacing", answer + " gives no bar: " + std::string(why)});
}

/// The count of bars for an answer, or, for a span or a spacing that could not be read, why the box is asked again.
struct SpanCount {
    int count = 0;
    std::string unread;
};

SpanCount countAlongSpan(const std::string& answer, std::size_t comma, const std::string& spanText,
                         EditContext& context) {
    const LengthReading spanRead = lengthCalculator(spanText, context);
    if (spanRead.refused)
        return {0, unreadLength("span", trimNulls(answer.substr(0, comma)), lengthForms(context.units(), false))};
    const SpanLength span{spanRead.length.value_or(0), callsLengthCalculator(spanText)};
    if (answer.find_first_of("@Rr") == std::string::npos) {
        const std::string typedSpacing = answer.substr(comma + 1);
        const std::string spacingText = inchesTextQuarters(typedSpacing, context.units(), context.shop);
        const LengthReading spacingRead = lengthCalculator(spacingText, context);
        if (spacingRead.refused)
            return {0, unreadLength("spacing", trimNulls(typedSpacing), lengthForms(context.units(), true))};
        const SpanLength spacing{spacingRead.length.value_or(0), callsLengthCalculator(spacingText)};
        const int count = barCountForSpan(span.length, spacing.length);
        const auto text = [&context](Length length) {
            return trimNulls(lenText(length, context.units(), context.shop));
        };
        if (count == 0)
            tellNoBar(answer,
                      spacing.length <= 0 ? noLength("spacing", spacing)
                      : span.length <= 0  ? noLength("span", span)
                                          : "the span, " + text(span.length) + ", is shorter than the spacing, " +
                                               text(spacing.length) + ".",
                      context);
        return {count};
    }
    if (span.length <= 0) {
        tellNoBar(answer, noLength("span", span), context);
        return {};
    }
    if (countOccurrences(answer, "@") > mostSpacingGroups) {
        context.prompter.tell({"Span/Spacing", "Too many @ signs, 9 maximum"});
        return {};
    }
    // Along a span of some length a list places its first bar at least: none means that the list was not read.
    const int count = tieCountFromSpacings(answer, span.length, context.units(), context.shop);
    if (count == 0)
        tellNoBar(answer, "a list of spacings is a count, @ and a spacing for each group, as 1@6\",6@12\",R@24\".",
                  context);
    return {count};
}

} // namespace

bool callsLengthCalculator(std::string_view text) {
    return contains(text, "--");
}

LengthReading lengthCalculator(std::string_view text, EditContext& context) {
    return lengthCalculatorForm(text, context.units(), context);
}

LengthReading lengthCalculatorForm(std::string_view text, Units units, EditContext& context) {
    if (callsLengthCalculator(text)) {
        const bool pick = context.prompter.askYes(
            {"Length Calculator", "Pick Length from CAD Drawing?", Icon::None, Buttons::YesNo, {}, Asked::Always});
        Length initial = 0;
        if (pick) {
            const PickedLength picked = pickTwoPointsDistance(context);
            if (picked.length)
                initial = *picked.length;
            else
                tellMissedLength(picked.miss, "the calculator starts at 0", context);
        }
        const Length converted = units.imperial() ? mmToQuarters(initial) : quartersToExactMm(initial);
        const bool jobsUnit = units.lengths == context.units().lengths;
        const auto result = context.dialogs.calculateLength(jobsUnit ? initial : converted, units);
        return {result ? std::optional(std::max(*result, 0)) : std::nullopt};
    }
    const ParsedLength parsed = parseLen(trimmedView(text), units, context.shop);
    if (!parsed.refused) return {parsed.value};
    context.prompter.playErrorSound();
    return {std::nullopt, true};
}

SpanSpacing spanSpacingFunction(const BarlineRecord& line, bool pickSpan, EditContext& context) {
    const Units units = context.units();
    const InputRequest request{"Span/Spacing Function", spanSpacingHelpText(),
                               pickSpan ? pickedSpanProposal(context) : "", Asked::ByCommand};
    InputRequest asked = request;
    bool wantsNote = false;
    while (true) {
        const std::string typed = trimNulls(context.prompter.inputOrEmpty(asked));
        std::string answer = typed;
        if (answer.size() > 1 && upperCase(answer.back()) == 'N') {
            answer.pop_back();
            wantsNote = true;
        }
        const std::size_t comma = innerComma(answer);
        if (comma == 0) return {};

        const std::string spanText = replaceAll(upperCase(answer.substr(0, comma)), " ", "");
        if (!isMacroExpression(spanText)) {
            const SpanCount counted = countAlongSpan(answer, comma, spanText, context);
            if (counted.unread.empty())
                return {counted.count, counted.count != 0 && wantsNote ? spacingNote(answer) : ""};
            // The refusal has sounded; the answer is proposed again as it was typed.
            asked = askedAgain(request, counted.unread);
            asked.proposal = typed;
            continue;
        }
        // The detailer sees what a formula comes to before it counts. One that comes to none is proposed again as
        // typed, saying why: diameters and hooks need the line's bar size.
        const EntryBar bar = entryBarOf(line, context.release, units);
        const Length span = popupMacroCompute(spanText, bar, units, context.shop);
        context.prompter.play(Sound::Beep);
        if (span <= 0) {
            asked = askedAgain(request, bar.size <= 0 && needsBarSize(spanText)
                                            ? spanText + " comes to no span: the line has no bar size, which D, S90, "
                                                         "S135 and S180 need."
                                            : spanText + " comes to no span: a formula, please, whose length is "
                                                         "more than 0.");
            asked.proposal = typed;
            continue;
        }
        const std::string spanLength = trimNulls(lenText(span, units, context.shop));
        asked = askedAgain(request, spanText + " comes to a span of " + spanLength + ": Enter counts along it.");
        asked.proposal = spanLength + answer.substr(comma);
    }
}

} // namespace torvik
