#pragma once

#include "bends/catalogue/bend_code.h"
#include "print/pictures/pcs_picture.h"

#include <optional>

// A new installation has no dot sketches of its own, so that its printed bar lists would show no shapes: it gets one
// for each built-in type, drawn from the type's line drawing.
namespace torvik {

class Disk;
struct Shop;

/// The type's line drawing in dots, in the left third of the sketch and below its top row, where neither the type's
/// name nor its listed values stand. Nothing for a type without a drawing.
std::optional<PcsPicture> starterSketch(const BendCode& code, const Shop& shop);

/// Writes "T" + type + ".PCS" into the sketch folder for each built-in type that has a drawing and no row in the
/// shop's label table, whose places belong to pictures of the shop's own. A file that is there stays as it is.
void layDownStarterSketches(const Shop& shop, Disk& disk);

} // namespace torvik
