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

std::vector<std::string> picturedBendTypes(std::string_view prefix, Workstation& workstation) {
    std::set<std::string> types = typesInFolder(fullPictureFolder(workstation.shop.settings), workstation.disk);
    const std::string start = sameText(prefix, "ALL") ? "" : trimUpper(prefix);
    std::erase_if(types, [&](const std::string& type) { return type.empty() || !type.starts_with(start); });
    return inBendSheetOrder({types.begin(), types.end()});
}

std::vector<std::string> chooseBendTypesToPrint(std::string_view prefix, Workstation& workstation) {
    const Settings& settings = workstation.shop.settings;
    if (!sameText(prefix, "ALL") || workstation.prompter.askYes(allTypesQuestion(settings))) {
        return picturedBendTypes(prefix, workstation);
    }
    const std::set<std::string> types = typesInFolder(listPictureFolder(settings), workstation.disk);
    return inBendSheetOrder({types.begin(), types.end()});
}

} // namespace torvik
