#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/adapter/drafting.h"

// An entity is tied to its call twice: by a text in its extended data, which travels with the drawing, and by a row of
// the release's link table.
namespace torvik {

/// Ends the link text of a circle that is never to be taken for an outline or an opening.
inline constexpr std::string_view notAnOpeningSuffix = "  SA";

/// Call 0 tags nothing. A second tag is added behind the first, and counts in its place.
void tagEntityWithCallNo(Drafting& drafting, const Handle& entity, CallTag tag, std::string_view suffix = {});

/// Adds a shape and tags it. A call number that is too high is refused before anything is drawn.
Handle addTagged(Drafting& drafting, const Shape& shape, CallTag tag, std::string_view suffix = {});

/// Marks an entity with its handle, which an import will not keep, for the length of a library export.
void addLibraryText(Drawing& drawing, const Handle& entity, std::string_view library);
void removeLibraryTexts(Drawing& drawing, const Handle& entity);

struct EntityLinkData {
    std::string linkText{};
    std::string libraryText{};
};

EntityLinkData getEntityLinkData(const Drawing& drawing, const Handle& entity);
/// The same, from the extended data texts of an entity already read.
EntityLinkData entityLinkDataOf(const std::vector<std::string>& extendedTexts);

/// The call that an entity is tagged with; 0 for none.
int callNoOfEntity(const Drawing& drawing, const Handle& entity);
/// The same, from the extended data texts of an entity already read.
int callNoOfTexts(const std::vector<std::string>& extendedTexts);

/// Whether its link text has the suffix that keeps it from being taken for an opening.
bool isBarInSection(const Drawing& drawing, const Handle& entity);

} // namespace torvik
