/*
 * Builds texts for printouts from the job and release records and the shop's settings. A heading
 * asks for a field by position, headingField finds the code set up there, such as "J2", and
 * fieldValueByCode passes its number to the job's or the release's lookup. There a switch answers
 * the values that need work, while a table of plain fields and the notes answer the rest. The
 * signing lines and the grade stripping stand apart from that path. Nothing is kept between calls.
 */
#include "print/barlist/printout_texts.h"

#include "core/files/text_file.h"
#include "core/numbers/number_format.h"
#include "core/numbers/number_text.h"
#include "core/numbers/quantity_entry.h"
#include "core/numbers/rounding.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/shop.h"

#include <map>

namespace torvik {
namespace {

constexpr int companyStyleWithoutGrades = 10;

using NumberedFields = std::map<int, std::string_view>;

std::string tonsText(const WeightTotals& totals, WeightColumn straight, WeightColumn bent) {
    // Widened before the addition, so that the sum of the two columns is formed in 64 bits.
    const auto pounds = std::int64_t{totals.at(WeightTotals::totalRow, straight)};
    return weightTonsText(pounds + totals.at(WeightTotals::totalRow, bent), false);
}

std::string shippedTons(const WeightTotals& totals) {
    return tonsText(totals, WeightColumn::ShippedStraight, WeightColumn::ShippedBent);
}

std::string unshippedTons(const WeightTotals& totals) {
    return tonsText(totals, WeightColumn::UnshippedStraight, WeightColumn::UnshippedBent);
}

template <class Notes>
std::string fieldOrNote(int number, const NumberedFields& fields, const Notes& notes, int firstNote) {
    // The notes claim their numbers before the table is searched: with firstNote 21, number 23
    // gives notes[2]. A table entry inside that range would never be reached.
    if (number >= firstNote && number < firstNote + countOf(notes))
        return notes[static_cast<std::size_t>(number - firstNote)].trimmed();
    const auto found = fields.find(number);
    // The table holds views, so the value is copied out. A number found nowhere gives an empty
    // text.
    return found == fields.end() ? "" : std::string(found->second);
}

std::string jobField(int number, const JobRecord& job, const Settings& settings) {
    switch (number) {
    case 1: return upperCase(job.jobNumber);
    // Fields 2 and 3 trade places under contractorFirst: the customer is then field 2 and the job
    // name field 3.
    case 2: return (settings.contractorFirst ? job.customer : job.jobName).trimmed();
    case 3: return (settings.contractorFirst ? job.jobName : job.customer).trimmed();
    case 4: return upperCase(job.szIsh);
    case 5: return upperCase(job.lenIm);
    case 6: return parseQuantity(std::to_string(job.contractTons)).text;
    case 7: return shippedTons(job.weightTotals);
    case 8: return unshippedTons(job.weightTotals);
    case 20: return settings.recutMode ? job.fabRule.trimmed() : "";
    case 32: return parseQuantity(std::to_string(job.highestLoadNumber)).text;
    case 33: return std::to_string(job.companyIndex);
    default: break;
    }
    const NumberedFields fields{
        {9, job.startDate}, {10, job.bidDate},       {11, job.location1}, {12, job.location2},  {13, job.cityStZip},
        {14, job.poJobNo},  {15, job.phoneNo},       {16, job.dot},       {17, job.idNo},       {18, job.inspectedBy},
        {19, job.contact},  {31, job.customerJobNo}, {34, job.jobColor},  {36, job.mtrRequired}};
    // Field 31 is in the table, so more than ten notes from 21 on would hide it.
    return fieldOrNote(number, fields, job.eNotes, 21);
}

std::string releaseField(int number, const ReleaseRecord& release) {
    switch (number) {
    case 1: return upperCase(release.releaseNumber);
    case 3: return upperCase(release.matCode);
    case 7: return weightTonsText(release.weightTotals.total(), false);
    case 8: return shippedTons(release.weightTotals);
    case 9: return unshippedTons(release.weightTotals);
    default: break;
    }
    const NumberedFields fields{
        {2, release.materialUsage}, {4, release.grade},        {5, release.dateOrdered},    {6, release.dateTagged},
        {10, release.dwgNo},        {11, release.revision},    {12, release.orderNo},       {13, release.dateToDeliver},
        {14, release.dateToFab},    {15, release.fabLocation}, {16, release.fabInfo},       {17, release.inputBy},
        {28, release.shipperNo},    {29, release.relColor},    {31, release.relDescriptor}, {32, release.relBidItem}};
    // Notes start at 18 here and the table resumes at 28, which leaves numbers for ten of them.
    return fieldOrNote(number, fields, release.note, 18);
}

} // namespace

std::vector<std::string> receivedByBlockText(const Shop& shop, const Disk& disk) {
    const std::string signature = std::string(shop.settings.receivedApproved ? "APPROVED" : "RECEIVED") +
                                  " BY: " + std::string(shop.variants.customerStyleOrderHeading ? 60 : 20, '_') +
                                  "   DATE: " + std::string(10, '_');
    std::vector<std::string> block;
    // A readable recdbyalso.txt is printed below the built-in line and a blank one. Only without
    // it is recdby.txt tried, whose lines then replace the built-in one.
    auto own = readLines(shop.settings.miscFolder + "recdbyalso.txt", disk);
    if (own)
        block = {signature, ""};
    else
        own = readLines(shop.settings.miscFolder + "recdby.txt", disk);
    if (!own) return {signature};

    for (const std::string& line : *own) block.push_back(std::string(10, ' ') + line);
    return block;
}

std::string stripGradeNumbers(std::string_view text, const Settings& settings) {
    std::string stripped(text);
    if (settings.companyStyle != companyStyleWithoutGrades) return stripped;
    // Each hyphenated form goes before its bare number, or "A-615" would end as "A-". "A615-60"
    // loses "615", which leaves "A-60", and then "-60", which leaves "A".
    for (const char* grade : {"-615", "615", "-60", "60", "-420", "420"}) stripped = replaceAll(stripped, grade, "");
    return stripped;
}

std::string fieldValueByCode(std::string_view code, const JobRecord& job, const ReleaseRecord& release,
                             const Settings& settings) {
    const std::string name = trimUpper(code);
    // For "R10" the text from the second character on gives 10; the first letter then picks the
    // record.
    const int number = roundHalfEven(leadingNumber(safeMid(name, 2)));
    if (name.starts_with('J')) return trimNulls(jobField(number, job, settings));
    return name.starts_with('R') ? trimNulls(releaseField(number, release)) : "";
}

HeadingField headingField(int number, HeadingField usual, const JobRecord& job, const ReleaseRecord& release,
                          const Settings& settings) {
    // Positions count from 1. The index is checked against the titles alone, so the codes must
    // have at least as many entries.
    if (!settings.headingFields || number < 1 || number > countOf(settings.headingFieldTitles)) return usual;
    const auto index = static_cast<std::size_t>(number - 1);
    const std::string& title = settings.headingFieldTitles[index];
    // A blank title gets no colon, but the value is still looked up and returned.
    return {isBlank(title) ? "" : title + ":",
            fieldValueByCode(settings.headingFieldCodes[index], job, release, settings)};
}

} // namespace torvik
