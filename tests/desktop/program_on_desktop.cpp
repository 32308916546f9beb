/*
 * Runs the program as a child process on a display of the test's own, works it with typed keys and
 * mouse clicks, and reads back what came of them. startAt comes first, as it makes the folder, the
 * home and the display that the rest uses; then a job is made or copied in and the release is
 * opened. The program writes a key trace and a layout trace into that folder, and nearly all
 * waiting here is done by reading those files again until a line or place shows. Saved bar lists
 * and drawings are read from the home. A skip or a failed ASSERT leaves only the method it stands
 * in, so callers look at IsSkipped or HasFatalFailure before they go on.
 */
#include "program_on_desktop.h"

#include "core/records/record_codec.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#ifndef TORVIK_PROGRAM
#error "TORVIK_PROGRAM names the program that the tests run"
#endif

namespace torvik {
namespace {

/// The bytes of a bar-list file before its first line.
constexpr std::size_t barListHeaderSize = 3000;

// A file that cannot be opened gives an empty text, so a wait that reads a trace before the
// program has made it finds nothing yet and tries again.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Searches for one newline more than count, because the newline that ends the text is found first:
// with count 1, "a\nb\nc\n" gives "c\n". A text with fewer lines comes back whole.
std::string lastLines(const std::string& text, std::size_t count) {
    std::size_t start = text.size();
    for (std::size_t found = 0; found <= count && start != std::string::npos && start > 0; ++found)
        start = text.rfind('\n', start - 1);
    return start == std::string::npos || start >= text.size() ? text : text.substr(start + 1);
}

// Each line is a kind, a name, four numbers and a rest that may hold spaces: a column's header or
// a row's cells. A window or widget that is named twice keeps its last place, while columns and
// rows keep the order of the file, which cellOf relies on.
ProgramLayout readLayout(const std::filesystem::path& path) {
    ProgramLayout layout;
    std::istringstream lines(contentsOf(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        std::string name;
        Rect place;
        words >> kind >> name >> place.x >> place.y >> place.width >> place.height;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (kind == "window") layout.windows[name] = place;
        if (kind == "widget") layout.widgets[name] = place;
        if (kind == "column") layout.columns.push_back({name, rest, place});
        if (kind == "row") {
            ProgramLayout::Row& row = layout.rows.emplace_back(ProgramLayout::Row{name, place, {}});
            // Every cell is closed by a bar, so "10|5||" gives "10", "5" and an empty cell, and
            // what follows the last bar is no cell.
            for (std::size_t from = 0, bar = rest.find('|'); bar != std::string::npos; bar = rest.find('|', from)) {
                row.cells.push_back(rest.substr(from, bar - from));
                from = bar + 1;
            }
        }
    }
    return layout;
}

/// The title of the window in a `<where>` of the key trace: what follows its `@`, in quotes.
std::string windowOf(const std::string& where) {
    // The title runs to the last quote of the text, so one with quotes inside it stays whole;
    // without an @ and a quote the result is empty.
    const std::size_t at = where.find("@\"");
    return at == std::string::npos ? std::string() : where.substr(at + 2, where.rfind('"') - at - 2);
}

/// What tells one build of a file from another: its size and the time it was written.
std::string buildOf(const char* path) {
    struct stat status {};
    if (stat(path, &status) != 0) throw std::runtime_error(std::string("no file ") + path);
    // The nanoseconds tell apart two builds of equal size that were written within one second.
    return std::to_string(status.st_size) + "-" + std::to_string(status.st_mtim.tv_sec) + "-" +
           std::to_string(status.st_mtim.tv_nsec);
}

/// A lock on a file, held from its making to its end, that other programs wait for.
class HeldLock {
public:
    // flock waits until no other holder is left. O_CLOEXEC keeps the descriptor out of the program
    // that is started while the lock is held; a child that inherited it would hold the lock on
    // after the destructor's close.
    explicit HeldLock(const std::filesystem::path& path)
        : file_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (file_ < 0 || flock(file_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + path.string());
    }
    ~HeldLock() { close(file_); }
    // A copy would close the same descriptor a second time, and the first close would already give
    // up the lock.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int file_;
};

} // namespace

// The space before the name keeps "id" from matching inside a longer name such as "grid". A quoted
// value runs to its closing quote and may hold spaces, and a bare one runs to the next space or
// the line's end: from ` window="Lap Schedule" step=4`, window gives Lap Schedule and step gives
// 4. A field that is not there gives an empty text.
std::string fieldOf(const std::string& line, const std::string& name) {
    const std::size_t start = line.find(" " + name + "=");
    if (start == std::string::npos) return {};
    const std::size_t value = start + name.size() + 2;
    if (line.compare(value, 1, "\"") == 0) return line.substr(value + 1, line.find('"', value + 1) - value - 1);
    return line.substr(value, line.find(' ', value) - value);
}

// An empty variable counts as unset. A text that is no number makes stoul throw, so a mistyped
// seed does not pass for the default one.
unsigned desktopSeed() {
    const char* chosen = std::getenv("TORVIK_DESKTOP_SEED");
    return chosen && *chosen ? static_cast<unsigned>(std::stoul(chosen)) : 51u;
}

// Zero and negative numbers are raised to 1, so that a test which loops over its runs does at
// least one.
int runsAtEachPace() {
    const char* chosen = std::getenv("TORVIK_DESKTOP_PACE_RUNS");
    return chosen && *chosen ? std::max(1, std::stoi(chosen)) : 1;
}

std::string withEnters(std::string_view text) {
    std::string typed(text);
    std::ranges::replace(typed, '|', '\n');
    return typed;
}

std::string describe(const SheetLine& line) {
    return line.code + "|" + std::to_string(line.qty) + "|" + line.size + "|" + std::to_string(line.tag) + "|" +
           line.mark + "|" + line.typ + "|" + line.comment;
}

// The comment may stand in either of two fields: whole in comment, or at the start of
// commentExpanded. The second way is open only to a comment that is not empty, since every text
// starts with an empty one and any expanded comment would then match.
bool holds(const BarlineRecord& saved, const SheetLine& line) {
    const bool comment = saved.comment.trimmed() == line.comment ||
                         (!line.comment.empty() && saved.commentExpanded.trimmed().starts_with(line.comment));
    return saved.code.trimmed() == line.code && saved.qty == line.qty && saved.szGr.trimmed() == line.size &&
           saved.tagLen == line.tag && saved.mark.trimmed() == line.mark && saved.typ.trimmed() == line.typ && comment;
}

std::string describeLines(const std::vector<BarlineRecord>& lines) {
    std::string text;
    for (const BarlineRecord& line : lines)
        text += "\n    " + line.code.trimmed() + "|" + std::to_string(line.qty) + "|" + line.szGr.trimmed() + "|" +
                std::to_string(line.tagLen) + "|" + line.mark.trimmed() + "|" + line.typ.trimmed() + "|" +
                line.comment.trimmed() + "|" + line.commentExpanded.trimmed();
    return text;
}

// The short field has to equal the text, while the expanded one only has to start with it.
bool isComment(const BarlineRecord& line, std::string_view text) {
    return line.code.trimmed() == "C" &&
           (line.comment.trimmed() == text || line.commentExpanded.trimmed().starts_with(text));
}

bool isBar(const BarlineRecord& line, int qty, std::string_view size, Length tag) {
    return line.code.trimmed().empty() && line.qty == qty && line.szGr.trimmed() == size && line.tagLen == tag;
}

// Drops empty lines from the end only. An empty line between two filled ones stays, so the lines
// before the end keep their numbers.
std::vector<BarlineRecord> written(std::vector<BarlineRecord> lines) {
    const auto empty = [](const BarlineRecord& line) {
        return line.code.trimmed().empty() && line.qty == 0 && line.szGr.trimmed().empty() && line.tagLen == 0 &&
               line.mark.trimmed().empty() && line.comment.trimmed().empty() && line.commentExpanded.trimmed().empty();
    };
    while (!lines.empty() && empty(lines.back())) lines.pop_back();
    return lines;
}

// A DXF file is a run of line pairs, a group code and then its value. Codes may be padded with
// spaces and lines may end in CR, so both are trimmed before the code is turned into a number and
// the value compared. A last code without a value is passed over.
void forEachGroup(const std::filesystem::path& path, const std::function<void(int, const std::string&)>& group) {
    std::ifstream file(path);
    std::string code;
    std::string value;
    const auto trim = [](std::string& text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        text.erase(0, text.find_first_not_of(' '));
    };
    while (std::getline(file, code) && std::getline(file, value)) {
        trim(code);
        trim(value);
        group(std::atoi(code.c_str()), value);
    }
}

// Collects one list of corners for each POLYLINE, from the VERTEX entities that follow it.
// Coordinates on the POLYLINE itself are not taken, as inVertex is false there.
std::vector<std::vector<Corner>> polylinesOf(const std::filesystem::path& path) {
    std::vector<std::vector<Corner>> found;
    bool inPolyline = false;
    bool inVertex = false;
    forEachGroup(path, [&](int code, const std::string& value) {
        if (code == 0) {
            // Group 0 starts a new entity. inVertex is set from the old inPolyline before that is
            // renewed, so a VERTEX counts only straight after a POLYLINE or another VERTEX, and
            // any other entity, such as SEQEND, ends the run.
            inVertex = inPolyline && value == "VERTEX";
            if (value == "POLYLINE") found.emplace_back();
            inPolyline = value == "POLYLINE" || inVertex;
        } else if (inVertex && code == 10) {
            // The x of group 10 makes the corner and the y of group 20 completes it, so a vertex's
            // x has to come first.
            found.back().emplace_back(std::stod(value), 0.0);
        } else if (inVertex && code == 20 && !found.back().empty()) {
            found.back().back().second = std::stod(value);
        }
    });
    return found;
}

// Works entity by entity like polylinesOf: group 1 is the text, and groups 10 and 20 are its first
// point. Groups of other entities are passed over, because inText is false until the next TEXT or
// MTEXT.
std::vector<DrawnText> textsOf(const std::filesystem::path& path) {
    std::vector<DrawnText> found;
    bool inText = false;
    forEachGroup(path, [&](int code, const std::string& value) {
        if (code == 0) {
            inText = value == "TEXT" || value == "MTEXT";
            if (inText) found.emplace_back();
        } else if (inText && code == 1) {
            found.back().text = value;
        } else if (inText && code == 10) {
            found.back().at.first = std::stod(value);
        } else if (inText && code == 20) {
            found.back().at.second = std::stod(value);
        }
    });
    return found;
}

// Gives the point a quarter of the way along the longest leg: for the corners 0,0 then 8,0 then
// 8,4 the longest leg is 8 and the point is 2,0. Of legs equally long the first wins, and a bar
// with fewer than two corners gives 0,0.
Corner onLongestLeg(const std::vector<Corner>& bar) {
    Corner best{0, 0};
    double longest = 0;
    for (std::size_t corner = 1; corner < bar.size(); ++corner) {
        const auto& [x0, y0] = bar[corner - 1];
        const auto& [x1, y1] = bar[corner];
        if (std::hypot(x1 - x0, y1 - y0) <= longest) continue;
        longest = std::hypot(x1 - x0, y1 - y0);
        best = {x0 + (x1 - x0) / 4, y0 + (y1 - y0) / 4};
    }
    return best;
}

// Four decimals and the Enter that ends the entry: the point 2,0 is typed as 2.0000,0.0000 and
// Enter.
std::string pointText(Corner point) {
    return fmt::format("{:.4f},{:.4f}\n", point.first, point.second);
}

// Takes a size written like 1920x1080. What sscanf cannot read keeps its default, so "800" alone
// gives 800 x 768.
void ProgramOnDesktop::startAtChosenSize() {
    int width = 1366;
    int height = 768;
    if (const char* display = std::getenv("TORVIK_DESKTOP_DISPLAY"); display && *display)
        std::sscanf(display, "%dx%d", &width, &height);
    startAt(width, height);
}

// Types a whole bar line into the grid, double clicks under the Typ header, and gives two points
// in the drawing before it answers the section view's question. The release has to be open with
// the grid ready for typing. beforeSecondPoint is the pause between the two points.
void ProgramOnDesktop::drawBentBarInSection(Millis beforeSecondPoint) {
    const std::size_t from = traced();
    const std::string line = "\n10\n5\n\n\n501\n17\n\n1\n4\n1\n";
    desktop_->type(line, Millis(40));
    // A loaded computer may read the keys seconds after they were typed, and until it has, the drawing that the
    // opening brought up may still stand over the grid where the double click goes, which the window system then
    // sends to the drawing: the click waits until every key has come in and found its place.
    ASSERT_TRUE(Desktop::within(Millis(30000), [&] {
        // Each of the 22 characters of the line needs a press of its own in the trace. Counting
        // them first matters because awaitKeysPlaced judges only the keys that the trace already
        // shows, and could pass while later ones are still on their way.
        const std::vector<std::string> lines = traceLines(from);
        return std::ranges::count_if(lines, [](const std::string& each) {
                   return each.find(" key id=") != std::string::npos && each.find(" press ") != std::string::npos;
               }) >= std::ssize(line);
    })) << traces();
    ASSERT_TRUE(awaitKeysPlaced(Millis(30000))) << traces();
    std::this_thread::sleep_for(look);
    const ProgramLayout shown = layout();
    const auto typ = std::find_if(shown.columns.begin(), shown.columns.end(),
                                  [](const ProgramLayout::Column& column) { return column.header == "Typ"; });
    ASSERT_NE(typ, shown.columns.end());
    // The click goes to the middle of the column's width, ten pixels below the place traced for
    // the column. The layout is read just before, so the click follows where the column stands
    // now.
    desktop_->doubleClick(typ->place.x + typ->place.width / 2, typ->place.bottom() + 10);
    std::this_thread::sleep_for(look);
    desktop_->type("0,0\n", Millis(40));
    std::this_thread::sleep_for(beforeSecondPoint);
    desktop_->type("@10,0\n", Millis(40));
    ASSERT_TRUE(answer("Draw bar in SECTION VIEW", "\n"));
}

// Makes a folder for this test alone, with the program's home, the traces and the log inside it,
// so that tests side by side do not meet in their files. The random numbers are seeded anew here,
// which lets a test be run again with the same ones.
void ProgramOnDesktop::startAt(int width, int height) {
    random_.seed(desktopSeed());
    // mkdtemp writes the chosen name over the six X in place, so the pattern has to be a string
    // that can be changed, and it holds the folder's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "torvik-desktop-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the display");
    folder_ = pattern;
    home_ = folder_ / "home";
    std::filesystem::create_directories(home_);
    // A computer that cannot give a display skips the test and does not fail it. desktop_ stays
    // empty then, so SetUp must stop at IsSkipped before anything uses it.
    try {
        desktop_ = std::make_unique<Desktop>(width, height, folder_);
    } catch (const DesktopUnavailable& missing) {
        GTEST_SKIP() << "no display for the test: " << missing.what();
    }
}

// The two trace paths are the files that layout and traceLines read, so their names have to stay
// the same here and there. The xcb platform makes Qt open its windows on the X display named by
// DISPLAY.
std::map<std::string, std::string> ProgramOnDesktop::programEnvironment() const {
    return {{"DISPLAY", desktop_->name()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"TORVIK_HOME", home_.string()},
            {"TORVIK_KEY_TRACE", (folder_ / "keys.trace").string()},
            {"TORVIK_LAYOUT_TRACE", (folder_ / "layout.trace").string()},
            {"XDG_RUNTIME_DIR", folder_.string()}};
}

// The order matters: the picture is taken while the windows still stand, the program is stopped
// before its display goes, and the folder is removed last. After a failure the folder stays for a
// look at the traces. A picture that cannot be taken changes nothing in the test's result.
void ProgramOnDesktop::TearDown() {
    // What the display showed when the test failed.
    if (HasFailure() && desktop_) [[maybe_unused]]
        const int shot = std::system(("import -display " + desktop_->name() + " -window root '" +
                                      (folder_ / "failure.png").string() + "' 2>/dev/null")
                                         .c_str());
    if (program_) program_->stop(Millis(5000));
    program_.reset();
    desktop_.reset();
    std::error_code ignored;
    if (!folder_.empty() && !HasFailure()) std::filesystem::remove_all(folder_, ignored);
    if (HasFailure()) std::cout << "The display's files are kept in " << folder_.string() << "\n";
}

// The window on the display is not enough: the keys that follow should come only after a person
// could have read it, so this sleeps on until the moment that whenSeen gives.
ShownWindow ProgramOnDesktop::awaitSeen(std::string_view title) {
    ShownWindow window = desktop_->awaitWindow(title);
    std::this_thread::sleep_until(whenSeen(title, Clock::now()));
    return window;
}

// Looks in the key trace for the last opening whose line holds the title, and for a "seen" line of
// the same step. Once that shows, the moment is now plus look. With no trace, or no such line in
// time, it is the time of showing plus seen, which has mostly or wholly passed by then if the
// trace was waited for.
Clock::time_point ProgramOnDesktop::whenSeen(std::string_view title, Clock::time_point shown) {
    const auto drawn = [&] {
        std::istringstream lines(contentsOf(folder_ / "keys.trace"));
        std::string line;
        std::string step;
        bool seenNow = false;
        while (std::getline(lines, line)) {
            if (line.find(" open ") != std::string::npos && line.find(title) != std::string::npos) {
                step = fieldOf(line, "step");
                // A later opening with the same title starts afresh, so that a box shown before
                // does not count as seen for the new one.
                seenNow = false;
            } else if (!step.empty() && line.find(" seen ") != std::string::npos && fieldOf(line, "step") == step) {
                seenNow = true;
            }
        }
        return seenNow;
    };
    if (std::filesystem::exists(folder_ / "keys.trace") && Desktop::within(seen, drawn)) return Clock::now() + look;
    return shown + seen;
}

// Only a box whose last opening has the kind "on-data" needs a click to get the keyboard; for
// others, or where no opening is traced, there is nothing to do and the result is true. The click
// goes to the widget, or just inside the window's corner if none is named, and the trace must then
// show "taken" for that step within five seconds. False means that the box is gone or never took
// the keyboard.
bool ProgramOnDesktop::giveKeyboardTo(std::string_view title, const std::string& widget) {
    const std::vector<std::string> before = traceLines();
    std::size_t opened = before.size();
    for (std::size_t at = 0; at < before.size(); ++at)
        if (before[at].find(" open ") != std::string::npos && before[at].find(title) != std::string::npos) opened = at;
    if (opened == before.size() || fieldOf(before[opened], "kind") != "on-data") return true;
    const std::optional<ShownWindow> box = desktop_->window(title);
    if (!box) return false;
    const std::string step = fieldOf(before[opened], "step");
    if (widget.empty())
        desktop_->click(box->inside.x + 2, box->inside.y + 2);
    else
        clickOn(widget);
    return Desktop::within(Millis(5000), [&] {
        return std::ranges::any_of(traceLines(opened), [&](const std::string& line) {
            return line.find(" taken ") != std::string::npos && fieldOf(line, "step") == step;
        });
    });
}

// True only if the window took the keyboard and went away after the keys. One that stays open
// gives false, so callers wrap this in ASSERT_TRUE and do not type on into the wrong window.
bool ProgramOnDesktop::answer(std::string_view title, std::string_view keys) {
    awaitSeen(title);
    if (!giveKeyboardTo(title)) return false;
    desktop_->type(keys);
    return desktop_->awaitGone(title);
}

// Typing a job in takes long, so it is done once for each build, display size and number of
// releases, and the finished home is copied for later tests. beforeStart runs with the program
// stopped and the home in place, the moment to change files that the program reads when it starts.
// The release is opened in a fresh start in either case.
void ProgramOnDesktop::makeJobAndOpenRelease(int releases, const std::function<void()>& beforeStart) {
    const std::filesystem::path homes = std::filesystem::path(TORVIK_PROGRAM).parent_path() / "desktop-homes";
    std::filesystem::create_directories(homes);
    const std::string build = buildOf(TORVIK_PROGRAM);
    // The program keeps where its windows stood, which differs from one size of display to another.
    const Rect screen = desktop_->screen();
    // The name joins all that the home depends on, ending for example in -1024x768-1 for one
    // release on that display.
    const std::filesystem::path made = homes / (build + "-" + std::to_string(screen.width) + "x" +
                                                std::to_string(screen.height) + "-" + std::to_string(releases));
    {
        // Tests side by side wait here while the first of them makes the home.
        const HeldLock making(homes / "lock");
        if (!std::filesystem::exists(made)) {
            restartWith({});
            typeJobAndOpenRelease(releases);
            // A home that was only half typed must not be kept for others. Leaving here also gives
            // up the lock, and the next test that waits for it makes the home itself.
            if (HasFatalFailure()) return;
            // Stopped before the copy, so that the files are not written to while they are copied.
            program_->stop(Millis(10000));
            for (const auto& entry : std::filesystem::directory_iterator(homes))
                if (entry.path().filename() != "lock" && !entry.path().filename().string().starts_with(build + "-"))
                    std::filesystem::remove_all(entry.path());
            // Copied under another name and renamed when complete, so a folder with the final name
            // is always a whole home. A part left by a run that broke off is removed first.
            const std::filesystem::path part = made.string() + ".part";
            std::filesystem::remove_all(part);
            std::filesystem::copy(home_, part, std::filesystem::copy_options::recursive);
            std::filesystem::rename(part, made);
        } else {
            // The running program must not hold or write files in the home while it is emptied and
            // filled again.
            if (program_) program_->stop(Millis(10000));
            std::filesystem::remove_all(home_);
            std::filesystem::copy(made, home_, std::filesystem::copy_options::recursive);
        }
    }
    if (beforeStart) {
        if (program_) program_->stop(Millis(10000));
        beforeStart();
    }
    restartOnRelease();
}

// Goes the way a user does from the release picker through the job and releases screens and back
// to the picker, then opens release 1234-1. releases therefore has to be at least 1. Each step
// waits for its window, since keys typed early would go to the one before.
void ProgramOnDesktop::typeJobAndOpenRelease(int releases) {
    Desktop& desktop = *desktop_;
    awaitSeen("Enter Release Number");
    desktop.press("shift+Tab");
    desktop.press("Return");
    ASSERT_TRUE(answer("Job and Releases Screens", "\n"));
    awaitSeen("RIVAVIVIR Screen");
    desktop.type("1234\nHarbor Bridge\nAcme Construction\n", Millis(5));
    // Imperial sizes, and imperial lengths.
    ASSERT_TRUE(answer("Default Value", "y"));
    awaitSeen("RIVAVIVIR Screen");
    desktop.type("\n");
    ASSERT_TRUE(answer("Default Value", "y"));
    awaitSeen("RIVAVIVIR Screen");
    desktop.type("\n");
    std::this_thread::sleep_for(look);
    desktop.press("F1");
    // The F1 before the loop asks for release 1; each later release presses it again once the one
    // before is entered.
    for (int release = 1; release <= releases; ++release) {
        if (release > 1) {
            std::this_thread::sleep_for(look);
            desktop.press("F1");
        }
        ASSERT_TRUE(answer("Add New Release 1234-", "y"));
        awaitSeen("RELEASES Screen");
        desktop.type(std::to_string(release) + "\nRelease " + std::to_string(release) + "\n", Millis(5));
    }
    std::this_thread::sleep_for(look);
    desktop.press("Escape");
    ASSERT_TRUE(answer("Create Detailing (.det) file", "y"));
    awaitSeen("RIVAVIVIR Screen");
    desktop.press("Escape");
    // The release picker stands behind the job screen all along: it is the one in use once the job screen is gone.
    ASSERT_TRUE(desktop.awaitGone("RIVAVIVIR Screen"));
    awaitSeen("Enter Release Number");
    desktop.type("1234-1\n\n");
    ASSERT_TRUE(answer("Text Height", "\n"));
    ASSERT_TRUE(answer("Text Width Scale Factor", "\n"));
    ASSERT_TRUE(answer("Drawing Not Found", "n"));
    awaitSeen("CAD DETAILING");
}

// Stops the old program before the new one starts, as both use the same home, traces and log.
void ProgramOnDesktop::restartWith(const std::map<std::string, std::string>& more) {
    if (program_) program_->stop(Millis(10000));
    std::map<std::string, std::string> environment = programEnvironment();
    // insert leaves a name that is already there as it is, so more can add variables but cannot
    // replace those of programEnvironment.
    environment.insert(more.begin(), more.end());
    program_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{TORVIK_PROGRAM}, environment, folder_ / "program.log");
}

// Rewrites one line, counted from 1, of the first PARMS.TXT found in the home. The file must have
// that line, and the program should be stopped, as the change is made on the disk behind its back.
void ProgramOnDesktop::setPreference(int line, std::string_view value) {
    // A line is 100 characters, its prompt in the first 40 and its value after them, and the lines end in CR LF.
    constexpr std::size_t promptWidth = 40;
    constexpr std::size_t lineWidth = 100;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
        if (entry.path().filename() != "PARMS.TXT") continue;
        std::string bytes = contentsOf(entry.path());
        std::size_t start = 0;
        for (int at = 1; at < line; ++at) start = bytes.find("\r\n", start) + 2;
        std::string changed = bytes.substr(start, promptWidth);
        changed.resize(promptWidth, ' ');
        changed += value;
        // The prompt is kept and the value padded to the full width: 40 characters of prompt, 8 of
        // a value such as JTMUSING and 52 spaces. A value longer than 60 characters is cut off
        // here.
        changed.resize(lineWidth, ' ');
        bytes.replace(start, bytes.find("\r\n", start) - start, changed);
        std::ofstream(entry.path(), std::ios::binary) << bytes;
        return;
    }
    throw std::runtime_error("the home holds no preferences");
}

