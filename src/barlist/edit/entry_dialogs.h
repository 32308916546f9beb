#pragma once

#include "barlist/list/bar_list.h"

#include <optional>
#include <string>
#include <vector>

namespace torvik {

enum class FunctionCode;
class FunctionPopup;

/// The windows that an entry can open. Each returns when the detailer is done with it, with nothing on a cancel.
class EntryDialogs {
public:
    virtual ~EntryDialogs() = default;

    virtual std::optional<Length> calculateLength(Length initial, Units units) = 0;
    /// `length` and `width` are those of an area that was picked in the drawing, or 0.
    virtual std::optional<int> calculateQuantity(int quantity, Length length, Length width, Units units) = 0;
    virtual std::optional<std::string> pickBendType() = 0;
    virtual std::optional<FunctionCode> pickFunctionCode() = 0;
    /// Lets the detailer answer a function line's prompts. False when Esc drops the answers.
    virtual bool askFunctionInputs(LineNo line, FunctionPopup& popup) = 0;
    virtual void showReport(const std::string& title, const std::vector<std::string>& rows) = 0;
    /// A word in the line under the grid that needs no answer, such as why a pick gave no length. It stands a while.
    virtual void showNotice(const std::string& text) = 0;
};

} // namespace torvik
