/*
 * Lets the user choose what goes into a callout, in which format and for which lines, and leaves
 * the result in the CalloutChoices that the caller passed. The controls work on a copy: store()
 * reads them into it, the rules for check boxes and formats adjust it, and fill() shows it again
 * and greys what does not apply. Okay runs okay(), which stores the copy, checks the line range,
 * the text height and the width factor, and asks back when neither kind of bar is included.
 */
#include "screens/detailing/callout_choices_dialog.h"

#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "platform/dialog_runner.h"
#include "platform/qt_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <map>
#include <utility>

namespace torvik {
namespace {

// A pointer to member ties each check box to its choice, so build(), store() and fill() can loop
// over the boxes without naming the choices.
struct Box {
    const char* name;
    const char* caption;
    bool CalloutChoices::*field;
};

// The order here is the order on the screen. A box that changes other choices or can be greyed
// also needs code in checkBox() or fill().
constexpr Box boxes[] = {
    {"chkBentbars", "Include BENT BARS", &CalloutChoices::includeBentBars},
    {"chkStrbars", "Include STRAIGHT BARS", &CalloutChoices::includeStraightBars},
    {"chkIncludenotes", "Include NOTE field in callout", &CalloutChoices::includeNotes},
    {"chkIncludecommentlines", "Include COMMENT lines", &CalloutChoices::includeCommentLines},
    {"chkMarkbars", "Include MARK lines", &CalloutChoices::includeMarkLines},
    {"chkIncludeweight", "Include WEIGHT in callout", &CalloutChoices::includeWeight},
    {"chkIncludetimesfield", "Include TIMES Field in callout", &CalloutChoices::includeTimesField},
    {"chkIncludetimesinqty", "Include Times in the computed Quantity", &CalloutChoices::includeTimesInQty},
    {"chkSort", "SORT (and accumulate) Lines for callout", &CalloutChoices::sortLines},
    {"chkDrawboxes", "Draw BOXES around callouts", &CalloutChoices::drawBoxes},
    {"chkDocumentationonly", "Documentation Callout, Not a True Callout", &CalloutChoices::documentationOnly},
};

/// The heading box gives up its trailing blanks when it is entered, and offers its whole text to be typed over, also
/// when it is entered by a click.
class HeadingBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class goes first, as it may set a cursor or selection of its own, and selectAll()
    // must have the last word.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        setText(toQString(rTrimNulls(fromQString(text()))));
        selectAll();
        // Qt moves the focus before it delivers the press that caused it, so mousePressEvent()
        // finds the flag already set.
        clickedIn_ = event->reason() == Qt::MouseFocusReason;
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The click that entered the box would put the cursor where it fell, and lose the selection.
        if (std::exchange(clickedIn_, false)) return event->accept();
        QLineEdit::mousePressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        // A flag left over from this visit must not swallow the first click of a later one.
        clickedIn_ = false;
        QLineEdit::focusOutEvent(event);
    }

private:
    bool clickedIn_ = false;
};

/// The frame names the format chosen; a bend schedule, or no format yet, as the frame always did.
QString formatFrameTitle(int format) {
    // Formats count from 1 and the table from 0, so format 3 takes entry 2. The range is tested
    // first, because format 0 would turn into a huge index.
    if (format < 1 || format > calloutFormatCount || format == 2) return "Format: Bend Schedule ";
    return toQString(calloutFormats()[static_cast<std::size_t>(format - 1)].caption);
}

