#include "storage/database_store.h"

#include "cad/release/open_release.h"
#include "core/files/bar_list_files.h"
#include "core/files/data_paths.h"
#include "core/files/file_access.h"
#include "core/files/file_lock.h"
#include "core/files/file_store.h"
#include "core/files/storage_mode_store.h"
#include "core/records/record_rules.h"
#include "core/settings/settings.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "platform/qt_prompter.h"
#include "print/reports/summary_totals.h"
#include "storage/record_columns.h"
#include "storage/sql_session.h"
#include "storage/sql_store.h"
#include "support/fixed_clock.h"
#include "support/memory_disk.h"
#include "support/postgres_server.h"
#include "support/qt/user.h"
#include "support/scripted_prompter.h"
#include "support/starter_shop.h"
#include "support/stored_release.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace torvik {
namespace {

/// Runs `step` on the box of the next wait once it has come up; the waits after it are left alone, however long.
class OnWaitBox : public QObject {
public:
    explicit OnWaitBox(std::function<void(QProgressDialog&)> step) : step_(std::move(step)) {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QProgressDialog*>(watched);
        if (event->type() == QEvent::Show && box && box->objectName() == "waitBox") {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, box, [this, box] { step_(*box); });
        }
        return false;
    }

    std::function<void(QProgressDialog&)> step_;
};

std::vector<int> quantities(const std::optional<StoredBarList>& list) {
    return list ? quantitiesOf(list->lines) : std::vector<int>{};
}

/// A workstation of the shop in database mode whose store waits for the database, and another that writes
/// meanwhile. The server takes each connection and runs each statement; a statement on the bar lines while the table
/// is held never gets its answer.
class DatabaseWaits : public testing::Test {
protected:
    void SetUp() override {
        if (!PostgresServer::programs() && !databaseRequired()) GTEST_SKIP() << "no PostgreSQL server is installed";
        server.emplace();
        server->sql(schemaScript(SqlDialect::PostgreSql));
        settings.edbUsing = true;
        disk.put(settings.miscFolder + "EDBconnectstring.txt", server->connectionText() + "\r\n");
        store = std::make_unique<DatabaseStore>(settings, disk, prompter, clock);
        other = std::make_unique<SqlStore>(settings, disk, otherPrompter, clock);
        path = barListFilePath("1234-1", settings);
        const BarListHeader header = headerOfRelease("1234-1");
        other->saveJobs(std::vector{header.job});
        other->saveReleases("1234", std::vector{header.release});
        other->saveBarLines(path, numbered(countingLines(3)));
        showWindow(behind);
    }

    void TearDown() override {
        holder.reset();
        // The store waits for what it has left before the server goes.
        store.reset();
    }

    static std::vector<BarlineRecord> numbered(std::vector<BarlineRecord> lines) {
        setLineNumbers(lines);
        return lines;
    }

    /// Another workstation's transaction holds the bar lines until release().
    void holdTheBarLines() {
        holder = std::make_unique<SqlSession>(server->connectionText(), "holder", SqlReport{"hold"}, otherPrompter);
        holder->begin();
        holder->run("LOCK TABLE Barlines IN ACCESS EXCLUSIVE MODE");
    }
    void release() { holder.reset(); }

    std::string storedQuantities() const {
        return server->sql("SELECT string_agg(qty::text, ',' ORDER BY line) FROM Barlines;");
    }

    std::optional<PostgresServer> server;
    Settings settings;
    MemoryDisk disk;
    ScriptedPrompter prompter;
    ScriptedPrompter otherPrompter;
    FixedClock clock;
    std::unique_ptr<DatabaseStore> store;
    std::unique_ptr<SqlStore> other;
    std::unique_ptr<SqlSession> holder;
    std::string path;
    QLineEdit behind;
};

