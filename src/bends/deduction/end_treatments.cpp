/*
 * Looks up, by code and bar size, what a fitting or thread changes in a bar's length, and which
 * plain type's bends a special code has. specialCodeExtra picks one row of inches and multiplies
 * it by the number of ends treated. bendDeductionCompute adds that to the bends of the type from
 * typeBentAs, except for link codes, where the extra stands alone.
 */
#include "bends/deduction/end_treatments.h"

#include "core/settings/settings.h"

#include <array>

namespace torvik {
namespace {

constexpr int smallestThreadedBar = 4;
constexpr int largestThreadedBar = 11;

/// Inches at one end, for the bars #4 to #11.
using BySize = std::array<double, largestThreadedBar - smallestThreadedBar + 1>;

struct ExtraRow {
    CodeList codes;
    BySize inches;
    int ends = 1;
};

struct BentAsRow {
    CodeList codes;
    std::string_view type;
};

// clang-format off
//                               #4     #5     #6     #7    #8     #9     #10    #11
constexpr BySize nothing       {};
constexpr BySize link          {-1.18, -1.73, -1.93, -2.2, -2.48, -2.87, -3.07, -2.99};
constexpr BySize projecting    {-1,    -1,    -1.5,  -1.5, -1.5,  -2,    -2,    -2};
constexpr BySize position      { 0,     2.5,   2.5,   3.5,  4,     4,     4.5,   4.5};
constexpr BySize coupler       { 1,     1,     2,     2,    2,     2,     2,     2};
constexpr BySize secondCoupler { 1,     1,     1,     1,    1.5,   1.5,   2,     2};

// Searched first when specialCodeDeduction is 2; a code without a row here still falls through to
// the standard rows. For M on a #8 bar this set gives 2 * 1.5 = 3 inches, the standard one 2 * 2 =
// 4.
constexpr ExtraRow secondSetExtras[] = {
    {"C E N CB RT TR1 TR2",    nothing},
    {"A D G RR RL RLX RLY DB", secondCoupler},
    {"U M",                    secondCoupler, 2},
};

constexpr ExtraRow standardExtras[] = {
    {"LK9 LKX LKY LKZ DTT DPB DB CB DAB DTB NC NCB NLT DT GT", nothing},
    {"555 111 112", link},
    {"C E N",       projecting},
    {"DP AP GP",    position},
    {"UP",          position, 2},
    {"U M UA",      coupler, 2},
};

// Its code list is never searched: this row serves special codes that no table names, at one end.
constexpr ExtraRow otherExtras{"", coupler};

constexpr BentAsRow bentAs[] = {
    {"DTS",                "S19"},
    {"A M MT AA AP DTH",   "2"},
    {"E",                  "17"},
    {"N",                  "1"},
    {"RL RLX RLY RT RR P", "16"},
    {"W",                  "36"},
    {"TR1 TR2",            "33"},
    {"C D G GT GP U DA UA DP UP DTT DT CB DAB DTB DTF NC NCB NLT DPB DB", ""},
};
// clang-format on

} // namespace

bool isLinkCode(const BendCode& code) {
    return code.is("555 111 112 LK9 LKX LKY LKZ");
}

double specialCodeExtra(const BendCode& code, int barNumber, const Dimensions& dims, const Settings& settings) {
    if (!isSpecialTypeCode(code) || settings.noSpecialCodeAllowance) return 0;
    // Keeps the index below inside the eight columns: #4 reads column 0 and #11 column 7.
    if (barNumber < smallestThreadedBar || barNumber > largestThreadedBar) return 0;

    const ExtraRow* row = settings.specialCodeDeduction == 2 ? findRow(secondSetExtras, code) : nullptr;
    if (!row) row = findRow(standardExtras, code);
    if (!row) row = &otherExtras;
    // A 555 with B given counts both ends, so a #4 bar gets 2 * -1.18 = -2.36 inches.
    const int ends = code.is("555") && dims[Dim::B] > 0 ? 2 : row->ends;
    return ends * row->inches[barNumber - smallestThreadedBar];
}

BendCode typeBentAs(const BendCode& code) {
    const BentAsRow* row = findRow(bentAs, code);
    return row ? BendCode(row->type) : code;
}

} // namespace torvik