/// The controls show a copy of the choices, which Okay stores. Only what a format's set-up and the heading box write
/// reaches the choices at once, and stays after Cancel.
class CalloutChoicesDialog : public QDialog {
public:
    // Both the choices and the context are held by reference and must outlive the dialog. build()
    // comes before anything that writes into the controls.
    CalloutChoicesDialog(CalloutChoices& choices, const CalloutDialogContext& context, QWidget& parent)
        : QDialog(&parent), choices_(choices), context_(context), textHeight_(context.textHeight),
          widthFactor_(context.widthFactor) {
        setObjectName("CADfrmzALinputs");
        setWindowTitle("Torvik Callout Choices");
        build();
        // Cleared before shown_ is copied, so that the copy and the choices agree on it when the
        // dialog opens.
        if (!context.shop.variants.customerStylePlacementNotes) choices_.documentationOnly = false;
        heightBox_->setText(toQString(numberText(context.textHeight)));
        widthBox_->setText(toQString(numberText(context.widthFactor)));
        // A bend schedule and a condensed range open with their own defaults, whatever was changed the last time.
        if (choices_.format == 2 || choices_.format == 8) {
            const int format = choices_.format;
            choices_.format = 0;
            setUpCalloutFormat(choices_, format, context.shop.cad);
        }
        if (choices_.endLine < choices_.startLine) std::swap(choices_.startLine, choices_.endLine);
        shown_ = choices_;
        fill();
        const QRect screen = parent.screen()->availableGeometry();
        // One sixty-fourth of the screen stays free on either side: on 1920 pixels the dialog is
        // 1860 wide and starts 30 in. The height is five eighths of the screen, or more where the
        // controls need it.
        resize(screen.width() * 31 / 32, std::max(sizeHint().height(), screen.height() * 5 / 8));
        move(screen.left() + screen.width() / 64, screen.top() + (screen.height() - height()) / 2);
    }

    void reject() override {
        // The Escape key arrives here as well as Cancel. The mark goes straight into the choices,
        // because this way out does not store the copy.
        choices_.cancelled = true;
        QDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The close box acts as Okay.
        if (!choices_.cancelled && !okay()) event->ignore();
    }

private:
    QString inShopWords(std::string_view text) const {
        std::string words(text);
        // Every capital F is replaced, so a text passed here may hold no other: "* = no F" becomes
        // "* = no Rel".
        if (context_.shop.cad.fColumnIsRel) words = replaceAll(words, "F", "Rel");
        return toQString(words);
    }