void ProgramOnDesktop::restartOnRelease() {
    restartWith({});
    openRelease();
}

// The folder and its home stay the same, so whatever the program kept on the first display is
// there on the second. The program goes before its display, and the old display before the new
// one. If the new one does not start, the failure leaves only this method, with desktop_ empty:
// callers must check HasFatalFailure.
void ProgramOnDesktop::restartOnDisplay(int width, int height) {
    if (program_) program_->stop(Millis(10000));
    program_.reset();
    desktop_.reset();
    try {
        desktop_ = std::make_unique<Desktop>(width, height, folder_);
    } catch (const DesktopUnavailable& missing) {
        GTEST_FAIL() << "the second display did not start: " << missing.what();
    }
    restartOnRelease();
}

void ProgramOnDesktop::openRelease() {
    awaitSeen("Enter Release Number");
    desktop_->type("1234-1\n\n");
    finishOpening();
}

void ProgramOnDesktop::finishOpening() {
    ASSERT_TRUE(answer("Text Height", "\n"));
    ASSERT_TRUE(answer("Text Width Scale Factor", "\n"));
    // The drawing was made empty at the first opening, and may not have been written since.
    ASSERT_TRUE(Desktop::within(Millis(30000), [this] {
        return desktop_->window("Drawing Not Found").has_value() || desktop_->window("CAD DETAILING").has_value();
    }));
    // The wait above ends on either window, so the question is answered only where it came up;
    // waiting for it outright would fail whenever the drawing is found.
    if (desktop_->window("Drawing Not Found")) {
        ASSERT_TRUE(answer("Drawing Not Found", "n"));
    }
    awaitSeen("CAD DETAILING");
}

