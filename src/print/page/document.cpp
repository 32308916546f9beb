/*
 * Works out the size of a whole sheet in twips: portrait takes the short side as its width,
 * landscape the long one, so landscape Letter is 15840 by 12240.
 */
#include "print/page/document.h"

namespace torvik {
namespace {

double shortSide(PaperSize size) {
    return (size == PaperSize::Tabloid ? 11 : 8.5) * twipsPerInch;
}

double longSide(PaperSize size) {
    if (size == PaperSize::Letter) return 11 * twipsPerInch;
    return (size == PaperSize::Tabloid ? 17 : 14) * twipsPerInch;
}

} // namespace

double Paper::width() const {
    return orientation == Orientation::Portrait ? shortSide(size) : longSide(size);
}

double Paper::height() const {
    return orientation == Orientation::Portrait ? longSide(size) : shortSide(size);
}

} // namespace torvik
