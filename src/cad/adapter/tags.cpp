/*
 * Reads and writes the extended data texts that tie an entity to its call or mark it for a library
 * export. Writing appends to the list, while reading walks all of it and lets the last text of
 * each sort win. A text that contains HANDLE is a library text and any other is a link text, whose
 * leading number is the call.
 */
#include "cad/adapter/tags.h"

#include "core/numbers/number_text.h"
#include "core/numbers/whole_numbers.h"
#include "core/text/text.h"

namespace torvik {
namespace {

void appendText(Drawing& drawing, const Handle& entity, std::string text) {
    // The list is read and written back whole, so that the texts already on the entity are kept.
    std::vector<std::string> texts = drawing.extendedData(entity);
    texts.push_back(std::move(text));
    drawing.setExtendedData(entity, texts);
}

} // namespace

void tagEntityWithCallNo(Drafting& drafting, const Handle& entity, CallTag tag, std::string_view suffix) {
    if (tag.callNo == 0) return;
    requireCallNumber(tag.callNo);
    appendText(drafting.drawing, entity, signedNumberText(tag.callNo).append(suffix));
    drafting.calls.addLink(entity, tag.callNo, tag.linkFlag);
}

Handle addTagged(Drafting& drafting, const Shape& shape, CallTag tag, std::string_view suffix) {
    requireCallNumber(tag.callNo);
    Handle entity = drafting.drawing.add(shape);
    if (tag.callNo > 0) tagEntityWithCallNo(drafting, entity, tag, suffix);
    return entity;
}

void addLibraryText(Drawing& drawing, const Handle& entity, std::string_view library) {
    appendText(drawing, entity, "HANDLE = " + entity + " - LIB = " + std::string(library));
}

void removeLibraryTexts(Drawing& drawing, const Handle& entity) {
    std::vector<std::string> texts = drawing.extendedData(entity);
    // The list is written back only if a text was removed from it.
    if (std::erase_if(texts, [](const std::string& text) { return contains(text, "HANDLE ="); }) > 0)
        drawing.setExtendedData(entity, texts);
}

EntityLinkData entityLinkDataOf(const std::vector<std::string>& extendedTexts) {
    EntityLinkData data;
    // The conditional picks the field to assign to, so a later text of the same sort overwrites an
    // earlier one.
    for (const std::string& text : extendedTexts) (contains(text, "HANDLE") ? data.libraryText : data.linkText) = text;
    return data;
}

EntityLinkData getEntityLinkData(const Drawing& drawing, const Handle& entity) {
    return entityLinkDataOf(drawing.extendedData(entity));
}

int callNoOfTexts(const std::vector<std::string>& extendedTexts) {
    return leadingWholeNumber(entityLinkDataOf(extendedTexts).linkText);
}

int callNoOfEntity(const Drawing& drawing, const Handle& entity) {
    return callNoOfTexts(drawing.extendedData(entity));
}

bool isBarInSection(const Drawing& drawing, const Handle& entity) {
    // The suffix is compared without its leading blanks.
    return getEntityLinkData(drawing, entity).linkText.ends_with(trimmedView(notAnOpeningSuffix));
}

} // namespace torvik