// Read anew at each call, since windows and widgets move: a layout kept from before a drag or F12
// gives old places.
ProgramLayout ProgramOnDesktop::layout() {
    return readLayout(folder_ / "layout.trace");
}

// Waits up to ten seconds for the widget to appear in the trace, as a screen that has just opened
// may not have been written there yet.
Rect ProgramOnDesktop::placeOf(const std::string& widget) {
    std::optional<Rect> found;
    if (!Desktop::within(Millis(10000), [&] {
            const ProgramLayout now = layout();
            if (now.widgets.contains(widget)) found = now.widgets.at(widget);
            return found.has_value();
        }))
        throw std::runtime_error("the layout trace shows no " + widget);
    return *found;
}

void ProgramOnDesktop::clickOn(const std::string& widget) {
    const Rect place = placeOf(widget);
    desktop_->click(place.x + place.width / 2, place.y + place.height / 2);
}

// Listens on a port that the system picks, because the address's port is left at zero; getsockname
// then tells which one it is. No connection is accepted here, yet the system completes up to the
// backlog's number by itself, so a client connects and waits for an answer.
SilentService::SilentService() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(socket_, 16) ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on the loopback address");
    port_ = ntohs(address.sin_port);
}

SilentService::~SilentService() {
    ::close(socket_);
}

