/*
 * Looks up, adds and changes entries in one flat list of table records, where a TABLE head, its
 * entries and an ENDTAB follow one another. Name lookups go through findEntry. Additions go
 * through addEntry, which creates the table if it is absent, raises the count in its head and puts
 * the entry before the ENDTAB. Adding can move the records in memory, so pointers and references
 * into the list must not be kept across it.
 */
#include "cad/dxf/tables.h"

#include <algorithm>

#include "core/text/text.h"

namespace torvik {
namespace {

constexpr int plotStyle = 390;

// A table's head is a record of type TABLE that carries the table's name, so the same search finds
// heads and entries. Stored names are decoded before the comparison, because the name asked for is
// in Windows-1252 whatever the file's encoding.
template <class Records>
auto findEntry(Records& records, const DxfDialect& dialect, std::string_view type, std::string_view name) {
    return std::ranges::find_if(records, [&](const DxfRecord& record) {
        return record.type == type && sameText(dialect.decode(record.text(dxf::name)), name);
    });
}

void ensureTable(DxfFile& file, std::string_view table) {
    if (findTableEntry(file, "TABLE", table)) return;
    DxfRecord head{"TABLE", {{dxf::name, table}}};
    if (!file.dialect().legacy)
        head.add({{dxf::handle, file.newHandle()}, {dxf::owner, 0}, {dxf::subclass, "AcDbSymbolTable"}});
    file.tables().push_back(head.add({{dxf::flags, 0}}));
    file.tables().push_back({"ENDTAB"});
}

DxfRecord& addEntry(DxfFile& file, std::string_view table, std::string_view subclass, std::string_view name) {
    ensureTable(file, table);
    std::vector<DxfRecord>& records = file.tables();
    const auto head = findEntry(records, file.dialect(), "TABLE", table);
    // The head's count goes up with each entry but stays from 1 to 32767: 4 becomes 5, 32767
    // starts again at 1, and a negative count is taken as 0.
    head->set({dxf::flags, std::max(0, head->whole(dxf::flags)) % INT16_MAX + 1}, dxf::name);

    DxfRecord entry{std::string(table)};
    if (!file.dialect().legacy) {
        file.adopt(entry, head->text(dxf::handle));
        entry.add({{dxf::subclass, "AcDbSymbolTableRecord"}, {dxf::subclass, subclass}});
    }
    entry.add({{dxf::name, file.dialect().encode(name)}});
    // The first ENDTAB after the head closes this table; a search from the start of the list could
    // stop at that of an earlier one.
    return *records.insert(std::ranges::find(head, records.end(), "ENDTAB", &DxfRecord::type), std::move(entry));
}

} // namespace

const DxfRecord* findTableEntry(const DxfFile& file, std::string_view table, std::string_view name) {
    const auto found = findEntry(file.tables(), file.dialect(), table, name);
    return found == file.tables().end() ? nullptr : &*found;
}

bool isSymbolName(std::string_view name, const DxfDialect& dialect) {
    const std::size_t longest = dialect.legacy ? 31 : 255;
    return !isBlank(name) && name.size() <= longest && std::ranges::none_of(name, [](char c) {
        // Compared as unsigned, since accented letters are negative where char is signed and would
        // pass for control characters.
        return static_cast<unsigned char>(c) < ' ' || contains("<>/\\\":;?*|,=`", c);
    });
}

void addLayer(DxfFile& file, std::string_view name, int colour) {
    // Some programs refuse a layer without a plot style, so a new one takes that of layer 0.
    const DxfRecord* first = findTableEntry(file, "LAYER", "0");
    // A copy, because addEntry may move the records and leave `first` dangling.
    const std::string plotStyleHandle(first ? first->text(plotStyle) : "");
    DxfRecord& layer = addEntry(file, "LAYER", "AcDbLayerTableRecord", name);
    layer.add({{dxf::flags, 0}, {dxf::colour, colour}, {6, "Continuous"}});
    if (!plotStyleHandle.empty()) layer.add({{plotStyle, plotStyleHandle}});
}

void ensureApplication(DxfFile& file, std::string_view name) {
    if (!findTableEntry(file, "APPID", name))
        addEntry(file, "APPID", "AcDbRegAppTableRecord", name).add({{dxf::flags, 0}});
}

std::string addBlockRecord(DxfFile& file, std::string_view name) {
    if (file.dialect().legacy) return "";
    return std::string(addEntry(file, "BLOCK_RECORD", "AcDbBlockTableRecord", name).text(dxf::handle));
}

std::vector<TextStyle> readTextStyles(const DxfFile& file) {
    std::vector<TextStyle> styles;
    for (const DxfRecord& entry : file.tables()) {
        if (entry.type != "STYLE" || isBlank(entry.text(dxf::name))) continue;
        styles.push_back({.name = file.dialect().decode(entry.text(dxf::name)),
                          .fontFile = file.dialect().decode(entry.text(3)),
                          .height = entry.real(dxf::size),
                          .lastHeight = entry.real(42),
                          .width = entry.real(41, 1),
                          .obliqueAngle = entry.real(dxf::angle),
                          .generationFlag = entry.whole(71)});
    }
    return styles;
}

void writeTextStyle(DxfFile& file, const TextStyle& style) {
    if (!findTableEntry(file, "STYLE", style.name))
        addEntry(file, "STYLE", "AcDbTextStyleTableRecord", style.name).add({{dxf::flags, 0}});
    // Searched for after the addition, so one path serves both a new entry and one that was there
    // already.
    DxfRecord& entry = *findEntry(file.tables(), file.dialect(), "STYLE", style.name);
    int previous = dxf::flags;
    for (const DxfGroup& group : {DxfGroup{dxf::size, style.height}, DxfGroup{41, style.width},
                                  DxfGroup{dxf::angle, style.obliqueAngle}, DxfGroup{71, style.generationFlag},
                                  DxfGroup{42, style.lastHeight}, DxfGroup{3, file.dialect().encode(style.fontFile)}}) {
        entry.set(group, previous);
        previous = group.code;
    }
}

} // namespace torvik
