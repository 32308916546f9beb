/*
 * Builds the column lists that map record fields to database tables, and turns the same lists into
 * the script that creates those tables. Each column pairs a function that makes the stored value
 * from a record and its row keys with, where the field is read back, one that takes a fetched
 * value into the record. The kind and text width of a field's column follow from the field's C++
 * type, so the conversions and the schema come from one declaration. The schema path copies names,
 * kinds and widths into plain tables and adds three tables that have no record. The lists are
 * built anew on each call and share no state.
 */
#include "storage/record_columns.h"

#include "core/text/text.h"
#include "platform/qt_text.h"

#include <fmt/core.h>

#include <limits>
#include <type_traits>

namespace torvik {
namespace {

// Tells a `FixedText` of whatever width from the other field types, so that `column` can choose
// its text branches while compiling.
template <class T>
struct IsFixedText : std::false_type {};
template <std::size_t N>
struct IsFixedText<FixedText<N>> : std::true_type {};

/// Ten-thousandths as an exact decimal text, which the database takes into its decimal column.
QString currencyText(Currency amount) {
    // The sign is removed in unsigned arithmetic because the most negative amount has no positive
    // counterpart in its own type, and negating it there would overflow.
    const auto magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    // The fraction is padded to four digits, or its place value would be lost: -12345 gives
    // "-1.2345" and 5 gives "0.0005", not "0.5".
    return QString::fromStdString(
        fmt::format("{}{}.{:04}", amount < 0 ? "-" : "", magnitude / 10'000, magnitude % 10'000));
}

/// The decimal text that the database gives back, to the ten-thousandth; nothing for one that is not a number.
std::optional<Currency> currencyOf(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype point = trimmed.indexOf('.');
    const QString whole = point < 0 ? trimmed : trimmed.left(point);
    // The fraction is brought to four digits so that it can be read as a count of ten-thousandths:
    // "1.5" gives "5000", and "1.250000" loses two zeros and gives "2500".
    QString fraction = point < 0 ? QString() : trimmed.mid(point + 1);
    while (fraction.size() > 4 && fraction.endsWith('0')) fraction.chop(1);
    // Digits beyond the fourth that are not trailing zeros are refused rather than rounded, so
    // "1.23456" gives nothing.
    if (fraction.size() > 4) return std::nullopt;
    fraction = fraction.leftJustified(4, '0');
    bool wholeOk = false;
    bool fractionOk = false;
    // A missing whole part counts as zero, as in ".5" or "-.5". `wholeOk` stays false in that
    // case, which is why the check below tests for the same two texts again.
    const qlonglong units = whole.isEmpty() || whole == "-" ? 0 : whole.toLongLong(&wholeOk);
    const qlonglong parts = fraction.toLongLong(&fractionOk);
    // The test for negative parts catches a second sign after the point: "1.-5" is padded to
    // "-500", which would otherwise parse as a number.
    if ((!wholeOk && !(whole.isEmpty() || whole == "-")) || !fractionOk || parts < 0) return std::nullopt;
    // One unit is held back from the limit so that `units * 10'000` plus a fraction of up to 9,999
    // cannot overflow in either direction.
    constexpr qlonglong most = std::numeric_limits<Currency>::max() / 10'000 - 1;
    if (units > most || units < -most) return std::nullopt;
    // The sign comes from the text because the whole part can lose it: "-0.25" has the whole part
    // "-0", which parses to 0, and the result must be -2500. For "-3.25" both parts count
    // downwards: -30000 - 2500 = -32500.
    const bool negative = trimmed.startsWith('-');
    return units * 10'000 + (negative ? -parts : parts);
}

// Stores a whole number only if it parses and lies within the field's range. A value such as 40000
// for a 16-bit field returns false and leaves the field as it was, instead of wrapping to a
// negative number.
template <class Number>
bool takeWhole(Number& field, const QVariant& value) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<Number>::min() || number > std::numeric_limits<Number>::max()) return false;
    field = static_cast<Number>(number);
    return true;
}

