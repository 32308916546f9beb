/*
 * Keeps one table, jobFields, with a row for each field of a job: its title, its widths, and the
 * functions that read it from the record and store what is typed. jobColumns turns the rows into
 * grid columns, while jobCellText and cellTextToJob call the two functions. All of them reach the
 * row through shownAs, which exchanges the job name and the contractor where the shop wants that,
 * so a cell is shown and stored by the same row.
 */
#include "jobs/job_fields.h"

#include "core/dates/date_text.h"
#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/numbers/quantity_entry.h"
#include "core/numbers/rounding.h"
#include "core/numbers/whole_numbers.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/tons_text.h"

#include <algorithm>

namespace torvik {
namespace {

// These numbers are places in jobFields counted from 1, so a row inserted or moved there shifts
// them, and the field constants of job_fields.h as well.
constexpr int jobNameField = 2;
constexpr int contractorField = 3;
constexpr int shippedTonsField = 7;
constexpr int unshippedTonsField = 8;
constexpr int startDateField = 9;
constexpr int bidDateField = 10;
/// A date is kept as MM/DD/YY, but may be typed with its year in full ("12-20-2026"): cut to eight characters it
/// would read as another year.
constexpr int typedDateLength = 10;
constexpr int idNumberField = 17;
constexpr int unionRuleField = 20;
constexpr int firstNoteField = 21;
constexpr int lastNoteField = 30;

using J = JobRecord;

// Plain function pointers let the table be constexpr, and lambdas without captures convert to
// them. Each field needs a get, since jobCellText calls it unchecked; a null set makes columnOf
// lock the column and cellTextToJob do nothing.
struct FieldAccess {
    std::string (*get)(const JobRecord&, const Shop&) = nullptr;
    void (*set)(JobRecord&, std::string_view, Workstation&) = nullptr; ///< Null for a computed field.
};

struct JobField {
    std::string_view title;
    int width = 0;
    int maxLength = 0;
    FieldAccess access;
    bool rightAligned = false;
    std::string_view prompt = {};
};

template <auto Member>
std::string stored(const J& job, const Shop&) {
    return std::string((job.*Member).raw());
}

template <auto Member>
std::string storedInCapitals(const J& job, const Shop&) {
    return upperCase(job.*Member);
}

template <auto Member>
void storeAsTyped(J& job, std::string_view typed, Workstation&) {
    job.*Member = typed;
}

template <auto Member>
void storeInCapitals(J& job, std::string_view typed, Workstation&) {
    job.*Member = upperCase(typed);
}

template <auto Member>
constexpr FieldAccess plain{stored<Member>, storeAsTyped<Member>};
template <auto Member>
constexpr FieldAccess capitals{stored<Member>, storeInCapitals<Member>};

// The grid numbers the notes from 1 and eNotes from 0, so note<1> is eNotes[0] and note<10> is
// eNotes[9].
template <std::size_t Note>
constexpr FieldAccess note{[](const J& job, const Shop&) { return std::string(job.eNotes[Note - 1].raw()); },
                           [](J& job, std::string_view typed, Workstation&) { job.eNotes[Note - 1] = typed; }};

// An unknown letter does not leave the old mode standing: with "ISH", a typed "s" is stored as
// "S", but an "x" sounds the error and empties the field. Letters is a reference because a
// string_view cannot itself be a template argument.
template <auto Member, const std::string_view& Letters>
void storeModeLetter(J& job, std::string_view typed, Workstation& station) {
    const bool known = contains(Letters, upperCase(typed));
    if (!known) station.prompter.playErrorSound();
    job.*Member = known ? upperCase(typed) : "";
}

template <auto Member, const std::string_view& Letters>
constexpr FieldAccess modeLetter{storedInCapitals<Member>, storeModeLetter<Member, Letters>};

template <auto Member>
std::string quantityText(const J& job, const Shop&) {
    return parseQuantity(std::to_string(job.*Member)).text;
}

// A refused entry does not keep the old tons: the job takes whatever value parseQuantity gives for
// it, and the sound tells the user.
void storeContractTons(J& job, std::string_view typed, Workstation& station) {
    const ParsedQuantity tons = parseQuantity(typed);
    if (tons.refused) station.prompter.playErrorSound();
    job.contractTons = tons.value;
}

// Adds the straight and bent weights of the total row. The first is put into 64 bits so that the
// sum is made in 64 bits too, even where each weight is narrower.
template <WeightColumn Straight, WeightColumn Bent>
std::string tonsText(const J& job, const Shop& shop) {
    const std::int64_t straight = job.weightTotals.at(WeightTotals::totalRow, Straight);
    return gridTonsText(straight + job.weightTotals.at(WeightTotals::totalRow, Bent), shop);
}

// Text in which dateTextMmDdYy finds no date gives an empty result, which empties the start date;
// storeBidDate keeps the words instead.
void storeStartDate(J& job, std::string_view typed, Workstation& station) {
    job.startDate = dateTextMmDdYy(typed, station.clock.now().year);
}

/// A word such as "soon" may stand for the date of a bid.
void storeBidDate(J& job, std::string_view typed, Workstation& station) {
    const std::string date = dateTextMmDdYy(typed, station.clock.now().year);
    job.bidDate = date.empty() ? trimNulls(typed) : date;
}

// Blank entries are left out, so a place in this list need not be the same place in
// shop.recutRules.texts.
std::vector<std::string> unionRuleList(const Shop& shop) {
    std::vector<std::string> rules;
    for (const std::string& rule : shop.recutRules.texts)
        if (!isBlank(rule)) rules.push_back(trimNulls(rule));
    return rules;
}

// fabRule holds only the beginning of a rule, so each rule is cut to that width before it is
// compared, and of two that begin alike the earlier is shown. Where none matches, the shop's first
// text is shown and the record stays unchanged; texts must therefore have an entry.
std::string unionRuleText(const J& job, const Shop& shop) {
    if (!shop.settings.recutMode) return "";
    for (const std::string& rule : unionRuleList(shop))
        if (sameText(safeLeft(rule, decltype(J::fabRule)::width), job.fabRule)) return rule;
    return shop.recutRules.texts.front();
}

// Outside recut mode the typing is dropped, in step with the lock that columnOf then puts on this
// column.
void storeUnionRule(J& job, std::string_view typed, Workstation& station) {
    if (station.shop.settings.recutMode) job.fabRule = upperCase(typed);
}

constexpr FieldAccess customerJobNumber{[](const J& job, const Shop&) { return job.customerJobNo.trimmed(); },
                                        storeAsTyped<&J::customerJobNo>};

// The range is tested before narrowing, so a number too big for 16 bits, such as 40000, leaves the
// old load number in place. A half goes to the even neighbour: 12.5 is stored as 12 and 13.5 as
// 14.
void storeLoadNumber(J& job, std::string_view typed, Workstation&) {
    if (const double number = leadingNumber(typed); fitsInt16(number))
        job.highestLoadNumber = narrowToInt16(roundHalfEven(number));
}

constexpr FieldAccess companyIndex{
    [](const J& job, const Shop&) { return std::to_string(job.companyIndex); },
    [](J& job, std::string_view typed, Workstation&) { job.companyIndex = narrowToInt16(integerFromText(typed)); }};

void storeMillTestReports(J& job, std::string_view typed, Workstation&) {
    job.mtrRequired = sameText(typed, "I") ? "F" : typed;
}

constexpr bool left = false;
constexpr bool right = true;

// The order of the rows is the numbering of the fields: index 0 is field 1. A row too many does
// not compile, but a row too few does, and leaves the last field with a null get.
constexpr std::array<JobField, jobFieldCount> jobFields{{
    {"Job #",
     9,
     8,
     {storedInCapitals<&J::jobNumber>, storeInCapitals<&J::jobNumber>},
     left,
     "Job Number from 1 to 8 characters or digits. Examples: 1234  AB567  (INS key inserts line, DEL key deletes "
     "line). NEXT=next #."},
    {"Job Name", 26, 25, plain<&J::jobName>, left,
     "Job Name appears on many documents, including tags, barlists, etc."},
    {"Contractor", 26, 25, plain<&J::customer>, left,
     "Contractor (Customer). For sorting purposes, try not to use different names for the same customer."},
    {"Sz", 3, 1, modeLetter<&J::szIsh, sizeModeLetters>, left,
     "Enter I or S or H for SIZE mode (Imp./Soft/Hard) for this job. SET THIS WHEN CREATING A JOB AND NEVER CHANGE "
     "IT!!!"},
    {"Ln", 3, 1, modeLetter<&J::lenIm, lengthModeLetters>, left,
     "How will you enter LENGTHS? type I for FT-IN or M for Metric. SET WHEN CREATING A JOB; NEVER CHANGE IT!!!"},
    {"CTons",
     6,
     5,
     {quantityText<&J::contractTons>, storeContractTons},
     right,
     "Contract tons is the documented job tons (not the actual detailed job weight)."},
    {"Shpd", 6, 0, {tonsText<WeightColumn::ShippedStraight, WeightColumn::ShippedBent>}, right},
    {"Unsh", 6, 0, {tonsText<WeightColumn::UnshippedStraight, WeightColumn::UnshippedBent>}, right},
    {"Start Date", 11, 8, {stored<&J::startDate>, storeStartDate}},
    {"Bid Date", 11, 8, {stored<&J::bidDate>, storeBidDate}},
    {"Location 1", 31, 30, plain<&J::location1>},
    {"Location 2", 31, 30, plain<&J::location2>},
    {"City, ST  Zip", 31, 30, plain<&J::cityStZip>},
    {"P.O. #", 16, 15, plain<&J::poJobNo>},
    {"Phone #", 16, 15, plain<&J::phoneNo>},
    {"D.O.T.", 16, 15, plain<&J::dot>, left,
     "DOT is for the State of the department of transportation, if applicable."},
    {"I.D. #", 16, 15, plain<&J::idNo>},
    {"Inspected By", 16, 15, plain<&J::inspectedBy>},
    {"Contact", 16, 15, plain<&J::contact>},
    {"Fabrication Union Rule", 33, 0, {unionRuleText, storeUnionRule}},
    {"Estimating Note # 1", 31, 30, note<1>},
    {"Estimating Note # 2", 31, 30, note<2>},
    {"Estimating Note # 3", 31, 30, note<3>},
    {"Estimating Note # 4", 31, 30, note<4>},
    {"Estimating Note # 5", 31, 30, note<5>},
    {"Estimating Note # 6", 31, 30, note<6>},
    {"Estimating Note # 7", 31, 30, note<7>},
    {"Estimating Note # 8", 31, 30, note<8>},
    {"Estimating Note # 9", 31, 30, note<9>},
    {"Estimating Note # 10", 31, 30, note<10>},
    {"Customer Job #", 18, 15, customerJobNumber},
    {"Load #", 7, 4, {quantityText<&J::highestLoadNumber>, storeLoadNumber}, right},
    {"Co.", 4, 3, companyIndex, right,
     "Optional: company index 1 to 50 to correspond to Company which is fabricating this job."},
    {"Job Color", 10, 8, plain<&J::jobColor>},
    {"MU Switch", 10, 1, plain<&J::muSwitch>},
    {"MTR", 4, 1, {stored<&J::mtrRequired>, storeMillTestReports}},
    {"Scrap", 6, 5, plain<&J::jobScrap>},
    {"Qtr", 4, 1, capitals<&J::roundTagLenRoundCu>, left,
     "If you set this to Y for this job, then for Barlists and Tags, Taglengths and Cutlengths will show quarter "
     "inches (not round to inch)."},
    {"EstCompar", 20, 8, capitals<&J::jobCompareToThisEs>, left,
     "For the 'Fab vs Est' report, available from the barlist mode Rivavivir screen, this estimating job # will "
     "automatically be compared."},
}};

/// A shop that puts the contractor first has the two names exchanged.
const JobField& shownAs(int field, const Settings& settings) {
    // Field 2 becomes 2 + 3 - 2 = 3, and field 3 becomes 2. The record's members stay where they
    // are; only the columns that show and store them change places.
    if (settings.contractorFirst && (field == jobNameField || field == contractorField))
        field = jobNameField + contractorField - field;
    return jobFields.at(field - 1);
}

GridColumn columnOf(int field, const Shop& shop) {
    const JobField& shown = shownAs(field, shop.settings);
    const bool isEstimator = field == idNumberField && shop.settings.customerStyle101;
    // The column keeps its own number even where shownAs gave the other row, so that a later call
    // with this number exchanges the names once and not twice.
    return {.field = field,
            .title = std::string(isEstimator ? "Estimator" : shown.title),
            .width = shown.width,
            .maxLength = shown.maxLength,
            .rightAligned = shown.rightAligned,
            .locked = shown.access.set == nullptr || (field == unionRuleField && !shop.settings.recutMode),
            .prompt = std::string(jobFields.at(field - 1).prompt),
            .choices = field == unionRuleField ? unionRuleList(shop) : std::vector<std::string>{}};
}

} // namespace

std::vector<GridColumn> jobColumns(const std::optional<CustomLayout>& layout, const Shop& shop) {
    std::vector<GridColumn> columns;
    for (int field = 1; field <= jobFieldCount; ++field) {
        columns.push_back(columnOf(field, shop));
        // These columns are hidden rather than left out, so without a layout the column of field n
        // stays at index n - 1.
        const bool isForEstimators = field == bidDateField || (field >= firstNoteField && field <= lastNoteField);
        columns.back().hidden = isForEstimators && !layout;
    }
    if (layout) {
        columns = applyCustomLayout(std::move(columns), *layout);
        // Whatever width the layout gives it, the union rule goes back to its 33. The result of
        // find is used unchecked, so applyCustomLayout must keep this column in the list.
        std::ranges::find(columns, unionRuleField, &GridColumn::field)->width = jobFields[unionRuleField - 1].width;
    }
    for (GridColumn& column : columns) // a custom layout narrows what is shown, not what a date is typed as
        if (column.field == startDateField || column.field == bidDateField)
            column.maxLength = std::max(column.maxLength, typedDateLength);
    return columns;
}

std::string jobCellText(const JobRecord& job, int field, const Shop& shop) {
    return rTrimNulls(shownAs(field, shop.settings).access.get(job, shop));
}

void cellTextToJob(JobRecord& job, int field, std::string_view typed, Workstation& station) {
    if (const auto set = shownAs(field, station.shop.settings).access.set) set(job, typed, station);
}

// Reads the numbers back from the cell texts, so the answer agrees with what the user sees. A
// contract of 100 with 60 shipped and 40 unshipped is not exceeded; with 41 unshipped it is.
// Without contract tons the answer is false.
bool exceedsContractTons(const JobRecord& job, const Shop& shop) {
    const auto tons = [&](int field) { return leadingNumber(jobCellText(job, field, shop)); };
    return tons(contractTonsField) > 0 && tons(shippedTonsField) + tons(unshippedTonsField) > tons(contractTonsField);
}

} // namespace torvik
