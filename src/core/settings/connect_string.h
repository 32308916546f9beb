#pragma once

#include <string>
#include <string_view>

namespace torvik {

class Disk;
class Prompter;
struct Settings;

/// How the shop's database is reached: the first line of EDBconnectstring.txt, or the text for a local server.
/// It may hold a password, so it is shown only through `withPasswordsMasked`.
std::string edbConnectString(const Settings& settings, const Disk& disk);

/// Whether the shop has set up a database, in use or not: line 468 holds its word (also where line 469 holds it off),
/// or line 470 or 471 does, or EDBconnectstring.txt names one, or the data folder has been used with one, which a
/// shop that reaches it by the built-in text and has emptied line 468 shows by nothing else. Without any of them no
/// rows of it can stand.
bool databaseIsSetUp(const Settings& settings, const Disk& disk);

/// The mark that the data folder has been used in database mode: EDBUSED.TXT beside the job master.
std::string databaseUsedMarkPath(const Settings& settings);

/// The same text as an ODBC driver takes it. The suite's older form, "ODBC;Data Source=...; Initial Catalog=...;",
/// names its data source, catalogue and login in words of its own; a text already in ODBC's words passes unchanged.
std::string odbcConnectionText(std::string_view connectString);

/// A text of `key=value;` pairs with asterisks, always equally many, for the value of each password.
std::string withPasswordsMasked(std::string_view connectString);

/// Shows a support call which database the shop is set to, when the keyword DEBUGEDB asks for it.
void connectStringNotice(const Settings& settings, const Disk& disk, Prompter& prompter);

} // namespace torvik
