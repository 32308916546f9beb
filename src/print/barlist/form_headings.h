#pragma once

#include "print/barlist/heading_texts.h"

// The headings that are set out as forms. Where one takes a `release`, that is the record with the bar-list number for
// its drawing number.
namespace torvik {

/// Only the values: their titles are on the pre-printed form.
void addPrintedFormHeading(HeadingTexts& heading, const JobRecord& job, const ReleaseRecord& release);

void addCutSheetHeading(HeadingTexts& heading, BarlistSheet& sheet);
/// The box of nine further fields under it. Returns the y at which it ends.
double printCutSheetBlock(BarlistSheet& sheet, const ReleaseRecord& release);

/// The heading of customer style 101.
void addLetterhead(HeadingTexts& heading, BarlistSheet& sheet, const ReleaseRecord& release, bool hasEpoxyLines);

} // namespace torvik
