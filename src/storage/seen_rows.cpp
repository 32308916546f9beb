/*
 * Refuses a save when a table no longer holds the rows that this workstation read. The rows as
 * read stand in seen_ under each list's name, and the checks compare them, by name and print, with
 * rows that the caller has just fetched. What differs is first found by name, then, where the
 * naming asks for it, renamed to the lines shown, and last worded into the ChangedElsewhere that
 * is thrown. takeAsSeen moves the remembered rows along with this workstation's own writes, so
 * that a later check does not take them for another's. A check holds good only while others are
 * kept from writing, so the table is locked before its rows are fetched.
 */
#include "storage/seen_rows.h"

#include "core/error.h"
#include "core/text/text.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace torvik {
using namespace tableRows;

// Either lock lasts until the transaction ends, so this belongs inside the save's transaction. On
// PostgreSQL other writers wait while plain reads go on; on SQL Server HOLDLOCK is what keeps the
// lock beyond the SELECT itself. The table's name goes into the statement as it is, since a name
// cannot be bound as a value.
void tableRows::holdForSave(SqlSession& session, const char* table) {
    const QLatin1String name(table);
    if (session.dialect() == SqlDialect::PostgreSql)
        session.run(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(name));
    else
        session.run(QStringLiteral("SELECT COUNT(*) FROM %1 WITH (UPDLOCK, HOLDLOCK, TABLOCK)").arg(name));
}

namespace {

/// Each row that differs between the two, by its name, and how (added, deleted or changed), in the order in which the
/// rows stand now and then those deleted; or that they were put in another order.
std::vector<std::pair<std::string, const char*>> differences(const SeenRows& before, const SeenRows& now) {
    // The sole way to an empty result: the same names and prints in the same order.
    if (before.prints == now.prints && before.names == now.names) return {};
    // Several rows may share a name, so each name has all its prints, duplicates counted and their
    // order left out. Prints 1 and 2 under one name equal 2 and 1.
    std::map<std::string, std::multiset<std::size_t>> was;
    std::map<std::string, std::multiset<std::size_t>> is;
    std::vector<std::string> order;
    const auto named = [&order](const std::string& name) {
        if (std::ranges::find(order, name) == order.end()) order.push_back(name);
    };
    for (std::size_t row = 0; row < now.prints.size(); ++row) {
        is[now.names[row]].insert(now.prints[row]);
        named(now.names[row]);
    }
    for (std::size_t row = 0; row < before.prints.size(); ++row) {
        was[before.names[row]].insert(before.prints[row]);
        named(before.names[row]);
    }
    std::vector<std::pair<std::string, const char*>> found;
    // Where a name stands on both sides with other prints, the number of its rows decides the
    // word: two rows that became three are "added", even if one of the two changed as well.
    for (const std::string& name : order) {
        const auto then = was.find(name);
        const auto there = is.find(name);
        if (then == was.end())
            found.emplace_back(name, "added");
        else if (there == is.end())
            found.emplace_back(name, "deleted");
        else if (then->second != there->second)
            found.emplace_back(name, then->second.size() < there->second.size()   ? "added"
                                     : then->second.size() > there->second.size() ? "deleted"
                                                                                  : "changed");
    }
    // The lists differ, yet each name has the same prints, so only the order can have changed. The
    // empty name stands for the rows as a whole.
    if (found.empty()) found.emplace_back(std::string(), "put in another order");
    return found;
}

/// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t at = 0; at < items.size(); ++at)
        text += (at == 0 ? "" : at + 1 == items.size() ? " and " : ", ") + items[at];
    return text;
}

/// The rows found by their stored numbers, named by the line that the list shows each as: a row that was read by its
/// place among those read, one added since by the place that it takes after the nearest row read before it.
void shownByPlace(std::vector<std::pair<std::string, const char*>>& found, const std::vector<std::string>& readNames) {
    const auto parseWhole = [](const std::string& text, long long& number) {
        // The number must take up the whole text: "12a" and an empty text are refused.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return error == std::errc() && end == text.data() + text.size();
    };
    std::vector<std::pair<long long, long long>> places; // stored number, line shown
    for (std::size_t at = 0; at < readNames.size(); ++at) {
        long long stored = 0;
        // One name that is no whole number leaves all the names as they were, since nothing in
        // found has been altered yet.
        if (!parseWhole(readNames[at], stored)) return;
        places.emplace_back(stored, static_cast<long long>(at) + 1);
    }
    for (auto& [name, how] : found) {
        long long stored = 0;
        if (name.empty() || !parseWhole(name, stored)) continue;
        const auto read = std::ranges::find(places, stored, &std::pair<long long, long long>::first);
        if (read != places.end()) {
            name = std::to_string(read->second);
            continue;
        }
        // After the last row read below it, else before the first.
        long long shift = places.empty() ? 0 : places.front().second - places.front().first;
        for (const auto& [number, shown] : places)
            if (number < stored) shift = shown - number;
        name = std::to_string(std::max(1LL, stored + shift));
    }
}

} // namespace

