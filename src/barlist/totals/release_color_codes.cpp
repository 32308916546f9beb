#include "barlist/totals/release_color_codes.h"

#include "core/error.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/shop.h"
#include "core/text/char_codes.h"
#include "core/text/colors.h"
#include "core/workstation.h"

namespace torvik {
namespace {

constexpr int companyStyleWithThreeCodes = 38;

/// A code is stored as its character and six characters of a colour's name.
ReleaseColorCode colorCodeAt(std::string_view stored, const Settings& settings) {
    return {colorNameByNumber(colorNumberOfName(stored.substr(1, 6), settings), settings),
            codeCharOfIndex(indexOfCodeChar(stored.substr(0, 1)))};
}

} // namespace

ReleaseColorCodes releaseColorCodesOf(const ReleaseRecord& release, const Shop& shop) {
    const std::string_view ninthNote = release.note[8];
    ReleaseColorCodes codes{colorCodeAt(ninthNote, shop.settings), colorCodeAt(ninthNote.substr(8), shop.settings)};
    if (shop.settings.companyStyle == companyStyleWithThreeCodes) {
        const ReleaseColorCode third = colorCodeAt(release.note[7], shop.settings);
        if (!isBlank(third.colorName)) codes[2] = third;
    }
    return codes;
}

ReleaseColorCodes fillBarListPrintCells(std::string_view releaseName, Workstation& workstation) {
    const std::string path = barListFilePath(trimNulls(releaseName), workstation.shop.settings);
    try {
        const std::optional<BarListHeader> header = workstation.store.loadBarListHeader(path);
        return header ? releaseColorCodesOf(header->release, workstation.shop) : ReleaseColorCodes{};
    } catch (const WaitLeft&) {
        throw; // the user gave up the printout with the wait
    } catch (const Error&) {
        return {}; // the list itself is in hand, and is still worth printing
    }
}

} // namespace torvik