// Needs a program that is already running, as it stops it first, and then writes the tracker's
// preferences before the new start reads them. It returns a value, which ASSERT macros do not
// allow, so it throws where a screen does not open. The last key, Down, is not waited on: what it
// brings about is for the caller to watch.
ShownWindow ProgramOnDesktop::releasesScreenWithTracker(const SilentService& tracker) {
    program_->stop(Millis(10000));
    setPreference(480, "JTMUSING");
    setPreference(481, "https://127.0.0.1:" + std::to_string(tracker.port()) + "/");
    restartWith(
        {{"TORVIK_TRACKER_USER", "ann"}, {"TORVIK_TRACKER_PASSWORD", "s3cret"}, {"TORVIK_TRACKER_TIMEOUT", "3000000"}});
    awaitSeen("Enter Release Number");
    desktop_->press("shift+Tab");
    desktop_->press("Return");
    if (!answer("Job and Releases Screens", "\n")) throw std::runtime_error("the jobs screen did not open");
    awaitSeen("RIVAVIVIR Screen");
    desktop_->press("F1");
    const ShownWindow releases = awaitSeen("RELEASES Screen");
    desktop_->press("Down");
    return releases;
}

Rect ProgramOnDesktop::cellOf(int line, const std::string& header) {
    const ProgramLayout shown = layout();
    std::optional<Rect> column;
    std::size_t lin = 0;
    std::size_t index = 0;
    for (const ProgramLayout::Column& each : shown.columns) {
        // index counts the columns of this grid alone, as a row's cells are numbered the same way;
        // counting other tables' columns would read the line number from the wrong cell.
        if (each.table != "zgrid") continue;
        if (each.header == "Lin") lin = index;
        if (each.header == header) column = each.place;
        ++index;
    }
    // A line's number, with " >" where the cursor stands; the rows after the last line show none.
    bool afterTheOneBefore = line == 1;
    for (const ProgramLayout::Row& row : shown.rows) {
        if (row.table != "zgrid" || row.cells.size() <= lin) continue;
        const int number = std::atoi(row.cells[lin].c_str());
        if (column && (number == line || (number == 0 && afterTheOneBefore)))
            return {column->x, row.place.y, column->width, row.place.height};
        afterTheOneBefore = number == line - 1 && number > 0;
    }
    throw std::runtime_error("the grid shows no " + header + " of line " + std::to_string(line));
}

