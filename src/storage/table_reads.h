#pragma once

#include "storage/odbc_rows.h"
#include "storage/record_columns.h"
#include "storage/row_prints.h"
#include "storage/row_text.h"
#include "storage/sql_session.h"
#include "storage/table_columns.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

/// How the store reads the rows of a table into records: many rows to a fetch, each value that its field cannot hold
/// told.
namespace torvik::tableRows {

/// A value of a row that its field cannot hold, or a text of control characters that it holds as read: the row's
/// place among those read, from 0, its column and the value.
struct Misfit {
    std::size_t row = 0;
    std::string column;
    std::string value;
    bool kept = false; ///< A text taken as it stands.
    QVariant stored;   ///< The value as the row holds it.
};

inline bool holdsControlCharacters(const QString& text) {
    return std::ranges::any_of(text, [](QChar each) { return each.unicode() < 0x20 || each.unicode() == 0x7F; });
}

/// Takes a row's values into its record; each value that is there but does not fit, and each text that holds control
/// characters, is added to `misfits`.
template <class Record>
void takeRow(Record& record, std::size_t row, const std::vector<const SqlColumn<Record>*>& columns, const auto& valueOf,
             std::vector<Misfit>* misfits) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QVariant& value = valueOf(i);
        const bool taken = columns[i]->take(record, value);
        if (!misfits || value.isNull() || (taken && columns[i]->kind != SqlKind::Text)) continue;
        const QString text = value.toString();
        if (!taken)
            misfits->push_back({row, columns[i]->name, fromQString(text), false, value});
        else if (holdsControlCharacters(text))
            misfits->push_back({row, columns[i]->name, fromQString(text), true, value});
    }
}

/// The rows that `where` picks, in the order of their lines when `ordered`, fetched a block at a time: from
/// PostgreSQL each row as one text, which its driver hands over much faster than the values one by one. A value that
/// does not fit its field leaves the field cleared, as the other programs of the suite may have written anything; so
/// does a column that the table lacks. The values that did not fit, other than Nulls, are given in `misfits`, in the
/// order of the rows, the `valuesPrint` of each row in `prints`, from PostgreSQL the version of each row in
/// `versions`, and in `readOnes` which of the table's columns were read.
template <class Record>
std::vector<Record> readRows(SqlSession& session, const SqlTable<Record>& table, const QString& where,
                             const QVariantList& values, bool ordered = true, std::vector<Misfit>* misfits = nullptr,
                             RowPrints* prints = nullptr, std::vector<QString>* versions = nullptr,
                             std::vector<bool>* readOnes = nullptr) {
    const auto columns = readColumns(table, columnNames(session, table.name));
    if (readOnes) *readOnes = readMask(table, columns);
    std::vector<Record> rows;
    if (session.dialect() == SqlDialect::PostgreSql) {
        scanKeysByIndex(session);
        const std::vector<PlainColumn> plain = plainColumns(columns);
        // The helpers turn the rows into records a block at a time, as the texts come from the driver.
        struct Block {
            std::size_t first = 0; ///< The place of its first row among those read.
            std::vector<QByteArray> texts{};
            std::vector<Record> records{};
            RowPrints prints{};
            std::vector<Misfit> misfits{};
        };
        std::deque<Block> blocks;
        std::mutex queue;
        std::condition_variable arrived;
        std::size_t taken = 0;
        bool fetched = false;
        std::atomic<bool> unreadable = false;
        const auto work = [&] {
            std::vector<QVariant> fields;
            while (true) {
                Block* block = nullptr;
                {
                    std::unique_lock lock(queue);
                    arrived.wait(lock, [&] { return taken < blocks.size() || fetched; });
                    if (taken == blocks.size()) return;
                    block = &blocks[taken++];
                }
                if (unreadable) continue;
                block->records.resize(block->texts.size());
                if (prints) block->prints.resize(block->texts.size());
                for (std::size_t at = 0; at < block->texts.size(); ++at) {
                    if (!rowText::parseRowText(QString::fromUtf8(block->texts[at]), plain, fields)) {
                        unreadable = true;
                        break;
                    }
                    const auto valueOf = [&fields](std::size_t i) -> const QVariant& { return fields[i]; };
                    takeRow(block->records[at], block->first + at, columns, valueOf,
                            misfits ? &block->misfits : nullptr);
                    if (prints) block->prints[at] = valuesPrint(columns, valueOf);
                }
            }
        };
        std::size_t count = 0;
        {
            std::vector<std::jthread> helpers;
            // Whatever ends the fetch, the helpers are let go before they are waited for.
            const auto release = [&] {
                const std::lock_guard lock(queue);
                fetched = true;
                arrived.notify_all();
            };
            struct Release {
                const decltype(release)& let;
                ~Release() { let(); }
            } released{release};
            constexpr std::size_t versionWidth = 16;
            std::vector<SqlCell> cells{
                SqlCell{.kind = SqlKind::Text, .width = rowText::rowTextWidth(plain, fetchedTextWidth), .bytes = true}};
            if (versions) cells.push_back({SqlKind::Text, versionWidth});
            RowFetch fetch(
                session,
                rowText::rowTextQuery(table.name, plain, where, ordered, fetchedTextWidth, versions != nullptr), values,
                cells);
            std::vector<QByteArray> texts;
            const auto hand = [&] {
                const std::lock_guard lock(queue);
                blocks.push_back({.first = count - texts.size(), .texts = std::move(texts)});
                texts.clear();
                arrived.notify_one();
            };
            while (fetch.next()) {
                for (std::size_t row = 0; row < fetch.rows(); ++row) {
                    texts.push_back(fetch.bytes(row, 0));
                    if (versions) versions->push_back(fetch.value(row, 1).toString());
                    ++count;
                }
                if (texts.size() < rowsPerTask) continue;
                hand();
                // A helper for each whole block, up to their number: a short list is read by this thread alone.
                if (helpers.size() + 1 < helperThreads()) helpers.emplace_back(work);
            }
            if (!texts.empty()) hand();
            release();
            work();
        }
        if (unreadable) session.fail("a row of " + table.name + " came back in a form that cannot be read");
        rows.reserve(count);
        if (prints) prints->reserve(prints->size() + count);
        for (Block& block : blocks) {
            std::ranges::move(block.records, std::back_inserter(rows));
            if (prints) prints->insert(prints->end(), block.prints.begin(), block.prints.end());
            if (misfits) misfits->insert(misfits->end(), block.misfits.begin(), block.misfits.end());
        }
        return rows;
    }
    QStringList names;
    for (const auto* column : columns) names << QString::fromStdString(column->name);
    RowFetch fetch(session,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                       .arg(names.join(", "), QString::fromStdString(table.name), where,
                            ordered ? QStringLiteral(" ORDER BY line") : QString()),
                   values, cellsOf(columns));
    while (fetch.next()) {
        for (std::size_t row = 0; row < fetch.rows(); ++row) {
            const std::size_t place = rows.size();
            takeRow(
                rows.emplace_back(), place, columns, [&fetch, row](std::size_t i) { return fetch.value(row, i); },
                misfits);
            if (prints)
                prints->push_back(valuesPrint(columns, [&fetch, row](std::size_t i) { return fetch.value(row, i); }));
        }
    }
    return rows;
}

} // namespace torvik::tableRows