/// A column of the field that `field` picks out of a record, of the kind that the field's type gives.
template <class Record, class Field>
SqlColumn<Record> column(std::string_view name, Field field, ReadRule read = ReadRule::Plain) {
    using Type = std::remove_cvref_t<decltype(field(std::declval<Record&>()))>;
    SqlColumn<Record> made{.name = std::string(name), .read = read};
    // The accessor is captured by value, so the column stays usable after this call returns. Texts
    // go out through `storedText` whatever their read rule, and a currency goes out as decimal
    // text, so it does not pass through binary floating point.
    made.value = [field](const Record& record, const RowKeys&) -> QVariant {
        const Type& stored = field(record);
        if constexpr (IsFixedText<Type>::value)
            return toQString(storedText(stored.raw()));
        else if constexpr (std::is_same_v<Type, Flag16>)
            return QVariant(int{stored.raw});
        else if constexpr (std::is_same_v<Type, float>)
            return QVariant(double{stored});
        else if constexpr (std::is_same_v<Type, Currency>)
            return currencyText(stored);
        else
            return QVariant(stored);
    };
    // The reverse of `value`: each branch writes the field only after its conversion has
    // succeeded, so a false result leaves the record's earlier value in place. The accessor must
    // return a reference into the record here, or there would be nothing to write to.
    made.take = [field, read](Record& record, const QVariant& value) -> bool {
        static_cast<void>(read); // Only texts have a rule.
        // A Null is reported as not taken, even for a text, so it remains distinct from an empty
        // text, which does replace the field.
        if (value.isNull()) return false;
        Type& stored = field(record);
        if constexpr (IsFixedText<Type>::value) {
            std::string text = fromQString(value.toString());
            // The rule is applied to the whole fetched text before the assignment to the field, so
            // that blanks to be trimmed do not use up the field's width. A plain text is assigned
            // as it came.
            stored = read == ReadRule::Trimmed ? storedText(text) : text;
            return true;
        } else if constexpr (std::is_same_v<Type, Flag16>) {
            return takeWhole(stored.raw, value);
        } else if constexpr (std::is_same_v<Type, float> || std::is_same_v<Type, double>) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok) stored = static_cast<Type>(number);
            return ok;
        } else if constexpr (std::is_same_v<Type, Currency>) {
            const std::optional<Currency> amount = currencyOf(value.toString());
            if (amount) stored = *amount;
            return amount.has_value();
        } else {
            return takeWhole(stored, value);
        }
    };
    // These branches must stay in step with the conversions above: the kind chosen here becomes
    // the column type in the schema, while `value` and `take` decide what is exchanged with it. A
    // flag shares the 16-bit kind with a plain 16-bit number.
    if constexpr (IsFixedText<Type>::value) {
        made.kind = SqlKind::Text;
        made.width = Type::width;
    } else if constexpr (std::is_same_v<Type, Flag16> || std::is_same_v<Type, std::int16_t>) {
        made.kind = SqlKind::Int16;
    } else if constexpr (std::is_same_v<Type, std::int32_t>) {
        made.kind = SqlKind::Int32;
    } else if constexpr (std::is_same_v<Type, float>) {
        made.kind = SqlKind::Float32;
    } else if constexpr (std::is_same_v<Type, double>) {
        made.kind = SqlKind::Float64;
    } else {
        // A field of a type not listed above stops the build here instead of being silently
        // treated as a currency.
        static_assert(std::is_same_v<Type, Currency>);
        made.kind = SqlKind::Currency;
    }
    return made;
}

/// A column that the row's place, kind or key fills, and that is never read into the record.
template <class Record>
SqlColumn<Record> keyColumn(std::string_view name, SqlKind kind, std::function<QVariant(const RowKeys&)> value,
                            std::size_t width = 0) {
    // `take` is left empty, and calling an empty `std::function` throws, so a reader has to pass
    // over columns marked `NotRead`. The record argument is ignored; the value depends on the row
    // keys alone.
    return {.name = std::string(name),
            .kind = kind,
            .width = width,
            .read = ReadRule::NotRead,
            .value = [value = std::move(value)](const Record&, const RowKeys& keys) { return value(keys); },
            .take = {}};
}

template <class Record>
QVariant lineOf(const RowKeys& keys) {
    return keys.line;
}

/// The width of a key column: a job number or a release name, which the suite keeps to a file name.
constexpr std::size_t keyWidth = 50;

/// The field `field` of a record, and the element `i` of an array field.
template <class Record, class Field>
auto member(Field Record::*field) {
    // The inner parameter is `auto&` so that one accessor serves both directions: it gives a const
    // reference when `value` passes a const record and a writable one when `take` passes a mutable
    // record.
    return [field](auto& record) -> auto& {
        return record.*field;
    };
}
// The index is copied into the accessor, so a loop variable can be passed. It counts from zero as
// in C++ and is not checked against the array's size; the caller's loop bounds must fit the array.
template <class Record, class Array>
auto element(Array Record::*array, std::size_t i) {
    return [ array, i ](auto& record) -> auto& {
        return (record.*array)[i];
    };
}

} // namespace

