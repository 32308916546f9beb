/*
 * Keeps the records of the entities in one long vector and finds each model space entity there
 * through a slot, which tells where its run of records begins and how long it is. Slots are
 * addressed by index and records by offset, so neither may shift: erase() blanks records in place,
 * append() adds at the end, and takeBackChanges() cuts that end off again. Figures are sketched
 * from the records when first asked for, and dropped by edit(). Before edit() hands out records to
 * change, the innermost hold copies them and the old figure's area is noted for the next painting.
 */
#include "cad/dxf/dxf_document.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "cad/dxf/shape_reader.h"
#include "cad/dxf/shape_writer.h"
#include "cad/dxf/tables.h"
#include "core/error.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {
namespace {

// Blocks that hold themselves, or each other many times over, are drawn only this far.
constexpr int deepestNesting = 16;
// Each shape and each traced point spends one: a short file with a large array of circles would otherwise take
// hundreds of megabytes to draw.
constexpr int figureBudget = 2'000'000;
// Past this many changed entities, painting the whole view again costs no more than finding where they are.
constexpr std::size_t mostChangesTracked = 2'000;

// Moves the block's base to the origin, turns and scales it there, then sets it down at its cell.
// The spacing follows the rotation but not the scale: with spacing 10 by 5, column 2 and row 1 lie
// 20 along and 5 to the left of the reference's point, whatever its scale.
Transform placementOf(const BlockShape& reference, Point base, int column, int row) {
    const Point along = unitVector(reference.rotation);
    const Point at =
        reference.at + along * (column * reference.spacing.x) + leftOf(along) * (row * reference.spacing.y);
    return Transform::move(base * -1).then({along * reference.scale.x, leftOf(along) * reference.scale.y, at});
}

/// An entity and the attributes that go with it.
void appendParts(std::vector<Entity>& parts, EntityRecords records, const DxfDialect& dialect) {
    // The entity itself goes first; figureOf() relies on finding it at the front.
    parts.push_back(readEntity(records, dialect));
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i].type == "ATTRIB") parts.push_back(readEntity(records.subspan(i, 1), dialect));
}

} // namespace

// The layers and blocks need no order between them, but file_ must be complete before any of this,
// since the slots hold offsets into it.
DxfDocument::DxfDocument(DxfFile file) : file_(std::move(file)) {
    if (const DxfRecord* modelSpace = findTableEntry(file_, "BLOCK_RECORD", "*Model_Space"))
        modelSpace_ = modelSpace->text(dxf::handle);
    readLayers();
    readBlocks(0);
    indexEntities();
}

std::vector<Handle> DxfDocument::handles() const {
    std::vector<Handle> all;
    for (const Slot& slot : slots_)
        if (slot.count > 0) all.push_back(slot.handle);
    return all;
}

std::vector<Handle> DxfDocument::handlesTaggedBy(std::string_view application) const {
    std::vector<Handle> tagged;
    for (const auto& [handle, head] : entitiesTaggedBy(application)) tagged.push_back(handle);
    return tagged;
}

// The pointers lead into the vector of records, so they last only until the next append(), which
// may move it.
std::vector<std::pair<Handle, const DxfRecord*>> DxfDocument::entitiesTaggedBy(std::string_view application) const {
    const std::vector<DxfRecord>& records = file_.entities();
    std::vector<std::pair<Handle, const DxfRecord*>> tagged;
    for (const Slot& slot : slots_) {
        if (slot.count == 0) continue;
        // Only the first record of an entity is searched, and data without a text does not count.
        const std::span<const DxfGroup> data = records[slot.first].extendedData(application);
        if (std::ranges::find(data, dxf::extendedText, &DxfGroup::code) != data.end())
            tagged.emplace_back(slot.handle, &records[slot.first]);
    }
    return tagged;
}

// A view into the file's own records, to be used before anything is appended. An erased entity
// gives an empty one, as its handle is no longer in the map.
EntityRecords DxfDocument::records(const Handle& handle) const {
    const Slot* slot = findSlot(handle);
    return slot ? EntityRecords(file_.entities()).subspan(slot->first, slot->count) : EntityRecords{};
}