// A read that gets no answer shows the box after a second, and Esc leaves it: the read fails, the keys typed meanwhile
// reach the window behind, and the list stands as one whose read failed, even once the read that was left has
// ended: it had read the other workstation's rows, which a save of the lines read before would take away unseen.
TEST_F(DatabaseWaits, AReadThatGetsNoAnswerIsLeftWithEscAndItsListIsNotSavedOver) {
    const std::optional<StoredBarList> read = store->loadBarList(path);
    ASSERT_EQ(quantities(read), (std::vector{1, 2, 3}));
    std::vector<BarlineRecord> changedHere = read->lines;
    changedHere[0].qty = 7;
    other->saveBarLines(path, numbered(countingLines(4)));

    holdTheBarLines();
    std::string shown;
    OnWaitBox cancel([&](QProgressDialog& box) {
        shown = shownText(box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        typeAndLetGoAtWindow(*box.windowHandle(), "ab");
        typeKeys("{Esc}");
    });
    QElapsedTimer waited;
    waited.start();
    try {
        store->loadBarList(path);
        ADD_FAILURE() << "the read was not left";
    } catch (const Error& failure) {
        EXPECT_TRUE(
            std::string(failure.what()).starts_with("The database did not answer: the wait was cancelled after "))
            << failure.what();
        EXPECT_TRUE(contains(failure.what(), " second")) << failure.what();
    }
    EXPECT_GE(waited.elapsed(), 1000);
    EXPECT_TRUE(contains(shown, "Database\nWaiting for the database to answer\n\n")) << shown;
    EXPECT_TRUE(QTest::qWaitFor([&] { return behind.text() == "ab"; })) << behind.text().toStdString();

    // The read that was left still runs: a write goes nowhere meanwhile, and says so at once.
    waited.restart();
    EXPECT_THROW(store->saveBarLines(path, changedHere), Error);
    EXPECT_LT(waited.elapsed(), 1000);

    // The next read waits behind it, and gets its answer once the server gives one.
    QTimer::singleShot(0, [this] { release(); });
    EXPECT_TRUE(store->barListExists(path));
    try {
        store->saveBarLines(path, changedHere);
        ADD_FAILURE() << "the lines were saved over the other workstation's";
    } catch (const Error& failure) {
        EXPECT_TRUE(contains(failure.what(), "open it again first")) << failure.what();
    }
    EXPECT_EQ(storedQuantities(), "1,2,3,4\n");
    EXPECT_TRUE(prompter.messages.empty());

    EXPECT_EQ(quantities(store->loadBarList(path)), (std::vector{1, 2, 3, 4}));
    store->saveBarLines(path, numbered(countingLines(2)));
    EXPECT_EQ(storedQuantities(), "1,2\n");
}

// A save that gets no answer can be left with Esc until it sends its commit: the statement that waits is
// interrupted, the server takes back what the save wrote, the step before the commit never runs, and the save
// fails, saying that nothing of it is written. The keys typed at the box reach the window behind.
TEST_F(DatabaseWaits, ASaveLeftBeforeItsCommitWritesNothing) {
    ASSERT_EQ(quantities(store->loadBarList(path)), (std::vector{1, 2, 3}));
    holdTheBarLines();
    bool cancelShown = false;
    OnWaitBox step([&](QProgressDialog& box) {
        const auto* cancel = box.findChild<QPushButton*>();
        cancelShown = cancel && cancel->isVisible();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        typeAndLetGoAtWindow(*box.windowHandle(), "cd");
        typeKeys("{Esc}");
    });
    BarListSaveSteps steps;
    bool noted = false;
    steps.beforeCommit = [&](const std::string&) { noted = true; };
    try {
        store->saveBarListInSteps(path, headerOfRelease("1234-1"), numbered(countingLines(5)), steps);
        ADD_FAILURE() << "the save was not left";
    } catch (const Error& failure) {
        EXPECT_TRUE(contains(failure.what(), "before the save was committed: nothing of it is written"))
            << failure.what();
    }
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(noted);
    // The server has ended the save's wait while the other workstation still holds the table.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server->sql("SELECT count(*) FROM pg_locks WHERE NOT granted;") == "0\n"; }, 10'000));
    release();
    EXPECT_EQ(storedQuantities(), "1,2,3\n");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return behind.text() == "cd"; })) << behind.text().toStdString();

    // The list is saved as it stood by the next save, once a read has waited behind the one that was left.
    EXPECT_TRUE(store->barListExists(path));
    store->saveBarListInSteps(path, headerOfRelease("1234-1"), numbered(countingLines(5)), steps);
    EXPECT_TRUE(noted);
    EXPECT_EQ(storedQuantities(), "1,2,3,4,5\n");
}