// A reader or writer that works by position depends on the order of these calls. The names are the
// database's own, so changing one here also changes the schema script, but not a table that
// already exists.
SqlTable<JobRecord> jobsTable() {
    using J = JobRecord;
    // Columns given `t` are trimmed when read. Those without it use the default `Plain`, which
    // makes a difference for texts but none for numbers.
    const ReadRule t = ReadRule::Trimmed;
    SqlTable<J> table{"Jobs", {}};
    auto& c = table.columns;
    c.push_back(keyColumn<J>("line", SqlKind::Int32, lineOf<J>));
    // Filled from the `kind` of the row keys. As a key column it is not read back into the record.
    c.push_back(keyColumn<J>("barest", SqlKind::Int32, [](const RowKeys& keys) { return QVariant(keys.kind); }));
    // Written as 0 for each row, whatever the record or the keys hold.
    c.push_back(keyColumn<J>("jobactive", SqlKind::Int16, [](const RowKeys&) { return QVariant(0); }));
    c.push_back(column<J>("Jobnumber", member(&J::jobNumber), t));
    c.push_back(column<J>("Jobname", member(&J::jobName), t));
    c.push_back(column<J>("szish", member(&J::szIsh), t));
    c.push_back(column<J>("lenim", member(&J::lenIm), t));
    c.push_back(column<J>("customer", member(&J::customer), t));
    c.push_back(column<J>("contracttons", member(&J::contractTons)));
    c.push_back(column<J>("startdate", member(&J::startDate), t));
    c.push_back(column<J>("biddate", member(&J::bidDate), t));
    c.push_back(column<J>("location1", member(&J::location1), t));
    c.push_back(column<J>("location2", member(&J::location2), t));
    c.push_back(column<J>("Citystzip", member(&J::cityStZip), t));
    c.push_back(column<J>("pojobno", member(&J::poJobNo), t));
    c.push_back(column<J>("phoneno", member(&J::phoneNo), t));
    c.push_back(column<J>("dot", member(&J::dot), t));
    c.push_back(column<J>("idno", member(&J::idNo), t));
    c.push_back(column<J>("inspectedby", member(&J::inspectedBy), t));
    c.push_back(column<J>("contact", member(&J::contact), t));
    c.push_back(column<J>("fabrule", member(&J::fabRule), t));
    // The column names count from 1 and the array from 0, so `enotes1` holds element 0 and
    // `enotes10` holds element 9.
    for (std::size_t i = 0; i < 10; ++i)
        c.push_back(column<J>(fmt::format("enotes{}", i + 1), element(&J::eNotes, i), t));
    c.push_back(column<J>("customerjobno", member(&J::customerJobNo)));
    c.push_back(column<J>("highestloadnumber", member(&J::highestLoadNumber)));
    c.push_back(column<J>("loadcolor", member(&J::loadColor)));
    c.push_back(column<J>("companyindex", member(&J::companyIndex)));
    c.push_back(column<J>("jobcolor", member(&J::jobColor)));
    c.push_back(column<J>("muswitch", member(&J::muSwitch)));
    c.push_back(column<J>("mtrrequired", member(&J::mtrRequired)));
    c.push_back(column<J>("jobscrap", member(&J::jobScrap)));
    c.push_back(column<J>("roundtaglenroundcu", member(&J::roundTagLenRoundCu)));
    c.push_back(column<J>("jobcomparetothises", member(&J::jobCompareToThisEs)));
    return table;
}

