#pragma once

#include "barlist/edit/entry_dialogs.h"

#include <QRect>

#include <functional>
#include <string>

class QWidget;

namespace torvik {

struct Workstation;

/// The windows that entries open, over the detailing screen.
class EntryWindows : public EntryDialogs {
public:
    /// `placeOfLine` brings the grid up to date and tells where on the display a line's row is; `showPrompt` puts a
    /// text into the line under the grid, and `showNotice` a word that stands there a while.
    EntryWindows(QWidget& screen, Workstation& workstation, std::function<QRect(LineNo)> placeOfLine,
                 std::function<void(const std::string&)> showPrompt, std::function<void(const std::string&)> showNotice)
        : screen_(screen), workstation_(workstation), placeOfLine_(std::move(placeOfLine)),
          showPrompt_(std::move(showPrompt)), showNotice_(std::move(showNotice)) {}

    std::optional<Length> calculateLength(Length initial, Units units) override;
    std::optional<int> calculateQuantity(int quantity, Length length, Length width, Units units) override;
    std::optional<std::string> pickBendType() override;
    std::optional<FunctionCode> pickFunctionCode() override;
    bool askFunctionInputs(LineNo line, FunctionPopup& popup) override;
    void showReport(const std::string& title, const std::vector<std::string>& rows) override;
    void showNotice(const std::string& text) override { showNotice_(text); }

    void showFunctionCodeGuide(std::string_view code);

private:
    QWidget& screen_;
    Workstation& workstation_;
    std::function<QRect(LineNo)> placeOfLine_;
    std::function<void(const std::string&)> showPrompt_;
    std::function<void(const std::string&)> showNotice_;
};

} // namespace torvik