// An open release whose save is left while the server holds it, with its file written as well: the save is told as not
// made, nothing of it stays beside the files, the rows and the file keep the list before, and the list stays in the
// program, for the next save to store.
TEST_F(DatabaseWaits, AReleaseWhoseSaveIsLeftKeepsItsListForTheNextSave) {
    Shop shop = starterShop();
    shop.settings.edbUsing = true;
    shop.settings.edbDualWrite = true;
    shop.cad.jobLocking = false;
    MemoryDisk files;
    files.put(shop.settings.miscFolder + "EDBconnectstring.txt", server->connectionText() + "\r\n");
    ensureFolder(barListFolder(shop.settings), files);
    FileStore fileStore{shop, files, prompter, clock};
    DatabaseStore database{shop.settings, files, prompter, clock};
    StorageModeStore both{shop.settings, fileStore, database, files};
    Workstation workstation{shop, files, both, prompter, clock};
    const std::string listPath = barListFilePath("1234-1", shop.settings);
    both.saveBarList(listPath, headerOfRelease("1234-1"), numbered(countingLines(3)));
    ReleaseContents contents;
    OpenRelease opened("1234-1", headerOfRelease("1234-1"), std::nullopt, contents, workstation);
    contents.list = BarList(numbered(countingLines(5)));

    holdTheBarLines();
    OnWaitBox cancel([](QProgressDialog&) { typeKeys("{Esc}"); });
    try {
        opened.saveBarList(TrailingLines::Drop);
        ADD_FAILURE() << "the save was not left";
    } catch (const Error& failure) {
        EXPECT_TRUE(contains(failure.what(), "nothing of it is written")) << failure.what();
        EXPECT_TRUE(contains(failure.what(), "Release 1234-1 was NOT saved.")) << failure.what();
    }
    for (const auto& [file, bytes] : files.files())
        EXPECT_FALSE(file.ends_with(".NEW") || file.ends_with(".SAVING")) << file;
    EXPECT_EQ(quantitiesOf(loadBarLines(listPath, fileStore)), (std::vector{1, 2, 3}));
    EXPECT_EQ(quantitiesOf(contents.list.lines()), (std::vector{1, 2, 3, 4, 5}));
    release();
    EXPECT_EQ(storedQuantities(), "1,2,3\n");

    EXPECT_TRUE(database.barListExists(listPath));
    opened.saveBarList(TrailingLines::Drop);
    EXPECT_EQ(storedQuantities(), "1,2,3,4,5\n");
    EXPECT_EQ(quantitiesOf(loadBarLines(listPath, fileStore)), (std::vector{1, 2, 3, 4, 5}));
}

// Left once its commit is sent, a save is waited for until the server says whether it took it, in a box without
// Cancel, and is told as made: the rows are stored, the step before the commit ran on the windows' thread, and the
// save returns. The commit waits here on a check that the other workstation holds up.
TEST_F(DatabaseWaits, ASaveLeftAsItsCommitGoesIsToldAsMade) {
    ASSERT_EQ(quantities(store->loadBarList(path)), (std::vector{1, 2, 3}));
    server->sql("CREATE FUNCTION held_at_commit() RETURNS trigger AS $$ BEGIN PERFORM pg_advisory_xact_lock(4949); "
                "RETURN NULL; END $$ LANGUAGE plpgsql;"
                "CREATE CONSTRAINT TRIGGER held AFTER INSERT ON Barlines DEFERRABLE INITIALLY DEFERRED "
                "FOR EACH ROW EXECUTE FUNCTION held_at_commit();");
    holder = std::make_unique<SqlSession>(server->connectionText(), "holder", SqlReport{"hold"}, otherPrompter);
    holder->begin();
    holder->run("SELECT pg_advisory_xact_lock(4949)");
    bool cancelOnAnswer = true;
    std::unique_ptr<OnWaitBox> answer;
    OnWaitBox step([&](QProgressDialog&) {
        answer = std::make_unique<OnWaitBox>([&](QProgressDialog& box) {
            const auto* cancel = box.findChild<QPushButton*>();
            cancelOnAnswer = cancel && cancel->isVisible();
            typeKeys("{Esc}");
            release();
        });
        typeKeys("{Esc}");
    });
    BarListSaveSteps steps;
    std::optional<std::string> printBeforeCommit;
    bool onWindowsThread = false;
    steps.beforeCommit = [&](const std::string& print) {
        printBeforeCommit = print;
        onWindowsThread = QThread::currentThread() == qApp->thread();
    };
    store->saveBarListInSteps(path, headerOfRelease("1234-1"), numbered(countingLines(5)), steps);
    EXPECT_FALSE(cancelOnAnswer);
    EXPECT_TRUE(onWindowsThread);
    EXPECT_EQ(storedQuantities(), "1,2,3,4,5\n");
    EXPECT_EQ(printBeforeCommit, store->barListRowsPrint(path));
    EXPECT_TRUE(prompter.told("it is saved"));
}