SqlTable<ReleaseRecord> releasesTable() {
    using R = ReleaseRecord;
    const ReadRule t = ReadRule::Trimmed;
    SqlTable<R> table{"Releases", {}};
    auto& c = table.columns;
    c.push_back(keyColumn<R>("line", SqlKind::Int32, lineOf<R>));
    // The owning job's number comes from the row keys, not from the release. It passes through
    // `storedText` just as record texts do, so it is written in the same form as the `Jobnumber`
    // column of the jobs table.
    c.push_back(keyColumn<R>(
        "jobnumber", SqlKind::Text, [](const RowKeys& keys) { return toQString(storedText(keys.key)); }, keyWidth));
    c.push_back(column<R>("Releasenumber", member(&R::releaseNumber), t));
    c.push_back(column<R>("Materialusage", member(&R::materialUsage), t));
    c.push_back(column<R>("Matcode", member(&R::matCode), t));
    c.push_back(column<R>("grade", member(&R::grade), t));
    c.push_back(column<R>("datetagged", member(&R::dateTagged), t));
    c.push_back(column<R>("dwgno", member(&R::dwgNo), t));
    c.push_back(column<R>("revision", member(&R::revision), t));
    c.push_back(column<R>("orderno", member(&R::orderNo), t));
    c.push_back(column<R>("dateordered", member(&R::dateOrdered), t));
    c.push_back(column<R>("datetodeliver", member(&R::dateToDeliver), t));
    c.push_back(column<R>("datetofab", member(&R::dateToFab), t));
    c.push_back(column<R>("fablocation", member(&R::fabLocation), t));
    c.push_back(column<R>("fabinfo", member(&R::fabInfo), t));
    c.push_back(column<R>("inputby", member(&R::inputBy), t));
    for (std::size_t i = 0; i < 10; ++i) c.push_back(column<R>(fmt::format("note{}", i + 1), element(&R::note, i), t));
    c.push_back(column<R>("relcolor", member(&R::relColor)));
    c.push_back(column<R>("shipperno", member(&R::shipperNo)));
    c.push_back(column<R>("relsymbol", member(&R::relSymbol)));
    c.push_back(column<R>("shipperloadno", member(&R::shipperLoadNo)));
    c.push_back(column<R>("lasttagnumber", member(&R::lastTagNumber)));
    c.push_back(column<R>("reldescriptor", member(&R::relDescriptor)));
    c.push_back(column<R>("relbiditem", member(&R::relBidItem)));
    c.push_back(column<R>("lightbenttotallbs", member(&R::lightBentTotalLbs)));
    c.push_back(column<R>("epoxytotallbs", member(&R::epoxyTotalLbs)));
    c.push_back(column<R>("epoxytotallbsshipp", member(&R::epoxyTotalLbsShipp)));
    // The order of this array decides which weight goes into which column: shipped straight is
    // `totals201`, shipped bent `totals202`, unshipped straight `totals203` and unshipped bent
    // `totals204`. Reordering it would exchange the meaning of stored data.
    const WeightColumn weights[] = {WeightColumn::ShippedStraight, WeightColumn::ShippedBent,
                                    WeightColumn::UnshippedStraight, WeightColumn::UnshippedBent};
    for (std::size_t i = 0; i < 4; ++i) {
        // The weight is copied into the accessor because the array is local and gone by the time
        // the column is used. `decltype(auto)` passes on the reference that `at` returns; plain
        // `auto` would return a copy, which `take` could not write through.
        c.push_back(column<R>(fmt::format("totals20{}", i + 1), [weight = weights[i]](auto& release) -> decltype(auto) {
            return release.weightTotals.at(WeightTotals::totalRow, weight);
        }));
    }
    return table;
}