ShownWindow ProgramOnDesktop::detailing() {
    return desktop_->awaitWindow("CAD DETAILING");
}

ShownWindow ProgramOnDesktop::drawing() {
    return desktop_->awaitWindow("Torvik Drawing");
}

// Takes a function and not a window, because the frame has to be asked for again after each drag.
// After three drags without effect the test is marked as failed but runs on, with the frame last
// read.
ShownWindow ProgramOnDesktop::dragged(const std::function<ShownWindow()>& window, int byX, int byY) {
    const ShownWindow before = window();
    // The title bar lies between the outer and the inner top, and half of that is its middle: tops
    // at 185 and 207 give 196.
    const int titleY = before.outer.y + (before.inside.y - before.outer.y) / 2;
    const int titleX = before.inside.x + before.inside.width / 3;
    ShownWindow moved = before;
    const auto hasMoved = [&] {
        moved = window();
        return moved.outer != before.outer;
    };
    // A window manager that is kept busy can miss a drag, and the user drags again.
    bool done = false;
    for (int drag = 1; drag <= 3 && !done; ++drag) {
        desktop_->drag(titleX, titleY, titleX + byX, titleY + byY);
        done = Desktop::within(Millis(5000), hasMoved);
    }
    EXPECT_TRUE(done) << "the drag did not move " << before.title;
    return moved;
}

