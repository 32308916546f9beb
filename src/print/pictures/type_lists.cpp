/*
 * Finds bend types by the names of the WMF files in a picture folder and returns them in bend
 * sheet order, together with that folder. The full folder serves a prefix and a Yes to the
 * question asked for "ALL"; the list folder serves the other answer. The folder travels with the
 * types so that the message for an empty list can name it.
 */
#include "print/pictures/type_lists.h"

#include "core/doors/prompter.h"
#include "core/files/file_access.h"
#include "core/shop.h"
#include "core/text/text.h"
#include "core/workstation.h"
#include "print/pictures/bend_sheet.h"
#include "print/pictures/picture_paths.h"

#include <set>

namespace torvik {
namespace {

// A set, so that two files that give the same type list it once.
std::set<std::string> typesInFolder(const std::string& folder, const Disk& disk) {
    std::set<std::string> types;
    for (const std::string& name : listFiles(folder + "*.WMF", disk)) types.insert(typeOfPictureName(name));
    return types;
}

Question allTypesQuestion(const Settings& settings) {
    return {.title = "Print All bend Types",
            .text = "Answer YES if you want to include all Bend types, which means\n\n"
                    "all bend types with a (wmf) picture in " +
                    fullPictureFolder(settings) +
                    "\n\n(Includes Plivane bend types)\n\n\n"
                    "Answer NO if you want to include only those Bend types which\n\n"
                    "have a (wmf) picture in " +
                    listPictureFolder(settings) + "\n\n(Excludes Plivane bend types)\n\n",
            .defaultAnswer = Answer::No,
            .asked = Asked::Always};
}

} // namespace

PicturedTypes picturedBendTypes(std::string_view prefix, Workstation& workstation) {
    std::string folder = fullPictureFolder(workstation.shop.settings);
    std::set<std::string> types = typesInFolder(folder, workstation.disk);
    // "ALL" becomes an empty start, which each type begins with, so that just the empty names drop
    // out. A typed " t1" is compared as "T1".
    const std::string start = sameText(prefix, "ALL") ? "" : trimUpper(prefix);
    std::erase_if(types, [&](const std::string& type) { return type.empty() || !type.starts_with(start); });
    return {std::move(folder), inBendSheetOrder({types.begin(), types.end()})};
}

PicturedTypes chooseBendTypesToPrint(std::string_view prefix, Workstation& workstation) {
    const Settings& settings = workstation.shop.settings;
    // A prefix other than "ALL" settles the test at its left side, so that the question is not
    // asked.
    if (!sameText(prefix, "ALL") || workstation.prompter.askYes(allTypesQuestion(settings))) {
        return picturedBendTypes(prefix, workstation);
    }
    std::string folder = listPictureFolder(settings);
    const std::set<std::string> types = typesInFolder(folder, workstation.disk);
    return {std::move(folder), inBendSheetOrder({types.begin(), types.end()})};
}

std::string noPicturesListed(std::string_view prefix, std::string_view folder) {
    const std::string start = sameText(prefix, "ALL") ? "" : trimUpper(prefix);
    return (start.empty() ? "No bend pictures in\n" : "No bend pictures that begin with " + start + " in\n") +
           std::string(folder);
}

} // namespace torvik