// The first three columns tie a row to its owner and are not read back; the rest come from the
// record. No column here asks for trimming, so texts return as they are stored, leading and
// trailing blanks included.
SqlTable<BarlineRecord> barlinesTable() {
    using B = BarlineRecord;
    SqlTable<B> table{"Barlines", {}};
    auto& c = table.columns;
    c.push_back(keyColumn<B>("bardetest", SqlKind::Int32, [](const RowKeys& keys) { return QVariant(keys.kind); }));
    c.push_back(keyColumn<B>("backupnumber", SqlKind::Int16, [](const RowKeys&) { return QVariant(0); }));
    c.push_back(keyColumn<B>(
        "releasenumber", SqlKind::Text, [](const RowKeys& keys) { return toQString(storedText(keys.key)); }, keyWidth));
    c.push_back(column<B>("fab", member(&B::fab)));
    c.push_back(column<B>("lab", member(&B::lab)));
    c.push_back(column<B>("ep", member(&B::ep)));
    c.push_back(column<B>("adde", member(&B::adde)));
    c.push_back(column<B>("structure", member(&B::structure)));
    c.push_back(column<B>("req", member(&B::req)));
    // Unlike in the other record tables, the line is a field of the record here, so it is read
    // back and does not come from the row keys.
    c.push_back(column<B>("line", member(&B::line)));
    c.push_back(column<B>("code", member(&B::code)));
    c.push_back(column<B>("plusminus", member(&B::plusMinus)));
    c.push_back(column<B>("times", member(&B::times)));
    c.push_back(column<B>("qty", member(&B::qty)));
    c.push_back(column<B>("szgr", member(&B::szGr)));
    c.push_back(column<B>("taglen", member(&B::tagLen)));
    c.push_back(column<B>("cutlen", member(&B::cutLen)));
    c.push_back(column<B>("mark", member(&B::mark)));
    c.push_back(column<B>("typ", member(&B::typ)));
    c.push_back(column<B>("comment", member(&B::comment)));
    // The slots are used from 1 to 12, so names and indexes agree: `dim1` is slot 1. Slot 0 has no
    // column. The accessor is written out because the array sits one member deeper than `element`
    // can reach.
    for (std::size_t i = 1; i <= 12; ++i)
        c.push_back(column<B>(
            fmt::format("dim{}", i), [i](auto& record) -> auto& { return record.dim.slots[i]; }));
    c.push_back(column<B>("markexists", member(&B::markExists)));
    c.push_back(column<B>("varygroup", member(&B::varyGroup)));
    c.push_back(column<B>("k9", member(&B::k9)));
    c.push_back(column<B>("rccode", member(&B::rcCode)));
    c.push_back(column<B>("rcshoplen", member(&B::rcShopLen)));
    c.push_back(column<B>("lineweightlbs", member(&B::lineWeightLbs)));
    // Elements 1 to 49 are stored under their own index, and element 0 has no column. This differs
    // from the notes of jobs and releases, whose names are one ahead of the index.
    for (std::size_t i = 1; i <= 49; ++i)
        c.push_back(column<B>(fmt::format("dfinputs{}", i), element(&B::dfInputs, i)));
    c.push_back(column<B>("noteonnextline", member(&B::noteOnNextLine)));
    c.push_back(column<B>("taglenentered", member(&B::tagLenEntered)));
    c.push_back(column<B>("cutlenentered", member(&B::cutLenEntered)));
    c.push_back(column<B>("callno", member(&B::callNo)));
    c.push_back(column<B>("functiongroup", member(&B::functionGroup)));
    c.push_back(column<B>("calloutondrawing", member(&B::calloutOnDrawing)));
    c.push_back(column<B>("acclbs", member(&B::accLbs)));
    c.push_back(column<B>("accunits", member(&B::accUnits)));
    c.push_back(column<B>("accdesc", member(&B::accDesc)));
    c.push_back(column<B>("cadentityhandle", member(&B::cadEntityHandle)));
    c.push_back(column<B>("cadautolabelfcnco", member(&B::cadAutoLabelFcnCo)));
    c.push_back(column<B>("estmult", member(&B::estMult)));
    c.push_back(column<B>("detlabel", member(&B::detLabel)));
    c.push_back(column<B>("commentexpanded", member(&B::commentExpanded)));
    return table;
}

// The line is the one key column; there is no owner, so these rows are not tied to a job or
// release. Texts are read back untrimmed.
SqlTable<MaterialRecord> materialsTable() {
    using M = MaterialRecord;
    SqlTable<M> table{"Materials", {}};
    auto& c = table.columns;
    c.push_back(keyColumn<M>("line", SqlKind::Int32, lineOf<M>));
    c.push_back(column<M>("category", member(&M::category)));
    c.push_back(column<M>("ish", member(&M::ish)));
    c.push_back(column<M>("mat6", member(&M::mat6)));
    c.push_back(column<M>("mat12", member(&M::mat12)));
    c.push_back(column<M>("wtfactor", member(&M::wtFactor)));
    c.push_back(column<M>("lbsperunit", member(&M::lbsPerUnit)));
    c.push_back(column<M>("priceunits", member(&M::priceUnits)));
    c.push_back(column<M>("price1", member(&M::price1)));
    c.push_back(column<M>("price2", member(&M::price2)));
    c.push_back(column<M>("price3", member(&M::price3)));
    c.push_back(column<M>("fabcode", member(&M::fabCode)));
    c.push_back(column<M>("keycode", member(&M::keyCode)));
    c.push_back(column<M>("tagsizetoprint", member(&M::tagSizeToPrint)));
    c.push_back(column<M>("taggradetoprint", member(&M::tagGradeToPrint)));
    c.push_back(column<M>("millcerttoprint", member(&M::millCertToPrint)));
    c.push_back(column<M>("sqftper", member(&M::sqFtPer)));
    c.push_back(column<M>("mathashcode", member(&M::matHashCode)));
    c.push_back(column<M>("qtyperbag", member(&M::qtyPerBag)));
    c.push_back(column<M>("tagqtyperbundle", member(&M::tagQtyPerBundle)));
    c.push_back(column<M>("qbiitemname", member(&M::qbiItemName)));
    return table;
}

