#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "cad/drawing/figure.h"
#include "cad/dxf/dxf_file.h"

namespace torvik {

/// A DXF file with the entities of its model space found by handle, and their figures kept until they change.
class DxfDocument : public Scene {
public:
    struct Block {
        Point base{};
        bool external = false;
        std::vector<Entity> entities{};
    };

    explicit DxfDocument(DxfFile file);

    const DxfFile& file() const { return file_; }
    /// For the header and the tables. Layers, blocks and entities are added through the document.
    DxfFile& file() { return file_; }
    const DxfDialect& dialect() const { return file_.dialect(); }

    std::vector<Handle> handles() const;
    /// Those whose entity holds a text in the application's extended data, found without a lookup by handle.
    std::vector<Handle> handlesTaggedBy(std::string_view application) const;
    /// The same, each with the first record of its entity.
    std::vector<std::pair<Handle, const DxfRecord*>> entitiesTaggedBy(std::string_view application) const;
    /// Empty when the handle names nothing in model space.
    EntityRecords records(const Handle& handle) const;
    std::optional<Entity> entity(const Handle& handle) const;
    const Figure* figure(const Handle& handle) const;
    std::vector<const Figure*> figures() const override;
    std::optional<ChangedArea> takeChangedArea() const override;

    /// The records get new handles.
    Handle append(std::vector<DxfRecord> records);
    /// The records, to be changed in place. Throws when there is no such entity.
    std::span<DxfRecord> edit(const Handle& handle);
    void erase(const Handle& handle);

    bool ensureLayer(std::string_view name, int colour = 7);
    int layerColour(std::string_view name) const { return lookOf(name).colour; }

    const Block* findBlock(std::string_view name) const;
    void addBlock(std::string_view name, Point base, std::vector<std::vector<DxfRecord>> entities);

    /// From now on each change keeps what it replaces, until the matching keepChanges() or takeBackChanges(). Holds
    /// nest.
    void holdChanges();
    /// What changed since the matching holdChanges() stands; a hold around it can still take it back.
    void keepChanges();
    /// The entities, the header, the tables and the blocks are again as they were at the matching holdChanges(), to
    /// the byte.
    void takeBackChanges();

private:
    struct Slot {
        Handle handle;
        std::size_t first;
        std::size_t count; ///< 0 once erased.
        mutable std::unique_ptr<Figure> figure{};
    };
    /// What changed since the view last painted the document.
    struct Changes {
        ChangedArea area{};               ///< Of the figures as they were painted.
        std::vector<std::size_t> slots{}; ///< Whose figures are to be painted as they are now.
        bool whole = true;
    };
    struct LayerLook {
        int colour = 7;
        bool shown = true;
    };
    /// What an entity in a block takes over from the reference to the block.
    struct Surroundings {
        Transform placement{};
        LayerLook layer{};
        int colour = 7;
        int depth = 0;
        const Surroundings* outer = nullptr;
        const Block* block = nullptr;

        bool liesIn(const Block* other) const { return block == other || (outer && outer->liesIn(other)); }
    };

    /// What the file was at a holdChanges().
    struct Hold {
        DxfFile around;          ///< All of it but the records of the entities.
        std::size_t records = 0; ///< Of the entities. Those added since follow them.
        std::size_t slots = 0;
        std::unordered_map<std::size_t, std::vector<DxfRecord>> replaced{}; ///< By slot: its records as they were.
    };
    void holdSlot(const Slot& slot);

    void readLayers();
    void readBlocks(std::size_t first);
    void indexEntities();
    void adopt(std::span<DxfRecord> entity, std::string_view owner);
    void addSlot(std::size_t first, std::size_t count);
    const Slot* findSlot(const Handle& handle) const;
    void noteChange(const Slot& slot);
    LayerLook lookOf(std::string_view layer) const;
    const Figure& figureOf(const Slot& slot) const;
    void sketch(Figure& figure, const Entity& entity, const Surroundings& around, int& budget) const;
    void sketchBlock(Figure& figure, const BlockShape& reference, const Surroundings& around, int& budget) const;

    DxfFile file_;
    std::string modelSpace_;
    std::vector<Slot> slots_;
    std::unordered_map<Handle, std::size_t> slotOfHandle_;
    std::unordered_map<std::string, LayerLook> layers_;
    std::unordered_map<std::string, Block> blocks_;
    mutable Changes changes_;
    std::vector<Hold> holds_;
};

} // namespace torvik
