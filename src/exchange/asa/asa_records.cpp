/*
 * Turns a bar list into the fixed-column text records of an ASA exchange file. fileValues first
 * works out the units, coating, grade and weight factor that the record builders share. asaRecords
 * then sets the order: header, shapes of bent bars, an "8" record, order, reference, comments, the
 * lines for bars and mesh, and the total weight. A bent bar is split between a shape record and a
 * quantity record, which carry the same mark; a straight bar needs only the latter. Columns count
 * from 1.
 */
#include "exchange/asa/asa_records.h"

#include "barlist/totals/weighing.h"
#include "bends/catalogue/repeating_runs.h"
#include "core/lengths/conversion.h"
#include "core/lines/accessories.h"
#include "core/lines/function_codes.h"
#include "core/lines/line_kinds.h"
#include "core/lines/line_weight.h"
#include "core/materials/print_texts.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/barline_record.h"
#include "core/records/job_record.h"
#include "core/records/release_record.h"
#include "core/sizes/bar_size.h"
#include "core/sizes/size_text.h"
#include "exchange/asa/asa_values.h"
#include "exchange/asa/fixed_record.h"

#include <cmath>
#include <cstdlib>

namespace torvik {
namespace {

constexpr std::size_t wideRecord = 160;

/// A number as the file writes it: no leading blank, no zero before the point.
std::string plainNumber(double value) {
    return trimNulls(signedNumberText(value));
}

// Trims before it cuts, so leading padding takes no columns: "  ABC" cut to 2 gives "AB".
std::string firstOf(std::string_view text, std::int64_t count) {
    return safeLeft(trimNulls(text), count);
}

/// The values that every record of one file shares.
struct FileValues {
    Units units;
    std::string coating;      ///< The release's coating letter; empty when the lines have their own.
    std::string gradeText;    ///< 4 characters.
    std::string releaseGrade; ///< The same grade without the coating letter.
    double weightFactor = 1;  ///< Pounds to the file's weight unit.
};

bool softMetric(Units units) {
    return units.sizes == SizeMode::SoftMetric;
}

std::string grade706(const std::string& coating) {
    return coating.empty() ? "A706" : coating + "706";
}

FileValues fileValues(const JobRecord& job, const ReleaseRecord& release) {
    FileValues values;
    values.units = unitsFromHeader(job);
    values.coating = asaCoatingCode(release.matCode);
    std::string grade = trimNulls(replaceAll(release.grade.raw(), "420", "42"));
    // A blank grade becomes "60", and "75" becomes "52" in a soft metric job. The coating goes in
    // front later, so these tests see the bare grade.
    if (grade == "75" && softMetric(values.units)) grade = "52";
    if (isBlank(grade)) grade = "60";
    // Here releaseGrade keeps the coating letter too, as in "E706", which is why lineGradeText
    // looks for "706" inside it.
    if (grade == "706") {
        grade = grade706(values.coating);
        values.releaseGrade = grade;
    } else {
        values.releaseGrade = grade;
        grade = values.coating + grade;
    }
    values.gradeText = rightIn(grade, 4);
    values.weightFactor = values.units.imperial() ? 1 : 0.4536;
    return values;
}

// The release's coating goes before the line's own, which counts when the release has none.
std::string lineGradeText(const BarlineRecord& line, const FileValues& values, const Shop& shop) {
    const std::string coating = values.coating.empty() ? asaCoatingCode(line.ep) : values.coating;
    std::string grade = gradeOfText(sizeGradePrintText(line.szGr, values.units, shop));
    if (grade == "706") {
        grade = grade706(coating);
    } else {
        if (coating != "W" && grade == "420") grade = "42";
        if (trimNulls(values.gradeText) == "52" && softMetric(values.units)) grade = "52";
        // A grade of 60 that the line's own text does not spell out gives way to the release's:
        // with releaseGrade "75", such a line is written as 75, while a line with "60" in its text
        // stays 60.
        if (grade == "60" && !contains(line.szGr.raw(), "60")) {
            grade = contains(values.releaseGrade, "706") ? grade706(coating) : values.releaseGrade;
        }
    }
    // Coating "W" stands behind the grade, another letter in front: "60W", but "E60".
    grade = coating == "W" ? grade + "W" : coating + grade;
    return rightIn(grade, 4);
}

std::string headerRecord(const JobRecord& job, const AsaOptions& options, const FileValues& values) {
    const std::string sizes = trimUpper(job.szIsh);
    const std::string lengths = sameText(job.lenIm, "I") ? "I" : "M";
    FixedRecord record(wideRecord);
    record.putAt(1, "1A").putAt(4, firstOf(options.jobNumber, 10));
    record.putAt(14, firstOf(job.customer, 20)).putAt(35, firstOf(job.jobName, 20));
    // "S" writes Y and S, "I" writes N and I, and anything else N and M. For lengths, anything but
    // "I" counts as M.
    record.putAt(78, sizes == "S" ? "Y" : "N").putAt(79, sizes == "S" || sizes == "I" ? sizes : "M");
    record.putAt(80, lengths).putAt(81, lengths);
    record.putAt(82, values.gradeText).putAt(87, values.gradeText).putAt(98, "1996BB");
    return record.text();
}

std::string orderRecord(const ReleaseRecord& release, const AsaOptions& options) {
    FixedRecord record(71);
    record.putAt(1, "3A").putAt(4, firstOf(options.jobNumber, 10)).putAt(14, firstOf(options.releaseNumber, 5));
    record.putAt(20, firstOf(options.controlCode, 4)).putAt(24, firstOf(release.materialUsage, 30));
    record.putAt(55, trimNulls(release.dwgNo)).putAt(66, firstOf(release.inputBy, 3));
    return record.text();
}

std::string referenceRecord(const AsaOptions& options, const FileValues& values) {
    FixedRecord record(61);
    record.putAt(1, "3B").putAt(4, safeLeft(options.reference, 15));
    record.putAt(21, values.gradeText).putAt(27, values.gradeText).putAt(39, "40000");
    return record.text();
}

// From column 4, 77 characters end at column 80, the width of the record.
std::string commentRecord(std::string_view comment) {
    return FixedRecord(80).putAt(1, "0").putAt(4, safeLeft(comment, 77)).text();
}

// Shape and bar records both take the mark from here, so that the two match letter for letter.
std::string markOf(const BarlineRecord& line) {
    return upperCase(trimNulls(line.mark));
}

/// How many times the line's pieces are its quantity, when more than once.
std::string piecesPerQuantity(const BarlineRecord& line) {
    const double pieces = lineTotalPieces(line);
    // 30 pieces for a quantity of 10 give "3", equal numbers give a blank field. asaRecords passes
    // on lines with a quantity above 0, which the division needs.
    return pieces > line.qty ? plainNumber(pieces / line.qty) : "";
}

// A bent bar leaves size, length and lab blank here, because its shape record holds them under the
// same mark.
std::string barRecord(const BarlineRecord& line, const FileValues& values, const Shop& shop) {
    FixedRecord record(wideRecord);
    const bool straight = !lineIsBent(line);
    const std::string mark = markOf(line);
    record.putAt(1, lineSizeIsAltName(line) ? "6P" : "6R");
    record.putAt(4, rightIn(std::to_string(line.qty), 5));
    record.putAt(9, rightIn(piecesPerQuantity(line), 3));
    if (straight) {
        record.putAt(13, rightIn(std::to_string(barSizeNumber(line.szGr)), 2));
        record.putAt(16, asaLengthText(line.tagLen, true, false, values.units.lengths));
    }
    record.putAt(22, safeLeft(mark, 6));
    if (straight) record.putAt(31, asaSizeFromSzGr(line.lab, values.units, shop));
    record.putAt(49, lineGradeText(line, values, shop));
    if (!line.comment.blank()) record.putAt(63, firstOf(line.comment, 16));
    if (mark.size() > 6) record.putAt(91, mark);
    return record.text();
}

// The weight comes in pounds and is converted here, then rounded down: 1000 pounds in a metric job
// give 453.
std::string meshRecord(const BarlineRecord& line, double weight, const FileValues& values) {
    FixedRecord record(wideRecord);
    record.putAt(1, "6M").putAt(4, firstOf(line.szGr, 11)).putAt(15, rightIn(std::to_string(line.qty), 5));
    record.putAt(21, rightIn(piecesPerQuantity(line), 12));
    record.putAt(80, rightIn(std::to_string(floorToInt64(weight * values.weightFactor)), 7));
    return record.text();
}

// Lines the type up in three columns: "S1" becomes "S 1" and "3" becomes "  3". shapeRecord relies
// on the exact "X  " and on L or H standing first.
std::string asaTypeText(std::string type) {
    type = trimUpper(type);
    if (type == "X") return "X  ";
    if (type.size() == 2 && contains("STLH", type[0]) && isDigit(type[1])) type.insert(1, " ");
    return rightIn(type, 3);
}

/// Half-inches in an imperial job, centimetres in a metric one.
void putDeduction(FixedRecord& record, const BarlineRecord& line, Units units) {
    if (line.cutLen == 0) return;
    const std::int64_t difference = std::int64_t{line.tagLen} - line.cutLen;
    const std::string digits = std::to_string(std::llabs(difference) / (units.imperial() ? 2 : 10));
    // The field has two columns: in an imperial job a difference of 6 gives " 3" and -6 gives
    // "-3". A number too long for them is left out, not cut.
    if (difference >= 0 && digits.size() <= 2) record.putAt(79, rightIn(digits, 2));
    if (difference < 0 && digits.size() == 1) record.putAt(79, "-" + digits);
}

std::string shapeRecord(BarlineRecord& line, const AsaOptions& options, const FileValues& values, const Shop& shop) {
    const Units units = values.units;
    FixedRecord record(wideRecord);
    record.putAt(1, lineSizeIsAltName(line) ? "2P" : "2R");
    record.putAt(3, rightIn(std::to_string(barSizeNumber(line.szGr)), 2));
    const std::string mark = markOf(line);
    // Columns 12 to 17 hold six characters, so a longer mark is given again here with up to ten.
    if (mark.size() > 6) record.putAt(116, fitWidth(mark, 10));
    record.putAt(12, fitWidth(mark, 6));

    const AsaShape shape = asaTranslateBendType(line, options.t3, units, shop);
    const std::string type = asaTypeText(shape.asaType);
    const bool typeX = type == "X  ";
    record.putAt(5, type);
    record.putAt(74, asaSizeFromSzGr(line.lab, units, shop));
    if (type.starts_with('L') || type.starts_with('H')) record.putAt(78, "0");
    // Fields are five columns wide, the first at 18 and the next at 23. In an imperial type X, one
    // field is a plain number, not a length.
    for (int n = 0; n < asaFieldCount; ++n) {
        const std::int32_t value = shape.fields[static_cast<std::size_t>(n)];
        const bool feetCount = typeX && units.imperial() && static_cast<AsaField>(n) == AsaField::J;
        record.putAt(18 + 5 * static_cast<std::size_t>(n),
                     feetCount ? rightIn(std::to_string(value), 5) : asaLengthText(value, false, false, units.lengths));
    }
    if (typeX) {
        for (std::size_t column = 64; column <= 66; ++column) {
            if (record.at(column) == '0') record.putAt(column, " ");
        }
    }
    putDeduction(record, line, units);
    // A pitch count of 4 gives "  4/3". Column 58 is 18 + 5 * 8, within the loop's grid, so this
    // comes after the loop.
    if (shape.programType == "3A" || shape.programType == "S4A") {
        record.putAt(58, rightIn(std::to_string(pitchCount(BendCode(line.typ), line.dim, units)) + "/3", 5));
    }
    record.putAt(81, asaLengthText(line.tagLen, true, true, units.lengths));
    // Needs putDeduction to have run: a deduction " 3" becomes "03", and an empty one "0 ".
    if (typeX && record.at(79) == ' ') record.putAt(79, "0");
    return record.text();
}

/// One shape for each mark, from its first line; every bent line without a mark has its own.
void appendShapeRecords(std::vector<std::string>& records, std::vector<BarlineRecord>& lines, const AsaOptions& options,
                        const FileValues& values, const Shop& shop) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BarlineRecord& line = lines[i];
        // Mesh gets its own record later, and a straight bar carries size and length in its bar
        // record.
        if (lineIsAccessory(line, values.units, shop) || lineIsMesh(line, values.units, shop)) continue;
        if (!lineIsBent(line)) continue;
        const auto markUsedBefore = [&] {
            for (std::size_t j = 0; j < i; ++j) {
                if (sameText(lines[j].mark, line.mark)) return true;
            }
            return false;
        };
        // sameText finds two blank marks equal, so without the first test unmarked bent lines
        // would share one shape.
        if (!line.mark.blank() && markUsedBefore()) continue;
        records.push_back(shapeRecord(line, options, values, shop));
    }
}

} // namespace