std::optional<Entity> DxfDocument::entity(const Handle& handle) const {
    const EntityRecords found = records(handle);
    if (found.empty()) return std::nullopt;
    Entity read = readEntity(found, dialect());
    // Whether a block is external is flagged on the block and not on the reference, so it takes a
    // lookup here.
    if (const auto* reference = std::get_if<BlockShape>(&read.shape))
        if (const Block* block = findBlock(reference->name); block && block->external)
            read.kind = EntityKind::ExternalReference;
    return read;
}

// The figure has its own allocation, so the pointer outlives growth of the slots, but not an
// edit() of the entity.
const Figure* DxfDocument::figure(const Handle& handle) const {
    const Slot* slot = findSlot(handle);
    return slot ? &figureOf(*slot) : nullptr;
}

std::vector<const Figure*> DxfDocument::figures() const {
    std::vector<const Figure*> shown;
    shown.reserve(slots_.size());
    for (const Slot& slot : slots_)
        if (slot.count > 0 && figureOf(slot).shown) shown.push_back(slot.figure.get());
    return shown;
}

// Starts a new round of tracking and closes the last one. The area already covers the figures as
// they were painted; here the same entities are added as they look now. No value means that the
// whole view is to be painted.
std::optional<ChangedArea> DxfDocument::takeChangedArea() const {
    Changes changes = std::exchange(changes_, {.whole = false});
    if (changes.whole) return std::nullopt;
    // An erased entity adds nothing here: the place it leaves was noted when it was edited.
    // Sketching the others now also means that their next change finds a figure whose place it can
    // note.
    for (const std::size_t slot : changes.slots)
        if (slots_[slot].count > 0) changes.area.add(figureOf(slots_[slot]), true);
    return changes.area;
}

// There must be at least one record, the head, with its parts after it. Nothing is copied for a
// hold, since taking back cuts off whatever was added.
Handle DxfDocument::append(std::vector<DxfRecord> records) {
    adopt(records, modelSpace_);
    std::vector<DxfRecord>& all = file_.entities();
    const std::size_t first = all.size();
    std::ranges::move(records, std::back_inserter(all));
    addSlot(first, all.size() - first);
    noteChange(slots_.back());
    return slots_.back().handle;
}

// The order matters: the hold copies the records while they are untouched, and noteChange() needs
// the old figure before it is dropped. The caller may overwrite the records but cannot change
// their number.
std::span<DxfRecord> DxfDocument::edit(const Handle& handle) {
    const Slot* slot = findSlot(handle);
    if (!slot) throw Error("Entity " + handle, "it is not in the drawing");
    holdSlot(*slot);
    noteChange(*slot);
    slot->figure.reset();
    return std::span(file_.entities()).subspan(slot->first, slot->count);
}

void DxfDocument::erase(const Handle& handle) {
    std::ranges::fill(edit(handle), DxfRecord{});
    // The slot stays, with its handle and offset, so that takeBackChanges() can bring the entity
    // back under the same index.
    slots_[slotOfHandle_.extract(trimUpper(handle)).mapped()].count = 0;
}

// A layer that exists keeps its colour, whatever colour is asked for. False means that the name is
// not allowed and nothing was added.
bool DxfDocument::ensureLayer(std::string_view name, int colour) {
    if (layers_.contains(trimUpper(name))) return true;
    if (!isSymbolName(name, dialect())) return false;
    addLayer(file_, name, colour);
    layers_[trimUpper(name)] = {colour};
    return true;
}

const DxfDocument::Block* DxfDocument::findBlock(std::string_view name) const {
    const auto found = blocks_.find(trimUpper(name));
    return found == blocks_.end() ? nullptr : &found->second;
}