    // Makes the controls; the constructor and fill() give them their values. Radio buttons exclude
    // each other only within one parent, so the length buttons sit in their own group box and the
    // format buttons in frame_, and the two choices do not disturb each other.
    void build() {
        auto* page = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        auto* units = new QGroupBox;
        auto* unitsRow = new QGridLayout(units);
        imperial_ = new QRadioButton("IMPERIAL Callout Lengths");
        imperial_->setObjectName("optLenimperial");
        metric_ = new QRadioButton("METRIC Callout Lengths");
        metric_->setObjectName("optLenmetric");
        heightBox_ = new QLineEdit;
        heightBox_->setObjectName("txtTextheight");
        widthBox_ = new QLineEdit;
        widthBox_->setObjectName("txtTextwidthscalefactor");
        unitsRow->addWidget(imperial_, 0, 0);
        unitsRow->addWidget(metric_, 1, 0);
        unitsRow->addWidget(new QLabel("Text Height for Callouts"), 0, 1);
        unitsRow->addWidget(heightBox_, 0, 2);
        unitsRow->addWidget(new QLabel("Text Width Scale Factor "), 1, 1);
        unitsRow->addWidget(widthBox_, 1, 2);
        // On a wide screen the room left over goes beside the fields, not into them.
        for (QLineEdit* box : {heightBox_, widthBox_}) box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        unitsRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
        top->addWidget(units, 1);
        auto* buttons = new QVBoxLayout;
        auto* okayButton = new QPushButton("Okay");
        okayButton->setObjectName("cmdOkay");
        // Return in a box first ends the editing there, then presses this button.
        okayButton->setDefault(true);
        auto* cancelButton = new QPushButton("Cancel");
        cancelButton->setObjectName("cmdCancel");
        connect(okayButton, &QPushButton::clicked, this, [this] {
            if (okay()) accept();
        });
        connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(okayButton);
        buttons->addWidget(cancelButton);
        top->addLayout(buttons);
        page->addLayout(top);

        frame_ = new QGroupBox(formatFrameTitle(0));
        frame_->setObjectName("fraFormat");
        auto* columns = new QHBoxLayout(frame_);
        auto* left = new QGridLayout;
        headingBox_ = new HeadingBox("Bar Schedule");
        headingBox_->setObjectName("txtALheading");
        firstBox_ = new QLineEdit;
        firstBox_->setObjectName("txtLinenumberstart");
        lastBox_ = new QLineEdit;
        lastBox_->setObjectName("txtLinenumberend");
        fabBox_ = new QLineEdit;
        fabBox_->setObjectName("txtFabvalue");
        fabBox_->setMaxLength(4);
        select_ = new QCheckBox("Select Bend Schedule lines on Dwg screen");
        select_->setObjectName("chkSelectbendschedlinesondwg");
        int row = 0;
        left->addWidget(new QLabel("HEADING Title (leave blank for no heading)"), row++, 0, 1, 2);
        left->addWidget(headingBox_, row++, 0, 1, 2);
        left->addWidget(new QLabel("FIRST Line in File to Callout"), row, 0);
        left->addWidget(firstBox_, row++, 1);
        left->addWidget(new QLabel("LAST Line in File for Callout"), row, 0);
        left->addWidget(lastBox_, row++, 1);
        left->addWidget(new QLabel(inShopWords("Skip All lines except F =")), row, 0);
        left->addWidget(fabBox_, row++, 1);
        left->addWidget(new QLabel(inShopWords("* = no F")), row++, 1);
        left->addWidget(select_, row++, 0, 1, 2);
        left->setRowStretch(row, 1);
        columns->addLayout(left, 1);
        const auto divider = [columns] {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            columns->addWidget(line);
        };
        divider();
        auto* middle = new QVBoxLayout;
        for (const Box& box : boxes) {
            auto* check = new QCheckBox(box.caption);
            check->setObjectName(box.name);
            if (box.field == &CalloutChoices::documentationOnly) middle->addSpacing(fontMetrics().height());
            middle->addWidget(check);
            checks_.emplace_back(box.field, check);
            // The clicked signal comes from the user and not from setChecked(), so fill() can set
            // the boxes without running the rules again.
            connect(check, &QCheckBox::clicked, this,
                    [this, field = box.field](bool checked) { checkBox(field, checked); });
        }
        middle->addStretch();
        columns->addLayout(middle, 1);
        divider();
        auto* right = new QVBoxLayout;
        for (const int number : calloutFormatOrder) {
            const CalloutFormat& format = calloutFormats()[static_cast<std::size_t>(number - 1)];
            auto* button = new QRadioButton(toQString(format.caption));
            button->setObjectName(toQString(format.button));
            right->addWidget(button);
            formatButtons_[number] = button;
            connect(button, &QRadioButton::clicked, this, [this, number] {
                // Without store() first, fill() would put old values over what was typed since.
                // The set-up runs on both objects: the copy feeds the controls, and the choices
                // would otherwise learn of the format only at Okay.
                store();
                setUpCalloutFormat(shown_, number, context_.shop.cad);
                setUpCalloutFormat(choices_, number, context_.shop.cad);
                fill();
            });
        }
        right->addStretch();
        columns->addLayout(right, 1);
        page->addWidget(frame_, 1);

        connect(headingBox_, &QLineEdit::editingFinished, this, [this] {
            shown_.heading = fromQString(headingBox_->text());
            choices_.heading = shown_.heading;
        });
        for (QLineEdit* lines : {firstBox_, lastBox_}) {
            connect(lines, &QLineEdit::editingFinished, this, [lines] {
                // Once editing ends only the digits stay: "1,250" becomes "1250" and "-5" becomes
                // "5".
                QString digits;
                for (const QChar c : lines->text())
                    if (c.isDigit()) digits += c;
                lines->setText(digits);
            });
        }
    }

