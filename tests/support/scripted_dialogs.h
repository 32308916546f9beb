#pragma once

#include "barlist/edit/entry_dialogs.h"
#include "barlist/functions/popup/function_popup.h"
#include "core/lines/function_codes.h"

#include <map>

namespace torvik {

/// Calculators and pickers that close with what the test has laid ready, and are cancelled when that is nothing.
class ScriptedDialogs : public EntryDialogs {
public:
    explicit ScriptedDialogs(Prompter& prompter) : prompter_(prompter) {}

    std::optional<Length> length;
    std::optional<int> quantity;
    std::optional<std::string> bendType;
    std::optional<FunctionCode> functionCode;
    std::optional<std::map<int, std::string>> functionInputs; ///< What is typed, by input number, into the next pop-up.

    std::vector<Length> calculatorStarts;  ///< The length that each calculator opened with.
    std::vector<BarlineRecord> popupLines; ///< The line that each function pop-up opened with.
    std::vector<std::string> reportRows;
    std::vector<std::string> notices;

    std::optional<Length> calculateLength(Length initial, Units) override {
        calculatorStarts.push_back(initial);
        return length;
    }
    std::optional<int> calculateQuantity(int, Length side, Length, Units) override {
        calculatorStarts.push_back(side);
        return quantity;
    }
    std::optional<std::string> pickBendType() override { return bendType; }
    std::optional<FunctionCode> pickFunctionCode() override { return functionCode; }
    bool askFunctionInputs(LineNo, FunctionPopup& popup) override {
        popupLines.push_back(popup.line());
        if (!functionInputs) return false;
        for (const auto& [input, typed] : *functionInputs) popup.enter(input, typed, prompter_);
        functionInputs.reset();
        return true;
    }
    void showReport(const std::string&, const std::vector<std::string>& rows) override { reportRows = rows; }
    void showNotice(const std::string& text) override { notices.push_back(text); }

private:
    Prompter& prompter_;
};

} // namespace torvik