// The window system can move a window before the program hears of it. This waits until the
// program's own layout trace gives the new place, compared with the inside frame, without the
// title bar. name is the window's name in that trace, not its title.
bool ProgramOnDesktop::awaitSeenBy(const std::string& name, const ShownWindow& window) {
    return Desktop::within(Millis(10000), [&] {
        const ProgramLayout now = layout();
        return now.windows.contains(name) && now.windows.at(name) == window.inside;
    });
}

// Compares names without regard to case and gives an empty path if no file fits, which callers
// have to check before they open it.
std::filesystem::path ProgramOnDesktop::fileOf(const std::string& name) {
    const auto upper = [](std::string text) {
        // toupper is defined only for values of unsigned char, so a letter outside ASCII must not
        // reach it as a negative char.
        std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
        return text;
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
        if (upper(entry.path().filename().string()) == upper(name)) return entry.path();
    return {};
}

std::vector<BarlineRecord> ProgramOnDesktop::savedLines(const std::string& release) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
        if (entry.path().filename() != release + ".DET") continue;
        const std::string bytes = contentsOf(entry.path());
        // min keeps the start within the file: a file shorter than the header gives the decoder an
        // empty text, where substr would otherwise throw.
        return decodeRecords<BarlineRecord>(std::string_view(bytes).substr(std::min(bytes.size(), barListHeaderSize)));
    }
    throw std::runtime_error("no file of release " + release);
}

