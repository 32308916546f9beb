#include "screens/detailing/button_bars.h"

#include "platform/dialog_runner.h"
#include "platform/waiting_line.h"
#include "screens/common/keys_notice.h"
#include "screens/common/theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

namespace torvik {
namespace {

constexpr int spacing = 4;
constexpr int smallestFontPixels = 7;

// These write or draw.
constexpr const char* lockedWhenReadOnly[] = {
    "cmdMiscmenu", "cmdSavefile",     "cmdAutocadcall",     "cmdStretchedit",
    "cmdSetup",    "cmdCopycallouts", "cmdInsertbendtypes", "cmdTvkpreferenceline12onoff",
    "cmdTextht",   "cmdMatlistonoff", "cmdQuenra"};

constexpr int boxBorder = 1;
constexpr int boxPadding = 4;
// What a figure box is wide enough for before its figure asks for more.
constexpr const char* usualWeight = "8,888,888 LBS  ";
constexpr const char* usualLineCount = "88888 Lines  ";

QLabel* makeBox(const QString& name) {
    auto* box = new QLabel;
    box->setObjectName(name);
    box->setTextFormat(Qt::PlainText);
    box->setStyleSheet(QString("QLabel { background: %1; border: %3px solid %2; padding: 0 %4px; }")
                           .arg(QColor(colors::cell).name(), QColor(colors::border).name())
                           .arg(boxBorder)
                           .arg(boxPadding));
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return box;
}

/// Its width is that of its border and padding around the usual figure, or around a longer one.
void showFigure(QLabel& box, const QString& text, const QString& usual) {
    box.setText(text);
    const QFontMetrics metrics = box.fontMetrics();
    const int figure = std::max(metrics.horizontalAdvance(usual), metrics.horizontalAdvance(text));
    box.setMinimumWidth(figure + 2 * (boxBorder + boxPadding));
}

QLabel* makeFigureBox(const QString& name, const QString& usual) {
    QLabel* box = makeBox(name);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A framed label sets its text in by half a letter on its aligned side, beyond the padding that its width allows.
    box->setIndent(0);
    showFigure(*box, {}, usual);
    return box;
}

/// The buttons leave the keyboard with the grid, and are no wider than their captions need.
void addButtons(QBoxLayout& row, std::vector<Command> commands, Prompter& prompter) {
    for (Command& command : commands) {
        QPushButton* button = makeButton(std::move(command), prompter);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text() + "M"));
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        row.addWidget(button, 1);
    }
}

/// Makes a box's type as much smaller than its window's as it takes to show the whole text.
void fitType(QLabel& box) {
    const QRect room = box.contentsRect().adjusted(spacing, 0, -spacing, 0);
    QFont font = box.parentWidget()->font();
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= smallestFontPixels; --pixels) {
        const QSize needed =
            QFontMetrics(font).boundingRect(room, box.wordWrap() ? Qt::TextWordWrap : 0, box.text()).size();
        if (needed.boundedTo(room.size()) == needed) break;
        font.setPixelSize(pixels);
    }
    if (font != box.font()) box.setFont(font);
}

void showWhole(QLabel& box, const QString& text) {
    if (text == box.text()) return;
    box.setText(text);
    fitType(box);
}

