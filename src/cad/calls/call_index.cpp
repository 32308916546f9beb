/*
 * Keeps lookup maps in step with the link table, so that entities, calls and outlines can be found
 * from one another. The index holds a copy of the table's rows, a list of the live links and, for
 * each call, the positions of its links in that list. Adding and removing write to the table and
 * the copy alike, so catchUp rebuilds only after a change made elsewhere. The two maps keyed by
 * handle are filled at their first use and dropped on a rebuild.
 */
#include "cad/calls/call_index.h"

#include <algorithm>
#include <set>

#include "core/error.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// A handle as the tables hold it: cut to their width.
Handle keyOf(std::string_view handle) {
    return safeLeft(trimUpper(handle), decltype(EntityLinkRecord::entityHandle)::width);
}

// The span points into the map's own vector, so it holds only until that entry changes. A missing
// key gives an empty span.
template <class Map>
std::span<const typename Map::mapped_type::value_type> valuesAt(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    if (found == map.end()) return {};
    return found->second;
}

} // namespace

void requireCallNumber(int callNo) {
    // Only the upper end is checked: zero and negative numbers pass.
    if (callNo > highestCallNumber) throw Error("Call " + std::to_string(callNo), "call numbers end at 32767");
}

CallIndex::CallIndex(DrawingCompanions& tables) : tables_(tables) {
    build();
}

void CallIndex::catchUp() {
    // Outlines are dropped even when the links match, because comparing link rows says nothing
    // about the call records.
    callsOfOutline_.reset();
    if (rows_ != tables_.entityLinks) build();
}

// Rows that came or went around the index would put its rows out of step with the table's.
void CallIndex::keepInStep() {
    // Only the number of rows is compared, which is cheap enough for each add or remove. A row
    // changed in place by other code goes unnoticed until catchUp compares the contents.
    if (rows_.size() != tables_.entityLinks.size()) build();
}

void CallIndex::build() {
    rows_ = tables_.entityLinks;
    links_.clear();
    linksOfCall_.clear();
    callsOfEntity_.reset();
    callsOfOutline_.reset();
    for (const EntityLinkRecord& link : rows_) index(link);
}

void CallIndex::addLink(const Handle& handle, int callNo, bool linkFlag) {
    requireCallNumber(callNo);
    keepInStep();
    std::vector<EntityLinkRecord>& rows = tables_.entityLinks;
    // The file of an empty table holds one blank record.
    if (rows.size() != 1 || !rows.front().entityHandle.blank()) rows.emplace_back();
    rows.back().entityHandle = handle;
    rows.back().callNumber = callNo;
    rows.back().isBarEntity = linkFlag;
    // When the single blank row was filled instead of a new one added, the sizes already agree and
    // the copy's last row is overwritten.
    if (rows_.size() != rows.size()) rows_.emplace_back();
    rows_.back() = rows.back();
    index(rows.back());
}

std::vector<CallIndex::Link> CallIndex::removeLinks(int callNo, bool calloutTextOnly) {
    std::vector<Link> removed;
    if (callNo == 0) return removed;
    keepInStep();
    std::vector<EntityLinkRecord>& rows = tables_.entityLinks;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EntityLinkRecord& link = rows[row];
        if (link.callNumber != callNo || (calloutTextOnly && !link.isBarEntity)) continue;
        // The row stays in the table with call number 0, which marks it as deleted, so the other
        // rows keep their places. The copy gets the same change, or the next catchUp would rebuild
        // for nothing.
        link.callNumber = 0;
        rows_[row].callNumber = 0;
        // A row with a blank handle is returned too, although the live links never hold one, so
        // callers must expect an empty handle.
        removed.push_back({keyOf(link.entityHandle), callNo, link.isBarEntity});
    }
    if (!removed.empty()) forget(callNo, calloutTextOnly);
    return removed;
}

// A drawing holds thousands of calls, and a redraw removes the links of one: the other calls' entries stay, and
// only their positions move.
void CallIndex::forget(int callNo, bool calloutTextOnly) {
    std::vector<bool> gone(links_.size());
    for (const std::size_t position : valuesAt(linksOfCall_, callNo)) {
        const Link& link = links_[position];
        if (calloutTextOnly && !link.linkFlag) continue;
        gone[position] = true;
        if (!callsOfEntity_) continue;
        const auto calls = callsOfEntity_->find(link.handle);
        if (calls == callsOfEntity_->end()) continue;
        std::vector<int>& callNos = calls->second;
        // The list has one entry per link, so one is taken out for each link removed. An entity
        // with both a flagged and an unflagged link to the call still lists it after its callout
        // text is removed.
        if (const auto own = std::ranges::find(callNos, callNo); own != callNos.end()) callNos.erase(own);
        if (callNos.empty()) callsOfEntity_->erase(calls);
    }
    std::vector<std::size_t> moved(links_.size());
    std::size_t kept = 0;
    for (std::size_t position = 0; position < links_.size(); ++position) {
        // Each old position maps to the number of links kept before it. With links 1 and 3 of five
        // gone, the new positions are 0, 1, 1, 2, 2, and the link at 4 moves to 2.
        moved[position] = kept;
        if (!gone[position]) links_[kept++] = links_[position];
    }
    links_.resize(kept);
    for (auto call = linksOfCall_.begin(); call != linksOfCall_.end();) {
        std::vector<std::size_t>& positions = call->second;
        std::erase_if(positions, [&gone](std::size_t position) { return gone[position]; });
        for (std::size_t& position : positions) position = moved[position];
        call = positions.empty() ? linksOfCall_.erase(call) : std::next(call);
    }
}

