#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "barlist/list/bar_list.h"
#include "cad/drawing/entity.h"
#include "core/records/companion_records.h"

namespace torvik {

/// Throws for a call number that a bar line cannot hold.
void requireCallNumber(int callNo);

/// Goes between entities, calls and bar lines without scanning the release's tables.
///
/// One is kept for as long as a release is open, and links are added and removed through it. Whatever replaces the
/// link table around it (a reload, a command that takes its changes back) is caught up with by `catchUp`.
class CallIndex {
public:
    struct Link {
        Handle handle{};
        int callNo = 0;
        bool linkFlag = false; ///< The entity is part of the call's text callout.
    };

    explicit CallIndex(DrawingCompanions& tables);

    /// Made again when the link table is no longer as the index left it. The outlines are looked up afresh after
    /// it, since the call records are changed in place by many commands.
    void catchUp();

    void addLink(const Handle& handle, int callNo, bool linkFlag);
    /// Deletes a call's links, or only those of its text callout, and returns them in the table's order.
    std::vector<Link> removeLinks(int callNo, bool calloutTextOnly);

    /// Links are in the table's order, without the deleted ones.
    const std::vector<Link>& links() const { return links_; }
    std::vector<Link> linksOf(int callNo) const;

    /// Null for a call that has no record.
    CallRecord* record(int callNo);
    Handle outlineOf(int callNo) const;

    /// The calls that the entities are linked to or are the outline of.
    std::vector<int> callsOf(std::span<const Handle> handles) const;
    /// The calls whose outline the entity is, in ascending order.
    std::vector<int> structuresOf(const Handle& handle) const;
    /// The call of the entity's first link whose flag is set; 0 when it has none.
    int firstFlaggedCallOf(const Handle& handle) const;

private:
    void build();
    void keepInStep();
    void index(const EntityLinkRecord& link);
    const std::unordered_map<Handle, std::vector<int>>& callsOfOutline() const;
    /// Drops the entries of a call's links that `removeLinks` has just taken out of the table.
    void forget(int callNo, bool calloutTextOnly);

    DrawingCompanions& tables_;
    /// The link table as the index last left it.
    std::vector<EntityLinkRecord> rows_;
    std::vector<Link> links_;
    std::unordered_map<int, std::vector<std::size_t>> linksOfCall_;
    /// Made when first asked: a command that only redraws a call has no need of it.
    mutable std::optional<std::unordered_map<Handle, std::vector<int>>> callsOfEntity_;
    mutable std::optional<std::unordered_map<Handle, std::vector<int>>> callsOfOutline_;
};

/// The lines of each call in turn, in list order.
std::vector<LineNo> linesOfCalls(const BarList& list, std::span<const int> calls);

/// Whether no line of this line's call has an Rq above 1, so that its callout can do without the multiplier.
bool calloutLinesHaveNoRq(const BarList& list, LineNo line);

/// The digits of the largest quantity in this line's call.
int calloutQtyWidth(const BarList& list, LineNo line);

} // namespace torvik
