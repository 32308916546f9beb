/*
 * Keeps the preferences in two tables: the prompts in SetupPrompts, and the values in
 * UsersSetupPref under the user's name. Each save deletes the old rows and inserts the new ones as
 * a batch in one transaction. A load of a user's lines joins the two again, with the prompt at the
 * front of a line of fixed width and the value behind it. The rows are numbered from 1, and their
 * order alone brings a prompt and its value together.
 */
#include "storage/sql_store.h"

#include "core/settings/preference_file.h"
#include "core/settings/preference_table.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "storage/table_columns.h"

#include <QSqlError>

namespace torvik {
using namespace tableRows;

void SqlStore::savePreferencePrompts(std::span<const std::string> lines) {
    if (settings_.readOnlyMode) return;
    SqlSession session = open({"EDBputparmsprompts", "EDB Error", "The prompts of the preferences"});
    session.begin();
    session.run("DELETE FROM SetupPrompts");
    QSqlQuery insert = session.prepare("INSERT INTO SetupPrompts (line, prompt) VALUES (?, ?)");
    QVariantList numbers;
    QVariantList prompts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        numbers << static_cast<int>(i + 1);
        // Each prompt is stored 40 characters wide: one of 12 gets 28 blanks, and one of 50 loses
        // its last 10.
        prompts << text(padRight(lines[i], 40).substr(0, 40));
    }
    insert.addBindValue(numbers);
    insert.addBindValue(prompts);
    // The batch runs the statement once for each index of the bound lists, so the lists must stay
    // equally long.
    if (!insert.execBatch()) session.fail(fromQString(insert.lastError().text()));
    session.commit();
}

std::vector<std::string> SqlStore::loadPreferencePrompts() {
    SqlSession session = open({"EDBgetparmsprompts", "EDB Error", "The prompts of the preferences"});
    QSqlQuery query = session.run("SELECT prompt FROM SetupPrompts ORDER BY line");
    std::vector<std::string> prompts;
    while (query.next())
        prompts.push_back(padRight(trimNulls(fromQString(query.value(0).toString())), 40).substr(0, 40));
    // next() returns false at the end of the rows and on an error alike; only lastError tells a
    // full list from one cut short.
    if (query.lastError().isValid()) session.fail(fromQString(query.lastError().text()));
    return prompts;
}

// The user's rows are stored under the cleaned name that finds them, so that a name with quotes or blanks around it
// does not leave rows behind that no later save replaces.
bool SqlStore::savePreferenceValues(std::string_view user, std::span<const std::string> lines) {
    const std::string name = storedText(user);
    if (name.empty()) return false;
    // True here means only that the name was usable: in read-only mode no row is written.
    if (settings_.readOnlyMode) return true;
    SqlSession session = open({"EDBputparms", "EDB Error", "The preferences of " + name});
    session.begin();
    session.run("DELETE FROM UsersSetupPref WHERE " + keyIs("name"), {text(name)});
    QSqlQuery insert = session.prepare("INSERT INTO UsersSetupPref (name, line, parmsline) VALUES (?, ?, ?)");
    QVariantList names;
    QVariantList numbers;
    QVariantList values;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        // The database switches are the shop's, not a user's.
        const bool databaseSwitch =
            number == preferenceLine(&Settings::edbUsing) || number == preferenceLine(&Settings::edbOneTimeCreate);
        // A database switch still gets its row, with an empty value. Without the row, each later
        // value would move up one line when loadPreferenceLines reads by order.
        names << text(name);
        numbers << number;
        values << text(databaseSwitch ? std::string() : safeMid(lines[i], PreferenceFile::promptWidth + 1, 40));
    }
    insert.addBindValue(names);
    insert.addBindValue(numbers);
    insert.addBindValue(values);
    if (!insert.execBatch()) session.fail(fromQString(insert.lastError().text()));
    session.commit();
    return true;
}

std::optional<std::vector<std::string>> SqlStore::loadPreferenceLines(std::string_view user) {
    const std::string name = storedText(user);
    if (name.empty()) return std::nullopt;
    constexpr int valueWidth = PreferenceFile::lineWidth - PreferenceFile::promptWidth;
    std::vector<std::string> lines(suitePreferenceLineCount, std::string(PreferenceFile::lineWidth, ' '));
    {
        // The inner block ends this session before loadPreferencePrompts opens its own.
        SqlSession session = open({"EDBgetparms", "EDB Error", "The preferences of " + name});
        QSqlQuery query =
            session.run("SELECT parmsline FROM UsersSetupPref WHERE " + keyIs("name") + " ORDER BY line", {text(name)});
        // Rows fill the lines in turn, without a look at their numbers. Lines beyond the last row
        // keep blank values, so a user without rows gets the prompts alone, not nullopt.
        for (std::string& line : lines) {
            if (!query.next()) break;
            line.replace(PreferenceFile::promptWidth, valueWidth,
                         padRight(trimNulls(fromQString(query.value(0).toString())), valueWidth).substr(0, valueWidth));
        }
        if (query.lastError().isValid()) session.fail(fromQString(query.lastError().text()));
    }
    const std::vector<std::string> prompts = loadPreferencePrompts();
    // A line keeps its width only while promptWidth equals the 40 characters that
    // loadPreferencePrompts returns.
    for (std::size_t i = 0; i < prompts.size() && i < lines.size(); ++i)
        lines[i].replace(0, PreferenceFile::promptWidth, prompts[i]);
    return lines;
}

} // namespace torvik
