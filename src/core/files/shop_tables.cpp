#include "core/files/shop_tables.h"

#include "core/doors/clock.h"
#include "core/doors/prompter.h"
#include "core/files/daily_backup.h"
#include "core/files/data_paths.h"
#include "core/files/data_store.h"
#include "core/files/file_access.h"
#include "core/files/record_file.h"
#include "core/files/text_file.h"
#include "core/materials/material_lookup.h"
#include "core/shop.h"
#include "core/sizes/bar_size.h"
#include "core/text/char_codes.h"
#include "core/text/pieces.h"
#include "core/workstation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace torvik {
namespace {

using MaterialLines = std::vector<MaterialRecord>;

bool isUnused(const MaterialRecord& line) {
    return line.mat6.blank();
}

bool holdsControlCharacters(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c != '\0' && static_cast<unsigned char>(c) < ' '; });
}

/// Tells which lines of the table cannot be read, by number, so that the sizes that they held are not missed in
/// silence.
void tellUnreadableLines(const MaterialLines& lines, std::string_view path, Prompter& prompter) {
    std::string numbers;
    for (std::size_t at = 0; at < lines.size(); ++at)
        if (materialLineIsUnreadable(lines[at])) numbers += (numbers.empty() ? "" : ", ") + std::to_string(at + 1);
    if (numbers.empty()) return;
    prompter.tell({"Material File",
                   "These lines of the Material File cannot be read: " + numbers + "\n\n" + std::string(path) +
                       "\n\nBar lines of the sizes and grades that they held are not found and not weighed until "
                       "the lines are mended in the Materials screen.",
                   Icon::Warning});
}

void announceExpansion(Prompter& prompter) {
    prompter.tell(
        {"Materials File Now Expanded to 1500 Lines",
         "Important: Your Materials File has just been expanded to1500 lines.\n\n\n"
         "For category R (Rebar items), enter them in the Material file using any line #, 1 thru 99.\n\n"
         "For all other categories (Mesh, Accessories, Labor codes), you can use any line #, 1 thru 1498.\n\n\n"
         "This is the only time you'll see this message on your screen, so please make a note to\n\n"
         "tell the other Quenra users in your company about this improvement!\n\n"
         "IMPORTANT: ALL OTHER Quenra USERS IN YOUR COMPANY MUST UPGRADE NOW!!!!",
         Icon::Warning});
}

/// Turns rebar named "5S" into 5/8". False when there was none.
bool nameByDiameter(MaterialLines& lines) {
    bool renamed = false;
    for (MaterialRecord& line : lines) {
        if (line.matHashCode == 0 || !sameText(line.category, "R")) continue;
        const std::string diameter = altDiameterName(line.mat6);
        if (diameter.empty()) continue;
        line.mat6 = diameter;
        if (line.mat12.blank()) line.mat12 = diameter;
        renamed = true;
    }
    return renamed;
}

/// Frees the line behind the last accessory, or else behind the last material. The table's last line stays as it is,
/// and no material is pushed off the end: in so full a table any free line will do.
MaterialRecord* makeRoomForAccessory(MaterialLines& table) {
    const auto end = table.end() - 1;
    const auto behindLast = [&](auto wanted) {
        return std::find_if(std::make_reverse_iterator(end), table.rend(), wanted).base();
    };
    auto place = behindLast([](const MaterialRecord& line) { return line.category.raw() == "A"; });
    if (place == table.begin()) place = behindLast([](const MaterialRecord& line) { return !isUnused(line); });

    if (place != end && isUnused(end[-1]))
        std::shift_right(place, end, 1);
    else
        place = std::find_if(table.begin(), end, isUnused);
    return place == end ? nullptr : &*place;
}

void adoptMaterials(MaterialLines lines, Workstation& station) {
    station.shop.materials = MaterialTable(std::move(lines));
    loadNameTable(station);
}

/// The materials stand in for a name file that cannot be read: a wrong preference must not stop the program's start.
std::vector<std::string> linesIfUsable(std::string_view path, const Disk& disk) {
    try {
        return readLines(path, disk).value_or(std::vector<std::string>{});
    } catch (const Error&) {
        return {};
    }
}

