#pragma once

namespace torvik {

class Prompter;

/// The title of a notice that is meant to be read through.
inline constexpr const char* studyNoticeTitle = "BEFORE you click okay, first READ this CAREFULLY!";

/// Explains a panel's vertical zones, whenever "?" is typed into the zones input.
void panelZonesNotice(Prompter& prompter);

/// Explains the lap codes, whenever "LAP?" is typed into a lap field.
void lapSpliceCodesNotice(Prompter& prompter);

} // namespace torvik
