#pragma once

#include "bends/catalogue/working_dims.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>

namespace torvik {

/// A weighted sum of dimensions, written in tables as a bend chart has it: `A + 2 * (B + C)`.
class DimSum {
public:
    constexpr DimSum() = default;
    constexpr DimSum(Dim letter) { // NOLINT(google-explicit-constructor)
        for (std::size_t slot = 0; slot < weights_.size(); ++slot) weights_[slot] = allDims[slot] == letter ? 1 : 0;
    }

    /// This sum and `weight` times the other.
    constexpr DimSum plus(double weight, const DimSum& other) const {
        DimSum sum = *this;
        for (std::size_t slot = 0; slot < weights_.size(); ++slot) sum.weights_[slot] += weight * other.weights_[slot];
        return sum;
    }

    double of(const WorkingDims& dims) const;

private:
    std::array<double, allDims.size()> weights_{};
};

constexpr DimSum operator+(const DimSum& left, const DimSum& right) {
    return left.plus(1, right);
}
constexpr DimSum operator-(const DimSum& left, const DimSum& right) {
    return left.plus(-1, right);
}
constexpr DimSum operator*(double weight, const DimSum& sum) {
    return DimSum().plus(weight, sum);
}
constexpr DimSum operator/(const DimSum& sum, double divisor) {
    return (1 / divisor) * sum;
}

// Between bare letters the language looks only for operators that name the enumeration.
constexpr DimSum operator+(Dim left, Dim right) {
    return DimSum(left) + DimSum(right);
}
constexpr DimSum operator-(Dim left, Dim right) {
    return DimSum(left) - DimSum(right);
}
constexpr DimSum operator*(double weight, Dim letter) {
    return weight * DimSum(letter);
}
constexpr DimSum operator/(Dim letter, double divisor) {
    return DimSum(letter) / divisor;
}

/// A length in a table of bend types: a sum, the largest of several sums, or a function for what is neither.
class DimFormula {
public:
    using Function = double (*)(const WorkingDims&);

    // NOLINTBEGIN(google-explicit-constructor): table rows hold the bare formula.
    constexpr DimFormula(const DimSum& sum) : DimFormula(sum, sum, sum) {}
    constexpr DimFormula(Dim letter) : DimFormula(DimSum(letter)) {}
    template <std::convertible_to<Function> Callable>
    constexpr DimFormula(Callable function) : function_(function) {}
    // NOLINTEND(google-explicit-constructor)

    constexpr DimFormula(const DimSum& first, const DimSum& second, const DimSum& third)
        : largestOf_{first, second, third} {}

    /// The nearest whole number; nothing when the dimensions give no length.
    std::optional<Length> of(const Dimensions& dims) const;

private:
    std::array<DimSum, 3> largestOf_{};
    Function function_ = nullptr;
};

constexpr DimFormula largest(const DimSum& first, const DimSum& second, const DimSum& third) {
    return {first, second, third};
}

constexpr DimFormula larger(const DimSum& first, const DimSum& second) {
    return largest(first, second, second);
}

} // namespace torvik