std::vector<SizeName> namesInFile(std::string_view path, const Disk& disk) {
    std::vector<SizeName> names;
    for (const std::string& line : linesIfUsable(path, disk)) {
        const std::vector<std::string> fields = splitCommaList(line);
        if (fields.size() < 2) continue;
        // stripQuotes() leaves a pair of quotes with nothing between them, which is as blank as no text.
        const SizeName name{stripQuotes(fields[0]), stripQuotes(fields[1])};
        if (!sameAsAny(name.code, {"", "\"\""}) && !sameAsAny(name.description, {"", "\"\""})) names.push_back(name);
    }
    return names;
}

} // namespace

/// What no material holds: control characters in its texts, a category that is none, or a weight that is no number.
/// Such a line has been written over by something else, and its material cannot be looked up or weighed.
bool materialLineIsUnreadable(const MaterialRecord& line) {
    const std::string_view texts[] = {
        line.category, line.ish,     line.mat6,           line.mat12,           line.wtFactor,        line.priceUnits,
        line.fabCode,  line.keyCode, line.tagSizeToPrint, line.tagGradeToPrint, line.millCertToPrint, line.qbiItemName};
    return std::ranges::any_of(texts, holdsControlCharacters) || !std::isfinite(line.lbsPerUnit) ||
           !sameAsAny(trimNulls(line.category), {"", "R", "M", "A", "L"});
}

void rebuildMaterialHashes(std::vector<MaterialRecord>& lines) {
    for (MaterialRecord& line : lines)
        if (!materialLineIsUnreadable(line)) line.matHashCode = textHashCode(line.mat6);
}

void loadMaterials(Workstation& station, UnreadableLines unreadable) {
    MaterialLines lines = station.store.loadMaterialLines();
    if (std::ranges::all_of(lines, isUnused))
        throw Error(materialsFilePath(station.shop.settings), "the file holds no materials");

    const bool expanded = lines.size() < materialLineCount;
    lines.resize(materialLineCount);
    const bool renamed = station.shop.settings.altSizeNames && nameByDiameter(lines);
    if (expanded || renamed) {
        rebuildMaterialHashes(lines);
        station.store.saveMaterials(lines);
    }
    if (expanded) announceExpansion(station.prompter);
    if (unreadable == UnreadableLines::Told)
        tellUnreadableLines(lines, materialsFilePath(station.shop.settings), station.prompter);
    adoptMaterials(std::move(lines), station);
}

void ensureAccMaterial(Workstation& station) {
    if (findMaterialByShortName("ACC", std::nullopt, station.shop) != 0) return;
    MaterialLines lines = station.shop.materials.lines();
    lines.resize(materialLineCount);
    MaterialRecord* const accessory = makeRoomForAccessory(lines);
    if (!accessory) {
        station.prompter.tell({"Material File", "There is no free line for the accessory ACC.", Icon::Warning});
        return;
    }
    *accessory = {};
    accessory->category = "A";
    accessory->mat6 = "ACC";
    accessory->matHashCode = textHashCode("ACC");
    station.store.saveMaterials(lines);
    adoptMaterials(std::move(lines), station);
}

void loadNameTable(Workstation& station) {
    Shop& shop = station.shop;
    const std::string path = trimNulls(shop.settings.nameTableFile);
    shop.sizeNames = SizeNameTable(namesInFile(path, station.disk), shop.materials.lines(), !path.empty());
}

std::vector<CustomBendTypeRecord> loadShapes(Workstation& station) {
    const Settings& settings = station.shop.settings;
    const std::string path = dataFolder(settings, "BENDING") + "PLIVANE.DAT";
    const std::string bytes = readFileBytes(path, station.disk).value_or("");
    if (bytes.empty()) return {};
    if (!settings.readOnlyMode) makeDailyBackups(path, "", station.clock.now(), station.disk, station.prompter);
    return recordsOfFile<CustomBendTypeRecord>(path, bytes);
}

std::optional<RunRecord> readRunRecord(std::string_view runId, const Settings& settings, const Disk& disk) {
    const std::optional<std::string> bytes = readFileBytes(runFileName(runId, settings), disk);
    if (!bytes) return std::nullopt;
    return decodeRecord<RunRecord>(*bytes);
}

} // namespace torvik
