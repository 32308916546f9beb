// Typing in the bar-list grid. The first line gives the job's modes ("IIY"). Each further line is typed into the cell
// under the cursor and ended by Enter, or by the key that follows it in braces ("12{Down}"). "@9" clicks the field of
// that number, and the lines that begin with "!" are the commands below.
#include "barlist/edit/entry_dialogs.h"
#include "barlist/functions/popup/function_popup.h"
#include "barlist/grid/entry_controller.h"
#include "barlist/list/release_contents.h"
#include "core/lengths/length_entry.h"
#include "core/numbers/whole_numbers.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"
#include "support/scripted_link.h"

#include <algorithm>

namespace torvik {
namespace {

/// In the order of GridKey.
constexpr std::string_view keyNames[] = {"Enter}",  "Tab}",  "Backtab}", "Left}", "Right}", "Up}",  "Down}", "PgUp}",
                                         "PgDown}", "Home}", "End}",     "Ins}",  "Del}",   "Esc}", "Plus}", "F9}"};

// Stands in for the screen around the grid: the engine and the controller both get this object to
// call back. Typed lines and dialog answers come from one script, so a ">" line that no question
// has taken is typed into the cell like any other.
class Typist : private EntryDialogs, private EntryListener {
public:
    Typist(std::string_view input, const TestWorkstation& starter) : station_(input, starter) {
        // The first line is used up here, before the release starts, so typeAll() begins with the
        // second.
        release_.job = jobInModes(script_.nextLine());
        drawing_.available = false;
        controller_.startRelease();
        controller_.setUpGrid({}, rowsPerPage);
    }

    void typeAll() {
        while (!script_.ended()) {
            // A refused line does not end the run: the checks below still apply, and the next line
            // meets whatever state the refusal left.
            unlessRefused([this] { obey(script_.nextLine()); });
            controller_.keepInList();
            const LineNo last = release_.list.size();
            requireInvariant(last <= maxBarLines && release_.list[last].line == last, "the lines are numbered");
            requireInvariant(controller_.page().shows(controller_.cursor().line), "the cursor is on the page");
        }
        requireListReloads({release_.job, release_.release}, release_.list.lines(), station_);
        useList({release_.job, release_.release}, release_.list.lines(), station_);
    }

private:
    static constexpr int rowsPerPage = 5;

    void obey(std::string_view line) {
        if (!line.starts_with('@') && !line.starts_with('!')) return type(line);
        // A command needs the open entry finished first; if that fails, the command is dropped.
        if (!controller_.finishEntry()) return;
        if (line.starts_with('@')) {
            // Clamped before the cast, so that a number outside the fields makes no invalid Field:
            // "@999" goes to Comment, "@-3" to field 0.
            const int field = std::clamp(leadingWholeNumber(line.substr(1)), 0, static_cast<int>(Field::Comment));
            controller_.moveTo({controller_.cursor().line, controller_.layout().shown(static_cast<Field>(field))});
        }
        // takesPreference() is called for its effect too. The grid is then laid out anew, and
        // since only "!acc" asks for accessories, a preference line after it brings the layout
        // without them back.
        if (station_.takesPreference(line) || line == "!acc")
            controller_.setUpGrid({.accessories = line == "!acc"}, rowsPerPage);
        if (line == "!scan") engine_.errorAndAdjustmentScan();
        if (line == "!recompute") engine_.massageAllBentLines();
    }

    // takeUpTo() leaves the key's name in `line` with its closing brace: "20-6{Down}" gives the
    // text "20-6" and the name "Down}", which is at index 6 of keyNames and so becomes the GridKey
    // of value 6. A line without a brace leaves an empty name, which is not found and means Enter,
    // as does an unknown name. The text is cut to the limit of the column that the cursor is in
    // before the key is pressed.
    void type(std::string_view line) {
        const std::string_view text = takeUpTo('{', line).substr(0, controller_.currentColumn().limit);
        const auto* name = std::ranges::find(keyNames, line);
        const GridKey key = name == std::end(keyNames) ? GridKey::Enter : static_cast<GridKey>(name - keyNames);
        controller_.press(key, text.empty() ? Typing{} : Typing{std::string(text)});
    }