    void checkBox(bool CalloutChoices::*field, bool checked) {
        // store() takes in the click and whatever else was changed, the rule for the box then
        // adjusts the copy, and fill() shows the outcome. A box without a rule is just stored and
        // shown.
        store();
        if (field == &CalloutChoices::documentationOnly)
            checkDocumentationOnly(shown_, checked);
        else if (field == &CalloutChoices::includeTimesField)
            checkTimesField(shown_, checked);
        else if (field == &CalloutChoices::includeTimesInQty)
            checkTimesInQtyOrSort(shown_, true, checked);
        else if (field == &CalloutChoices::sortLines)
            checkTimesInQtyOrSort(shown_, false, checked);
        fill();
    }

    /// Shows the choices, and which of them can be changed.
    void fill() {
        // With 12 and 5 typed as the range, a click on a check box or a format turns it into 5 and
        // 12 here. Okay refuses the same entry, as it does not pass through fill().
        if (shown_.endLine < shown_.startLine) std::swap(shown_.startLine, shown_.endLine);
        firstBox_->setText(toQString(signedNumberText(shown_.startLine)));
        lastBox_->setText(toQString(signedNumberText(shown_.endLine)));
        imperial_->setChecked(shown_.lenImperial);
        metric_->setChecked(!shown_.lenImperial);
        headingBox_->setText(toQString(shown_.heading));
        fabBox_->setText(toQString(shown_.fabValue));
        select_->setChecked(shown_.selectBendSchedLinesOnDwg);
        for (const auto& [field, check] : checks_) check->setChecked(shown_.*field);
        for (const auto& [number, button] : formatButtons_) {
            // A checked button that is auto-exclusive ignores setChecked(false). Lifting the rule
            // for a moment lets all of them be clear, as they must be while no format is chosen.
            button->setAutoExclusive(false);
            button->setChecked(number == shown_.format);
            button->setAutoExclusive(true);
        }
        frame_->setTitle(formatFrameTitle(shown_.format));
        // Greying a box leaves its check mark as it is, and store() still reads it.
        const CalloutEnabling enabled = calloutEnabling(shown_, context_.shop.cad);
        // The number 8 must stay in calloutFormatOrder, since operator[] would add a null button
        // for a missing key.
        formatButtons_[8]->setEnabled(enabled.format8);
        fabBox_->setEnabled(enabled.fabFilter);
        select_->setEnabled(enabled.selectOnDwg);
        check(&CalloutChoices::drawBoxes)->setEnabled(enabled.drawBoxes);
        check(&CalloutChoices::documentationOnly)->setEnabled(enabled.documentationOnly);
        check(&CalloutChoices::sortLines)->setEnabled(enabled.sort);
        check(&CalloutChoices::includeTimesField)->setEnabled(enabled.timesField);
        check(&CalloutChoices::includeTimesInQty)->setEnabled(enabled.timesInQty);
        check(&CalloutChoices::includeNotes)->setEnabled(enabled.notes);
        check(&CalloutChoices::includeWeight)->setEnabled(enabled.weight);
    }

    /// Takes what the controls show into the copy.
    void store() {
        // The format is not read from its buttons: after opening, shown_.format changes only
        // through setUpCalloutFormat().
        shown_.startLine = static_cast<int>(leadingNumber(fromQString(firstBox_->text())));
        shown_.endLine = static_cast<int>(leadingNumber(fromQString(lastBox_->text())));
        shown_.lenImperial = imperial_->isChecked();
        shown_.fabValue = fromQString(fabBox_->text());
        shown_.heading = fromQString(headingBox_->text());
        shown_.selectBendSchedLinesOnDwg = select_->isChecked();
        for (const auto& [field, check] : checks_) shown_.*field = check->isChecked();
        shown_.cancelled = false;
    }

    /// Stores what the controls show into the choices.
    void keep() {
        store();
        choices_ = shown_;
    }

    // Gives null for a field that has no row in boxes. fill() uses the result without a test, so
    // the fields it names must stay in that table.
    QCheckBox* check(bool CalloutChoices::*field) const {
        for (const auto& [each, box] : checks_)
            if (each == field) return box;
        return nullptr;
    }

