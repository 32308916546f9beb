#include "core/shop.h"
#include "core/text/text.h"
#include "support/bent_line.h"
#include "support/function_lines.h"
#include "support/qt/drawing_points.h"
#include "support/qt/grid_cells.h"
#include "support/qt/running_program.h"
#include "support/stored_release.h"
#include "support/test_drawing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

// Keys typed ahead of a question that a command asks on its way to a pick or a prompt of its own: once the question is
// answered, they go on to that step, as though no question had come.
namespace torvik {
namespace {

/// A click of the window system's on a widget.
void clickOn(const QWidget& widget) {
    QWidget& window = *widget.window();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget.mapTo(&window, widget.rect().center()));
}

/// Once a person could have read it.
void readIt(QWidget& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(700);
}

/// Reads the box, then types `keys` at it.
std::function<void(QWidget&)> readThenType(std::string keys) {
    return [keys = std::move(keys)](QWidget& box) {
        readIt(box);
        typeAtWindow(*box.windowHandle(), keys);
    };
}

/// Reads the question on data, then answers it with Alt and a button's letter.
std::function<void(QWidget&)> readThenAlt(char letter) {
    return [letter](QWidget& box) {
        readIt(box);
        pressAltAtWindow(*box.windowHandle(), letter);
    };
}

/// What the user does at each window as it comes up, in turn, known by a part of its title or text or by its name.
class Hands : public QObject {
public:
    using Act = std::function<void(QWidget&)>;
    Hands() { qApp->installEventFilter(this); }
    ~Hands() override {
        for (const auto& [part, act] : acts_) ADD_FAILURE() << "never came up: " << part.toStdString();
    }
    Hands& at(QString part, Act act) {
        acts_.emplace_back(std::move(part), std::move(act));
        return *this;
    }
    bool done() const { return acts_.empty() && !acting_; }
    /// Whether the user has something to do at this window, known by its title or text, or is doing it.
    bool actsAt(const QWidget& window) const {
        return acting_ || (!acts_.empty() && (contains(shownText(window), acts_.front().first.toStdString()) ||
                                              window.objectName() == acts_.front().first));
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow() || !actsAt(*window) || acting_)
            return false;
        ++acting_;
        QTimer::singleShot(0, this, [this, window = QPointer(window), act = std::move(acts_.front().second)] {
            if (window) act(*window);
            --acting_;
        });
        acts_.erase(acts_.begin());
        return false;
    }
    std::vector<std::pair<QString, Act>> acts_;
    int acting_ = 0;
};

/// The text of an entry each time Enter gave it on: by default the drawing's, whose text goes to a pick.
class Entered : public QObject {
public:
    explicit Entered(QString entry = "drawingEntry") : entry_(std::move(entry)) { qApp->installEventFilter(this); }
    std::vector<std::string> points;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* entry = qobject_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::KeyPress && entry && entry->objectName() == entry_ && entry->isEnabled() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            points.push_back(entry->text().toStdString());
        return false;
    }
    QString entry_;
};

/// Each text that a line shows, in turn, however soon another takes its place.
class NoticesShown {
public:
    explicit NoticesShown(const QLabel& line) {
        QObject::connect(&look_, &QTimer::timeout, [this, &line] {
            if (texts.empty() || texts.back() != line.text()) texts.push_back(line.text());
        });
        look_.start(5);
    }
    bool any(const std::function<bool(const QString&)>& test) const { return std::ranges::any_of(texts, test); }
    QStringList texts;

private:
    QTimer look_;
};

QWidget* drawingWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "drawingWindow") return top;
    return nullptr;
}

bool pickWaits() {
    const QWidget* drawing = drawingWindow();
    const auto* entry = drawing ? drawing->findChild<QLineEdit*>("drawingEntry") : nullptr;
    return entry && entry->isEnabled();
}

/// At the misc. menu, a click on the button, and the keys typed at the selection in the drawing that it begins.
std::pair<QString, Hands::Act> selectingFromMenu(const char* button, std::string keys) {
    return {"CADfrmMiscmenu", [button, keys = std::move(keys)](QWidget& menu) {
                QTimer::singleShot(0, [keys] { typeAtWindow(*drawingWindow()->windowHandle(), keys); });
                clickOn(widgetNamed<QAbstractButton>(menu, button));
            }};
}

struct KeysAfterQuestions : testing::Test {
    /// Opens release 1234-1 with these lines, and its drawing with these shapes.
    void openRelease(const std::vector<BarlineRecord>& lines, const std::vector<Shape>& drawn = {}) {
        application.emplace(home.path());
        ASSERT_TRUE(application->start());
        shop().cad.weightCheckOnLeave = false;
        showWindow(window());
        storeRelease("1234-1", lines, application->workstation());
        if (!drawn.empty()) {
            TestDrawing drawing;
            for (const Shape& shape : drawn) drawing.drawing.add(shape);
            ASSERT_TRUE(QDir(home.path()).mkpath("C/QUENRA/DATA/CADDWGS"));
            QFile file(home.filePath("C/QUENRA/DATA/CADDWGS/1234-1.DXF"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(drawing.saved()));
        }
        DialogScript dialogs;
        dialogs.type("Enter Release Number", "1234-1{Enter}{Enter}")
            .type("Text Height", "4{Enter}")
            .type("Width Scale Factor", "1{Enter}");
        // A release without a drawing begins one.
        if (drawn.empty()) dialogs.type("Browse for Prototype", "n");
        window().chooseFirstRelease();
    }
    Shop& shop() { return application->workstation().shop; }
    DetailingWindow& window() { return application->window(); }
    const BarList& list() { return window().contents().list; }
    QWindow& screen() { return *window().windowHandle(); }
    QTableView& grid() { return widgetNamed<QTableView>(window(), "zgrid"); }
    /// The line over the grid's prompt that says what becomes of the keys typed ahead.
    QLabel& notice() { return widgetNamed<QLabel>(window(), "keysNotice"); }

    /// Runs the command that `start` begins, and leaves whatever it asks that the user has nothing to do at: a box by
    /// its escape once it has stood a while, and, once the user's part is over, a pick by Esc.
    void runToItsEnd(const Hands& hands, const std::function<void()>& start) {
        QTimer leaving;
        QElapsedTimer begun;
        begun.start();
        QPointer<QWidget> standing;
        QElapsedTimer standingFor;
        QObject::connect(&leaving, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog != standing) standing = dialog, standingFor.start();
            // What the hands never came to is left too, so that a case that goes astray ends.
            const bool astray = begun.elapsed() > 15000;
            if (dialog && (astray || (!hands.actsAt(*dialog) && standingFor.elapsed() > 1000)))
                dialog->reject();
            else if (!dialog && (hands.done() || astray) && pickWaits())
                pressEscAtWindow(*drawingWindow()->windowHandle());
        });
        leaving.start(50);
        start();
        QElapsedTimer quiet;
        quiet.start();
        const bool over = QTest::qWaitFor(
            [&] {
                if (!hands.done() || QApplication::activeModalWidget() || pickWaits()) quiet.restart();
                return quiet.elapsed() > 400;
            },
            20000);
        EXPECT_TRUE(over) << "the command never ended";
    }

    /// Gives the release a text height of 0 by TxHt's list, as a release that has lost its own; the program's own
    /// stays, unless it goes too.
    void loseTextHeight(bool programsToo = false) {
        const double height = shop().cad.calloutHeight;
        clickOn(widgetNamed<QAbstractButton>(window(), "cmdTextht"));
        auto* typed = widgetNamed<QDialog>(window(), "ComboTextht").findChild<QLineEdit*>();
        ASSERT_NE(typed, nullptr);
        typed->setText("0");
        emit typed->returnPressed();
        if (!programsToo) shop().cad.calloutHeight = height;
    }

    /// Starts typing at the first cell of a new line.
    void typeInNewLine(const QString& header, std::string_view keys) {
        const LineNo line = list().size() + 1;
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), line, header));
        typeAtWindow(screen(), keys);
    }

    QTemporaryDir home;
    std::optional<Application> application;
    Entered taken;
};