// Wraps the entities in a BLOCK and an ENDBLK record, gives them all the new block record as
// owner, and then reads back just the part added. None of the inner vectors may be empty, as
// adopt() takes the first record of each.
void DxfDocument::addBlock(std::string_view name, Point base, std::vector<std::vector<DxfRecord>> entities) {
    const std::string stored = dialect().encode(name);
    DxfRecord start = startEntity("BLOCK", "AcDbBlockBegin", dialect());
    start.add({{dxf::name, stored}, {dxf::flags, 0}}).addPoint(dxf::point, base).add({{3, stored}});
    entities.insert(entities.begin(), {start});
    entities.push_back({startEntity("ENDBLK", "AcDbBlockEnd", dialect())});

    const std::string owner = addBlockRecord(file_, name);
    const std::size_t first = file_.blocks().size();
    for (std::vector<DxfRecord>& entity : entities) {
        adopt(entity, owner);
        std::ranges::move(entity, std::back_inserter(file_.blocks()));
    }
    readBlocks(first);
}

// Everything but the entities is copied at once. Of the entities only the counts are noted;
// holdSlot() copies their records one by one as they are first changed.
void DxfDocument::holdChanges() {
    holds_.push_back({file_.withoutEntities(), file_.entities().size(), slots_.size()});
}

void DxfDocument::keepChanges() {
    if (holds_.empty()) throw std::logic_error("changes to a drawing were kept that were not held");
    Hold kept = std::move(holds_.back());
    holds_.pop_back();
    // With no hold around it, the old records are dropped here and the changes can no longer be
    // taken back.
    if (holds_.empty()) return;
    // The hold around it keeps what an entity was before either hold changed it.
    Hold& outer = holds_.back();
    // If the outer hold began with 10 slots and the inner one changed slots 4 and 12, the records
    // of slot 4 pass outwards, unless the outer hold has an earlier copy. Slot 12 was added since
    // the outer hold began, so taking that back removes it anyway.
    for (auto& [slot, records] : kept.replaced)
        if (slot < outer.slots) outer.replaced.try_emplace(slot, std::move(records));
}

void DxfDocument::takeBackChanges() {
    if (holds_.empty()) throw std::logic_error("changes to a drawing were taken back that were not held");
    Hold hold = std::move(holds_.back());
    holds_.pop_back();
    // The handles have to leave the map before the slots go, or they would lead past the end.
    // Erased ones left it already.
    for (std::size_t slot = hold.slots; slot < slots_.size(); ++slot)
        if (slots_[slot].count > 0) slotOfHandle_.erase(slots_[slot].handle);
    slots_.resize(hold.slots);
    std::vector<DxfRecord>& all = file_.entities();
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(hold.records), all.end());
    file_.takeAllButEntities(std::move(hold.around));
    // The old records fit exactly where they were, because edit() never changes the length of a
    // run.
    for (auto& [index, records] : hold.replaced) {
        Slot& slot = slots_[index];
        // The entity was erased during the hold, so its handle has to be entered again.
        if (slot.count == 0) slotOfHandle_[slot.handle] = index;
        slot.count = records.size();
        slot.figure.reset();
        std::ranges::move(records, file_.entities().begin() + static_cast<std::ptrdiff_t>(slot.first));
    }
    // Emptied first, since reading alone would leave behind the layers and blocks that were added
    // during the hold.
    layers_.clear();
    blocks_.clear();
    readLayers();
    readBlocks(0);
    // Has the whole view painted, and drops slot numbers that may no longer exist.
    changes_ = {};
}

// Only the first change to an entity within a hold shows what it was; one added within the hold goes with it.
void DxfDocument::holdSlot(const Slot& slot) {
    if (holds_.empty()) return;
    Hold& hold = holds_.back();
    // The index comes from the address, so the slot must be the element of slots_ itself and not a
    // copy.
    const auto index = static_cast<std::size_t>(&slot - slots_.data());
    if (index >= hold.slots || hold.replaced.contains(index)) return;
    const auto first = file_.entities().begin() + static_cast<std::ptrdiff_t>(slot.first);
    hold.replaced.emplace(index, std::vector<DxfRecord>(first, first + static_cast<std::ptrdiff_t>(slot.count)));
}

