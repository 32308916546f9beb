/*
 * Both functions build text for one grid row, the job and release kinds differing only in
 * positions and wording.
 */
#include "jobs/vertical_view.h"

#include "core/text/text.h"

namespace torvik {

std::string verticalViewLine(VerticalViewOf kind, std::string_view title, std::string_view value) {
    constexpr int lineWidth = 75;
    const bool isJob = kind == VerticalViewOf::Job;
    std::string line(lineWidth, '.');
    // A value running past the end makes the line grow, because replace inserts the whole text;
    // the final cut restores 75 characters.
    const auto overwrite = [&](std::size_t at, const std::string& text) { line.replace(at, text.size(), text); };
    overwrite(0, safeLeft(trimUpper(title), isJob ? 18 : lineWidth));
    overwrite(isJob ? 19 : 17, trimUpper(value));
    return safeLeft(line, lineWidth);
}

std::string verticalViewCaption(VerticalViewOf kind, std::string_view number) {
    const std::string ending = trimNulls(number) + "   . . . . . .     (Click on X to EXIT) > > > > ";
    return kind == VerticalViewOf::Job ? "View JOB " + ending + "> " : "View RELEASE " + ending;
}

} // namespace torvik
