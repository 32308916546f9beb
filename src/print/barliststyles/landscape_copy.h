#pragma once

#include "core/materials/print_texts.h"
#include "core/numbers/number_format.h"
#include "core/records/barline_record.h"
#include "core/records/dimensions.h"
#include "core/shop.h"
#include "print/barlist/planned_barlist.h"
#include "print/barlist/print_units.h"
#include "print/barliststyles/landscape_heading.h"
#include "print/barliststyles/styled_sheet.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace torvik {

class Canvas;

namespace landscapeList {

/// The cells of a line of the list: 1 quantity, 2 size, 3 length, 4 mark, 5 type, 6 to 16 the dimensions A to K,
/// 17 the weight, and 0 for R.
struct LineCells {
    std::array<std::string, 18> texts;
    std::array<int, 18> eighths{}; ///< Odd eighths of an inch that a dimension shows after its text.
    std::string& operator[](std::size_t cell) { return texts[cell]; }
    const std::string& operator[](std::size_t cell) const { return texts[cell]; }
};

constexpr std::size_t weightCell = 17;

/// One copy of the landscape bar list as it is laid out: its lines sorted into sections, then each section page by
/// page.
class LandscapeCopy {
public:
    LandscapeCopy(Canvas& canvas, const PlannedBarlist& list, int copy, int barListNumber)
        : list_(list), shop_(list.shop), settings_(list.shop.settings), units_(list.units),
          sheet_(canvas, list, settings_.styledListTallHeading ? 14 : 11, settings_.styledListTallHeading ? 22 : 24),
          heading_(sheet_, copy, barListNumber), copy_(copy), lines_(list.lines.begin(), list.lines.end()) {}

    int layOut();

private:
    bool hidesWeights() const { return settings_.weightColumnBlank || list_.choices.hideWeights; }
    bool customerCopy() const { return list_.companyVariant && copy_ > 1; }
    std::span<const BarlineRecord> lines() const { return lines_; }

    bool isSpecial(const BarlineRecord& line) const;
    bool isLightBent(const BarlineRecord& line) const;
    void classify();
    void prepareNotes();

    // Pages (landscape_list.cpp, as the sorting above).

    /// In a job's batch, one customer's summary-first copies whose weights are hidden skip the summary altogether.
    bool skipsSummary() const;
    void newListPage();

    // Cells (landscape_cells.cpp).

    std::string lengthText(const BarlineRecord& line) const;
    PrintTexts printTexts(const BarlineRecord& line) const;

    /// A size under a name of its own, a smooth bar for one, prints its long name where that says more than the size;
    /// where it does not, the size is marked smooth unless the shop prints the name alone.
    std::string altNameText(const PrintTexts& texts) const;
    std::string sizeText(const BarlineRecord& line) const;
    std::string weightText(double weight) const { return hidesWeights() ? "" : numberField(weight, 6); }

    std::string dimensionText(const BarlineRecord& line, const Dimensions& dims, Dim dim) const;
    LineCells bentCells(const BarlineRecord& line) const;

    /// Cells too wide for their place give way to their neighbours, and F makes room for R beneath it.
    void printFitted(const LineCells& cells, double y, bool ruled);
    void printPlain(const LineCells& cells, double y, bool ruled);
    void printBentHeadings();
    void printMeshHeadings();

    // The bent and special sections (landscape_bent_sections.cpp).

    bool varyMessages() const { return list_.varyGroupMessages; }

    void printBentSection(const std::vector<std::size_t>& section, StyledSection kind);
    void printBentLine(std::size_t i, bool last);

    // The straight table (landscape_straight_table.cpp).

    struct Table {
        std::vector<long> slots; ///< 0 empty, i + 1 line i, -(i + 1) the vary group that line i opens
        std::size_t used = 0;
        int start = 0;
        int height = 0;
    };
    void startTable();

    /// False when the line does not fit; the table is then as it was.
    bool place(std::size_t i);
    std::vector<StyledCell> entryCells(long slot, double x) const;
    std::string straightSizeText(const BarlineRecord& line) const;
    void printEntry(long slot, int column, int row);
    void printTableHeadings(double x);
    void flushTable();
    void printStraightSection();

    // The other lines and the closing block (landscape_closing.cpp).

    void printOtherLine(BarlineRecord line);
    void printOtherLines();
    void printTextLine(const std::string& text);
    void printClosingBlock();
    void printNotes();
    void printReceipt(const std::vector<std::string>& receipt);
    const PlannedBarlist& list_;
    const Shop& shop_;
    const Settings& settings_;
    PrintUnits units_;
    StyledSheet sheet_;
    LandscapeHeading heading_;
    int copy_;
    std::vector<BarlineRecord> lines_;
    std::vector<std::size_t> bent_, straight_, special_, other_;
    std::optional<std::size_t> lightBreakAfter_;
    std::vector<std::string> notes_;
    StyledSection section_ = StyledSection::Bent;
    int pageNumber_ = 0;
    int continuations_ = 0;
    bool uncountedPage_ = false;
    bool bentPrinted_ = false;
    bool endedNearPageEnd_ = false;
    bool skipSummary_ = false;
    std::string previousSize_;
    Table table_;
};

} // namespace landscapeList
} // namespace torvik
