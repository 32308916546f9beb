/*
 * Turns a release record into the text of grid cells and puts typed text back into the record. One
 * table, indexed by column number less one, holds each column's title, width, text access and
 * capitals rule, so its rows must stand in the order of ReleaseField. releaseGridColumns builds
 * the columns in steps: the standard ones from table and settings, then the custom layout, then
 * the lengths that typing needs. releaseCellText and storeReleaseCell look up the same rows, where
 * a row without text access is a weight. Callers must pass a column number from 1 to
 * ReleaseField::count.
 */
#include "jobs/releases/release_columns.h"

#include "core/dates/date_text.h"
#include "core/numbers/rounding.h"
#include "core/records/record_rules.h"
#include "core/records/release_record.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "jobs/tons_text.h"

#include <algorithm>

namespace torvik {
namespace {

using R = ReleaseRecord;
using F = ReleaseField;

// How a column reads and writes its text in a record. Plain function pointers suffice because the
// lambdas behind them capture nothing, and they let the whole table be a compile-time constant. A
// null `get` marks a weight column.
struct TextAccess {
    std::string_view (*get)(const R&) = nullptr;
    void (*set)(R&, std::string_view) = nullptr;
};

// Makes the pair of functions for one text field of the record from its member pointer, so a new
// text column needs a table row and no code of its own.
template <auto Member>
constexpr TextAccess member{[](const R& r) { return (r.*Member).raw(); },
                            [](R& r, std::string_view text) { r.*Member = text; }};

// Notes count from 1 in the titles but from 0 in the record: note<1> reads note[0] and note<10>
// reads note[9].
template <int Number>
constexpr TextAccess note{[](const R& r) { return r.note[Number - 1].raw(); },
                          [](R& r, std::string_view text) { r.note[Number - 1] = text; }};

// Both pointers stay null. That makes standardColumn lock and right-align the column,
// releaseCellText work out its tons, and storeReleaseCell return without a change.
constexpr TextAccess computed{};

// Never keeps the letters as typed. WhenStored capitalizes new entries but shows older text as the
// record has it. Always capitalizes on showing as well, so text stored in small letters still
// appears in capitals.
enum Capitals : std::uint8_t { Never, WhenStored, Always };

struct ReleaseColumn {
    std::string_view title;
    int width;
    int maxLength;
    TextAccess text;
    Capitals capitals = Never;
    std::string_view prompt{};
};

// clang-format off
constexpr ReleaseColumn releaseColumns[F::count] = {
    {"Rel. #",          13, 12, member<&R::releaseNumber>, Always,
     "Rel Number, must be UNIQUE!!  STRONGLY recommend 123456-001 system (JOBNO-REL) (12 characters maximum)"},
    {"Desc",             5,  0, member<&R::relDescriptor>, Never, "Release Descriptor, 1 to 3 characters"},
    {"SAC BidItem",     12,  0, member<&R::relBidItem>, Never, "Release SAC code (Bid Item), 1 to 10 characters"},
    {"Material Usage",  31, 30, member<&R::materialUsage>, Never,
     "Material Usage appears on many documents, including tags, barlists, etc. *CI5432-1 copies rel info from 5432-1"},
    {"Mat.",             4,  2, member<&R::matCode>, Always,
     "Mat Code - 7 10 mil E EP epoxy, GAlv, SS=Stainless, W=Weld, FX=MMFX, B=black. "
     "Leave empty if mixing grades/coatings!"},
    {"Grd",              4,  3, member<&R::grade>, WhenStored,
     "CAUTION: Leave EMPTY if you will mix grades in this release! "
     "If you enter the Grade here, it will apply to EVERY barlist line!"},
    {"Ord Date",         9,  8, member<&R::dateOrdered>},
    {"Tag Date",         9,  8, member<&R::dateTagged>},
    {"Tons",             6,  0, computed, Never,
     "Release Total Imperial tons (lbs/2000) - you can not enter this item - it is computed for you"},
    {"Shpd",             6,  0, computed, Never,
     "SHIPPED Imperial tons (lbs/2000) (Tagged=Shipped) - you can not enter this item - it is computed for you"},
    {"Unsh",             6,  0, computed, Never,
     "UNSHIPPED Imperial tons (lbs/2000) (Not Tagged=Unshipped) - you can not enter this item - "
     "it is computed for you"},
    {"Dwg #",            9,  8, member<&R::dwgNo>},
    {"Revision",         9,  8, member<&R::revision>},
    {"Order #",          9,  8, member<&R::orderNo>},
    {"Delivery Date",   14,  8, member<&R::dateToDeliver>},
    {"Fab Date",         9,  8, member<&R::dateToFab>},
    {"Fab Location",    13, 10, member<&R::fabLocation>},
    {"Fab Information", 21, 20, member<&R::fabInfo>},
    {"By",               4,  3, member<&R::inputBy>, WhenStored,
     "Your initials, or type the Line Number of another release to copy Initials and all Notes"},
    {"Note # 1",        16, 15, note<1>},
    {"Note # 2",        16, 15, note<2>},
    {"Note # 3",        16, 15, note<3>},
    {"Note # 4",        16, 15, note<4>},
    {"Note # 5",        16, 15, note<5>},
    {"Note # 6",        16, 15, note<6>},
    {"Note # 7",        16, 15, note<7>},
    {"Note # 8",        16, 15, note<8>},
    {"Note # 9",        16, 15, note<9>},
    {"Note # 10",       16, 15, note<10>},
    {"Shipper #",       11,  0, member<&R::shipperNo>},
    {"Rel Color",       11,  0, member<&R::relColor>},
    {"Load #",          11,  0, member<&R::shipperLoadNo>},
};
// clang-format on

/// Room for the "DW" that shops with the job check type in front.
constexpr int checkedOrderNumberLength = 10;

/// A date is kept as MM/DD/YY, but may be typed with its year in full ("12-20-2026"): cut to eight characters it
/// would read as another year.
constexpr int typedDateLength = 10;

// The tag date counts as a date here although its cell may also hold other text, since a full date
// can be typed there too.
bool isDateField(int field) {
    return field == F::DateOrdered || field == F::DateTagged || field == F::DeliveryDate || field == F::FabDate;
}

// Builds a column before any custom layout is applied. The weights are locked in every case, the
// shipper and load numbers unless releaseShipperLoadCols is set. Descriptor and bid item stay in
// the list but hidden without releaseExtraColumns, so the column numbers do not shift. The
// delivery date's prompt is made here, not in the table, because it shows the current date.
GridColumn standardColumn(int field, const Settings& settings, const DateTime& today) {
    const ReleaseColumn& row = releaseColumns[field - 1];
    const bool isWeight = row.text.get == nullptr;
    const bool isShipping = field == F::ShipperNumber || field == F::LoadNumber;
    return {.field = field,
            .title = std::string(row.title),
            .width = row.width,
            .maxLength = row.maxLength,
            .rightAligned = isWeight,
            .locked = isWeight || (isShipping && !settings.releaseShipperLoadCols),
            .hidden = (field == F::Descriptor || field == F::BidItem) && !settings.releaseExtraColumns,
            .prompt = field == F::DeliveryDate
                          ? "Delivery Date: for today's date (" + dateTextMmDdYy(today) + "), enter - or ."
                          : std::string(row.prompt)};
}

// Works from the totals row in pounds and leaves the conversion to gridTonsText. With 10000 pounds
// in all, of which 3000 straight and 1000 bent are shipped, Tons gets 10000, Shpd 4000 and Unsh
// 6000. The first operand is widened so that the sum is made in 64 bits.
std::string tonsText(const WeightTotals& weights, int field, const Shop& shop) {
    const std::int64_t shipped = std::int64_t{weights.at(WeightTotals::totalRow, WeightColumn::ShippedStraight)} +
                                 weights.at(WeightTotals::totalRow, WeightColumn::ShippedBent);
    std::int64_t pounds = weights.total();
    if (field == F::ShippedTons) pounds = shipped;
    if (field == F::UnshippedTons) pounds -= shipped;
    return gridTonsText(pounds, shop);
}

} // namespace

// The order of the steps matters: the lengths are adjusted after the layout, or the layout could
// cut them again. A date column of length 8 grows to 10, while one that is already longer keeps
// its length.
std::vector<GridColumn> releaseGridColumns(const std::optional<CustomLayout>& layout, const Settings& settings,
                                           const DateTime& today) {
    std::vector<GridColumn> columns;
    for (int field = 1; field <= F::count; ++field) columns.push_back(standardColumn(field, settings, today));
    if (layout) columns = applyCustomLayout(std::move(columns), *layout);
    for (GridColumn& column : columns) // a custom layout narrows what is shown, not what a date is typed as
        if (isDateField(column.field)) column.maxLength = std::max(column.maxLength, typedDateLength);
    // Sets the length outright, where the dates above only grow. The order number column must
    // still be in the list after the layout, as the search result is used directly.
    if (settings.companionJobCheck)
        std::ranges::find(columns, int{F::OrderNumber}, &GridColumn::field)->maxLength = checkedOrderNumberLength;
    return columns;
}

std::string releaseCellText(const ReleaseRecord& release, int field, const Shop& shop) {
    const ReleaseColumn& column = releaseColumns[field - 1];
    if (!column.text.get) return rTrimNulls(tonsText(release.weightTotals, field, shop));
    const std::string text = rTrimNulls(column.text.get(release));
    return column.capitals == Always ? upperCase(text) : text;
}

// The release number goes through giveReleaseNumber instead of the table's setter, always in
// capitals. For other columns the capitals rule decides: a grade typed "a60" is stored as "A60", a
// note stays as typed.
void storeReleaseCell(ReleaseRecord& release, int field, std::string_view text) {
    const ReleaseColumn& column = releaseColumns[field - 1];
    if (!column.text.set) return;
    if (field == F::Number)
        giveReleaseNumber(release, upperCase(text));
    else
        column.text.set(release, column.capitals == Never ? std::string(text) : upperCase(text));
}

} // namespace torvik
