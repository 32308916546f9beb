#pragma once

#include "core/dates/date_time.h"
#include "core/lengths/units.h"
#include "core/records/barline_record.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/settings/companies.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The placing lists and the other detailing printouts of the open release.
namespace torvik {

class Disk;
class Prompter;
struct Settings;
struct Shop;

enum class DetailingLayout : std::uint8_t {
    Portrait,
    Landscape,
    CutSheet,
    Tabloid,
    Legal,
    BendingDetails,
    LabelList,
    VaryingStraightBars,
};

/// The font in which a layout prints its lists: the shop's report font, but on the portrait placing list the font of
/// its printed lists, 7.2 points unless the shop gives a size.
struct DetailingFont {
    std::string name;
    double size = 0; ///< points
};
DetailingFont detailingFont(DetailingLayout layout, const Settings& settings);

/// The first columns of the cut sheet: the quantity alone, or with the bars of the line, its label, its Rq at the
/// left, or its label and its Rq. The label list shows the label in the same way.
enum class CutSheetColumns : std::uint8_t { Standard, Bars, Label, Req, LabelReq };

/// What the shop's column settings come to for a layout. The later variants win, and only the cut sheet and the label
/// list have any.
CutSheetColumns cutSheetColumns(DetailingLayout layout, const Shop& shop);

/// What the "Detailing Printout Choices" dialog shows and hands back.
struct DetailingChoices {
    DetailingLayout layout = DetailingLayout::Portrait;
    bool imperialLengths = true;
    bool imperialSizes = true;
    bool pounds = true;
    bool totalsPage = true;
    bool onlyTotalsPage = false;
    int firstLine = 1;
    int lastLine = 0; ///< Before the dialog: the number of lines of the release.
    bool suppressPageNumbers = false;
    bool hideWeights = false;
    bool bendTypes = false;
    bool cancelled = false;
    /// The shop works by piece marks: the first two layouts are its iron list and piecemark tags.
    bool pieceMarkNames = false;
    /// Hard-metric sizes have no other names to print.
    bool sizesFixed = false;
};

/// The choices with which the dialog opens for a job in these units.
DetailingChoices presetDetailingChoices(Units units, int lineCount, const Shop& shop);

/// Line numbers as the dialog refuses them, the end tested against a refused start put back to 1; empty when both
/// are good.
std::vector<std::string> invalidLineRange(double first, double last, int lineCount);

/// Everything that a detailing printout is made from, with every question answered.
struct DetailingRequest {
    const Shop& shop;
    const Disk& disk;
    const JobRecord& job;
    const ReleaseRecord& release;
    DetailingChoices choices;
    Units units{};
    DateTime today{};
    CompanyProfile company{};

    std::string placingTitle{};
    bool headingEveryPage = true;
    /// The bending details draw each bar large, with its dimensions on the shape.
    bool shapesOverlaid = false;
    /// What the sheets show beside each line: nothing, its bend shape, its REL field or its weight.
    enum class LineColumn : std::uint8_t { None, Shape, Rel, Weight } lineColumn = LineColumn::None;

    CutSheetColumns columns = CutSheetColumns::Standard;
    /// The totals keep each coating of a size on a row of its own.
    bool breakoutByCoating = false;
    /// The totals chart stands under the lines of the one sheet.
    bool chartOnPageOne = false;

    std::string labelTitle{};
    std::string labelRelease{}; ///< "Release 1234-5", or nothing
    bool labelNotes = true;
    double labelIndent = 0; ///< Tenths of an inch, at the left of the label list.

    bool convertsLengths() const { return choices.imperialLengths != units.imperial(); }
    /// From the job's unit of weight to the printed one.
    double weightFactor() const;
    bool printsPounds() const {
        return choices.layout == DetailingLayout::Legal ? choices.pounds : units.imperial() != convertsLengths();
    }
};

/// The lines from the first chosen to the last chosen that holds something.
std::span<const BarlineRecord> linesInChosenRange(std::span<const BarlineRecord> lines, const DetailingChoices& choices,
                                                  Units units);

/// The lines in the chosen range as the printout lists them: multipliers folded together, empty lines as empty
/// notes and, for the bending details, each bent bar once.
/// A sort that stops at a size/grade not on file is told, and the lines print unsorted.
std::vector<BarlineRecord> preparePrintLines(std::span<const BarlineRecord> lines, const DetailingChoices& choices,
                                             Units units, const Shop& shop, Prompter& prompter);

/// Pairs of first and last positions in the list, from 1, as "10,22,124,148" gives them: blank for none, nothing
/// when the answer is refused. Each range must start below its end, and the ranges must rise and lie in the list.
std::optional<std::vector<std::pair<int, int>>> readSortRanges(std::string_view answer, int lineCount);

/// The lines with each range sorted and accumulated in its place.
std::vector<BarlineRecord> accumulateRanges(std::vector<BarlineRecord> lines,
                                            const std::vector<std::pair<int, int>>& ranges, Units units,
                                            const Shop& shop);

/// A picture that a note of the 8.5 x 14 list names: "WALL.WMF 3X2 @1.5" is 3 inches high and 2 wide, 1.5 inches
/// from the left. Sizes above 15 are millimetres. Only a file of the misc folder itself is named.
struct PictureNote {
    std::string file;
    double left = 0; ///< Inches.
    double height = 0;
    double width = 0;
};

/// The text of a note marked as a picture. Nothing for one without the mark, or whose file lies outside the folder.
std::optional<PictureNote> readPictureNote(std::string_view note);

/// The mark of a picture note.
inline constexpr std::string_view pictureNoteMark = "@@ABCWXYZ@@";

/// What the markers at the start of a line's notes ask for. They are taken out of the notes.
struct NoteMarkers {
    bool pageBreak = false;
    bool bold = false;
    int revisions = 0; ///< The carets, each a revision.
};

/// "`>" alone starts a new page; "```" hides the long note; "``" prints the line in bold italics.
NoteMarkers takeNoteMarkers(BarlineRecord& line);
bool isPageBreakMarker(const BarlineRecord& line);

} // namespace torvik
