/*
 * Lays out one copy of a landscape bar list. The lines are first sorted into groups of indices
 * into the list, and each group is then printed as its own section, with the notes and totals left
 * to the closing block. The groups, the notes and the current section are state of the copy
 * object, so sorting and note preparation must come before any printing. Page turns go through
 * newListPage, which reads the current section to decide on the column headings.
 */
#include "print/barliststyles/landscape_list.h"

#include "barlist/totals/report_texts.h"
#include "barlist/totals/weighing.h"
#include "bends/catalogue/bend_code.h"
#include "core/lines/line_kinds.h"
#include "core/materials/coatings.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"
#include "print/barliststyles/landscape_copy.h"
#include "print/barliststyles/landscape_heading.h"
#include "print/barliststyles/styled_summary.h"

#include <algorithm>

namespace torvik {
namespace landscapeList {

int LandscapeCopy::layOut() {
    classify();
    prepareNotes();
    printBentSection(bent_, StyledSection::Bent);
    printStraightSection();
    if (!special_.empty()) {
        previousSize_.clear();
        section_ = StyledSection::Special;
        printBentSection(special_, StyledSection::Special);
    }
    printOtherLines();
    printClosingBlock();
    heading_.finish(pageNumber_ - (uncountedPage_ ? 1 : 0));
    return heading_.barListNumber();
}

bool LandscapeCopy::isSpecial(const BarlineRecord& line) const {
    if (!settings_.styledListSpecialLines || !lineIsRebar(line, shop_)) return false;
    return isSpecialTypeCode(BendCode(line.typ)) || !line.lab.blank();
}

// The size is brought into the job's size mode before it is held against the limit, so the limit
// counts in that mode's numbers. A size that reads as 0 is not light.
bool LandscapeCopy::isLightBent(const BarlineRecord& line) const {
    int size = barSizeNumber(line.szGr.trimmed());
    if (units_.job.sizes != SizeMode::Imperial) size = sizeModeConvert(size, units_.job);
    return size > 0 && size <= settings_.styledListSizeLimit;
}

void LandscapeCopy::classify() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const BarlineRecord& line = lines_[i];
        if (!lineIsAcc(line) && !lineIsActive(line, shop_)) continue;
        if (isSpecial(line))
            special_.push_back(i);
        else if (lineIsRebar(line, shop_))
            (line.typ.blank() ? straight_ : bent_).push_back(i);
        else
            other_.push_back(i);
    }
    if (settings_.styledListSizeLimit <= 0) return;
    const auto light = std::ranges::find_if(bent_, [&](std::size_t i) { return isLightBent(lines_[i]); });
    if (light != bent_.begin() && light != bent_.end()) lightBreakAfter_ = *(light - 1);
}

void LandscapeCopy::prepareNotes() {
    const bool joined = settings_.releaseNoteLines;
    for (const auto& note : list_.release.note) {
        std::string text = joined ? rTrimNulls(note.raw()) : note.trimmed();
        // Blank notes are dropped only ahead of the first filled one; later blanks stay, since the
        // swap below goes by position.
        if (notes_.empty() && isBlank(text)) continue;
        notes_.push_back(std::move(text));
    }
    // One company style keeps its eighth and ninth notes the other way round; every copy shows them so.
    if (settings_.companyStyle == 38 && settings_.printCellTable && notes_.size() >= 8 && !isBlank(notes_[7])) {
        // With exactly 8 notes there is no ninth to swap with, so an empty one is added first.
        notes_.resize(std::max<std::size_t>(notes_.size(), 9));
        std::swap(notes_[7], notes_[8]);
    }
    if (joined && notes_.size() == 10) notes_.pop_back();
    while (!notes_.empty() && isBlank(notes_.back())) notes_.pop_back();
}

bool LandscapeCopy::skipsSummary() const {
    return shop_.variants.customerNoSummaryInBatch && list_.jobBatch &&
           (settings_.styledListPageFlag || settings_.weightSummaryEstimateForm) && hidesWeights();
}

void LandscapeCopy::newListPage() {
    if (pageNumber_ == 0) skipSummary_ = skipsSummary();
    sheet_.turnPage();
    // The count that the summary returned is added to the next page's number: after page 1 with a
    // count of 2, the next page is 4.
    pageNumber_ += 1 + continuations_;
    continuations_ = 0;
    heading_.print(pageNumber_, section_);
    if (skipSummary_) {
        if (section_ == StyledSection::Bent || section_ == StyledSection::Special) printBentHeadings();
        return;
    }
    if (!customerCopy() && pageNumber_ == 1) {
        heading_.printInfoBox();
        sheet_.lineCount = 2;
    }
    if (customerCopy()) return;
    if (pageNumber_ == 1) {
        continuations_ = printStyledWeightSummary(sheet_, lines(), styledSummaryOptionsOf(list_));
        // This call goes one level deep: the page number is past 1 by then, so the summary is not
        // printed again.
        if (settings_.styledListPageFlag || settings_.weightSummaryEstimateForm) return newListPage();
    }
    if (section_ == StyledSection::Bent || section_ == StyledSection::Special) printBentHeadings();
}

} // namespace landscapeList

int layOutLandscapeList(Canvas& canvas, const PlannedBarlist& list, int copy, int barListNumber) {
    return landscapeList::LandscapeCopy(canvas, list, copy, barListNumber).layOut();
}

} // namespace torvik