void DxfDocument::readLayers() {
    constexpr int frozen = 1;
    for (const DxfRecord& entry : file_.tables()) {
        if (entry.type != "LAYER") continue;
        // A colour of -3 gives colour 3 and a hidden layer. Clamping comes before std::abs, which
        // has no result for the lowest int.
        const int colour = std::clamp(entry.whole(dxf::colour, 7), -255, 255); // negative while the layer is off
        layers_[trimUpper(dialect().decode(entry.text(dxf::name)))] = {
            std::abs(colour), colour >= 0 && (entry.whole(dxf::flags) & frozen) == 0};
    }
}

void DxfDocument::readBlocks(std::size_t first) {
    constexpr int externalReference = 4;
    // Null outside a BLOCK and its ENDBLK; entities found there are passed over.
    Block* block = nullptr;
    for (EntityRecords rest = EntityRecords(file_.blocks()).subspan(first); !rest.empty();) {
        const EntityRecords entity = rest.first(entityLength(rest));
        const DxfRecord& head = entity.front();
        rest = rest.subspan(entity.size());
        if (head.type == "BLOCK") {
            // A later block of the same name replaces the earlier one, entities included. The
            // pointer stays good while the map grows, as its elements do not move.
            block = &blocks_[trimUpper(dialect().decode(head.text(dxf::name)))];
            *block = {head.point(dxf::point), (head.whole(dxf::flags) & externalReference) != 0};
        } else if (head.type == "ENDBLK") {
            block = nullptr;
        } else if (block) {
            appendParts(block->entities, entity, dialect());
        }
    }
}

void DxfDocument::indexEntities() {
    std::vector<DxfRecord>& all = file_.entities();
    slotOfHandle_.reserve(all.size());
    // The step is taken in the loop header, so that skipped runs are passed over whole as well.
    for (std::size_t first = 0, count = 0; first < all.size(); first += count) {
        count = entityLength(EntityRecords(all).subspan(first));
        // A copy of a stray vertex would become part of the entity before it.
        if (all[first].type.empty() || belongsToEntityBefore(all[first])) continue;
        // Old files may have no handles, and careless programs repeat them.
        const std::string_view handle = all[first].text(dxf::handle);
        if (isBlank(handle) || slotOfHandle_.contains(trimUpper(handle)))
            adopt(std::span(all).subspan(first, count), "");
        // Entities in paper space get no slot, so they cannot be found or drawn, but their records
        // stay in the file.
        if (all[first].whole(dxf::paperSpace) == 0) addSlot(first, count);
    }
}

// The head goes first because its new handle is the owner of the parts.
void DxfDocument::adopt(std::span<DxfRecord> entity, std::string_view owner) {
    file_.adopt(entity.front(), owner);
    for (DxfRecord& part : entity.subspan(1)) file_.adopt(part, entity.front().text(dxf::handle));
}

// The handle must be final by now, as it becomes the key. Growth of slots_ makes earlier pointers
// to slots invalid.
void DxfDocument::addSlot(std::size_t first, std::size_t count) {
    slots_.push_back({trimUpper(file_.entities()[first].text(dxf::handle)), first, count});
    slotOfHandle_[slots_.back().handle] = slots_.size() - 1;
}

const DxfDocument::Slot* DxfDocument::findSlot(const Handle& handle) const {
    const auto found = slotOfHandle_.find(trimUpper(handle));
    return found == slotOfHandle_.end() ? nullptr : &slots_[found->second];
}

// A figure that is not sketched has not been painted since it last changed, or not at all: what it covered then is
// already in the area, or was never painted.
void DxfDocument::noteChange(const Slot& slot) {
    if (changes_.whole) return;
    // Counts changes, not entities: one entity edited 2,000 times before a painting fills the list
    // as well.
    if (changes_.slots.size() >= mostChangesTracked) {
        changes_ = {};
        return;
    }
    if (slot.figure) changes_.area.add(*slot.figure, false);
    changes_.slots.push_back(static_cast<std::size_t>(&slot - slots_.data()));
}

// A layer that the table lacks is shown, in colour 7.
DxfDocument::LayerLook DxfDocument::lookOf(std::string_view layer) const {
    const auto found = layers_.find(trimUpper(layer));
    return found == layers_.end() ? LayerLook{} : found->second;
}

