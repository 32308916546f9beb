/*
 * Supplies the shape tests with dimensions that a given bend type accepts and with custom bend
 * type records built in one call.
 */
#pragma once

#include "bends/catalogue/bend_code.h"
#include "core/records/custom_bend_type_record.h"
#include "core/records/dimensions.h"
#include "support/bent_line.h"

#include <initializer_list>
#include <string>

namespace torvik {

/// Quarter-inches from which a bar of the type can be made.
inline Dimensions soundDims(const BendCode& code) {
    struct Change {
        std::string_view codes;
        std::string_view dims;
    };
    // These rows replace only the letters they name. The repeating types need an O that fits their
    // pitch: for 3A, B120 + J400 + a crank of 80 + 120 + 80 + F110 = 910. Changing a usual value
    // below can therefore break a row here.
    static constexpr Change changes[] = {
        {"3A 3B 3C 3F 15", "E120 J400 O910 R0"},
        {"3D", "E120 J400 O1110 R0"},
        {"S4A", "J220 O790 R0"},
        {"S4B", "J220 O660 R0"},
        {"S4C", "J220 O560 R0"},
        {"9FX", "F0 J144"},
        {"9F", "F0"},
        {"SP T99", "A400 C40 D384"},
        {"SPR", "A48 B144 C20 D0 F0 J48"},
        {"35 35B", "R20"},
        {"71", "K180"},
        {"25B", "E120"},
        {"S11 S12 S16", "H160 K160 O100"},
        {"S20 S21", "C40 H100 K100"},
        {"S24 S26", "J100 K30"},
        {"T47 T58", "R30"},
    };
    const Dimensions usual = dimsOf("A30 B120 C100 D120 E100 F110 G30 H60 K80 J40 O160 R70");
    const Change* change = findRow(changes, code);
    // Starts from the usual dimensions and overwrites those named in the row; R0 clears the usual
    // R70.
    return change ? dimsOf(change->dims, usual) : usual;
}

// Texts fill geometryLines from the first on, so their position matters, and there may be no more
// of them than it has room for. Bend codes left out are zero, which suits cutting tests; drawn
// types pass their own.
inline CustomBendTypeRecord customType(std::string_view code, std::string_view letters,
                                       std::initializer_list<std::string_view> bendTexts,
                                       std::array<std::int16_t, 9> bendCodes = {}) {
    CustomBendTypeRecord record;
    record.typeCode = code;
    record.dimLetters = letters;
    record.bendCodes = bendCodes;
    auto line = record.geometryLines.begin();
    for (const std::string_view text : bendTexts) *line++ = text;
    return record;
}

} // namespace torvik