/// Answers the next box whose text holds `part` with `key`, typed through the window system at its window a person's
/// look after it showed; tells whether the key answered it. A box still standing a while later is answered by a click,
/// so that nothing hangs.
/// A key as the window system sends it: its code and the text that it types.
struct SentKey {
    int code;
    const char* text;
};

class AnswersByKey : public QObject {
public:
    AnswersByKey(std::string part, SentKey key) : part_(std::move(part)), key_(key) { qApp->installEventFilter(this); }
    bool shown = false;
    bool answeredByKey = false;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() != QEvent::Show || !box || !contains(shownText(*box), part_)) return false;
        qApp->removeEventFilter(this);
        shown = true;
        QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] {
            // Read once it is shown and has the keyboard, a little past the read time, which runs from its showing.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            QTest::qWait(700);
            qt_handleKeyEvent(box->windowHandle(), QEvent::KeyPress, key_.code, {}, QString::fromLatin1(key_.text));
            qt_handleKeyEvent(box->windowHandle(), QEvent::KeyRelease, key_.code, {}, QString::fromLatin1(key_.text));
            answeredByKey = QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 3000);
            if (!box || !box->isVisible()) return;
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove('&') == "No") return button->click();
        });
        return false;
    }

    std::string part_;
    SentKey key_;
};

// The server is killed while a save waits for it: the statement fails, and the box that tells it comes up while the
// store still stands in the save's wait. It takes its keys as any box does: its No by "n", its default by Return, its
// focused button by space, and Esc closes it.
class KilledSaveBox : public DatabaseWaits, public testing::WithParamInterface<SentKey> {};

TEST_P(KilledSaveBox, TakesItsKeys) {
    QtPrompter shown(settings, disk);
    DatabaseStore store(settings, disk, shown, clock);
    ASSERT_EQ(quantities(store.loadBarList(path)), (std::vector{1, 2, 3}));
    holdTheBarLines();
    OnWaitBox kill([this](QProgressDialog&) { server->stopAtOnce(); });
    AnswersByKey answer("Continue anyway?", GetParam());
    EXPECT_THROW(store.saveBarLines(path, numbered(countingLines(5))), Error);
    EXPECT_TRUE(answer.shown);
    EXPECT_TRUE(answer.answeredByKey) << "the box took no " << GetParam().text;
    holder.reset();
}

INSTANTIATE_TEST_SUITE_P(DatabaseWaits, KilledSaveBox,
                         testing::Values(SentKey{Qt::Key_N, "n"}, SentKey{Qt::Key_Return, "\r"},
                                         SentKey{Qt::Key_Escape, "\x1b"}, SentKey{Qt::Key_Space, " "}));