// Replays the key trace and lists the boxes that a key closed before a reader could have read
// them. Each open step gathers when it was first seen and when the last key delivered to its
// window was pressed; the two are compared when the step ends. Prompts are left out, as typing
// ahead is meant for them.
std::vector<std::string> ProgramOnDesktop::answeredUnseenByTrace() {
    struct Step {
        std::string window;
        bool prompt = false; ///< A command's own, which takes what is typed ahead for it.
        std::optional<double> seen;
        std::optional<double> typed; ///< When the last key given to it was pressed.
    };
    // Counted in the trace's own time: for a box seen at 1000, a key pressed at 1500 puts it in
    // the list and one pressed at 1600 does not.
    constexpr double reading = 600;
    std::map<std::string, Step> steps;
    std::map<std::string, double> typed;
    std::vector<std::string> unseen;
    std::istringstream lines(contentsOf(folder_ / "keys.trace"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        double at = 0;
        std::string event;
        words >> at >> event;
        const std::string step = fieldOf(line, "step");
        if (event == "open") steps[step] = {fieldOf(line, "window"), fieldOf(line, "kind") == "prompt", {}, {}};
        if (event == "prompt" && steps.contains(step)) steps[step].prompt = true;
        if (event == "seen" && steps.contains(step) && !steps[step].seen) steps[step].seen = at;
        // The time of the press is kept by key, because a key can be delivered long after it was
        // typed, and it is the typing that tells whether the user had seen the box.
        if (event == "key" && line.find(" press ") != std::string::npos)
            typed[fieldOf(line, "id")] = std::stod(fieldOf(line, "typed"));
        if (event == "deliver") {
            // The line has the window's title quoted after the widget: the whole rest of the line is <where>.
            const std::size_t to = line.find(" to=");
            const std::string window = to == std::string::npos ? std::string() : windowOf(line.substr(to + 4));
            // A delivery names a window and not a step, so the key is noted for every open step
            // with that title.
            for (auto& [number, open] : steps)
                if (open.window == window && typed.contains(fieldOf(line, "id")))
                    open.typed = typed[fieldOf(line, "id")];
        }
        if (event == "end" && fieldOf(line, "by") == "key" && steps.contains(step)) {
            const Step& ended = steps[step];
            // A box that ends by a key without ever being seen is listed too, whatever the time of
            // the key.
            if (!ended.prompt && ended.typed && (!ended.seen || *ended.typed < *ended.seen + reading))
                unseen.push_back(ended.window + " (step " + step + ")");
            steps.erase(step);
        }
    }
    return unseen;
}

// Keeps the last event of each key in the whole trace. A key is placed once that is "deliver" or
// "drop"; after "key", "wait" or "untaken" it is still on its way.
bool ProgramOnDesktop::awaitKeysPlaced(Millis limit) {
    return Desktop::within(limit, [&] {
        std::map<std::string, std::string> last;
        std::istringstream lines(contentsOf(folder_ / "keys.trace"));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            double at = 0;
            std::string event;
            words >> at >> event;
            if (event == "key" || event == "wait" || event == "deliver" || event == "drop" || event == "untaken")
                last[fieldOf(line, "id")] = event;
        }
        // A trace without keys does not count as placed, or the wait would end before the first
        // key had come in.
        return !last.empty() && std::ranges::all_of(last, [](const auto& key) {
            return key.second == "deliver" || key.second == "drop";
        });
    });
}

