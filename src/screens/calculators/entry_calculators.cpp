/*
 * Provides the quantity and length calculators, whose boxes keep their contents as text. When the
 * cursor leaves a box, its callback rewrites the text in tidy form and then works out the total
 * from what the boxes show, so the widgets themselves are the state. Tidying therefore has to come
 * before the calculation. The run functions build a dialog, run it and read the total once it has
 * closed. The quantity total is read from its box, while the length total is calculated afresh.
 */
#include "barlist/calculators/entry_calculators.h"

#include "core/doors/prompter.h"
#include "core/lengths/length_entry.h"
#include "core/lengths/length_text.h"
#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/qt_text.h"
#include "screens/calculators/calculator_dialog.h"
#include "screens/calculators/calculators.h"

#include <QLineEdit>

#include <array>

namespace torvik {
namespace {

/// A calculator whose boxes hold lengths in the job's unit.
class LengthBoxes : public CalculatorDialog {
protected:
    LengthBoxes(const QString& objectName, const QString& title, Units units, Workstation& workstation, QWidget* parent)
        : CalculatorDialog(objectName, title, parent), units_(units), shop_(workstation.shop),
          prompter_(workstation.prompter) {}

    QString shown(Length length) const { return toQString(trimNulls(lenText(length, units_, shop_))); }
    Length lengthIn(const QLineEdit* box) const { return lengthOfText(textOf(box), units_, shop_); }

    /// What `box` shows for the length typed at it: the length as Torvik writes it, or, for one it cannot read, what
    /// was typed, left there to be put right, with the sound and why over the instructions.
    QString normalised(const QLineEdit& box, std::string_view typed) {
        // A refused text is handed back as typed, so a caller that writes the result into the box
        // loses nothing the user entered.
        const ParsedLength parsed = parseLen(typed, units_, shop_);
        if (!parsed.refused) {
            sayWhy(box, {});
            return shown(parsed.value);
        }
        prompter_.playErrorSound();
        sayWhy(box, toQString(unreadLength("length", trimNulls(typed), lengthForms(units_, false))));
        return toQString(typed);
    }

    Units units_;
    // These refer to parts of the workstation, which has to outlive the dialog.
    const Shop& shop_;
    Prompter& prompter_;
};

// Works out a piece count from two directions, each with a span, a spacing, a clearance and the
// place of the first item.
class QuantityCalculator : public LengthBoxes {
public:
    QuantityCalculator(int quantity, Length length, Length width, Units units, Workstation& workstation,
                       QWidget* parent)
        : LengthBoxes("frmQtycalc", "Quantity Calculator", units, workstation, parent) {
        // Both names refer to elements of the member array, so the references that the callbacks
        // capture hold for as long as the dialog lives.
        auto& [along, across] = directions_;
        const auto plain = [this](QLineEdit& box) { leave(box); };
        const auto spacing = [this](Direction& direction) {
            return [this, &direction](QLineEdit& box) {
                // Done before leave(), so that the total already counts with the new first item. A
                // place the user typed is not overwritten.
                if (!direction.firstItemTyped) placeFirstItem(direction);
                leave(box);
            };
        };
        // The order of these calls is the order on the screen and of the Enter key: lengthwise and
        // widthwise take turns.
        along.span = addBox("txtLength", "<< Enter Length of a Rectangular Area Here", plain);
        across.span = addBox("txtWidth", "<< Enter Width of a Rectangular Area Here", plain);
        along.spacing = addBox("txtLenspacing", "<< Enter Spacing (Lengthwise) Here", spacing(along));
        across.spacing = addBox("txtWidspacing", "<< Enter Spacing (Widthwise) Here", spacing(across));
        along.clearance = addBox("txtClrlengthwise", "<< Enter Clearance (Lengthwise) Here", plain);
        across.clearance = addBox("txtClrwidthwise", "<< Enter Clearance (Widthwise) Here", plain);
        addFirstItemBox(along, "txtClrfirstlengthwise", "<< Place 1st item at Clearance + ? (Lengthwise)");
        addFirstItemBox(across, "txtClrfirstwidthwise", "<< Place 1st item at Clearance + ? (Widthwise)");
        total_ = addTotalAndClose(
            "txtTotalquantity", "Total Quantity >>",
            "Notes about the Quantity Calculator follow:\n"
            "This calculates the piece count of items such as chairs, supports, standees.\n\n"
            "Lengthwise Quantity is based on Lengthwise spacing, Length - clr - 1st item placment.\n"
            "Widthwise Quantity is based on Widthwise spacing, Width - clr - 1st item placment.\n\n"
            "Torvik only: you can pick a polyline, possibly with enclosed openings, to give you Length and Width "
            "automatically.");

        // The quantity passed in stands until a total can be worked out or another is typed.
        total_->setText(QString::number(quantity));
        // Without a picked area the boxes stay empty and the cursor starts at the first. With one,
        // both spans are known, so it starts at the lengthwise spacing.
        if (length <= 0) return;
        along.span->setText(shown(length));
        across.span->setText(shown(width));
        along.spacing->setFocus();
    }