std::string differencesText(const std::vector<std::pair<std::string, const char*>>& found, const RowNaming& naming) {
    // The rows of one kind of change go together, in the order in which the first of them stands.
    std::vector<std::pair<std::string, std::vector<std::string>>> byHow;
    for (const auto& [name, how] : found) {
        // Compared as a string_view because how is a plain pointer, and == on it would compare
        // addresses.
        const std::string said = std::string_view(how) == "deleted" ? naming.deleted : how;
        if (name.empty()) {
            // A group without names is already a whole clause, and is told below as it stands.
            byHow.emplace_back(naming.all + " were " + said, std::vector<std::string>{});
            continue;
        }
        const auto group = std::ranges::find_if(byHow, [&](const auto& each) { return each.first == said; });
        // Two added rows may have come to the same line by their places; that line is named once.
        if (group == byHow.end())
            byHow.emplace_back(said, std::vector{name});
        else if (std::ranges::find(group->second, name) == group->second.end())
            group->second.push_back(name);
    }
    std::vector<std::string> told;
    for (const auto& [how, names] : byHow) {
        if (names.empty())
            told.push_back(how);
        else if (names.size() == 1)
            told.push_back(naming.one + " " + names.front() + " was " + how);
        else
            told.push_back(naming.many + " " + listed(names) + " were " + how);
    }
    return listed(told);
}

// Splits off the rows of one name, or with named false gives all the others. The key has to be in
// upper case already, as only the rows' names are converted.
SeenRows tableRows::rowsNamed(const SeenRows& rows, std::string_view key, bool named) {
    SeenRows kept{.read = rows.read};
    // Versions are carried along only where there is one for each row; otherwise their places
    // would not match the rows.
    const bool versioned = rows.versions.size() == rows.prints.size();
    for (std::size_t row = 0; row < rows.prints.size(); ++row) {
        if ((upperCase(rows.names[row]) == key) != named) continue;
        kept.prints.push_back(rows.prints[row]);
        kept.names.push_back(rows.names[row]);
        if (versioned) kept.versions.push_back(rows.versions[row]);
    }
    return kept;
}

// False means that the list was never read here and nothing was compared, so the caller must
// decide what that allows; a difference throws.
bool SqlStore::requireAsSeen(const std::string& list, const SeenRows& now, const RowNaming& naming) const {
    const auto seen = seen_.find(list);
    if (seen == seen_.end()) return false;
    requireRowsAsSeen(list, seen->second, now, naming);
    return true;
}

void SqlStore::requireRowsAsSeen(const std::string& list, const SeenRows& before, const SeenRows& now,
                                 const RowNaming& naming) {
    auto found = differences(before, now);
    if (found.empty()) return;
    // Renaming comes after the comparison, which needs the stored numbers, and goes by the rows as
    // read, since those are the lines on the user's screen.
    if (naming.byPlace) shownByPlace(found, before.names);
    throw ChangedElsewhere(list, differencesText(found, naming) +
                                     " by another workstation after this one read them, so they are not saved over; "
                                     "open them again first");
}

// Each row in the table must pair with one of written by both name and print, in whatever order.
// Rows that stand in written alone are no obstacle.
void SqlStore::requireNoneUnread(const std::string& list, const SeenRows& now, const SeenRows& written,
                                 const RowNaming& naming) {
    std::multiset<std::pair<std::string, std::size_t>> kept;
    for (std::size_t row = 0; row < written.prints.size(); ++row) kept.emplace(written.names[row], written.prints[row]);
    std::vector<std::string> lost;
    for (std::size_t row = 0; row < now.prints.size(); ++row) {
        const auto same = kept.find({now.names[row], now.prints[row]});
        // Erasing by iterator uses up a single match, so of two identical rows in the table one is
        // still lost when written holds it once.
        if (same != kept.end())
            kept.erase(same);
        else if (std::ranges::find(lost, now.names[row]) == lost.end())
            lost.push_back(now.names[row]);
    }
    if (lost.empty()) return;
    const bool one = lost.size() == 1;
    throw ChangedElsewhere(list, "the database holds " + (one ? naming.one : naming.many) + " " + listed(lost) +
                                     " as this workstation has not read " +
                                     (one ? "it, so it is" : "them, so they are") + " not saved over");
}

// Order counts here too, and a list that was never read is not unchanged.
bool SqlStore::unchangedHere(const std::string& list, const SeenRows& written) const {
    const auto seen = seen_.find(list);
    return seen != seen_.end() && seen->second.prints == written.prints && seen->second.names == written.names;
}

// Changes apply in turn, each finding its row by the name and print that the one before left: 1 to
// 2 and then 2 to 3 ends at 3.
void SqlStore::takeAsSeen(const std::vector<SeenChange>& changes) {
    for (const SeenChange& change : changes) {
        const auto seen = seen_.find(change.list);
        if (seen == seen_.end()) continue;
        SeenRows& rows = seen->second;
        for (std::size_t row = 0; row < rows.prints.size(); ++row) {
            // A row that another workstation had changed before this write stays as seen, and is told at the save.
            if (rows.names[row] == change.name && rows.prints[row] == change.before) {
                rows.names[row] = change.nameAfter;
                rows.prints[row] = change.after;
                // Of several identical rows, one change moves one.
                break;
            }
        }
    }
}

} // namespace torvik