    std::optional<Length> calculateLength(Length, Units units) override {
        const auto answer = script_.nextAnswer();
        return answer ? std::optional(lengthOfText(*answer, units, station_.shop)) : std::nullopt;
    }
    std::optional<int> calculateQuantity(int, Length, Length, Units) override {
        const auto answer = script_.nextAnswer();
        return answer ? std::optional(leadingWholeNumber(*answer)) : std::nullopt;
    }
    std::optional<std::string> pickBendType() override { return script_.nextAnswer(); }
    std::optional<FunctionCode> pickFunctionCode() override { return std::nullopt; }
    // Walks the prompts in the popup's order, starting from 0, the place before the first. A
    // cancelled prompt stops the walk, but what was entered until then still counts: two answers
    // and a cancel give true, an immediate cancel gives false.
    bool askFunctionInputs(LineNo, FunctionPopup& popup) override {
        bool answered = false;
        for (auto input = popup.nextInput(0); input; input = popup.nextInput(*input)) {
            const auto answer = script_.nextAnswer();
            if (!answer) break;
            popup.enter(*input, *answer, script_);
            answered = true;
        }
        return answered;
    }
    void showReport(const std::string&, const std::vector<std::string>&) override {}
    void showNotice(const std::string&) override {}

    void showEntryState() override {}
    void aboutToLeaveLine() override {}
    void cellLeft() override {}

    // The order of these members matters, because they are built from top to bottom: the script
    // belongs to the station, the link needs the release's list, the engine needs the link, and
    // the controller needs the engine.
    FuzzedWorkstation station_;
    FuzzScript& script_ = station_.script;
    ReleaseContents release_;
    ScriptedLink drawing_{release_.list};
    EditEngine engine_{release_, station_.workstation, *this, drawing_};
    EntryController controller_{release_, station_.workstation, engine_, drawing_, *this};
};

void run(std::string_view input, const TestWorkstation& starter) {
    Typist(input, starter).typeAll();
}

std::vector<std::string> seeds(const TestWorkstation&) {
    const std::string bar = "@9\n12\n5\n20-6{Down}\n";
    const std::string bent = "@9\n4\n4\n@13\nA1\n17\n@17\n2-6\n3\n1-3{Down}\n";
    std::vector<std::string> scripts{
        "IIY\n" + bar + bent + "{Up}\n@7\n{Ins}\n{Del}\n>y\n!scan\n!recompute\n{Home}\n{Home}\n{End}\n",
        "SM\n@9\n10\n16\n6.5\n@13\nB1\nT2\n\n\n300\n400\n\n\n\n\n{Down}\n",
        "HM\n@9\n10\n15\n25000{Down}\n>y\n>y\n",
        "II\n" + bent + "@9\n3\n@13\nA1\n>y\n{Down}\n@8\nC\nSOUTH WALL\n@8\n{Ins}\n",
        "II\n@10\n5\n@8\nGRID\n>40\n>1\n>30\n>-8\n{F9}\n@8\nVARY\n>5\n>10\n>20\n",
        "II\n!acc\n@9\n20\nACC\nEA\n3\nCHAIRS\n",
        "II\n!pref 100 Y\n!cad 20 Y\n@0\nT\nAB\nE\n@5\n2\n3\n" + bar + "@9\n1\n5\n130{Down}\n>y\n>y\n",
    };
    // A quantity may bring its own answers: "QS" is typed, and ">60" is then ready for a question
    // it may raise. Answers left over are typed as text.
    for (const char* quantity : {"QS\n>60\n>2\n>3\n>200", "MA\n>23-6+2-4\n>4", "12X4", "20-00,12", "--\n>7", "V"})
        scripts.push_back("II\n" + bar + "@9\n" + quantity + "\n>5\n>y\n5\n10{Down}\n");
    for (const char* type : {"1", "2", "3", "9", "10", "19", "25", "S3", "S11", "T1", "T3", "SP", "X", "?\n>4"})
        scripts.push_back("IIY\n@9\n6\n5\n@13\nM1\n" + std::string(type) + "\n\nS90\n4\n2-3\n12D\n1,3\n-9\n-7\n8\n\n");
    return scripts;
}

} // namespace

FuzzTarget entryTarget() {
    return {"entry", run, seeds};
}

} // namespace torvik
