/*
 * Turns waiting keys and clicks into the lines that boxes and screens show about them. writtenOut
 * flattens the waiting list into one string, waitingText cuts the middle out of a long one and
 * appends the counts, and waitsLine, screenLine and overLine put their own lead above that;
 * questionLine puts how to answer above waitsLine. countBegins goes the other way and finds the
 * count in a finished line by its wording, so the words and separators that waitingText writes
 * have to change together with those that countBegins looks for.
 */
#include "typing/waiting_text.h"

#include <algorithm>
#include <cstddef>

namespace torvik::typing {
namespace {

constexpr std::size_t headLength = 30;
constexpr std::size_t tailLength = 20;
/// "…" in Windows-1252.
constexpr auto ellipsis = "\x85";

/// The typing written out, with the part of it that each character belongs to: a name or a click is one part, which a
/// cut never splits; a typed character and a space belong to none.
struct Written {
    std::string text;
    // Runs beside `text` with one entry for each char, so both must grow and shrink together:
    // splitsAPart uses positions in `text` to index it.
    std::vector<int> part;

    void add(const std::string& piece, int of) {
        text += piece;
        part.insert(part.end(), piece.size(), of);
    }
    /// One space between a name and what stands beside it.
    void space() {
        if (!text.empty() && text.back() != ' ') add(" ", -1);
    }
};

Written writtenOut(const std::vector<Waiting>& waiting) {
    Written written;
    int parts = 0;
    for (const Waiting& each : waiting) {
        if (each.kind == Waiting::Kind::Typed) {
            written.add(each.text, -1);
            continue;
        }
        written.space();
        written.add(each.kind == Waiting::Kind::Click ? "a click" : each.text, parts++);
        written.space();
    }
    if (!written.text.empty() && written.text.back() == ' ') {
        written.text.pop_back();
        written.part.pop_back();
    }
    return written;
}

// Typed characters share -1, so without the `>= 0` test a run of them would count as one part and
// push the cut along. Both ends of the text answer false, which stops the loops in waitingText
// there.
bool splitsAPart(const Written& written, std::size_t at) {
    return at > 0 && at < written.text.size() && written.part[at] >= 0 && written.part[at - 1] == written.part[at];
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::string counted(std::ptrdiff_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

/// Where the "24 keys" or "1 key" of `what` that ends `text` begins, or npos.
std::size_t countOfAt(std::string_view text, const std::string& what) {
    for (const std::string& word : {" " + what + "s", " " + what}) {
        if (!text.ends_with(word)) continue;
        const std::size_t end = text.size() - word.size();
        std::size_t digits = end;
        while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
        // A word with no digit before it, as in "any key", is no count.
        return digits < end ? digits : std::string_view::npos;
    }
    return std::string_view::npos;
}

std::string quoted(std::string text) {
    // A double quote inside the title would look like the end of it, so it becomes a single one.
    std::ranges::replace(text, '"', '\'');
    return '"' + text + '"';
}

} // namespace

std::string waitingText(const std::vector<Waiting>& waiting) {
    if (waiting.empty()) return {};
    const Written written = writtenOut(waiting);
    std::string shown = written.text;
    // The 3 is the ellipsis with a space on each side: a text of 53 characters is shown whole, and
    // one of 54 comes out at 53 or fewer.
    if (written.text.size() > headLength + tailLength + 3) {
        // The head end only moves back and the tail only forward, so the two cannot overlap. With
        // "Enter" at positions 28 to 32, the cut goes from 30 back to 28 and the name is left out
        // whole.
        std::size_t headEnd = headLength;
        while (splitsAPart(written, headEnd)) --headEnd;
        std::size_t tailBegin = written.text.size() - tailLength;
        while (splitsAPart(written, tailBegin)) ++tailBegin;
        shown =
            trimmed(written.text.substr(0, headEnd)) + " " + ellipsis + " " + trimmed(written.text.substr(tailBegin));
    }
    // Entries are counted, not characters, so a named key such as Enter is one key. As `waiting`
    // is not empty here, at least one of the two counts is written.
    const auto clicks = std::ranges::count(waiting, Waiting::Kind::Click, &Waiting::kind);
    const auto keys = static_cast<std::ptrdiff_t>(waiting.size()) - clicks;
    std::string count;
    if (keys > 0) count = counted(keys, "key");
    if (clicks > 0) count += (count.empty() ? "" : ", ") + counted(clicks, "click");
    return shown + ": " + count;
}

std::size_t countBegins(std::string_view line) {
    // Reads from the end, clicks before keys. In "24 Enter: 3 keys, 1 click" it finds the "1",
    // steps over the ", " to find the "3", and returns the place of the colon two characters
    // before it.
    std::size_t at = countOfAt(line, "click");
    if (at == std::string_view::npos) {
        at = countOfAt(line, "key");
    } else if (line.substr(0, at).ends_with(", ")) {
        const std::size_t keys = countOfAt(line.substr(0, at - 2), "key");
        if (keys == std::string_view::npos) return keys;
        at = keys;
    }
    if (at == std::string_view::npos || !line.substr(0, at).ends_with(": ")) return std::string_view::npos;
    return at - 2;
}

std::string typedOnSentence(const TypedOnAnswers& answers) {
    const auto does = [](TypedOnGoes goes, bool many) -> std::string {
        switch (goes) {
        case TypedOnGoes::IntoPick: return many ? "send it into the pick" : "sends it into the pick";
        case TypedOnGoes::Dropped: return many ? "drop it" : "drops it";
        case TypedOnGoes::UnreadDropped:
            return std::string(many ? "drop" : "drops") + " what was typed before this could be read";
        case TypedOnGoes::On: break;
        }
        return many ? "send it on" : "sends it on";
    };
    std::string sentence;
    for (auto from = answers.begin(); from != answers.end();) {
        // Ends the run of neighbours that do the same. `from` never differs from itself, so `to`
        // lies past it and the loop moves on; equal answers with another between them stay in
        // separate clauses.
        const auto to =
            std::find_if(from, answers.end(), [&](const AnswerTypedOn& each) { return each.goes != from->goes; });
        if (!sentence.empty()) sentence += ", ";
        for (auto each = from; each != to; ++each)
            sentence += (each == from ? "" : each + 1 == to ? " and " : ", ") + each->answer;
        sentence += " " + does(from->goes, to - from > 1);
        from = to;
    }
    return sentence;
}

std::string questionLine(const std::vector<Waiting>& waiting, const std::vector<std::string>& answerKeys,
                         const std::string& typedOn) {
    std::string answer = "Answer with a click.";
    if (answerKeys.size() == 1) answer = "Answer with " + answerKeys.front() + ", or click.";
    if (answerKeys.size() > 1) {
        answer = "Answer with ";
        // Writes all keys but the last, with a comma only between these: two keys give "Alt+Y or
        // Alt+N, or click."
        for (std::size_t each = 0; each + 1 < answerKeys.size(); ++each)
            answer += answerKeys[each] + (each + 2 < answerKeys.size() ? ", " : "");
        answer += " or " + answerKeys.back() + ", or click.";
    }
    const std::string waits = waitsLine(waiting, typedOn);
    return waits.empty() ? answer : answer + "\n" + waits;
}

std::string waitsLine(const std::vector<Waiting>& waiting, const std::string& typedOn) {
    if (waiting.empty()) return {};
    // What each answer does with it goes under what waits, on a line of its own: run on after how to answer, it would
    // take more than a line.
    return std::string("Your typing waits (") + takeBackKey + " takes it back):\n" + waitingText(waiting) +
           (typedOn.empty() ? "" : "\n" + typedOn + ".");
}

std::string screenLine(const std::string& title, const std::vector<Waiting>& waiting) {
    if (waiting.empty()) return {};
    const std::string until = title.empty() ? "what is in front is done" : quoted(title) + " is answered";
    return "Typed ahead, waiting until " + until + " (" + takeBackKey + " takes it back):\n" + waitingText(waiting);
}

std::string overLine(const std::string& work, const std::vector<Waiting>& waiting) {
    if (waiting.empty()) return {};
    return "Typed ahead, to go on after " + work + " (" + takeBackKey + " takes it back):\n" + waitingText(waiting);
}

} // namespace torvik::typing