const Figure& DxfDocument::figureOf(const Slot& slot) const {
    if (slot.figure) return *slot.figure;
    std::vector<Entity> parts;
    appendParts(parts, EntityRecords(file_.entities()).subspan(slot.first, slot.count), dialect());
    slot.figure = std::make_unique<Figure>();
    slot.figure->handle = slot.handle;
    // A hidden entity still has extents, so it is sketched as though it were seen.
    slot.figure->shown = parts.front().visible && lookOf(parts.front().layer).shown;
    slot.figure->backdrop = parts.front().name == "HATCH";
    // One budget for the entity, its attributes and all that its blocks hold.
    int budget = figureBudget;
    // A hidden attribute is left out, while the entity itself is sketched even when hidden.
    for (const Entity& part : parts)
        if (&part == &parts.front() || part.visible) sketch(*slot.figure, part, {.layer = lookOf("0")}, budget);
    return *slot.figure;
}

void DxfDocument::sketch(Figure& figure, const Entity& entity, const Surroundings& around, int& budget) const {
    // Inside a block, layer 0 stands for the layer of the reference. At the top it is layer 0
    // itself, which figureOf() passes in.
    const LayerLook layer = entity.layer == "0" ? around.layer : lookOf(entity.layer);
    // Visibility counts only inside blocks; at depth 0 the caller has already put it in the
    // figure's shown flag.
    if (--budget < 0 || (around.depth > 0 && !(entity.visible && layer.shown))) return;
    int colour = entity.colour;
    if (colour == colourByLayer) colour = layer.colour;
    // The colour in around is already resolved, so a part coloured by block in a reference of
    // colour 1 gets 1, through any number of levels. Outside blocks it is 7.
    if (colour == colourByBlock) colour = around.colour;

    if (const auto* leader = std::get_if<LeaderShape>(&entity.shape); leader && leader->arrowSize <= 0) {
        const DxfGroup* arrowSize = file_.variable("$DIMASZ");
        figure.add(LeaderShape{leader->points, arrowSize ? arrowSize->real() : 0, leader->spline}, around.placement,
                   colour);
        return;
    }
    const std::size_t strokesBefore = figure.strokes.size();
    figure.add(entity.shape, around.placement, colour);
    // A shape whose strokes hold 64 points costs 65 in all, with the one taken above.
    for (std::size_t i = strokesBefore; i < figure.strokes.size(); ++i) budget -= countOf(figure.strokes[i].points);

    // The link to around lets liesIn() walk outwards through the blocks being drawn. It points to
    // the caller's stack, so it must not be kept.
    const Surroundings within{around.placement, layer, colour, around.depth + 1, &around};
    if (const auto* reference = std::get_if<BlockShape>(&entity.shape)) sketchBlock(figure, *reference, within, budget);
    // Such a block is placed at its own base, which cancels the move of the base to the origin and
    // leaves its contents at the coordinates they were drawn with.
    if (const auto* other = std::get_if<OtherShape>(&entity.shape);
        other && !other->block.empty() && findBlock(other->block))
        sketchBlock(figure, {other->block, findBlock(other->block)->base}, within, budget);
}

void DxfDocument::sketchBlock(Figure& figure, const BlockShape& reference, const Surroundings& around,
                              int& budget) const {
    const Block* block = findBlock(reference.name);
    // A reference in model space arrives with depth 1, so depth 16 is still drawn and 17 is not.
    if (!block || block->entities.empty() || around.depth > deepestNesting) return;
    // A block that holds itself twice would double at each level, and spend the whole budget on every reference.
    if (around.liesIn(block)) return;
    Surroundings placed = around;
    placed.block = block;
    // Rows and columns come from the file and may be huge, so the loops end with the budget too.
    for (int row = 0; row < reference.rows && budget > 0; ++row) {
        for (int column = 0; column < reference.columns && budget > 0; ++column) {
            // First the place within the enclosing block, then that block's own placement; the
            // other way round, the outer scale and rotation would miss the offset.
            placed.placement = placementOf(reference, block->base, column, row).then(around.placement);
            for (const Entity& part : block->entities) sketch(figure, part, placed, budget);
        }
    }
}

} // namespace torvik