// Waits for the typed keys first, since a save clicked before them would leave out what they
// enter. The file is then read until it holds atLeast lines, without the empty ones at its end.
// After five seconds the lines last read are returned even if they are fewer, so that the test can
// show them.
std::vector<BarlineRecord> ProgramOnDesktop::saved(std::size_t atLeast) {
    EXPECT_TRUE(awaitKeysPlaced(Millis(30000))) << "keys still wait\n" << traces();
    std::this_thread::sleep_for(look);
    clickOn("cmdSavefile");
    std::vector<BarlineRecord> lines;
    Desktop::within(Millis(5000), [&] { return (lines = written(savedLines())).size() >= atLeast; });
    return lines;
}

// from is a count of lines to pass over, as traced gives it; a count at or beyond the end gives no
// lines.
std::vector<std::string> ProgramOnDesktop::traceLines(std::size_t from) {
    std::istringstream text(contentsOf(folder_ / "keys.trace"));
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::string line; std::getline(text, line);)
        if (at++ >= from) lines.push_back(line);
    return lines;
}

// Taken just before an action, this number lets later reads look only at what the action brought
// about, and not at an earlier box with the same title.
std::size_t ProgramOnDesktop::traced() {
    return traceLines().size();
}

// Gives the trace's lines on lost input, each on a line of its own for the failure message, or an
// empty text if nothing was lost. Only keys pressed since from and clicks count, along with the
// notices of dropped keys.
std::string ProgramOnDesktop::droppedSince(std::size_t from) {
    std::set<std::string> presses;
    std::string dropped;
    for (const std::string& line : traceLines(from)) {
        std::istringstream words(line);
        std::string moment;
        std::string event;
        std::string id;
        words >> moment >> event >> id;
        // Ids are gathered from press lines alone, so the drop of a key whose press is not among
        // them is not reported.
        if (event == "key" && line.find(" press ") != std::string::npos) presses.insert(id);
        // A held key's repeats are dropped by design: they are not typed into a wait.
        const bool repeat = line.ends_with(" repeat");
        const bool press = presses.contains(id) || id == "click";
        if ((event == "drop" && press && !repeat) || (event == "notice" && id == "dropped")) dropped += "\n  " + line;
    }
    return dropped;
}

// Unlike giveKeyboardTo this clicks nothing and only waits. It looks at the last opening traced
// when it is called, so the box must be open by then, or the result is false at once. A "taken"
// line that came before the call counts as well.
bool ProgramOnDesktop::awaitKeyboardTaken(std::string_view title, Millis limit) {
    const std::vector<std::string> before = traceLines();
    std::size_t opened = before.size();
    for (std::size_t at = 0; at < before.size(); ++at)
        if (before[at].find(" open ") != std::string::npos && before[at].find(title) != std::string::npos) opened = at;
    if (opened == before.size()) return false;
    const std::string step = fieldOf(before[opened], "step");
    return Desktop::within(limit, [&] {
        return std::ranges::any_of(traceLines(opened), [&](const std::string& line) {
            return line.find(" taken ") != std::string::npos && fieldOf(line, "step") == step;
        });
    });
}

// Gives the step of the first matching opening since from, which awaitEnded and momentOf take to
// follow that one box. The title is looked for in the window field alone, so the same words
// elsewhere in the line do not match. An empty text means that the time ran out.
std::string ProgramOnDesktop::awaitOpened(std::string_view title, std::size_t from, Millis limit) {
    std::string step;
    Desktop::within(limit, [&] {
        for (const std::string& line : traceLines(from))
            if (line.find(" open ") != std::string::npos && fieldOf(line, "window").find(title) != std::string::npos)
                return !(step = fieldOf(line, "step")).empty();
        return false;
    });
    return step;
}

// Gives the at= time of the first line since from that tells of one of the events, whichever comes
// first in the trace, or nothing.
std::optional<double> ProgramOnDesktop::momentOf(std::size_t from, std::initializer_list<std::string_view> events,
                                                 const std::string& step) {
    // The space after the number keeps step 4 from matching step 41. Without a step, only events
    // that are followed directly by their time match.
    const std::string after = step.empty() ? " at=" : " step=" + step + " ";
    for (const std::string& line : traceLines(from))
        for (const std::string_view event : events)
            if (line.find(" " + std::string(event) + after) != std::string::npos &&
                line.find(" at=") != std::string::npos)
                return std::stod(line.substr(line.find(" at=") + 4));
    return std::nullopt;
}

// Searches the whole trace, so a step that ended before the call is found at once.
bool ProgramOnDesktop::awaitEnded(const std::string& step, Millis limit) {
    return Desktop::within(limit, [&] {
        return std::ranges::any_of(traceLines(), [&](const std::string& line) {
            return line.find(" end ") != std::string::npos && fieldOf(line, "step") == step;
        });
    });
}

// Meant to be streamed into an assertion, which asks for it only on failure, so the files are read
// as they stand at that moment.
std::string ProgramOnDesktop::traces() {
    return "program log:\n" + lastLines(contentsOf(folder_ / "program.log"), 20) + "\nkey trace:\n" +
           lastLines(contentsOf(folder_ / "keys.trace"), 40);
}

} // namespace torvik
