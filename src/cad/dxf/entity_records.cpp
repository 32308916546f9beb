/*
 * Reads and changes the layer, colour and extended data of an entity in its groups, and makes
 * copies of entities that are free of the original's ties. Text passes through the dialect on its
 * way in and out.
 */
#include "cad/dxf/entity_records.h"

#include "cad/drawing/drawing.h"

namespace torvik {

// Attributes keep their own layers. The layer is placed by the subclass mark, or by the handle in
// legacy files, which have no such marks.
void writeLayer(std::span<DxfRecord> entity, std::string_view layer, const DxfDialect& dialect) {
    for (DxfRecord& record : entity)
        if (record.type != "ATTRIB")
            record.set({dxf::layer, dialect.encode(layer)}, dialect.legacy ? dxf::handle : dxf::subclass);
}

void writeColour(DxfRecord& head, int colour) {
    head.remove(dxf::trueColour); // it would hide the indexed colour
    head.set({dxf::colour, colour}, dxf::layer);
}

std::vector<std::string> readExtendedTexts(const DxfRecord& head, const DxfDialect& dialect) {
    std::vector<std::string> texts;
    for (const DxfGroup& group : head.extendedData(extendedDataName))
        if (group.code == dxf::extendedText) texts.push_back(dialect.decode(group.value));
    return texts;
}

void writeExtendedTexts(DxfRecord& head, const std::vector<std::string>& texts, const DxfDialect& dialect) {
    std::vector<DxfGroup> data;
    // Groups other than texts are kept in their order, and the new texts follow them.
    for (const DxfGroup& group : head.extendedData(extendedDataName))
        if (group.code != dxf::extendedText) data.push_back(group);
    for (const std::string& text : texts) data.emplace_back(dxf::extendedText, dialect.encode(text));
    head.setExtendedData(extendedDataName, data);
}

std::vector<DxfRecord> detached(EntityRecords entity) {
    constexpr int bracket = 102;
    std::vector<DxfRecord> records;
    for (const DxfRecord& original : entity) {
        DxfRecord copy{original.type};
        // Starts anew for each record. A group 102 that opens with a brace begins a stretch to
        // leave out, and the next 102 without one ends it; the brackets themselves go too.
        bool inBrackets = false;
        for (const DxfGroup& group : original.groups) {
            if (group.code == bracket)
                inBrackets = group.value.starts_with('{');
            else if (!inBrackets)
                copy.groups.push_back(group);
        }
        records.push_back(std::move(copy));
    }
    return records;
}

} // namespace torvik
