/*
 * Sorts a bar line into straight, heavy or light bending, and recognises two families of type
 * codes by their first characters. Lines that are not bent and the DT types are settled first. A
 * shop's own type is then judged by its class letter or a small bar, and a built-in type by its
 * code before its size. The code is put in capitals beforehand because the tests on its first
 * letter look for capitals.
 */
#include "bends/letters/bend_class.h"

#include "bends/catalogue/bend_types.h"
#include "core/lines/line_kinds.h"
#include "core/records/barline_record.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/text.h"

namespace torvik {
namespace {

constexpr CodeList lightTypes =
    "B7 B8 B9 B10 B13 9B 9C 9D 9E 9F 9FX 9G 9H 9M 10A 10B 10C 11 13 13A 13B 13C 25 37A 37B 37C 84";
// A number 3 bar is light by its size alone, a number 4 is not.
constexpr int smallestHeavyBar = 4;

bool isLightBuiltIn(const BendCode& code, int barNumber, Units units, const Shop& shop) {
    const std::string& text = code.text();
    if (text.starts_with('L') || text.starts_with('S') || text.starts_with('T') || text.starts_with("26")) return true;
    if (isThreeSeriesType(code) || code.is(lightTypes)) return true;
    // These types are decided here whatever the bar size, so even a number 3 bar of type 9 is
    // heavy unless the job is an estimate and the setting is on.
    if (code.is("9 10") || isArc37Type(code)) return units.estimating() && shop.settings.estimatingLightBent;
    return barNumber < smallestHeavyBar;
}

bool inSeries(const BendCode& code, char series) {
    const std::string& text = code.text();
    // T1 and T10 match, but T0 and TR1 do not: the second character must be a digit other than 0.
    return text.size() >= 2 && upperCase(text[0]) == series && isDigit(text[1]) && text[1] != '0';
}

} // namespace

BendClass bendClassOfLine(const BarlineRecord& line, Units units, const Shop& shop) {
    const BendCode code = BendCode(line.typ).upper();
    if (!lineIsBent(line) || code.is("DT DTT DTB DTF")) return BendClass::Straight;

    const int size = barSizeNumber(line.szGr);
    // Sizes of the other modes are converted first, so that the limit for small bars is compared
    // with one kind of number.
    const int barNumber = units.sizes == SizeMode::Imperial ? size : sizeModeConvert(size, units);
    const CustomBendTypeRecord* custom = findCustomType(code, shop);
    const bool light = custom ? sameText(custom->classLetter, "L") || barNumber < smallestHeavyBar
                              : isLightBuiltIn(code, barNumber, units, shop);
    return light ? BendClass::Light : BendClass::Heavy;
}

bool isSortSType(const BendCode& code) {
    return is37abcType(code) || inSeries(code, 'S');
}

bool isTOrBType(const BendCode& code) {
    return !code.isAnyCase("T99") && (inSeries(code, 'T') || inSeries(code, 'B'));
}

} // namespace torvik
