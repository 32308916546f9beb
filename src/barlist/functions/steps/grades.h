#pragma once

#include "barlist/functions/generation.h"

namespace torvik {

/// Gives every bar made so far the material of its size in the grade that the prompt `gradeInput` names, if it names
/// one. Sizes that the materials table lacks in that grade stay as they are, with a warning.
void gradeSuffixApply(Generation& work, int gradeInput);

} // namespace torvik