/// Two bent bars whose marks were counted up, and a straight bar.
std::vector<BarlineRecord> countedMarks() {
    std::vector<BarlineRecord> lines = countedMarkBars();
    BarlineRecord straight;
    straight.qty = 24;
    straight.szGr = "6";
    straight.tagLen = 4 * (19 * 12 + 6);
    lines.push_back(straight);
    return lines;
}

/// A slab's outline, 20-00 by 10-00, with an opening in it, and an open polyline of two segments, 10-00 and 5-00, away
/// from the points that the cases pick on nothing.
std::vector<Shape> slabAndPolyline() {
    return {PolylineShape{.vertices = {{{1000, 0}}, {{1240, 0}}, {{1240, 120}}, {{1000, 120}}}, .closed = true},
            PolylineShape{.vertices = {{{1100, 40}}, {{1136, 40}}, {{1136, 76}}, {{1100, 76}}}, .closed = true},
            PolylineShape{.vertices = {{{1000, -300}}, {{1120, -300}}, {{1120, -240}}}}};
}

// A pick that hits nothing asks whether to pick again. Yes: the pick asked again takes what was typed while the
// question stood, here a point on nothing again, which asks once more. No: what was typed meanwhile is dropped, and
// the screen names it, as typed for the command given up, or for the pick, where the length calculator goes on to
// two points.
TEST_F(KeysAfterQuestions, AtAPickThatHitNothingYesPicksWithTheKeysThatWaitedAndNoDropsThem) {
    openRelease(countedMarks(), slabAndPolyline());
    shop().cad.sizeEditFollowUp = false;
    struct Row {
        const char* command;
        std::function<void(KeysAfterQuestions&)> start;
        /// The boxes before the pick, each with what the user types there: the last of them asks for the pick.
        std::vector<std::pair<QString, Hands::Act>> before;
        QString question;
        /// What hits nothing: a point, or the end of a selection that holds nothing.
        std::string miss = "500,500\r";
        /// What the picks before the one that hit nothing took.
        std::vector<std::string> pickedFirst = {};
        /// What No gives up.
        QString givenUp = "a command";
    };
    const Row rows[] = {
        {"Stretch",
         [](KeysAfterQuestions& t) {
             QTimer::singleShot(0, [&t] { typeAtWindow(t.screen(), "500,500\r"); });
             clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdStretchedit"));
         },
         {},
         "Pick Structure"},
        {"MESH",
         [](KeysAfterQuestions& t) { t.typeInNewLine("Code", "MESH\r"); },
         {{"MESH", readThenType("SW2.1P\r500,500\r")}},
         "Pick MESH Polyline"},
        {"RANG",
         [](KeysAfterQuestions& t) { t.typeInNewLine("Code", "RANG\r"); },
         {{"RANG", readThenType("5\r500,500\r")}},
         "Pick Range Entity"},
        // The slab is the range; the first opening's pick hits nothing.
        {"RANG's openings",
         [](KeysAfterQuestions& t) { t.typeInNewLine("Code", "RANG\r"); },
         {{"RANG", readThenType("5PO\r1000,60\r500,500\r")}},
         "No opening selected!",
         "500,500\r",
         {"1000,60"}},
        {"the calls of a selection",
         [](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdMiscmenu")); },
         {selectingFromMenu("cmdSelectonscreenshowcallslinesandfvals", "\r")},
         "No Bars Selected!",
         "\r"},
        {"PANL",
         [](KeysAfterQuestions& t) { t.typeInNewLine("Code", "PANL\r"); },
         {{"PANL Initialization", readThenType("P\r500,500\r")}},
         "Pick PANL Polyline"},
        // Enter alone ends a selection, here of nothing.
        {"the count of entities",
         [](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdMiscmenu")); },
         {{"CADfrmMiscmenu", [](QWidget& menu) { clickOn(widgetNamed<QAbstractButton>(menu, "cmdCountentities")); }},
          {"Count and Categorize Entities", readThenType("\r\r")}},
         "Count and Categorize Entities",
         "\r"},
        {"the length calculator",
         [](KeysAfterQuestions& t) {
             QTest::mouseClick(t.grid().viewport(), Qt::LeftButton, {}, cellOf(t.grid(), 3, "TagLen"));
             typeAtWindow(t.screen(), "--\r");
         },
         {{"Length Calculator", readThenType("y500,500\r")}},
         "Pick Entity",
         "500,500\r",
         {},
         "a pick"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        taken.points.clear();
        Hands hands;
        for (const auto& [box, act] : row.before) hands.at(box, act);
        // Typed on while the question comes up, before anyone could read it.
        hands
            .at(row.question,
                [this, &row](QWidget& question) {
                    typeAtWindow(screen(), row.miss);
                    readIt(question);
                    pressAltAtWindow(*question.windowHandle(), 'y');
                })
            .at(row.question, [this](QWidget& question) {
                typeAtWindow(screen(), "1,1\r");
                readIt(question);
                pressAltAtWindow(*question.windowHandle(), 'n');
            });
        NoticesShown notices(notice());
        runToItsEnd(hands, [&] { row.start(*this); });
        const std::string miss = row.miss.substr(0, row.miss.size() - 1);
        std::vector<std::string> picked = row.pickedFirst;
        picked.insert(picked.end(), {miss, miss});
        EXPECT_EQ(taken.points, picked);
        EXPECT_TRUE(notices.any([&row](const QString& told) {
            return told.contains("typed for " + row.givenUp + " that was given up: 1,1 Enter");
        })) << notices.texts.join("\n").toStdString();
        pressEscAtWindow(screen());
    }
}

// A question on the way to a pick, asked on data or always, holds the point typed while it came up; once it is
// answered, the pick takes the point. The bend schedule asks whether to sort the marks by number before the point that
// places it; each calculator whether to pick from the drawing.
TEST_F(KeysAfterQuestions, APointTypedAheadOfAQuestionGoesToThePickAfterIt) {
    openRelease(countedMarks());
    shop().cad.lapSchedule = 'N';
    shop().cad.calloutZoomSeconds = 0.01;
    const auto typeInCell = [](const char* header, std::string keys) {
        return [header, keys](KeysAfterQuestions& t) {
            QTest::mouseClick(t.grid().viewport(), Qt::LeftButton, {}, cellOf(t.grid(), 3, header));
            typeAtWindow(t.screen(), keys);
        };
    };
    const auto byKey = [](char key) {
        return [key](QWindow& question) { typeAtWindow(question, std::string(1, key)); };
    };
    const auto byAlt = [](char letter) { return [letter](QWindow& question) { pressAltAtWindow(question, letter); }; };
    /// The copy of the callouts that a window around the straight bar of line 3, drawn from 300,0, selects.
    const auto copyTheBar = [](KeysAfterQuestions& t) {
        QTimer::singleShot(0, [&t] { typeAtWindow(t.screen(), "290,-30\r560,30\r\r"); });
        clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdCopycallouts"));
    };
    /// The window's corners and the end of the selection, then the two points of the copy or of the mirror's line.
    const std::vector<std::string> copiedByTwoPoints{"290,-30", "560,30", "", "0,0", "0,100"};
    struct Row {
        const char* command;
        std::function<void(KeysAfterQuestions&)> start;
        std::vector<std::pair<QString, Hands::Act>> before;
        QString question;
        std::function<void(QWindow&)> answer;
        std::string typed = "0,-900\r";
        std::vector<std::string> taken = {"0,-900"};
    };
    const Row rows[] = {
        {"the copy of a callout",
         [copyTheBar](KeysAfterQuestions& t) {
             {
                 QTimer hand;
                 QStringList points{"300,0", "@10,0"};
                 typePointsWhenAsked(hand, points);
                 DialogScript dialogs;
                 dialogs.type("Draw bar in", "{Enter}");
                 doubleClicks(t.grid(), 3, "Typ");
             }
             t.taken.points.clear();
             copyTheBar(t);
         },
         {{"Copy # 1", readThenType("\r")}},
         "Copy --OR-- Copy and Mirror?",
         byKey('y'),
         "0,0\r0,100\r",
         copiedByTwoPoints},
        // Copied once more, by the displacement typed while "ANOTHER COPY" came up.
        {"another copy of a callout",
         copyTheBar,
         {{"Copy # 1", readThenType("\r")},
          {"Copy --OR-- Copy and Mirror?", readThenType("y0,0\r0,100\r")},
          {"added at the END of the file?", readThenAlt('y')},
          {"Procedure Successfully Completed", readThenAlt('o')}},
         "ANOTHER COPY",
         byKey('y'),
         "0,200\r",
         {"290,-30", "560,30", "", "0,0", "0,100", "0,200"}},
        // No at the same question mirrors the copy, about the line through the two points typed while it came up.
        {"the mirror copy of a callout",
         copyTheBar,
         {{"Copy # 1", readThenType("\r")}},
         "Copy --OR-- Copy and Mirror?",
         byKey('n'),
         "0,0\r0,100\r",
         copiedByTwoPoints},
        {"the bend schedule",
         [](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdAutocadcall")); },
         {{"Torvik Callout Lines", readThenType("n")},
          {"CADfrmzALinputs",
           [](QWidget& choices) {
               readIt(choices);
               clickButton(choices, "optFormat2");
               widgetNamed<QLineEdit>(choices, "txtLinenumberstart").setText("1");
               widgetNamed<QLineEdit>(choices, "txtLinenumberend").setText("2");
               clickOn(widgetNamed<QAbstractButton>(choices, "cmdOkay"));
           }}},
         "Ascending Sort by Mark Value",
         byAlt('n')},
        {"the length calculator", typeInCell("TagLen", "--\r"), {}, "Length Calculator", byKey('y')},
        {"the quantity calculator", typeInCell("Qty", "Q\r"), {}, "Quantity Calculator", byKey('y')},
        {"the chart of bend types",
         [](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdInsertbendtypes")); },
         {{"Insert Bend Pictures", readThenType("1,2\r")}},
         "Bent bar blocks insert",
         byKey('n')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        taken.points.clear();
        Hands hands;
        for (const auto& [box, act] : row.before) hands.at(box, act);
        hands.at(row.question, [this, &row](QWidget& question) {
            typeAtWindow(screen(), row.typed);
            readIt(question);
            row.answer(*question.windowHandle());
        });
        runToItsEnd(hands, [&] { row.start(*this); });
        EXPECT_EQ(taken.points, row.taken);
        pressEscAtWindow(screen());
    }
}

/// The lines of `countedMarks`, eight straight bars, the first of them called out in the drawing already, and a panel.
std::vector<BarlineRecord> calledOutAndALine() {
    std::vector<BarlineRecord> lines = countedMarks();
    for (int bar = 0; bar < 8; ++bar) lines.push_back(tenFootBars(bar + 1));
    lines[3].calloutOnDrawing = true;
    lines[3].callNo = 1;
    lines.push_back(functionLine("PANL", "", {{1, feet(10)}, {2, feet(8)}}));
    return lines;
}

// A question that comes up on the way to a command's next step, a pick or a prompt of its own, holds what was typed
// while it came up; once it is answered, that step takes it, as though no question had come.
TEST_F(KeysAfterQuestions, KeysTypedAheadOfAQuestionOnTheWayGoOnToTheStepAfterIt) {
    openRelease(calledOutAndALine(), slabAndPolyline());
    shop().cad.lapSchedule = 'N';
    shop().cad.calloutZoomSeconds = 0.01;
    shop().cad.useIntelliCad = false;
    shop().settings.askDimIncrements = true;
    const auto typeInCell = [](LineNo line, const char* header, std::string keys) {
        return [line, header, keys](KeysAfterQuestions& t) {
            QTest::mouseClick(t.grid().viewport(), Qt::LeftButton, {}, cellOf(t.grid(), line, header));
            typeAtWindow(t.screen(), keys);
        };
    };
    const auto byKey = [](char key) {
        return [key](QWindow& question) { typeAtWindow(question, std::string(1, key)); };
    };
    const auto byAlt = [](char letter) { return [letter](QWindow& question) { pressAltAtWindow(question, letter); }; };
    const auto startCallout = [](KeysAfterQuestions& t) {
        clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdAutocadcall"));
    };
    /// A callout of those lines, in the list's format or in `format`, chosen by a click on Okay.
    const auto calloutChoices = [](LineNo first, LineNo last, const char* format = "optFormat1") {
        return std::vector<std::pair<QString, Hands::Act>>{
            {"Torvik Callout Lines", readThenType("n")},
            {"CADfrmzALinputs", [first, last, format](QWidget& choices) {
                 readIt(choices);
                 clickButton(choices, format);
                 widgetNamed<QLineEdit>(choices, "txtLinenumberstart").setText(QString::number(first));
                 widgetNamed<QLineEdit>(choices, "txtLinenumberend").setText(QString::number(last));
                 clickOn(widgetNamed<QAbstractButton>(choices, "cmdOkay"));
             }}};
    };
    const auto byEsc = [](QWindow& question) { pressEscAtWindow(question); };
    const auto openMenu = [](KeysAfterQuestions& t) {
        clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdMiscmenu"));
    };
    /// The F column set from the slab, selected by a window around it.
    const auto fColumnOfTheSlab = selectingFromMenu("cmdSetfcolfromcadscreen", "990,-10\r1250,130\r\r");
    const auto openChart = [](KeysAfterQuestions& t) {
        QDirIterator folders(t.home.path(), {"bendsblx"}, QDir::Dirs, QDirIterator::Subdirectories);
        while (folders.hasNext()) {
            QDir blocks(folders.next());
            for (const QString& file : blocks.entryList(QDir::Files))
                if (file.compare("17.DXF", Qt::CaseInsensitive) != 0) blocks.remove(file);
        }
        clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdInsertbendtypes"));
    };
    /// Keys dropped within a few seconds of those of the row before are told in one notice with them: `start` once
    /// that while is over, so that the row's own are told alone.
    const auto apart = [](std::function<void(KeysAfterQuestions&)> start) {
        return [start = std::move(start)](KeysAfterQuestions& t) {
            QTest::qWait(3100);
            start(t);
        };
    };
    const auto openLibrary = [](KeysAfterQuestions& t) {
        clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdLibrary"));
    };
    /// At the file search, the file chosen in that folder, one of those on the way to the library's, and Okay pressed
    /// by its key, or clicked.
    const auto chooseFile = [](QString folder, QString file, bool click = false) {
        return [folder, file, click](QWidget& search) {
            readIt(search);
            // The search opens in the library's folder; a folder on the way to it is opened by Search.
            auto& folders = widgetNamed<QListWidget>(search, "dirList");
            QListWidgetItem* chosen = folders.findItems(" " + folder, Qt::MatchEndsWith).value(0);
            if (chosen != folders.currentItem()) {
                folders.setCurrentItem(chosen);
                clickButton(search, "cmdSearch");
            }
            auto& files = widgetNamed<QListWidget>(search, "filList");
            files.setCurrentItem(files.findItems(file, Qt::MatchFixedString).value(0));
            if (click)
                clickOn(widgetNamed<QAbstractButton>(search, "cmdExit"));
            else
                pressAltAtWindow(*search.windowHandle(), 'k');
        };
    };
    /// The library's import up to its file search, which chooses the file in that folder as `chooseFile` does.
    const auto importChoosing = [chooseFile](QString folder, QString file, bool click = false) {
        return std::vector<std::pair<QString, Hands::Act>>{
            {"Export or Import", readThenType("2\r")},
            {"Browse for Library Drawing to Import?", readThenType("y")},
            {"winseek", chooseFile(std::move(folder), std::move(file), click)}};
    };
    /// The library's drawing chosen at the file search asked again, and imported at 0,-6000.
    const std::vector<std::pair<QString, Hands::Act>> libraryChosenAgain{
        {"winseek", chooseFile("DWGLIBRARY", "ABC.DXF")},
        {"Import Library Drawing File ABC ?", readThenType("y0,-6000\r")},
        {"Successful Library Import", readThenAlt('o')}};
    /// The chart of the bend types of lines 1 and 2, unsorted, at 0,-5000.
    const std::vector<std::pair<QString, Hands::Act>> chartOfLinesOneAndTwo{
        {"Insert Bend Pictures", readThenType("1,2\r")}, {"Bent bar blocks insert", readThenType("n0,-5000\r")}};
    struct Row {
        const char* command;
        std::function<void(KeysAfterQuestions&)> start;
        std::vector<std::pair<QString, Hands::Act>> before;
        QString question;
        std::function<void(QWindow&)> answer;
        /// Typed while the question comes up.
        std::string typed;
        /// The entry that the step after it has, and what it took there each time Enter gave it on.
        QString entry;
        std::vector<std::string> taken;
        std::vector<std::pair<QString, Hands::Act>> after = {};
        /// What the line over the grid's prompt says of keys given up with the command.
        QString told = {};
        /// What a question on data says under it of what its answers do with what waits.
        QString says = {};
    };
    const Row rows[] = {
        // Line 1, called out under 0,-900, holds an F: the command asks whether to set it again, and the colour box
        // that follows takes the colour typed while that question came up. First, while the grid's page begins at
        // line 1.
        {"the F column set again where a line holds one",
         [](KeysAfterQuestions& t) {
             QTest::mouseClick(t.grid().viewport(), Qt::LeftButton, {}, cellOf(t.grid(), 1, "F"));
             typeAtWindow(t.screen(), "X\r");
             clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdMiscmenu"));
         },
         {selectingFromMenu("cmdSetfcolfromcadscreen", "-10,-3000\r3000,-890\r\r"),
          {"Weight of All Lines you selected", readThenType("\r")},
          {"Enter one or two characters", readThenType("A\r")}},
         "change the F col in those lines",
         byAlt('y'),
         "3\r",
         "entry",
         {"A", "3"},
         {{"Procedure Successfully Completed", readThenAlt('o')}}},
        // The open polyline measures 10-00 + 5-00; the calculator asks for the clearances first.
        {"the length calculator's pick",
         typeInCell(3, "TagLen", "--\r"),
         {{"Pick Length from CAD Drawing?", readThenType("y1060,-300\r")}},
         "Picked Length may be PERIMETER",
         byAlt('o'),
         "0-6\r",
         "txtClr1",
         {"0-6"}},
        // The slab less its opening gives the area's sides; the calculator asks for the spacing first.
        {"the quantity calculator's pick",
         typeInCell(3, "Qty", "Q\r"),
         {{"Pick Area from CAD Drawing?", readThenType("y1000,60\r")}},
         "Polyline was Picked",
         byAlt('o'),
         "1-00\r",
         "txtLenspacing",
         {"1-00"}},
        // The slab is selected by a window around it, and again by the same window typed while the question came up.
        {"another selection set",
         [](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdMiscmenu")); },
         {selectingFromMenu("cmdSelectonscreenshowcallslinesandfvals", "990,-10\r1250,130\r\r"),
          {"Call numbers are", readThenAlt('o')}},
         "Pick another selection set?",
         byKey('y'),
         "990,-10\r1250,130\r\r",
         "drawingEntry",
         {"990,-10", "1250,130", "", "990,-10", "1250,130", ""}},
        // Line 20 is no line of the list; the panel's line typed while the refusal came up is the answer asked again.
        {"a panel's initialisation",
         [](KeysAfterQuestions& t) { t.typeInNewLine("Code", "PANL\r"); },
         {{"PANL Initialization", readThenType("20\r")}},
         "Line 20 is invalid. Please try again",
         byAlt('o'),
         "12\r",
         "entry",
         {"20", "12"}},
        // Lines 1 to 11 are more than half the list, and some are called out: the callout asks before it changes
        // them, and the first time whether to go on warning. Yes changes them, and the point typed while that second
        // question came up goes to the callout's pick.
        {"the callout's warning, then whether to go on warning",
         startCallout,
         [&] {
             auto before = calloutChoices(1, 11);
             before.emplace_back("Cad Callout Warning", readThenAlt('y'));
             return before;
         }(),
         "Quit showing?",
         byAlt('n'),
         "0,-900\r",
         "drawingEntry",
         {"0,-900"}},
        // Cancel gives it up, and the point typed for it with it.
        {"the callout given up at its warning",
         startCallout,
         calloutChoices(1, 11),
         "Cad Callout Warning",
         byAlt('c'),
         "0,-900\r",
         "drawingEntry",
         {},
         {},
         "given up: 0,-900 Enter",
         "Yes and No send it on, Cancel drops it"},
        // Lines 5 and 6 hold no bent bar: the bend schedule is given up as its box tells so, and the point typed for
        // it with it.
        {"the bend schedule of straight bars",
         startCallout,
         calloutChoices(5, 6, "optFormat2"),
         "No Bent Bars For Bend Schedule",
         byAlt('o'),
         "0,-900\r",
         "drawingEntry",
         {},
         {},
         "given up: 0,-900 Enter",
         "OK drops it"},
        // Yes changes them: the point goes to the callout's pick.
        {"the callout's warning",
         startCallout,
         calloutChoices(1, 11),
         "Cad Callout Warning",
         byAlt('y'),
         "0,-900\r",
         "drawingEntry",
         {"0,-900"},
         {},
         {},
         "Yes and No send it on, Cancel drops it"},
        // The chart of bend types offers again the bend schedule's selection made above, and on No the window typed
        // while it came up is the selection.
        {"the chart of the bend schedule's bend types",
         [](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdInsertbendtypes")); },
         {{"Insert Bend Pictures", readThenType("P\r")}},
         "Use the previous Bend Schedule bar selection set?",
         byAlt('n'),
         "-10,-3000\r3000,-890\r\r",
         "drawingEntry",
         {"-10,-3000", "3000,-890", ""}},
        // The slab holds no bar: the summary of what was selected comes up, OK asks for the F value, and a value too
        // long is asked again, saying why over the box's own text. Cancel at the summary gives the command up, and the
        // value typed for it.
        {"the F column's summary",
         openMenu,
         {fColumnOfTheSlab},
         "Weight of All Lines you selected",
         byKey('\r'),
         "A\r",
         "entry",
         {"A"},
         {},
         {},
         "OK sends it on, Cancel drops it"},
        {"the F column asked again",
         openMenu,
         {fColumnOfTheSlab,
          {"Weight of All Lines you selected", readThenType("\r")},
          {"Enter one or two characters", readThenType("ABC\r")}},
         "At most 2 characters, please: ABC has 3.",
         [](QWindow& box) { typeAtWindow(box, "B\r"); },
         "",
         "entry",
         {"ABC", "B"}},
        {"the F column given up at its summary",
         openMenu,
         {fColumnOfTheSlab},
         "Weight of All Lines you selected",
         byEsc,
         "A\r",
         "entry",
         {},
         {{"Procedure canceled", readThenAlt('o')}},
         "given up: A Enter",
         "OK sends it on, Cancel drops it"},
        // The library's file box left by Esc asks whether to choose again; No gives the import up, and the point
        // typed for it with it.
        {"the library's import given up",
         [](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdLibrary")); },
         {{"Export or Import", readThenType("2\r")},
          {"Browse for Library Drawing to Import?", readThenType("y")},
          {"winseek",
           [](QWidget& search) {
               readIt(search);
               pressEscAtWindow(*search.windowHandle());
           }}},
         "You did not click to choose a particular Library Drawing.",
         byAlt('n'),
         "0,-4000\r",
         "drawingEntry",
         {},
         {{"Library Drawing NOT IMPORTED", readThenAlt('o')}},
         "given up: 0,-4000 Enter",
         "Yes drops what was typed before this could be read, No drops it"},
        // Lines 1 and 2 vary into 3 bars; the increment typed while the last question of their stepping came up is
        // the answer to the prompt after it.
        {"the varied lengths' stepping",
         typeInCell(3, "Qty", "V\r"),
         {{"Varied Lengths Function", readThenType("3\r")}, {"Shortest bars first", readThenType("y")}},
         "Round dimensions to whole inch",
         byKey('n'),
         "0-2\r",
         "entry",
         {"3", "0-2"}},
        // The home keeps the block of type 17 alone of those that the chart draws: after its point, the chart warns,
        // and then asks how many to a row. OK goes on to that; Cancel gives the chart up, and the count typed for it.
        {"the chart's missing blocks",
         openChart,
         chartOfLinesOneAndTwo,
         "The bend type blocks needed for this operation were not found",
         byAlt('o'),
         "1\r",
         "entry",
         {"1,2", "1"},
         {},
         {},
         "OK sends it on, Cancel drops it"},
        {"the chart given up for its missing blocks",
         openChart,
         chartOfLinesOneAndTwo,
         "The bend type blocks needed for this operation were not found",
         byAlt('c'),
         "1\r",
         "entry",
         {"1,2"},
         {},
         "given up: 1 Enter",
         "OK sends it on, Cancel drops it"},
        // A command refused before its pick gives up what was typed for it, which never reaches the grid: the chart of
        // lines that hold no bent bar, a copy of nothing selected or cancelled at its summary, a bar drawn as a callout
        // where its line is one of a callout of many lines, and a bar drawn of a line that holds none.
        {"the chart of straight bars",
         apart([](KeysAfterQuestions& t) { clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdInsertbendtypes")); }),
         {{"Insert Bend Pictures", readThenType("6,7\r")}},
         "No Bends were Selected",
         byAlt('o'),
         "n0,-5000\r",
         "drawingEntry",
         {},
         {},
         "given up: n0,-5000 Enter",
         "OK drops it"},
        {"a copy of nothing selected",
         apart([](KeysAfterQuestions& t) {
             QTimer::singleShot(0, [&t] { typeAtWindow(t.screen(), "\r"); });
             clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdCopycallouts"));
         }),
         {},
         "No Callouts Selected!",
         byAlt('o'),
         "y0,0\r0,100\r",
         "drawingEntry",
         {""},
         {},
         "given up: y0,0 Enter 0,100 Enter",
         "OK drops it"},
        {"a copy cancelled at its summary",
         apart([](KeysAfterQuestions& t) {
             QTimer::singleShot(0, [&t] { typeAtWindow(t.screen(), "-10,-3000\r3000,-890\r\r"); });
             clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdCopycallouts"));
         }),
         {},
         "Copy # 1",
         byEsc,
         "y0,0\r0,200\r",
         "drawingEntry",
         {"-10,-3000", "3000,-890", ""},
         {{"Procedure canceled", readThenAlt('o')}},
         "given up: y0,0 Enter 0,200 Enter"},
        {"a bar of a callout of many lines drawn as a callout",
         apart([](KeysAfterQuestions& t) {
             const BarList& list = t.list();
             LineNo shared = 0;
             for (LineNo line = 1; line < list.size() && shared == 0; ++line)
                 if (!list[line].szGr.blank() && list[line].callNo > 0 && list[line + 1].callNo == list[line].callNo)
                     shared = line;
             ASSERT_NE(shared, 0) << "no callout of many lines";
             doubleClicks(t.grid(), shared, "Typ");
         }),
         {},
         "Barline can not be drawn",
         byAlt('o'),
         "100,0\r@10,0\r\r",
         "drawingEntry",
         {},
         {},
         "given up: 100,0 Enter @10,0 Enter Enter",
         "OK drops it"},
        {"a bar of a panel's line drawn",
         apart([](KeysAfterQuestions& t) {
             const BarList& list = t.list();
             LineNo panel = 1;
             while (panel < list.size() && !(list[panel].szGr.blank() && sameText(list[panel].code.trimmed(), "PANL")))
                 ++panel;
             QTest::mouseClick(t.grid().viewport(), Qt::RightButton, {}, cellOf(t.grid(), panel, "Typ"));
         }),
         {},
         "Bend type can not be drawn",
         byAlt('o'),
         "200,0\r@20,0\r\r",
         "drawingEntry",
         {},
         {},
         "given up: 200,0 Enter @20,0 Enter Enter",
         "OK drops it"},
        // A valid bar line typed over with a function's code warns that the bar will be erased; the line's size is
        // kept, so no size box follows, and the function's inputs take what was typed while the warning came up.
        // Answered No, the code is refused and the line kept: what was typed for the function's inputs before the
        // warning could be read goes nowhere.
        {"a bar line kept at its warning",
         typeInCell(6, "Code", "LINE\r"),
         {},
         "Barline is about to be changed",
         byAlt('n'),
         "50\r10\r1\r",
         "cellEditor",
         {"LINE"},
         {},
         "refused: 50 Enter 10 Enter 1 Enter: 8 keys",
         "Yes sends it on, No drops what was typed before this could be read"},
        {"a bar line made a function",
         typeInCell(5, "Code", "LINE\r"),
         {},
         "Barline is about to be changed",
         byAlt('y'),
         "50\r10\r1\r",
         "cellEditor",
         {"LINE", "50", "10", "1"},
         {},
         {},
         "Yes sends it on, No drops what was typed before this could be read"},
        // A drawing chosen outside the library's folder asks whether to choose again: Yes asks for the file again, and
        // the import goes on to its point.
        {"the library's file chosen again",
         openLibrary,
         importChoosing("CADDWGS", "1234-1.DXF"),
         "Choose file from folder",
         byAlt('y'),
         "",
         "drawingEntry",
         {"0,-6000"},
         libraryChosenAgain},
        // The point typed while that question came up was for the import of the file refused: Yes drops it, and the
        // file search asked again takes only what is typed once the question could be read.
        {"the library's file chosen again, a point typed ahead",
         openLibrary,
         importChoosing("CADDWGS", "1234-1.DXF"),
         "Choose file from folder",
         byAlt('y'),
         "0,-5000\r",
         "drawingEntry",
         {"0,-6000"},
         libraryChosenAgain,
         "refused: 0,-5000 Enter: 8 keys",
         "Yes drops what was typed before this could be read, No drops it"},
        // The point typed while the question on the drawing chosen came up goes to the import's pick once it is
        // answered, whether the file search was left by Okay's letter or by a click on it.
        {"the library's drawing asked about",
         openLibrary,
         importChoosing("DWGLIBRARY", "ABC.DXF"),
         "Import Library Drawing File ABC ?",
         byKey('y'),
         "0,-7000\r",
         "drawingEntry",
         {"0,-7000"},
         {{"Successful Library Import", readThenAlt('o')}},
         {},
         "Yes sends it on, No drops it"},
        {"the library's drawing asked about after a click",
         openLibrary,
         importChoosing("DWGLIBRARY", "ABC.DXF", true),
         "Import Library Drawing File ABC ?",
         byKey('y'),
         "0,-8000\r",
         "drawingEntry",
         {"0,-8000"},
         {{"Successful Library Import", readThenAlt('o')}},
         {},
         "Yes sends it on, No drops it"},
        // The chart of a release whose text height is lost asks the height first, proposing the program's, and then
        // the width factor: they come up on that data alone, and so the point typed while the first came up waits for
        // them, and for the sort's question, and then goes to the chart's pick. The chart is given up for its missing
        // blocks.
        {"the chart's text height asked",
         [](KeysAfterQuestions& t) {
             t.loseTextHeight();
             clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdInsertbendtypes"));
         },
         {{"Insert Bend Pictures", readThenType("1,2\r")}},
         "Drawing Settings - Text Height",
         byAlt('o'),
         "0,-5000\r",
         "drawingEntry",
         {"0,-5000"},
         {{"Width Scale Factor", readThenAlt('o')},
          {"Bent bar blocks insert", readThenType("n")},
          {"The bend type blocks needed for this operation were not found", readThenAlt('c')}}},
        // Where the program has lost its height too, the box proposes none, and its Cancel gives the chart up, and the
        // point typed for it with it.
        {"the chart given up at its lost text height",
         [](KeysAfterQuestions& t) {
             t.loseTextHeight(true);
             clickOn(widgetNamed<QAbstractButton>(t.window(), "cmdInsertbendtypes"));
         },
         {{"Insert Bend Pictures", readThenType("1,2\r")}},
         "Drawing Settings - Text Height",
         byAlt('c'),
         "0,-5000\r",
         "drawingEntry",
         {},
         {},
         "given up: 0,-5000 Enter",
         "OK sends it on, Cancel drops it"},
        // Last, as it puts back the release and its drawing as they were opened: the revert with the drawing tells
        // that it goes back to the release picker, which takes the release typed while that notice came up.
        {"the revert to the backup with its drawing",
         openMenu,
         {{"CADfrmMiscmenu", [](QWidget& menu) { clickOn(widgetNamed<QAbstractButton>(menu, "cmdReverttobackup")); }},
          {"Choose the detailing Backup file to Revert to", readThenType("4\r")},
          {"Are you SURE", readThenType("y")},
          {"Are you SURE you are SURE", readThenType("y")}},
         "Click OKAY and you'll be able to return to this same release",
         byAlt('o'),
         "1234-1\r\r",
         "txtRelno",
         {"1234-1"},
         {{"Text Height", readThenType("4\r")}, {"Width Scale Factor", readThenType("1\r")}}},
    };
    // The release's drawing in the library, for its import.
    {
        DialogScript dialogs;
        dialogs.type("Export or Import", "1{Enter}")
            .type("Torvik Library Export", "{Ctrl+A}ABC{Enter}")
            .type("Successful Library Export", "{Enter}");
        clickButton(window(), "cmdLibrary");
    }
    // A callout of lines 1 and 2 at 0,-900, whose bend schedule is chosen by a window around it, for the chart of
    // bend types.
    for (const auto& [choice, points] :
         {std::pair("optFormat1", QStringList{"0,-900"}),
          std::pair("optFormat2", QStringList{"-10,-3000", "3000,-890", "", "3000,0"})}) {
        const char* format = choice;
        QTimer hand;
        QStringList typed = points;
        typePointsWhenAsked(hand, typed);
        DialogScript dialogs;
        dialogs.type("Torvik Callout Lines", "n").expect("CADfrmzALinputs", [format](QDialog& choices) {
            clickButton(choices, format);
            if (QString(format) == "optFormat2")
                widgetNamed<QCheckBox>(choices, "chkSelectbendschedlinesondwg").setChecked(true);
            widgetNamed<QLineEdit>(choices, "txtLinenumberstart").setText("1");
            widgetNamed<QLineEdit>(choices, "txtLinenumberend").setText("2");
            clickButton(choices, "cmdOkay");
        });
        if (QString(format) == "optFormat2") dialogs.type("Ascending Sort by Mark Value", "n");
        clickButton(window(), "cmdAutocadcall");
        EXPECT_TRUE(QTest::qWaitFor([&typed] { return typed.empty(); }, 5000)) << format << " was not placed";
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        Entered entered(row.entry);
        Hands hands;
        for (const auto& [box, act] : row.before) hands.at(box, act);
        QString says;
        hands.at(row.question, [this, &row, &says](QWidget& question) {
            typeAtWindow(screen(), row.typed);
            readIt(question);
            if (const auto* line = question.findChild<QLabel*>("typingLine")) says = line->text();
            row.answer(*question.windowHandle());
        });
        for (const auto& [box, act] : row.after) hands.at(box, act);
        NoticesShown notices(notice());
        runToItsEnd(hands, [&] { row.start(*this); });
        EXPECT_EQ(entered.points, row.taken);
        // A question whose answers all let what waits go on says nothing of what each does.
        if (!row.says.isEmpty()) {
            EXPECT_TRUE(says.endsWith(" keys\n" + row.says + ".")) << says.toStdString();
        } else if (!says.isEmpty() && !row.typed.empty()) {
            EXPECT_TRUE(says.endsWith(" keys")) << says.toStdString();
        }
        if (!row.told.isEmpty()) {
            EXPECT_TRUE(notices.any([&row](const QString& told) { return told.contains(row.told); }))
                << notices.texts.join("\n").toStdString();
        }
        pressEscAtWindow(screen());
    }
}

/// The two bent bars of `countedMarkBars` in the F columns A and B, and 22 straight bars of their own call numbers.
std::vector<BarlineRecord> calloutsOfManyCalls() {
    std::vector<BarlineRecord> lines = countedMarkBars();
    lines[0].fab = "A";
    lines[1].fab = "B";
    for (int bar = 1; bar <= 22; ++bar) {
        lines.push_back(tenFootBars(bar));
        lines.back().callNo = static_cast<std::int16_t>(bar);
    }
    return lines;
}

// The questions that a callout asks once its lines are chosen, before its point: the schedule's F value, the breaking
// of a large schedule, and the many call numbers that it would change. What was typed while each came up waits for it
// and then goes to the point, as though no question had come; Cancel at the call numbers gives the callout up, and the
// point with it.
TEST_F(KeysAfterQuestions, APointTypedAheadOfACalloutsLaterQuestionGoesToItsPick) {
    openRelease(calloutsOfManyCalls());
    shop().cad.lapSchedule = 'N';
    shop().cad.calloutZoomSeconds = 0.01;
    /// The choices of a callout of `lines`, in `format`, with these boxes ticked, ended by a click on Okay.
    const auto choices = [](const char* format, LineNo first, LineNo last, std::vector<const char*> ticked = {}) {
        return std::vector<std::pair<QString, Hands::Act>>{
            {"Torvik Callout Lines", readThenType("n")},
            {"CADfrmzALinputs", [=](QWidget& box) {
                 readIt(box);
                 clickButton(box, format);
                 for (const char* tick : ticked) widgetNamed<QCheckBox>(box, tick).setChecked(true);
                 widgetNamed<QLineEdit>(box, "txtLinenumberstart").setText(QString::number(first));
                 widgetNamed<QLineEdit>(box, "txtLinenumberend").setText(QString::number(last));
                 clickOn(widgetNamed<QAbstractButton>(box, "cmdOkay"));
             }}};
    };
    const auto byAlt = [](char letter) { return [letter](QWindow& question) { pressAltAtWindow(question, letter); }; };
    struct Row {
        const char* command;
        std::vector<std::pair<QString, Hands::Act>> before;
        QString question;
        std::function<void(QWindow&)> answer;
        std::vector<std::string> taken;
        std::vector<std::pair<QString, Hands::Act>> after = {};
        /// What the line over the grid's prompt says of keys given up with the callout.
        QString told = {};
        /// What the question says under what waits of what its answers do with it.
        QString says = {};
    };
    const Row rows[] = {
        // The two bars differ in F: the schedule asks which to take, and then whether to sort their counted marks.
        {"the schedule's F value",
         choices("optFormat2", 1, 2),
         "Bend Schedule for a particular F field value?",
         byAlt('o'),
         {"0,-900"},
         {{"Ascending Sort by Mark Value", readThenAlt('n')}}},
        {"a large schedule broken up",
         choices("optFormat1", 3, 24, {"chkDocumentationonly", "chkDrawboxes"}),
         "Break Large Schedule into smaller Schedules?",
         byAlt('o'),
         {"0,-900"}},
        // Cancel first: the callout given up leaves the call numbers as they were, for the next row.
        {"the callout given up at its many call numbers",
         choices("optFormat1", 3, 24),
         "Callout Has Many Different Call Numbers!",
         byAlt('c'),
         {},
         {},
         "given up: 0,-900 Enter",
         "OK sends it on, Cancel drops it"},
        {"the callout of many call numbers",
         choices("optFormat1", 3, 24),
         "Callout Has Many Different Call Numbers!",
         byAlt('o'),
         {"0,-900"},
         {},
         {},
         "OK sends it on, Cancel drops it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        Entered entered;
        Hands hands;
        for (const auto& [box, act] : row.before) hands.at(box, act);
        QString says;
        hands.at(row.question, [this, &row, &says](QWidget& question) {
            typeAtWindow(screen(), "0,-900\r");
            readIt(question);
            if (const auto* line = question.findChild<QLabel*>("typingLine")) says = line->text();
            row.answer(*question.windowHandle());
        });
        for (const auto& [box, act] : row.after) hands.at(box, act);
        NoticesShown notices(notice());
        runToItsEnd(hands, [this] { clickOn(widgetNamed<QAbstractButton>(window(), "cmdAutocadcall")); });
        EXPECT_EQ(entered.points, row.taken);
        if (!row.says.isEmpty()) {
            EXPECT_TRUE(says.endsWith(" keys\n" + row.says + ".")) << says.toStdString();
        }
        if (!row.told.isEmpty()) {
            EXPECT_TRUE(notices.any([&row](const QString& told) { return told.contains(row.told); }))
                << notices.texts.join("\n").toStdString();
        }
        pressEscAtWindow(screen());
    }
}

// A stretch asks on its way whether to change the other line of the bar's mark too, and says so where what was picked
// is no bar, as its label is, and asks for the pick again. What was typed while each came up waits for it. After the
// mark's question the "y" answers the command's own question that follows, whether to stretch another bar, and the
// point goes to the pick of that bar, which hits nothing here and asks whether to pick again. The stretch's two points
// typed on past the label were for the pick refused, and go with it, named; the pick asked again takes the bar's point
// and the stretch's typed once the refusal could be read.
TEST_F(KeysAfterQuestions, KeysTypedAheadOfAStretchsQuestionsGoOnToItsPicks) {
    std::vector<BarlineRecord> lines = countedMarkBars();
    lines[1] = lines[0];
    lines[1].qty = 12;
    openRelease(lines);
    shop().cad.calloutZoomSeconds = 0.01;
    {
        // Line 1 drawn in section from the origin: its longest leg, 4-00, runs from 0,-12 to the right, and its label,
        // 2 high, stands over the leg's middle from 1 above it.
        QTimer hand;
        QStringList points{"0,0", "@10,0"};
        typePointsWhenAsked(hand, points);
        DialogScript dialogs;
        dialogs.type("Draw bar in", "{Enter}");
        doubleClicks(grid(), 1, "Typ");
    }
    struct Row {
        const char* command;
        /// Typed as the stretch begins.
        std::string first;
        QString question;
        std::function<void(QWindow&)> answer;
        /// Typed while the question comes up, and once it could be read.
        std::string typed;
        std::string typedOnceRead;
        std::vector<std::pair<QString, Hands::Act>> after;
        std::vector<std::string> taken;
        /// What the question says under what waits of what its answers do with it.
        QString says;
        /// What the line over the grid's prompt says of keys dropped.
        QString told = {};
    };
    const auto byAlt = [](char letter) { return [letter](QWindow& question) { pressAltAtWindow(question, letter); }; };
    const Row rows[] = {
        {"the label picked",
         "24,-10\r24,-12\r@1,0\r",
         "Not a Drawn Bar Callout",
         byAlt('o'),
         "",
         "24,-12\r24,-12\r@1,0\r",
         {{"Change ALL Matching Mark Lines", readThenAlt('y')}, {"Stretch another Drawn Bar?", readThenType("n")}},
         {"24,-10", "24,-12", "24,-12", "@1,0"},
         "OK drops what was typed before this could be read",
         "refused: 24,-12 Enter @1,0 Enter: 12 keys"},
        {"the mark's question",
         "24,-12\r24,-12\r@1,0\r",
         "Change ALL Matching Mark Lines",
         byAlt('y'),
         "y500,500\r",
         "",
         {{"Pick Structure", readThenAlt('n')}},
         {"24,-12", "24,-12", "@1,0", "500,500"},
         "Yes and No send it on, Cancel drops it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const Length tag = list()[1].tagLen;
        Entered entered;
        Hands hands;
        QString says;
        hands.at(row.question, [this, &row, &says](QWidget& question) {
            typeAtWindow(screen(), row.typed);
            readIt(question);
            typeAtWindow(screen(), row.typedOnceRead);
            if (const auto* line = question.findChild<QLabel*>("typingLine")) says = line->text();
            row.answer(*question.windowHandle());
        });
        for (const auto& [box, act] : row.after) hands.at(box, act);
        NoticesShown notices(notice());
        runToItsEnd(hands, [this, &row] {
            QTimer::singleShot(0, [this, &row] { typeAtWindow(screen(), row.first); });
            clickOn(widgetNamed<QAbstractButton>(window(), "cmdStretchedit"));
        });
        EXPECT_EQ(entered.points, row.taken);
        EXPECT_TRUE(says.endsWith(" keys\n" + row.says + ".")) << says.toStdString();
        if (!row.told.isEmpty()) {
            EXPECT_TRUE(notices.any([&row](const QString& told) { return told.contains(row.told); }))
                << notices.texts.join("\n").toStdString();
        }
        // Both lines of the mark an inch longer.
        EXPECT_EQ(list()[1].tagLen, tag + quartersPerInch);
        EXPECT_EQ(list()[2].tagLen, tag + quartersPerInch);
    }
}

// Varied lengths refuse a count below 2 once its stepping is asked, and ask it again, saying why over the box's own
// text: the count typed while the last question of the stepping came up is the answer.
TEST_F(KeysAfterQuestions, TheCountTypedAheadOfItsRefusalAnswersTheCountAskedAgain) {
    openRelease(countedMarks());
    const Entered answers("entry");
    Hands hands;
    hands.at("Varied Lengths Function", readThenType("1\r"))
        .at("Shortest bars first", readThenType("y"))
        .at("Round dimensions to whole inch",
            [this](QWidget& question) {
                typeAtWindow(screen(), "3\r");
                readThenType("n")(question);
            })
        .at("At least 2 lines in total, please, the 2 previous lines among them: 1 is fewer.", [](QWidget&) {});
    runToItsEnd(hands, [&] {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellOf(grid(), 3, "Qty"));
        typeAtWindow(screen(), "V\r");
    });
    EXPECT_EQ(answers.points, (std::vector<std::string>{"1", "3"}));
}

} // namespace
} // namespace torvik
