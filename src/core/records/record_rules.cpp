#include "core/records/record_rules.h"

#include <algorithm>

namespace torvik {

void normalizeRelease(ReleaseRecord& release) {
    if (!release.oldShipperLoadNo.blank() && release.shipperLoadNo.blank()) {
        release.shipperLoadNo = release.oldShipperLoadNo.raw();
        release.oldShipperLoadNo = "";
    }
    if (release.releaseNumber.blank()) release.releaseNumber = release.oldReleaseNumber.raw();
}

bool materialsEqual(const MaterialRecord& a, const MaterialRecord& b) {
    using M = MaterialRecord;
    const auto sameTexts = [&](auto... field) { return (sameText(a.*field, b.*field) && ...); };
    const auto identical = [&](auto... field) { return ((a.*field == b.*field) && ...); };
    return sameTexts(&M::category, &M::ish, &M::mat6, &M::mat12, &M::wtFactor, &M::priceUnits, &M::fabCode, &M::keyCode,
                     &M::tagSizeToPrint, &M::tagGradeToPrint, &M::millCertToPrint) &&
           identical(&M::lbsPerUnit, &M::price1, &M::price2, &M::price3, &M::sqFtPer, &M::qtyPerBag,
                     &M::tagQtyPerBundle, &M::qbiItemName);
}

void setLineNumbers(std::span<BarlineRecord> lines) {
    LineNo number = 0;
    for (BarlineRecord& line : lines) line.line = ++number;
}

void deleteBarLineRange(std::span<BarlineRecord> lines, LineNo first, LineNo last) {
    if (1 <= first && first <= last && last <= std::ssize(lines)) {
        if (first > 1) lines[first - 2].noteOnNextLine = false;
        const auto freed = std::copy(lines.begin() + last, lines.end(), lines.begin() + first - 1);
        std::fill(freed, lines.end(), BarlineRecord{});
    }
    setLineNumbers(lines);
}

} // namespace torvik
