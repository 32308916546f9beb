#pragma once

#include "barlist/check/line_check.h"
#include "bends/catalogue/bend_code.h"

#include <string>
#include <string_view>

namespace torvik {

enum class CheckFlow { GoOn, End };

/// A line under check, with all that the steps need to judge it and to speak of it.
struct CheckedLine {
    BarlineRecord& line;
    const LineNo number;
    const bool recheckLengths;
    const Units units;
    const Shop& shop;
    CheckSwitches& switches;
    Prompter& prompter;
    const BendCode type = BendCode(line.typ).upper();
    bool changed = false;

    /// As a real, so that sums cannot overflow.
    double operator[](Dim letter) const { return line.dim[letter]; }

    template <class... Letters>
    bool given(Letters... letters) const {
        return ((line.dim[letters] > 0) && ...);
    }

    bool bent() const { return !type.blank(); }
    bool knownBendType() const;

    /// An inch as the limits count it, which in a metric job is 25 mm.
    int inchUnits() const { return units.imperial() ? quartersPerInch : 25; }
    /// Whether a difference, of either sign, is more than so many true inches.
    bool exceeds(double difference, double inches) const;

    /// Computes a copy of the line, or a bar made up from it, with the warnings that this may bring.
    BarlineRecord computed(const BarlineRecord& work) const;
    /// The dimensions that come out when `cleared` are left to follow from the others.
    Dimensions rederived(std::initializer_list<Dim> cleared) const;

    /// "Line 12".
    std::string caption() const;
    /// The error sound and a warning box; the title is "Line 12 WARNING!" unless given.
    void warn(std::string text, std::string title = {}) const;
    /// warn(), as the last word of the check.
    CheckFlow fault(std::string text, std::string title = {}) const;
    /// Whether the detailer wants no more warnings of this kind until `program` ends.
    bool askToTurnOff(std::string title, std::string_view subject, std::string_view program) const;
};

} // namespace torvik
