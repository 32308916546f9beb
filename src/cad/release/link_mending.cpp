#include "cad/release/link_mending.h"

#include "cad/adapter/tags.h"
#include "cad/calls/call_index.h"
#include "cad/drawing/drawing.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/numbers/number_text.h"
#include "core/records/record_codec.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

#include <algorithm>
#include <set>
#include <utility>

namespace torvik {
namespace {

constexpr std::size_t handleWidth = decltype(EntityLinkRecord::entityHandle)::width;

Handle handleOf(std::string_view field) {
    return trimUpper(trimNulls(field));
}

bool isHandle(std::string_view handle) {
    const auto hex = [](char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); };
    return !handle.empty() && handle.size() <= handleWidth && std::ranges::all_of(handle, hex);
}

bool isLink(const EntityLinkRecord& link) {
    return isHandle(handleOf(link.entityHandle)) && link.callNumber > 0 && link.callNumber <= highestCallNumber;
}

struct Drift {
    int missing = 0;    ///< Links to entities that the drawing lacks.
    int otherCalls = 0; ///< Links to entities that carry another call's number.
    int unreadable = 0; ///< Records that are no links.
    bool cutShort = false;

    bool any() const { return missing > 0 || otherCalls > 0 || unreadable > 0 || cutShort; }
};

void reserveNamedHandles(const DrawingCompanions& companions, Drawing& drawing) {
    for (const EntityLinkRecord& link : companions.entityLinks) drawing.reserveHandle(handleOf(link.entityHandle));
    for (const CallRecord& call : companions.callRecords) {
        drawing.reserveHandle(handleOf(call.outlineHandle));
        drawing.reserveHandle(handleOf(call.textHandle));
    }
}

/// Whether an entity whose link was lost belongs to the text of its call's callout: only its layer can tell.
bool onCalloutLayer(const Entity& entity, const CadSettings& cad) {
    return !isBlank(cad.calloutLayer) && !sameText(cad.calloutLayer, cad.barLayer) &&
           !sameText(cad.calloutLayer, cad.outlineLayer) && sameText(entity.layer, cad.calloutLayer);
}

std::string driftText(const Drift& drift) {
    std::string text = "The links between the bar list and its drawing did not agree:\n";
    if (drift.missing > 0)
        text += "\n" + signedNumberText(drift.missing) + " link(s) named entities that the drawing does not have";
    if (drift.otherCalls > 0)
        text += "\n" + signedNumberText(drift.otherCalls) + " link(s) named entities of another call";
    if (drift.unreadable > 0) text += "\n" + signedNumberText(drift.unreadable) + " link record(s) could not be read";
    if (drift.cutShort) text += "\n the link file was cut short";
    return text + "\n\nThe links have been made again from the call numbers that the drawing's entities carry.";
}

} // namespace

void mendLinksWithDrawing(DrawingCompanions& companions, Drawing& drawing, std::string_view entityLinkPath,
                          Workstation& workstation) {
    reserveNamedHandles(companions, drawing);

    Drift drift;
    if (const std::optional<FileInfo> file = workstation.disk.info(entityLinkPath))
        drift.cutShort = file->size % static_cast<std::int64_t>(recordSize<EntityLinkRecord>) != 0;
    std::vector<EntityLinkRecord> kept;
    std::set<std::pair<Handle, int>> linked;
    for (const EntityLinkRecord& link : companions.entityLinks) {
        if (!isLink(link)) {
            ++drift.unreadable;
            continue;
        }
        const Handle handle = handleOf(link.entityHandle);
        // Reading an entity whole is dear in a drawing of many; a linked one nearly always carries extended data,
        // which tells that it is there.
        const std::vector<std::string> texts = drawing.extendedData(handle);
        if (texts.empty() && !drawing.find(handle)) {
            ++drift.missing;
            continue;
        }
        const int tagged = callNoOfTexts(texts);
        if (tagged > 0 && tagged != link.callNumber) {
            ++drift.otherCalls;
            continue;
        }
        kept.push_back(link);
        linked.emplace(handle, link.callNumber);
    }
    if (!drift.any()) return;

    // Every entity that carries a call's number gets its link, with the flag of one that stood for it.
    const CadSettings& cad = workstation.shop.cad;
    for (const Handle& handle : drawing.taggedEntities()) {
        const int callNo = callNoOfEntity(drawing, handle);
        const Handle key = handleOf(handle);
        if (callNo <= 0 || callNo > highestCallNumber || !isHandle(key) || linked.contains({key, callNo})) continue;
        EntityLinkRecord link;
        link.entityHandle = key;
        link.callNumber = callNo;
        const auto old = std::ranges::find_if(
            companions.entityLinks, [&](const EntityLinkRecord& each) { return handleOf(each.entityHandle) == key; });
        if (old != companions.entityLinks.end())
            link.isBarEntity = old->isBarEntity;
        else
            link.isBarEntity = onCalloutLayer(drawing.find(handle).value(), cad);
        kept.push_back(link);
        linked.emplace(key, callNo);
    }
    companions.entityLinks = std::move(kept);
    workstation.prompter.playErrorSound();
    workstation.prompter.tell({"Drawing Links Mended", driftText(drift), Icon::Warning});
}

} // namespace torvik
