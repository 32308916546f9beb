/*
 * Shows the plot scale calculator, which works out what full scale drawing dimensions fit a paper
 * at a scale, and keeps its entries on disk between runs. The user types in the boxes or picks a
 * paper, which fills in two of them; the nominal scale and the numeric factor fill in each other.
 * A change to a box or choice empties the result, so a figure on show belongs to the entries
 * beside it. Only "Re-Calculate" fills it again, from the same settings that are saved after
 * closing.
 */
#include "barlist/calculators/plot_scale.h"
#include "core/doors/prompter.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/qt_text.h"
#include "screens/calculators/calculator_dialog.h"
#include "screens/calculators/calculators.h"
#include "screens/common/commands.h"
#include "screens/common/theme.h"
#include "screens/preview/screen_printing.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace torvik {
namespace {

using Box = ScaleCalcSettings::Box;

// The fixed texts of one box; the hint is the placeholder shown while the box is empty.
struct BoxSpec {
    const char* objectName;
    const char* hint;
    const char* label;
};

// Rows stand in the order of the Box values, because addBoxes uses one index for this table, the
// boxes and the saved texts. A row put in the wrong place would label one value as another.
constexpr BoxSpec boxSpecs[Box::BoxCount] = {
    {"txtPaperwidth", "Paper Width Inches", "Paper (or viewport) Width Inches"},
    {"txtPaperlength", "Paper Length", "Paper (or viewport) Length"},
    {"txtMarginleftandright", "Example .5", "Margin Left, Right, Inches"},
    {"txtMargintopandbottom", "Example .5 ", "Margin Top, Bottom"},
    {"txtTitleblockwidthinches", "Example 2.5", "Title Block Width, Inches"},
    {"txtScalenominal", "", "Scale Nominal, example: 1/8\""},
    {"txtScalefactor", "Scale Factor", "Scale Factor numeric, example: 96"},
};

class ScaleCalculator : public CalculatorDialog {
public:
    ScaleCalculator(const ScaleCalcSettings& settings, Workstation& workstation, QWidget* parent)
        : CalculatorDialog("frmZZScalecalculator", "Plot-to-Paper Scale Calculator", parent), workstation_(workstation),
          result_(new QLineEdit) {
        addBoxes(settings);
        addChoices(settings);
        addPapersAndResult();
    }

    ScaleCalcSettings settings() const {
        // The three flags are given by position: landscape, ignore margins, title block at the
        // side. Swapped flags would still compile.
        ScaleCalcSettings settings{{}, landscape_->isChecked(), ignoreMargins_->isChecked(), titleAtSide_->isChecked()};
        std::ranges::transform(boxes_, settings.boxes.begin(), textOf);
        return settings;
    }

private:
    // Enter goes round the boxes: with seven of them, place 6 leads to (6 + 1) % 7 = 0. At a later
    // stop it stays put. This relies on the boxes being the first stops, so that a stop's place
    // equals its Box value.
    int stopAfterEnter(int stop) const override { return stop < Box::BoxCount ? (stop + 1) % Box::BoxCount : stop; }