template <class Layout>
Layout* tight(Layout* layout) {
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

ButtonBars::ButtonBars(Rows rows, Prompter& prompter, QWidget& window)
    : QObject(&window), top_(new QWidget(&window)), bottom_(new QWidget(&window)), recut_(new QWidget(&window)),
      prompt_(makePromptLabel("FieldPrompt")), release_(makeBox("txtJobRelInfo")),
      weight_(makeFigureBox("txtWtrunningtotal", usualWeight)),
      lineCount_(makeFigureBox("txtWhichline", usualLineCount)) {
    addButtons(*tight(new QHBoxLayout(top_)), std::move(rows.top), prompter);
    QHBoxLayout* recutRow = tight(makeButtonBar(std::move(rows.recut), prompter));
    recutRow->addStretch();
    recut_->setLayout(recutRow);
    for (QPushButton* button : recut_->findChildren<QPushButton*>()) button->setFocusPolicy(Qt::NoFocus);
    recut_->hide();

    auto* upper = tight(new QHBoxLayout);
    addButtons(*upper, std::move(rows.besidePrompt), prompter);
    auto* lower = tight(new QHBoxLayout);
    addButtons(*lower, std::move(rows.beforeWeight), prompter);
    lower->addWidget(weight_);
    addButtons(*lower, std::move(rows.beforeLineCount), prompter);
    lower->addWidget(lineCount_);
    addButtons(*lower, std::move(rows.last), prompter);

    auto* version = new QLabel("Version 3/16/26");
    version->setObjectName("Label1");
    version->setEnabled(false);
    auto* information = tight(new QHBoxLayout);
    information->addWidget(release_, 1);
    information->addWidget(version);

    // On a small screen the release's line wraps, as the prompt does, rather than shrinking out of reading.
    prompt_->setFixedHeight(2 * prompt_->fontMetrics().lineSpacing() + 3 * spacing);
    release_->setWordWrap(true);
    release_->setFixedHeight(prompt_->height());
    // Each row's buttons are as wide as their captions ask: the prompt and what it says of the keys that wait take the
    // rest of their row, not what the longer row of buttons below leaves them.
    auto* promptRow = tight(new QHBoxLayout);
    promptRow->addWidget(prompt_, 1);
    promptRow->addLayout(upper);
    auto* informationRow = tight(new QHBoxLayout);
    informationRow->addLayout(information, 1);
    informationRow->addLayout(lower);
    auto* below = tight(new QVBoxLayout(bottom_));
    below->addLayout(promptRow);
    below->addLayout(informationRow);
    for (QLabel* box : {prompt_, release_}) box->installEventFilter(this);
    noticeLine_ = &coverWithNotice(*prompt_, "keysNotice");

    droppedShown_.setSingleShot(true);
    connect(&droppedShown_, &QTimer::timeout, this, [this] { showNotice({}); });
    tellOfKeysWith([this](const QString& text) { showKeysWaiting(text); },
                   [this](const QString& text) { showNotice(text); }, prompt_);
}

ButtonBars::~ButtonBars() {
    tellOfKeysWith({}, {});
}

bool ButtonBars::eventFilter(QObject* box, QEvent* event) {
    if (event->type() == QEvent::Resize) fitType(*static_cast<QLabel*>(box));
    return false;
}

QPushButton& ButtonBars::button(const QString& name) const {
    return *parent()->findChild<QPushButton*>(name);
}

void ButtonBars::showSwitch(const QString& name, const QString& caption, bool on) {
    QPushButton& shown = button(name);
    shown.setText(caption + (on ? " ON" : " OFF"));
    QFont font = shown.font();
    font.setUnderline(on);
    shown.setFont(font);
    QPalette palette = shown.palette();
    palette.setColor(QPalette::Button, on ? colors::border : colors::button);
    shown.setPalette(palette);
}

void ButtonBars::showState(const BarsState& state) {
    if (state == shown_) return;
    shown_ = state;

    for (QPushButton* inTopRow : top_->findChildren<QPushButton*>()) inTopRow->setVisible(!state.lengthMode);
    button("cmdMiscmenu").setVisible(!state.lengthMode);
    button("cmdConvertIM").show();
    button("cmdLenmode").setVisible(state.offersLengthMode || state.lengthMode);
    for (const char* name : lockedWhenReadOnly) button(name).setEnabled(!state.readOnly);

    showSwitch("cmd3Donoff", "3D", state.threeD);
    showSwitch("cmdMatlistonoff", "Mat List", state.matListOn);

    QPushButton& accessories = button("cmdAccessoriesonoroff");
    accessories.setText(state.accessoriesMode ? "ACC OFF" : "ACC ON");
    QFont font = bottom_->font();
    font.setItalic(state.hasAccLines);
    accessories.setFont(font);

    font.setItalic(false);
    font.setStrikeOut(!state.reqInCallouts);
    button("cmdTvkpreferenceline12onoff").setFont(font);
}

void ButtonBars::showPrompt(const QString& text) {
    fieldPrompt_ = text;
    showInPromptPlace();
}

void ButtonBars::showKeysWaiting(const QString& text) {
    keysWaiting_ = text;
    showInPromptPlace();
    showKeysWaitingOnScreens(text);
}

void ButtonBars::showNotice(const QString& text) {
    notice_ = text;
    if (!text.isEmpty()) droppedShown_.start(droppedShownMs);
    showInPromptPlace();
}

/// The words of the keys and the other notices stand over the prompt in the type of the window, however long they run:
/// what waits on lines of its own, a notice running on over both lines.
void ButtonBars::showInPromptPlace() {
    const QString notice = !keysWaiting_.isEmpty() ? keysWaiting_ : notice_;
    noticeLine_->setWordWrap(keysWaiting_.isEmpty());
    showNoticeText(*noticeLine_, notice);
    showWhole(*prompt_, fieldPrompt_);
}

void ButtonBars::showRelease(const QString& text) {
    showWhole(*release_, text);
}

void ButtonBars::showWeight(const QString& text) {
    showFigure(*weight_, text, usualWeight);
}

void ButtonBars::showLineCount(const QString& text) {
    showFigure(*lineCount_, text, usualLineCount);
}

} // namespace torvik