    void refuse(const std::string& text, QLineEdit* box) {
        context_.prompter.playErrorSound();
        context_.prompter.tell({"", text});
        if (box) box->setFocus();
    }

    /// The checks of closing; false keeps the dialog open.
    bool okay() {
        // The line checks below read the choices, so the controls have to be stored first.
        keep();
        const int first = choices_.startLine;
        const int last = choices_.endLine;
        // For 12 and 5 either box may be wrong, and the text names both; for 0 and 5 it names the
        // starting line alone. A blank last box is left to the next test.
        if (!lastBox_->text().trimmed().isEmpty() && (last < first || first < 1)) {
            refuse(first < 1 ? "Invalid Starting Line Number " : "Invalid Starting or Ending Line Number ", firstBox_);
            return false;
        }
        // A filled last box that got past the test above has 1 <= first <= last, so this one is
        // there for the blank box.
        if (first > last || last < 1) {
            refuse("Invalid Ending Line Number ", lastBox_);
            return false;
        }
        // The height is taken before the width factor is looked at: a refused factor keeps the new height.
        const double height = leadingNumber(fromQString(heightBox_->text()));
        if (height > 0 && height != textHeight_) {
            // Set before the call, because applyTextHeight() reads the member. A later Okay with
            // the same height then does not apply it again.
            textHeight_ = height;
            applyTextHeight();
        }
        const double factor = leadingNumber(fromQString(widthBox_->text()));
        if (factor > 0 && factor != widthFactor_) {
            // Both ends are allowed: 0.2 and 4 pass, 4.5 is refused. A factor of zero or below is
            // passed over, and the old one stays in force.
            if (factor < 0.2 || factor > 4) {
                refuse(fromQString(widthBox_->text()) + " is an Invalid Text Width Scale Factor ", widthBox_);
                return false;
            }
            // If the height goes from 0.125 to 0.15 and the factor from 1 to 0.8, the callback
            // gets (0.15, 1) above and (0.15, 0.8) here.
            widthFactor_ = factor;
            applyTextHeight();
        }
        if (!choices_.includeBentBars && !choices_.includeStraightBars) {
            context_.prompter.playErrorSound();
            const std::string warning = "Warning: Neither Include BENT BARS nor Include STRAIGHT BARS is checked!";
            // Yes means staying, hence false. No goes on with neither kind of bar included, which
            // is allowed.
            if (context_.prompter.askYes({warning,
                                          warning + "\n\nWould you like to stay on this 'Torvik Callout Choices' "
                                                    "screen and reconsider your Callout choices?",
                                          Icon::Warning, Buttons::YesNo})) {
                return false;
            }
        }
        keep();
        return true;
    }

    void applyTextHeight() const {
        // The callback may be left empty, and calling an empty std::function throws.
        if (context_.applyTextHeight) context_.applyTextHeight(textHeight_, widthFactor_);
    }

    CalloutChoices& choices_;
    CalloutChoices shown_;
    const CalloutDialogContext& context_;
    // The height and the factor last applied, or those of the context until then; okay() compares
    // the boxes with them to find a change.
    double textHeight_;
    double widthFactor_;
    QGroupBox* frame_ = nullptr;
    QRadioButton* imperial_ = nullptr;
    QRadioButton* metric_ = nullptr;
    QLineEdit* heightBox_ = nullptr;
    QLineEdit* widthBox_ = nullptr;
    QLineEdit* headingBox_ = nullptr;
    QLineEdit* firstBox_ = nullptr;
    QLineEdit* lastBox_ = nullptr;
    QLineEdit* fabBox_ = nullptr;
    QCheckBox* select_ = nullptr;
    std::vector<std::pair<bool CalloutChoices::*, QCheckBox*>> checks_;
    std::map<int, QRadioButton*> formatButtons_;
};

} // namespace

void showCalloutChoices(CalloutChoices& choices, const CalloutDialogContext& context, QWidget& parent) {
    CalloutChoicesDialog dialog(choices, context, parent);
    runDialog(dialog, Asked::ByCommand);
}

} // namespace torvik