std::vector<std::string> asaRecords(const JobRecord& job, const ReleaseRecord& release,
                                    std::vector<BarlineRecord> lines, const AsaOptions& options, const Shop& shop) {
    const FileValues values = fileValues(job, release);
    std::vector<std::string> records{headerRecord(job, options, values)};
    appendShapeRecords(records, lines, options, values, shop);
    records.emplace_back("8");
    records.push_back(orderRecord(release, options));
    records.push_back(referenceRecord(options, values));
    for (const std::string& comment : options.comments) {
        if (isBlank(comment)) break;
        records.push_back(commentRecord(comment));
    }
    double totalWeight = 0;
    for (const BarlineRecord& line : lines) {
        if (lineIsAccessory(line, values.units, shop)) continue;
        const double weight = lineCalcWeight(line, release, values.units, shop);
        // Summed before the next test, so a line without a record of its own still adds what
        // lineCalcWeight gives.
        totalWeight += weight * values.weightFactor;
        if (lineHasFcnCode(line) || lineIsNote(line) || line.qty <= 0) continue;
        records.push_back(lineIsMesh(line, values.units, shop) ? meshRecord(line, weight, values)
                                                               : barRecord(line, values, shop));
    }
    // Rounded down once, on the sum: two lines of 10.6 give 21.
    records.push_back("8 WEIGHT: " + std::to_string(floorToInt64(totalWeight)));
    for (std::string& record : records) record = rTrimNulls(record);
    return records;
}

std::string asaFileBytes(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record + "\r\n";
    return bytes;
}

} // namespace torvik