    void addBoxes(const ScaleCalcSettings& settings) {
        // A factor with no nominal scale leaves the nominal box as it was.
        const auto showNominal = [this] {
            if (const auto nominal = nominalScaleOfFactor(textOf(boxes_[Box::Factor])))
                boxes_[Box::Nominal]->setText(toQString(*nominal));
        };
        // Leaving the nominal box fills in the factor and then writes the nominal scale back from
        // that factor, in its standard form. The labels show such a pair: 1/8" to the foot is 12 /
        // (1/8) = 96. Leaving the factor box refreshes only the nominal scale, and leaving another
        // box does nothing here.
        const auto left = [this, showNominal](QLineEdit& box) {
            const auto factor = &box == boxes_[Box::Nominal] ? scaleFactorOfNominal(textOf(&box)) : std::nullopt;
            if (factor) boxes_[Box::Factor]->setText(toQString(*factor));
            if (factor || &box == boxes_[Box::Factor]) showNominal();
        };
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            boxes_[i] = addBox(boxSpecs[i].objectName, boxSpecs[i].label, left);
            boxes_[i]->setPlaceholderText(boxSpecs[i].hint);
            boxes_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QString(boxSpecs[0].hint) + "MM"));
            boxes_[i]->setText(toQString(settings.boxes[i]));
            // textChanged also fires for setText, so a paper picked from the list, or a scale
            // filled in by the other box, empties the result too.
            connect(boxes_[i], &QLineEdit::textChanged, result_, &QLineEdit::clear);
        }
        // textEdited fires only for typing, so the factor that the nominal box fills in does not
        // set this off.
        connect(boxes_[Box::Factor], &QLineEdit::textEdited, this, showNominal);
    }

    template <class Button>
    Button* addChoice(QLayout& layout, const QString& objectName, const QString& caption, bool checked) {
        auto* button = new Button(caption);
        button->setObjectName(objectName);
        layout.addWidget(button);
        button->setChecked(checked);
        // Connected after the starting state is set, so only later changes empty the result.
        connect(button, &Button::toggled, result_, &QLineEdit::clear);
        return button;
    }

    void addChoices(const ScaleCalcSettings& settings) {
        auto* choices = new QHBoxLayout;
        // Radio buttons with the same parent exclude one another, so each pair needs its own group
        // box. In a shared one, choosing "Landscape" would clear the title block's choice.
        const auto frame = [choices]() -> QLayout& {
            auto* group = new QGroupBox;
            choices->addWidget(group);
            return *new QVBoxLayout(group);
        };
        QLayout& orientation = frame();
        addChoice<QRadioButton>(orientation, "optPortrait", "Portrait", !settings.landscape);
        landscape_ = addChoice<QRadioButton>(orientation, "optLandscape", "Landscape", settings.landscape);
        QLayout& title = frame();
        titleAtSide_ = addChoice<QRadioButton>(title, "optTitleblockrightleft", "Title Block Right/Left",
                                               settings.titleBlockAtSide);
        addChoice<QRadioButton>(title, "optTitleblocktopbottom", "Title Block Top/Bottom", !settings.titleBlockAtSide);

        auto* column = new QVBoxLayout;
        column->addLayout(choices);
        ignoreMargins_ = addChoice<QCheckBox>(*column, "chkViewportignoremargins", "Ignore Margins (Viewport only)",
                                              settings.ignoreMargins);
        // The boxes take rows 1 to BoxCount, so this is the first free row below them.
        grid().addLayout(column, Box::BoxCount + 1, 0, 1, 2);
    }

    void addPapersAndResult() {
        auto* papers = new QListWidget;
        papers->setObjectName("lstPapersizes");
        papers->setFont(gridFont());
        for (const PlotPaper& paper : plotPapers()) papers->addItem(toQString(paper.row));
        // The list is made one row taller than its contents and two row heights wider than its
        // text.
        papers->setMinimumSize(papers->sizeHintForColumn(0) + 2 * papers->sizeHintForRow(1),
                               (papers->count() + 1) * papers->sizeHintForRow(1));
        // The row number serves as the index into plotPapers(), so the list must keep that order
        // and must not be sorted.
        connect(papers, &QListWidget::currentRowChanged, this, [this](int row) { choosePaper(plotPapers()[row]); });

        Prompter& prompter = workstation_.prompter;
        QPushButton* print =
            makeButton({"cmdPrintthisscreen", "Print Screen", [this] { printScreen(*this, workstation_); }}, prompter);
        QPushButton* calculate = makeButton({"cmdRecalculate", "Re-Calculate", [this] { recalculate(); }}, prompter);
        calculate->setFocusPolicy(Qt::StrongFocus); // so that a click on it leaves the box being typed in
        result_->setObjectName("txtFullscaledrawingdimensions");
        result_->setPlaceholderText("Full Scale Drawing Dimensions");
        result_->setReadOnly(true);

        auto* bottom = new QHBoxLayout;
        bottom->addWidget(result_, 1);
        bottom->addWidget(calculate);
        bottom->addWidget(print);
        // With seven boxes this is row 9: the papers span rows 1 to 9 beside the boxes and
        // choices, row 9 takes up spare height, and the label and bottom line follow in rows 10
        // and 11.
        const int row = Box::BoxCount + 2;
        grid().addWidget(papers, 1, 2, row, 1);
        grid().setRowStretch(row, 1);
        grid().addWidget(
            new QLabel("Full Scale Drawing Dimensions which will fit this size paper at this particular scale"),
            row + 1, 0, 1, 3);
        grid().addLayout(bottom, row + 2, 0, 1, 3);
        // Added after the boxes, these become the stops that follow them, outside the round that
        // Enter makes.
        addStop(print);
        addStop(papers);
        setTabOrder(papers, calculate);
    }

    void choosePaper(const PlotPaper& paper) {
        // A row of the list without a width is there to be read only; picking it changes nothing.
        if (paper.width.empty()) return;
        boxes_[Box::PaperWidth]->setText(toQString(paper.width));
        boxes_[Box::PaperLength]->setText(toQString(paper.length));
        workstation_.prompter.playNoticeSound();
    }

    void recalculate() {
        const auto dimensions = fullScaleDrawingDimensions(settings(), workstation_.shop);
        // Without dimensions the result box is left alone and only the error sound tells the user.
        if (dimensions) result_->setText(toQString(*dimensions));
        workstation_.prompter.play(dimensions ? Sound::Notice : Sound::Error);
    }

    Workstation& workstation_;
    QLineEdit* result_;
    std::array<QLineEdit*, Box::BoxCount> boxes_{};
    QRadioButton* landscape_ = nullptr;
    QRadioButton* titleAtSide_ = nullptr;
    QCheckBox* ignoreMargins_ = nullptr;
};

} // namespace

void runScaleCalculator(Workstation& workstation, QWidget* parent) {
    const auto saved = loadScaleCalcSettings(workstation.shop, workstation.disk);
    ScaleCalculator calculator(saved.value_or(ScaleCalcSettings{}), workstation, parent);
    calculator.run();
    const ScaleCalcSettings settings = calculator.settings();
    // Settings saved once are saved after each run, even with the paper width blanked. Where there
    // were none, a calculator closed without a paper width leaves nothing on disk.
    if (saved || !isBlank(settings.boxes[Box::PaperWidth]))
        saveScaleCalcSettings(settings, workstation.shop, workstation.disk);
}

} // namespace torvik