// A report that totals several lists reads each of them on the windows' thread, in the box of the wait: a read that
// gets no answer, though the screen's others have been answered, is left with Esc, and the report fails at once.
TEST_F(DatabaseWaits, AReportThatTotalsManyListsLeavesAReadThatGetsNoAnswer) {
    struct CountedReads : DatabaseStore {
        using DatabaseStore::DatabaseStore;
        std::optional<StoredBarList> loadBarList(std::string_view list) override {
            if (QThread::currentThread() != qApp->thread())
                ++elsewhere;
            else if (++reads == heldAt)
                hold();
            return DatabaseStore::loadBarList(list);
        }
        std::atomic<int> elsewhere = 0;
        int reads = 0;
        int heldAt = 0;
        std::function<void()> hold;
    };
    const Shop shop = starterShop();
    CountedReads reports(settings, disk, prompter, clock);
    reports.hold = [this] { holdTheBarLines(); };
    const BarListHeader header = headerOfRelease("1234-1");
    const std::vector<ListToTotal> lists(6, ListToTotal{&header.release, &header.job, path});
    const auto totals = totalLists(lists, false, {}, reports, shop);
    ASSERT_EQ(totals.size(), 6U);
    EXPECT_TRUE(std::ranges::all_of(
        totals, [&](const auto& each) { return each && each->grandTotal() == totals.front()->grandTotal(); }));

    reports.reads = 0;
    reports.heldAt = 5;
    OnWaitBox cancel([](QProgressDialog&) { typeKeys("{Esc}"); });
    try {
        totalLists(lists, false, {}, reports, shop);
        ADD_FAILURE() << "the report was not left";
    } catch (const Error& failure) {
        EXPECT_TRUE(
            std::string(failure.what()).starts_with("The database did not answer: the wait was cancelled after "))
            << failure.what();
    }
    EXPECT_EQ(reports.reads, 5) << "the lists after the one left are read";
    EXPECT_EQ(reports.elsewhere, 0);
    release();
    // Behind the read that was left, which has ended once this one has.
    EXPECT_TRUE(reports.barListExists(path));
}

// A take of a job's lock that gets no answer can be left too: the job is not opened, and the row that the take writes
// once the server answers is given back, leaving the job free for the other workstations.
TEST_F(DatabaseWaits, ALockWhoseTakeWasLeftIsGivenBackOnceItIsTaken) {
    holder = std::make_unique<SqlSession>(server->connectionText(), "holder", SqlReport{"hold"}, otherPrompter);
    holder->begin();
    holder->run("LOCK TABLE Filelocks IN ACCESS EXCLUSIVE MODE");
    OnWaitBox cancel([](QProgressDialog&) { typeKeys("{Esc}"); });
    EXPECT_THROW(FileLock::onJob("1234", *store), Error);

    QTimer::singleShot(0, [this] { release(); });
    EXPECT_EQ(store->lockHolder({.jobNumber = "1234"}), std::nullopt);
    EXPECT_EQ(server->sql("SELECT count(*) FROM Filelocks;"), "0\n");
    const std::optional<FileLock> taken = FileLock::onJob("1234", *store);
    EXPECT_TRUE(taken.has_value());
    EXPECT_EQ(server->sql("SELECT count(*) FROM Filelocks;"), "1\n");
}

// A lock whose take was left, and whose row the server then refuses to delete, keeps the other workstations out of the
// job: the detailer is told so, as of any lock whose row could not be deleted, though nobody waits for the take.
TEST_F(DatabaseWaits, ALockWhoseTakeWasLeftAndCannotBeGivenBackIsTold) {
    server->sql(
        "CREATE FUNCTION kept() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'kept by the server'; END $$ "
        "LANGUAGE plpgsql; CREATE TRIGGER kept BEFORE DELETE ON Filelocks FOR EACH ROW EXECUTE FUNCTION kept();");
    holder = std::make_unique<SqlSession>(server->connectionText(), "holder", SqlReport{"hold"}, otherPrompter);
    holder->begin();
    holder->run("LOCK TABLE Filelocks IN ACCESS EXCLUSIVE MODE");
    OnWaitBox cancel([](QProgressDialog&) { typeKeys("{Esc}"); });
    EXPECT_THROW(FileLock::onJob("1234", *store), Error);
    EXPECT_TRUE(prompter.messages.empty());

    // The server's refusal is shown as any statement's is, and then what it leaves.
    prompter.answer("Error during EDBLocjobfilenow. Continue anyway?", Answer::No);
    QTimer::singleShot(0, [this] { release(); });
    // Behind the take that was left, and its giving back.
    store->lockHolder({.jobNumber = "1234"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompter.messages.empty(); }, 5'000));
    ASSERT_EQ(prompter.messages.size(), 1U);
    EXPECT_EQ(prompter.messages[0].title, "Lock Not Removed");
    EXPECT_TRUE(contains(prompter.messages[0].text, "Others are locked out until this row is deleted"))
        << prompter.messages[0].text;
    EXPECT_EQ(server->sql("SELECT count(*) FROM Filelocks;"), "1\n");
}

} // namespace
} // namespace torvik