namespace {

// Drops the two conversion functions, whose types depend on the record, so that tables of
// different records fit into one vector.
template <class Record>
PlainTable plainTable(const SqlTable<Record>& table) {
    PlainTable plain{table.name, {}};
    for (const auto& c : table.columns) plain.columns.push_back({c.name, c.kind, c.width});
    return plain;
}

// The kinds that differ by dialect are the double and the date with time. A text's width goes
// straight into its type, so a text column declared without one would become `VARCHAR(0)`.
std::string typeName(const PlainColumn& column, SqlDialect dialect) {
    switch (column.kind) {
    case SqlKind::Text: return fmt::format("VARCHAR({})", column.width);
    case SqlKind::Int16: return "SMALLINT";
    case SqlKind::Int32: return "INT";
    case SqlKind::Float32: return "REAL";
    case SqlKind::Float64: return dialect == SqlDialect::SqlServer ? "FLOAT" : "DOUBLE PRECISION";
    // Four decimals match the ten-thousandths of `currencyText`, and the 15 digits left for the
    // whole part hold the largest one that `currencyOf` accepts, 922,337,203,685,476.
    case SqlKind::Currency: return "DECIMAL(19,4)";
    case SqlKind::DateTime: return dialect == SqlDialect::SqlServer ? "DATETIME" : "TIMESTAMP";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return {};
}

} // namespace

// The four record tables are derived from their column lists, so a column added there reaches the
// schema without a change here. The other three are spelled out, and their widths have to be kept
// by hand.
std::vector<PlainTable> allTables() {
    return {plainTable(jobsTable()),
            plainTable(releasesTable()),
            plainTable(barlinesTable()),
            plainTable(materialsTable()),
            {"SetupPrompts", {{"line", SqlKind::Int32}, {"prompt", SqlKind::Text, 40}}},
            {"UsersSetupPref",
             {{"name", SqlKind::Text, keyWidth}, {"line", SqlKind::Int32}, {"parmsline", SqlKind::Text, 40}}},
            {"Filelocks",
             {{"name", SqlKind::Text, keyWidth},
              {"locktablename", SqlKind::Text, keyWidth},
              {"locktablenamerelno", SqlKind::Text, keyWidth},
              {"locksetbyprocess", SqlKind::Text, keyWidth},
              {"datetimelockset", SqlKind::DateTime}}}};
}

// Builds the text and runs nothing. Tables come before indexes because an index can only be
// created on a table that exists. No column is declared `NOT NULL`, so Nulls can be stored and
// `take` has to expect them.
std::string schemaScript(SqlDialect dialect) {
    std::string script;
    for (const PlainTable& table : allTables()) {
        script += "CREATE TABLE " + table.name + " (\n";
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const PlainColumn& column = table.columns[i];
            // The comma is left out after the last column, since SQL does not allow one before the
            // closing bracket.
            script += fmt::format("    {} {}{}\n", column.name, typeName(column, dialect),
                                  i + 1 < table.columns.size() ? "," : "");
        }
        script += ");\n\n";
    }
    // Every list is read and replaced by its key, which is compared without regard to case.
    const bool folds = dialect == SqlDialect::PostgreSql;
    // These names are literals, so renaming a table or key column above has to be repeated here.
    // The indexes are not unique: many bar lines share one release number.
    const std::pair<const char*, const char*> keys[] = {
        {"Barlines", "releasenumber"}, {"Releases", "jobnumber"}, {"Releases", "releasenumber"}, {"Jobs", "jobnumber"}};
    for (const auto& [table, key] : keys) {
        // For PostgreSQL this gives `CREATE INDEX Barlines_releasenumber ON Barlines
        // (UPPER(releasenumber));`, which serves a query only if it compares the same `UPPER`
        // expression. For SQL Server the bare column is indexed, and whether case counts is left
        // to its collation. Joining table and key keeps the two indexes on `Releases` apart.
        script += fmt::format("CREATE INDEX {0}_{1} ON {0} ({2}{1}{3});\n", table, key, folds ? "UPPER(" : "",
                              folds ? ")" : "");
    }
    return script;
}

} // namespace torvik