std::vector<CallIndex::Link> CallIndex::linksOf(int callNo) const {
    std::vector<Link> found;
    for (const std::size_t position : valuesAt(linksOfCall_, callNo)) found.push_back(links_[position]);
    return found;
}

CallRecord* CallIndex::record(int callNo) {
    return tables_.findCall(callNo) ? &tables_.call(callNo) : nullptr;
}

Handle CallIndex::outlineOf(int callNo) const {
    const CallRecord* call = tables_.findCall(callNo);
    return call ? keyOf(call->outlineHandle) : Handle{};
}

std::vector<int> CallIndex::callsOf(std::span<const Handle> handles) const {
    std::set<int> calls;
    if (!callsOfEntity_) {
        callsOfEntity_.emplace();
        for (const Link& link : links_) (*callsOfEntity_)[link.handle].push_back(link.callNo);
    }
    const auto& callsOfEntity = *callsOfEntity_;
    for (const Handle& handle : handles)
        for (const auto* map : {&callsOfEntity, &callsOfOutline()})
            for (const int callNo : valuesAt(*map, keyOf(handle))) calls.insert(callNo);
    // The set removes duplicates and sorts, and starting above 0 leaves out negative call numbers.
    return {calls.upper_bound(0), calls.end()};
}

std::vector<int> CallIndex::structuresOf(const Handle& handle) const {
    const std::span<const int> calls = valuesAt(callsOfOutline(), keyOf(handle));
    return {calls.begin(), calls.end()};
}

int CallIndex::firstFlaggedCallOf(const Handle& handle) const {
    const Handle key = keyOf(handle);
    const auto found =
        std::ranges::find_if(links_, [&](const Link& link) { return link.linkFlag && link.handle == key; });
    return found == links_.end() ? 0 : found->callNo;
}

const std::unordered_map<Handle, std::vector<int>>& CallIndex::callsOfOutline() const {
    if (!callsOfOutline_) {
        callsOfOutline_.emplace();
        // A call's number is its place among the records, counted from 1. The map is not refreshed
        // when a record's outline changes; that shows only after catchUp or a rebuild.
        for (int callNo = 1; callNo <= countOf(tables_.callRecords); ++callNo)
            if (const Handle outline = outlineOf(callNo); !outline.empty())
                (*callsOfOutline_)[outline].push_back(callNo);
    }
    return *callsOfOutline_;
}

void CallIndex::index(const EntityLinkRecord& link) {
    if (link.callNumber == 0 || link.entityHandle.blank()) return;
    // The position is noted before the link is appended, while the size still equals its index.
    linksOfCall_[link.callNumber].push_back(links_.size());
    links_.push_back({keyOf(link.entityHandle), link.callNumber, link.isBarEntity});
    if (callsOfEntity_) (*callsOfEntity_)[links_.back().handle].push_back(link.callNumber);
}

std::vector<LineNo> linesOfCalls(const BarList& list, std::span<const int> calls) {
    std::unordered_map<int, std::vector<LineNo>> linesOfCall;
    // One pass groups the whole list, so the cost does not grow with a scan per call. A call given
    // twice yields its lines twice.
    for (LineNo line = 1; line <= list.size(); ++line) linesOfCall[list[line].callNo].push_back(line);
    std::vector<LineNo> lines;
    for (const int callNo : calls) std::ranges::copy(valuesAt(linesOfCall, callNo), std::back_inserter(lines));
    return lines;
}

bool calloutLinesHaveNoRq(const BarList& list, LineNo line) {
    const int callNo = list[line].callNo;
    return std::ranges::none_of(list.lines(),
                                [&](const BarlineRecord& each) { return each.callNo == callNo && each.req > 1; });
}

int calloutQtyWidth(const BarList& list, LineNo line) {
    // Starting at 1 gives a width of one digit even without a positive quantity; quantities 8 and
    // 120 give a width of 3.
    int largest = 1;
    for (const BarlineRecord& each : list.lines())
        if (each.callNo == list[line].callNo) largest = std::max(largest, each.qty);
    return countOf(std::to_string(largest));
}

} // namespace torvik
