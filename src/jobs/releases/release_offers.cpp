/*
 * Puts questions to the user about adding a release, filling an empty cell with its usual value,
 * and creating a first bar list file, and carries out what is agreed. A cell's offer travels as an
 * optional string, where no value means that it was declined or that there was nothing to propose.
 * Only offerReleaseDefault writes such a value into the list, and only into a blank cell. The file
 * offers leave the list alone and write to the data store, which they consult again after each Yes
 * because it may have changed while the question was open.
 */
#include "jobs/releases/release_offers.h"

#include "core/doors/prompter.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/file_names.h"
#include "core/files/release_names.h"
#include "core/lengths/conversion.h"
#include "core/lines/line_compare.h"
#include "core/numbers/number_text.h"
#include "core/settings/preferences.h"
#include "core/shop.h"
#include "core/workstation.h"
#include "jobs/releases/release_columns.h"
#include "jobs/releases/release_list.h"

#include <algorithm>

namespace torvik {
namespace {

using Taken = std::optional<std::string>;

Taken offer(const std::string& subject, const std::string& value, Prompter& prompter) {
    if (!prompter.askYes({"Default Value " + value, subject + ": Use " + value, Icon::None})) return std::nullopt;
    return value;
}

// The first rule that fits decides: the shop's own default, then 400 for customerStyle101 or a
// hard metric job, then 420 for soft metric. Only the remaining jobs look at the material code, so
// FX gives 100 there but 420 in a soft metric job.
std::string usualGrade(const ReleaseRecord& release, SizeMode sizes, const Settings& settings) {
    if (!isBlank(settings.releaseDefaultGrade)) return settings.releaseDefaultGrade;
    if (settings.customerStyle101 || sizes == SizeMode::HardMetric) return "400";
    if (sizes == SizeMode::SoftMetric) return "420";
    return sameAsAny(release.matCode, {"FX", "F2", "F4"}) ? "100" : "60";
}

Taken offerGrade(const ReleaseRecord& release, SizeMode sizes, Workstation& station) {
    const std::string grade = usualGrade(release, sizes, station.shop.settings);
    // These shops get the grade without a question, so their cell is filled as soon as
    // offerReleaseDefault runs on it.
    if (station.shop.settings.customerStyle101) return grade;

    const std::string examples = sizes == SizeMode::HardMetric ? "400, 420, 300, 520" : "60, 40, 706, 75, 100";
    const std::string caution =
        "CAUTION: You MUST Leave this Grade EMPTY if you will be mixing different grades in this release!\n\n"
        "If you enter the Grade here on the release screen, that grade will be assumed to apply for EVERY barlist "
        "line!\n\n\nExample Grade Field inputs are: " +
        examples + "\n\nChoose YES only if the Grade will be " + grade + " For EVERY bar line in this release.";
    if (!station.prompter.askYes({"Default Value for Grade: " + grade, caution, Icon::None})) return std::nullopt;
    return grade;
}

Taken offerOrderNumber(const JobRecord& job, Workstation& station) {
    if (station.shop.variants.customerStyleBarListStyle5) return std::nullopt;
    const int next = station.shop.settings.nextOrderNumber;
    // A counter of zero or less means that the shop does not count its orders, and the job number
    // is proposed instead.
    if (next <= 0) return offer("Order Number", job.jobNumber.trimmed(), station.prompter);

    Taken taken = offer("Order Number", std::to_string(next), station.prompter);
    // The counter moves on only when the number was taken: accepting 1041 stores 1042, while
    // declining it leaves 1041 for the next offer. Adding 1.0 computes in floating point, so the
    // largest int does not overflow.
    if (taken) storePreference(station, &Settings::nextOrderNumber, signedNumberText(next + 1.0));
    return taken;
}

// Fields without a usual value end in the default branch and ask nothing. The same goes for By
// when the shop has no detailer name, whereas a blank material code setting falls back to B.
Taken offerFor(const ReleaseList& list, GridCell cell, Workstation& station) {
    const Settings& settings = station.shop.settings;
    switch (cell.field) {
    case ReleaseField::MaterialCode:
        return offer("Material Code", isBlank(settings.defaultMaterialCode) ? "B" : settings.defaultMaterialCode,
                     station.prompter);
    case ReleaseField::Grade: return offerGrade(list.at(cell.line), unitsFromHeader(list.job()).sizes, station);
    case ReleaseField::OrderNumber: return offerOrderNumber(list.job(), station);
    case ReleaseField::InputBy:
        if (isBlank(settings.detailerName)) return std::nullopt;
        return offer("Detailer", settings.detailerName, station.prompter);
    default: return std::nullopt;
    }
}

/// A list of either kind as a file, or in a database the release's row, which stands for its list there.
bool hasBarList(const std::string& path, Workstation& station) {
    return fileIsThere(path, station.disk) || fileIsThere(withExtension(path, ".DAT"), station.disk) ||
           station.store.barListExists(path);
}

// A list that does not exist and one whose lines are all empty both count as holding nothing. The
// job's units are needed because they take part in deciding whether a line is empty.
bool holdsLines(const std::string& path, const JobRecord& job, Workstation& station) {
    const std::optional<StoredBarList> stored = station.store.loadBarList(path);
    const Units units = unitsFromHeader(job);
    return stored &&
           std::ranges::any_of(stored->lines, [units](const BarlineRecord& line) { return !lineIsEmpty(line, units); });
}

} // namespace

bool addRelSubNew(const ReleaseList& list, int line, Prompter& prompter) {
    if (line != list.count() || !list.at(line).releaseNumber.blank()) return false;
    // A shop that does not number its releases after the job has no use for the prefix.
    const std::string above = line > 1 ? trimUpper(list.at(line - 1).releaseNumber) : "";
    if (!above.empty() && !contains(above, trimUpper(list.job().jobNumber))) return false;
    return confirmProceed("Add New Release " + list.releasePrefix() + "   (At Line" + signedNumberText(line) + ")",
                          prompter);
}

void offerReleaseDefault(ReleaseList& list, GridCell cell, Workstation& station) {
    const Shop& shop = station.shop;
    if (!shop.settings.releaseDefaults || !isBlank(releaseCellText(list.at(cell.line), cell.field, shop))) return;
    // change() is called only once a value has been taken, so a declined offer does not ask the
    // list for a record to alter.
    if (const Taken value = offerFor(list, cell, station)) storeReleaseCell(list.change(cell.line), cell.field, *value);
}

void offerDetailingFiles(const ReleaseList& list, Workstation& station) {
    // A release that the job's release file does not hold, as it was never saved or another workstation took it
    // away, gets no list of its own.
    const std::vector<ReleaseRecord> stored = station.store.loadReleases(list.job().jobNumber.trimmed());
    // Compares with the releases read once before the first question, so one that is stored while
    // the questions run is not noticed here.
    const auto isStored = [&stored](const std::string& number) {
        return std::ranges::any_of(
            stored, [&number](const ReleaseRecord& release) { return sameText(release.releaseNumber, number); });
    };
    for (int line = 1; line <= list.count(); ++line) {
        const std::string number = list.at(line).releaseNumber.trimmed();
        const std::string path = barListFilePath(number, station.shop.settings);
        if (path.empty() || !isStored(number) || hasBarList(path, station)) continue;
        const Answer answer = station.prompter.ask(
            {"Create Detailing (.det) file for: " + number + "?",
             "Neither the Detailing (.det) nor the Barlist (.dat) file exist for: " + number +
                 "\n\nWould you now like to create the initial Detailing file for: " + number + "?",
             Icon::None, Buttons::YesNoCancel});
        // Cancel ends the offers for all remaining releases, while No passes over this one only.
        // Files created for earlier lines stay.
        if (answer == Answer::Cancel) return;
        // What another workstation has stored meanwhile is not emptied.
        if (answer == Answer::Yes && !holdsLines(path, list.job(), station) &&
            mayCreateBarList(path, station.shop.settings, station.prompter))
            station.store.saveBarList(path, {list.job(), list.at(line)}, {});
    }
}

} // namespace torvik
