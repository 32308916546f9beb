/*
 * Rewrites the model space of one drawing as records for another and adds them there, either as
 * placed entities or as one block. For each entity, Transfer first brings over the blocks and text
 * styles it refers to, then writes its shape in the target's dialect and puts layer, colour and
 * visibility on top. Blocks hold entities themselves, so bringBlock and rewritten call each other
 * down to the innermost block.
 */
#include "cad/dxf/transfer.h"

#include <set>

#include "cad/drawing/drawing.h"
#include "cad/dxf/entity_records.h"
#include "cad/dxf/entity_transform.h"
#include "cad/dxf/shape_writer.h"
#include "cad/dxf/tables.h"
#include "core/error.h"
#include "core/text/text.h"

namespace torvik {
namespace {

using Records = std::vector<DxfRecord>;

class Transfer {
public:
    Transfer(DxfDocument& target, const DxfDocument& source) : target_(target), source_(source) {}

    // Returns the records without adding them, but layers, styles and blocks go into the target
    // along the way and stay there if a later entity throws.
    std::vector<Records> modelSpace() {
        ensureApplication(target_.file(), extendedDataName);
        std::vector<Records> entities;
        for (const Handle& handle : source_.handles()) {
            entities.push_back(rewritten(*source_.entity(handle)));
            const auto texts = readExtendedTexts(source_.records(handle).front(), source_.dialect());
            writeExtendedTexts(entities.back().front(), texts, target_.dialect());
        }
        return entities;
    }

private:
    // Works on a copy of the entity, as block names in its shape may change. That must happen
    // before writeShape, so that the records carry the name used in the target.
    Records rewritten(Entity entity) {
        if (auto* reference = std::get_if<BlockShape>(&entity.shape)) reference->name = bringBlock(reference->name);
        if (const auto* text = std::get_if<TextShape>(&entity.shape)) bringStyle(text->style);
        if (entity.kind == EntityKind::Leader) ensureApplication(target_.file(), "ACAD");
        if (auto* other = std::get_if<OtherShape>(&entity.shape)) {
            if (other->block.empty() && other->outline.empty())
                throw Error(entity.name, "this kind of entity can only be inserted by a CAD program");
            if (!other->block.empty()) other->block = bringBlock(other->block);
        }
        Records records = writeShape(entity.shape, target_.dialect());
        // A point stays a point: written from its shape, it would be a polyline of one vertex.
        if (const auto* other = std::get_if<OtherShape>(&entity.shape); other && entity.name == "POINT")
            records = {startEntity("POINT", "AcDbPoint", target_.dialect()).addPoint(dxf::point, other->outline.at(0))};
        if (target_.ensureLayer(entity.layer, source_.layerColour(entity.layer)))
            writeLayer(records, entity.layer, target_.dialect());
        // Without a colour of its own the entity gets no colour group here and follows its layer.
        if (entity.colour != colourByLayer) writeColour(records.front(), entity.colour);
        if (!entity.visible) records.front().set({dxf::invisible, 1}, dxf::layer);
        return records;
    }

    /// A named block that the target has already stays as it is. Nameless ones, "*D1" and the like, get a free name.
    std::string bringBlock(const std::string& name) {
        const DxfDocument::Block* block = source_.findBlock(name);
        if (!block) throw Error("Block " + name, "the drawing refers to it but does not hold it");
        const bool nameless = name.starts_with('*');
        if (!nameless && target_.findBlock(name)) return name;
        // Names in progress are kept in upper case, so a block A that holds B, which holds "a"
        // again, is caught here instead of recursing without end.
        if (!underWay_.insert(trimUpper(name)).second) throw Error("Block " + name, "it holds itself");

        std::vector<Records> entities;
        for (const Entity& entity : block->entities)
            if (entity.name != "ATTDEF" && entity.name != "POINT") entities.push_back(rewritten(entity));
        underWay_.erase(trimUpper(name));

        std::string newName = name;
        // The name is picked after the inner blocks are in, since they may take names too. "*D1"
        // becomes "D1_1", or "D1_2" if that exists. Each reference to a nameless block brings a
        // copy of its own.
        for (int number = 1; nameless && (number == 1 || target_.findBlock(newName)); ++number)
            newName = name.substr(1) + "_" + std::to_string(number);
        target_.addBlock(newName, block->base, std::move(entities));
        return newName;
    }

    // A style that the target has already wins over the source's. If neither file has it, nothing
    // is added.
    void bringStyle(const std::string& name) {
        if (findTableEntry(target_.file(), "STYLE", name)) return;
        for (const TextStyle& style : readTextStyles(source_.file()))
            if (sameText(style.name, name)) writeTextStyle(target_.file(), style);
    }

    DxfDocument& target_;
    const DxfDocument& source_;
    std::set<std::string> underWay_;
};

} // namespace

std::vector<Handle> importModelSpace(DxfDocument& target, const DxfDocument& source, const Transform& placement) {
    std::vector<Handle> handles;
    // The whole model space is rewritten before the first append, so an error leaves no entity
    // half imported.
    for (const Records& entity : Transfer(target, source).modelSpace())
        handles.push_back(target.append(transformed(entity, placement)));
    return handles;
}

void importAsBlock(DxfDocument& target, const DxfDocument& source, std::string_view name) {
    target.addBlock(name, source.file().pointVariable("$INSBASE"), Transfer(target, source).modelSpace());
}

} // namespace torvik