    // Taken from the box, which can be edited, so a count typed over the calculated one is what
    // the caller gets. The total's own stop has no callback that would replace it on closing.
    int total() const { return leadingWholeNumber(textOf(total_)); }

private:
    struct Direction {
        QLineEdit* span = nullptr;
        QLineEdit* spacing = nullptr;
        QLineEdit* clearance = nullptr;
        QLineEdit* firstItem = nullptr;
        // Set by the first digit typed into the first item's box and not reset afterwards; from
        // then on a change of spacing leaves that box alone.
        bool firstItemTyped = false;
    };

    void addFirstItemBox(Direction& direction, const QString& objectName, const QString& label) {
        direction.firstItem = addBox(objectName, label, [this, &direction](QLineEdit& box) {
            // A lone "-" asks for the proposed place again, even after a digit has been typed. It
            // must be replaced before leave() tries to read it as a length.
            if (box.text() == "-") placeFirstItem(direction);
            leave(box);
        });
        // textEdited reports only what the user types, not setText, so a place filled in by
        // placeFirstItem does not count as typed.
        connect(direction.firstItem, &QLineEdit::textEdited, this, [&direction](const QString& text) {
            direction.firstItemTyped = direction.firstItemTyped || std::ranges::any_of(fromQString(text), isDigit);
        });
    }

    void placeFirstItem(const Direction& direction) {
        direction.firstItem->setText(shown(qtyCalcFractionOfSpacing(lengthIn(direction.spacing), shop_)));
    }

    // All four values are lengths, so the compiler would not notice two of them swapped; their
    // order must follow the fields of ItemRow.
    ItemRow rowOf(const Direction& direction) const {
        return {lengthIn(direction.span), lengthIn(direction.spacing), lengthIn(direction.clearance),
                lengthIn(direction.firstItem)};
    }

    // Hides the base class's leave(int), which is what calls the callbacks. The box is rewritten
    // first because rowOf reads the lengths back from the boxes.
    void leave(QLineEdit& box) {
        box.setText(normalised(box, textOf(&box)));
        // When no total comes back, the number already in the box stays.
        if (const auto total = totalQtyRecompute(rowOf(directions_[0]), rowOf(directions_[1])))
            total_->setText(QString::number(*total));
    }

