#include "cad/release/link_mending.h"

#include "barlist/list/bar_list.h"
#include "barlist/list/call_numbers.h"
#include "barlist/list/release_contents.h"
#include "cad/adapter/tags.h"
#include "cad/callout/callout_choices.h"
#include "cad/calls/call_erase.h"
#include "cad/calls/call_index.h"
#include "cad/drawing/drawing.h"
#include "core/doors/disk.h"
#include "core/doors/prompter.h"
#include "core/files/companion_files.h"
#include "core/numbers/number_text.h"
#include "core/numbers/rounding.h"
#include "core/records/record_codec.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace torvik {
namespace {

Handle handleOf(std::string_view field) {
    return trimUpper(trimNulls(field));
}

struct Drift {
    int missing = 0;    ///< Links to entities that the drawing lacks.
    int otherCalls = 0; ///< Links to entities that carry another call's number.
    int unreadable = 0; ///< Records that are no links.
    int unlinked = 0;   ///< Entities that carry a call's number and have no link to it.
    bool cutShort = false;

    bool any() const { return missing > 0 || otherCalls > 0 || unreadable > 0 || unlinked > 0 || cutShort; }
};

void reserveNamedHandles(const DrawingCompanions& companions, Drawing& drawing) {
    const auto reserve = [&drawing](std::string_view field) {
        if (isHandleField(field)) drawing.reserveHandle(handleOf(field));
    };
    for (const EntityLinkRecord& link : companions.entityLinks) reserve(link.entityHandle);
    for (const CallRecord& call : companions.callRecords) {
        reserve(call.outlineHandle);
        reserve(call.textHandle);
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
    if (drift.unlinked > 0)
        text += "\n" + signedNumberText(drift.unlinked) +
                " entity(ies) of the drawing carried a call's number but had no link";
    if (drift.cutShort) text += "\n the link file was cut short";
    return text + "\n\nThe links have been made again from the call numbers that the drawing's entities carry.";
}

/// Where the drawing shows the call's callout: the first text linked to it.
std::optional<Point> calloutTextOf(int callNo, const DrawingCompanions& companions, const Drawing& drawing) {
    for (const EntityLinkRecord& link : companions.entityLinks) {
        if (link.callNumber != callNo || !isHandleField(link.entityHandle)) continue;
        const std::optional<Entity> entity = drawing.find(handleOf(link.entityHandle));
        if (const auto* text = entity ? std::get_if<TextShape>(&entity->shape) : nullptr) return text->at;
    }
    return std::nullopt;
}

/// The format that the callout command gives a callout for which nothing has been chosen.
constexpr int detailingCalloutFormat = 6;

std::string callDamageText(int remade, int cleared) {
    std::string text = fmt::format("{} call record(s) could not be read: their formats, points, headings or "
                                   "handles were none that a callout has.\n",
                                   remade + cleared);
    if (remade > 0)
        text += fmt::format("\n{} callout(s) are drawn again where their texts stand, as detailing callouts, when a "
                            "line of them next changes",
                            remade);
    if (cleared > 0)
        text += fmt::format("\n{} call(s) have no callout text on the drawing: their lines are no longer called out",
                            cleared);
    return text + "\n\nThe lines and their links are as they were.";
}

/// What the links lacked or named wrongly, and the entities that were linked again by the numbers that they carry.
struct Relinked {
    Drift drift;
    std::vector<Handle> linkedAgain;
};

/// Makes the links again where they disagree with the drawing. Nothing is told.
Relinked relink(DrawingCompanions& companions, Drawing& drawing, std::string_view entityLinkPath,
                const Workstation& workstation) {
    reserveNamedHandles(companions, drawing);

    Drift drift;
    if (const std::optional<FileInfo> file = workstation.disk.info(entityLinkPath))
        drift.cutShort = file->size % static_cast<std::int64_t>(recordSize<EntityLinkRecord>) != 0;
    // What each entity that carries extended data holds, read in one pass through the drawing: looking each up by its
    // handle is dear in a drawing of many. Nearly every linked entity is among them.
    struct Carried {
        int callNo = 0;
        bool linked = false; ///< A link to it is kept: it is not linked again.
    };
    const std::vector<TaggedTexts> taggedTexts = drawing.taggedEntityTexts();
    std::vector<Carried> carried;
    carried.reserve(taggedTexts.size());
    std::unordered_map<Handle, std::size_t> carriedBy;
    carriedBy.reserve(taggedTexts.size());
    for (const TaggedTexts& entity : taggedTexts) {
        carriedBy.try_emplace(handleOf(entity.handle), carried.size());
        carried.push_back({callNoOfTexts(entity.texts)});
    }

    std::vector<EntityLinkRecord> kept;
    kept.reserve(companions.entityLinks.size());
    // Of the links not kept: their entities are told of already.
    std::unordered_set<Handle> named;
    for (const EntityLinkRecord& link : companions.entityLinks) {
        if (!isSoundEntityLink(link)) {
            ++drift.unreadable;
            continue;
        }
        const Handle handle = handleOf(link.entityHandle);
        // Reading an entity whole is dear as well: one without extended data is read only to tell that it is there.
        const auto found = carriedBy.find(handle);
        if (found == carriedBy.end() && !drawing.find(handle)) {
            ++drift.missing;
            named.insert(handle);
            continue;
        }
        // One without extended data carries no call.
        const int tagged = found == carriedBy.end() ? 0 : carried[found->second].callNo;
        if (tagged > 0 && tagged != link.callNumber) {
            ++drift.otherCalls;
            named.insert(handle);
            continue;
        }
        kept.push_back(link);
        // An entity whose link stays carries that link's call, or none.
        if (found != carriedBy.end()) carried[found->second].linked = true;
    }

    // An entity that carries a call's number and has no link would be drawn over by the call's next redraw, and its
    // number given to another call.
    struct Tagged {
        Handle handle;
        int callNo = 0;
    };
    std::vector<Tagged> unlinked;
    // Those found here, by handle and call.
    std::set<std::pair<Handle, int>> linked;
    // Every entity but those of the links kept is read; one that carries no extended data has no call, so only the
    // tagged ones are asked.
    for (std::size_t at = 0; at < taggedTexts.size(); ++at) {
        if (carried[at].linked) continue;
        const Handle key = handleOf(taggedTexts[at].handle);
        const int callNo = carried[at].callNo;
        if (callNo <= 0 || callNo > highestCallNumber || !isHandleField(key) || linked.contains({key, callNo}))
            continue;
        unlinked.push_back({key, callNo});
        linked.emplace(key, callNo);
        // One whose link named another call, or an entity not there, is told of already; a kept one is not here.
        if (!named.contains(key)) ++drift.unlinked;
    }
    if (!drift.any()) return {};

    // Every entity that carries a call's number gets its link, with the flag of one that stood for it.
    const CadSettings& cad = workstation.shop.cad;
    Relinked relinked{drift, {}};
    for (const Tagged& tagged : unlinked) {
        relinked.linkedAgain.push_back(tagged.handle);
        EntityLinkRecord link;
        link.entityHandle = tagged.handle;
        link.callNumber = tagged.callNo;
        const auto old = std::ranges::find_if(companions.entityLinks, [&](const EntityLinkRecord& each) {
            return handleOf(each.entityHandle) == tagged.handle;
        });
        if (old != companions.entityLinks.end())
            link.isBarEntity = old->isBarEntity;
        else
            link.isBarEntity = onCalloutLayer(drawing.find(tagged.handle).value(), cad);
        kept.push_back(link);
    }
    companions.entityLinks = std::move(kept);
    return relinked;
}

struct ErasedCalls {
    int calls = 0;
    int entities = 0;
};

/// The entities, links and records of the calls that a list put back no longer knows.
ErasedCalls eraseCallsOfNoLine(DrawingCompanions& companions, const BarList& list, const std::set<int>& linkedInFiles,
                               Drawing& drawing) {
    std::set<int> carried;
    for (const BarlineRecord& line : list.lines()) carried.insert(line.callNo);
    const auto shown = [&](int callNo) {
        const CallRecord* call = companions.findCall(callNo);
        return (call && call->calloutFormat != 0) || isCalloutOnDrawing(list, callNo);
    };
    std::set<int> orphans;
    for (const EntityLinkRecord& link : companions.entityLinks) {
        const int callNo = link.callNumber;
        if (callNo > 0 && (!carried.contains(callNo) || (!linkedInFiles.contains(callNo) && !shown(callNo))))
            orphans.insert(callNo);
    }
    ErasedCalls erased{countOf(orphans), 0};
    if (orphans.empty()) return erased;
    CallIndex calls(companions);
    for (const int callNo : orphans) {
        erased.entities += eraseCallEntities(drawing, calls, callNo);
        if (companions.findCall(callNo)) companions.call(callNo) = CallRecord{};
    }
    return erased;
}

/// What the drawing gave up to agree with the list put back, and what its links were made of.
std::string revertText(const Relinked& relinked, const ErasedCalls& erased, const Drawing& drawing) {
    const Drift& drift = relinked.drift;
    std::string text =
        "The bar list has been put back to its backup while its drawing stayed open. To agree with it:\n";
    if (erased.calls > 0)
        text +=
            fmt::format("\n{} call(s) of the drawing that the restored list does not hold (no line carries them, or "
                        "they were drawn after that save) have been taken away: their {} entity(ies) are erased "
                        "from the drawing, with their links and call records",
                        erased.calls, erased.entities);
    if (drift.missing > 0)
        text += fmt::format("\n{} link(s) of the restored files named entities that the drawing no longer has, and "
                            "have been taken away",
                            drift.missing);
    if (drift.otherCalls > 0)
        text += fmt::format("\n{} link(s) of the restored files named entities of another call, and have been taken "
                            "away",
                            drift.otherCalls);
    if (drift.unreadable > 0)
        text += fmt::format("\n{} link record(s) of the restored files could not be read, and have been taken away",
                            drift.unreadable);
    if (drift.cutShort) text += "\nthe restored link file was cut short";
    const auto stillLinked = std::ranges::count_if(
        relinked.linkedAgain, [&](const Handle& handle) { return drawing.find(handle).has_value(); });
    if (stillLinked > 0)
        text +=
            fmt::format("\n{} entity(ies) of calls that the list still holds had no link in the restored files, and "
                        "have been linked again by the call numbers that they carry",
                        stillLinked);
    return text;
}

} // namespace

void mendLinksWithDrawing(DrawingCompanions& companions, Drawing& drawing, std::string_view entityLinkPath,
                          Workstation& workstation) {
    const Relinked relinked = relink(companions, drawing, entityLinkPath, workstation);
    if (!relinked.drift.any()) return;
    workstation.prompter.playErrorSound();
    workstation.prompter.tell({"Drawing Links Mended", driftText(relinked.drift), Icon::Warning});
}

void mendCallsWithDrawing(DrawingCompanions& companions, BarList& list, const Drawing& drawing,
                          Workstation& workstation) {
    int remade = 0;
    int cleared = 0;
    for (std::size_t i = 0; i < companions.callRecords.size(); ++i) {
        CallRecord& call = companions.callRecords[i];
        if (isSoundCallRecord(call)) continue;
        const int callNo = static_cast<int>(i) + 1;
        call = CallRecord{};
        if (const std::optional<Point> at = calloutTextOf(callNo, companions, drawing)) {
            // Made as the callout command makes one that has no choices yet, at the place of the callout's text.
            CalloutChoices choices;
            setUpCalloutFormat(choices, detailingCalloutFormat, workstation.shop.cad);
            storeCalloutChoices(call, choices, false);
            call.calloutPlaced = true;
            call.calloutX = at->x;
            call.calloutY = at->y;
            ++remade;
        } else {
            if (const std::optional<LineRange> lines = linesOfCallout(list, callNo))
                for (BarlineRecord& line : list.rangeToChange(lines->first, lines->last)) line.calloutOnDrawing = false;
            ++cleared;
        }
    }
    if (remade + cleared == 0) return;
    workstation.prompter.playErrorSound();
    workstation.prompter.tell({"Call Records Mended", callDamageText(remade, cleared), Icon::Warning});
}

std::set<int> linkedCalls(const DrawingCompanions& companions) {
    std::set<int> calls;
    for (const EntityLinkRecord& link : companions.entityLinks)
        if (link.callNumber > 0) calls.insert(link.callNumber);
    return calls;
}

void mendCompanionsWithDrawing(ReleaseContents& contents, Drawing& drawing, std::string_view entityLinkPath,
                               Workstation& workstation) {
    mendLinksWithDrawing(contents.companions, drawing, entityLinkPath, workstation);
    mendCallsWithDrawing(contents.companions, contents.list, drawing, workstation);
}

bool mendCompanionsAfterRevert(ReleaseContents& contents, Drawing& drawing, std::string_view entityLinkPath,
                               Workstation& workstation) {
    const std::set<int> linkedInFiles = linkedCalls(contents.companions);
    const Relinked relinked = relink(contents.companions, drawing, entityLinkPath, workstation);
    mendCallsWithDrawing(contents.companions, contents.list, drawing, workstation);
    const ErasedCalls erased = eraseCallsOfNoLine(contents.companions, contents.list, linkedInFiles, drawing);
    if (!relinked.drift.any() && erased.calls == 0) return false;
    workstation.prompter.playErrorSound();
    workstation.prompter.tell(
        {"Drawing Brought Into Line With the Restored List", revertText(relinked, erased, drawing), Icon::Warning});
    return erased.calls > 0;
}

} // namespace torvik