    std::array<Direction, 2> directions_;
    QLineEdit* total_;
};

// Works out one length from a length or two elevations, two clearances and a factor.
class LengthCalculator : public LengthBoxes {
public:
    LengthCalculator(Length initial, Units units, Workstation& workstation, QWidget* parent)
        : LengthBoxes("frmLencalc", "Length Calculator", units, workstation, parent) {
        // Wraps a tidying function into a callback for a box: trim the text, write back its tidy
        // form, then refresh the total.
        const auto tidied = [this](std::function<QString(const QLineEdit&, const std::string&)> tidy) {
            return [this, tidy = std::move(tidy)](QLineEdit& box) {
                box.setText(tidy(box, trimNulls(textOf(&box))));
                showTotal();
            };
        };
        // Elevations are only trimmed and not rewritten as lengths, so 1234.85 stays as it was
        // typed.
        const auto elevation = tidied([](const QLineEdit&, const std::string& text) { return toQString(text); });
        // A projection is normalised without its brackets and gets them back afterwards, so [4-6]
        // still counts as a projection when the sum is read. One that cannot be read keeps its
        // brackets as well.
        const auto clearance = tidied([this](const QLineEdit& box, const std::string& text) {
            const auto projection = projectionText(text);
            return projection ? "[" + normalised(box, *projection) + "]" : normalised(box, text);
        });
        // A factor of zero or less empties the box instead of standing there as a multiplier.
        const auto factor = tidied([](const QLineEdit&, const std::string& text) {
            return leadingNumber(text) > 0 ? toQString(numberText(leadingNumber(text))) : QString();
        });

        length_ =
            addBox("txtLength", "<< Enter Length Here",
                   tidied([this](const QLineEdit& box, const std::string& text) { return normalised(box, text); }));
        elevation1_ =
            addBox("txtElevation1", "<< (Optional) Enter one Elevation Here, example 1234.85 or 6789-6", elevation);
        elevation2_ = addBox("txtElevation2", "<< (Optional) Enter the other Elevation Here", elevation);
        clearance1_ = addBox("txtClr1", "<< Enter one Clearance Here", clearance);
        clearance2_ = addBox("txtClr2", "<< Enter second Clearance Here", clearance);
        factor_ = addBox("txtFactor", "<< Multiply by Factor, example 1.33", factor);
        total_ = addTotalAndClose("txtTotallength", "Total Length >>",
                                  "Notes about the length Calculator follow:\n\n"
                                  "This calculates the Length of a bar or bend dimension for you.\n\n"
                                  "Imperial elevations such as 1234.85 and 1232.75 are valid.\n\n"
                                  "Enter projections (negative clearances) such as [4-6] which will add to length.\n\n"
                                  "The Total length is the (optional Factor) * (Length minus clearances).\n\n"
                                  "You can pick a polyline, arc, line, or 2  points for your initial length.");
        // The user cannot type here, unlike in the quantity calculator: total() does not read this
        // box.
        total_->setReadOnly(true);

        // Without a picked length the cursor starts at the first box. With one, it goes on to the
        // first clearance and the total shows at once.
        if (initial <= 0) return;
        length_->setText(shown(initial));
        clearance1_->setFocus();
        showTotal();
    }

    Length total() const { return totalLenRecompute(sum(), units_, shop_); }

private:
    // Six strings in a row, so a wrong order would still compile; it must follow the fields of
    // LengthSum.
    LengthSum sum() const {
        return {textOf(length_),     textOf(elevation1_), textOf(elevation2_),
                textOf(clearance1_), textOf(clearance2_), textOf(factor_)};
    }

    void showTotal() {
        // The length box has to be filled before total() reads it. As long as the elevations give
        // a difference, it replaces whatever length was typed.
        if (const auto height = elevationDifference(sum(), units_, shop_)) length_->setText(shown(*height));
        total_->setText(shown(total()));
    }

    QLineEdit* length_;
    QLineEdit* elevation1_;
    QLineEdit* elevation2_;
    QLineEdit* clearance1_;
    QLineEdit* clearance2_;
    QLineEdit* factor_;
    QLineEdit* total_;
};

} // namespace

int runQuantityCalculator(int quantity, Length length, Length width, Units units, Workstation& workstation,
                          QWidget* parent) {
    QuantityCalculator calculator(quantity, length, width, units, workstation, parent);
    // run() ends with the callback of the last box, so the total read next includes an entry that
    // was not confirmed with Enter.
    calculator.run();
    return calculator.total();
}

Length runLengthCalculator(Length initial, Units units, Workstation& workstation, QWidget* parent) {
    LengthCalculator calculator(initial, units, workstation, parent);
    calculator.run();
    return calculator.total();
}

} // namespace torvik
