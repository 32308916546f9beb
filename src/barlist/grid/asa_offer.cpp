/*
 * Offers to write an ASA barlist file, gathers the values for it and reports the outcome. run
 * leads the dialogue, while the error scan and the writing are steps that the caller supplies.
 * askRequest goes through its questions in a fixed order and gives up at the first one left empty.
 * The control code is stored as last used after a successful write, whereas the ending of the file
 * name is remembered in this object as soon as a name is accepted.
 */
#include "barlist/grid/asa_offer.h"

#include "barlist/list/release_contents.h"
#include "core/doors/prompter.h"
#include "core/files/last_used.h"
#include "core/files/release_names.h"
#include "core/shop.h"
#include "core/workstation.h"

#include <fmt/core.h>

namespace torvik {
namespace {

constexpr const char* title = "File Creation";
// Names are compared with this after trimUpper, so it has to be in capitals. It also matches the
// initial value of asaLocationCode_, which makes the first proposal one that must be edited.
constexpr std::string_view placeholder = ".XXX";

} // namespace

// Declining the first question ends without a word, but giving up at a later one is reported as a
// failure.
void AsaOffer::run(const ReleaseContents& release, std::string_view detailingFile, const Steps& steps) {
    Prompter& prompter = workstation_.prompter;
    if (!prompter.askYes({title, "Create asa barlist file", Icon::None, Buttons::YesNo, {}, Asked::Always})) return;

    const auto request = askRequest(release);
    if (request && prompter.askYes({title,
                                    "Scan for errors/adjustments prior to creating asa barlist file?",
                                    Icon::None,
                                    Buttons::YesNo,
                                    {},
                                    Asked::Always}))
        steps.scanForErrors();
    // The test of request comes first, so createFile is not called without one. An abandoned
    // request and a failed write end in the same message.
    if (!request || !steps.createFile(*request)) {
        prompter.playErrorSound();
        return prompter.tell({"File Creation FAILED", "File NOT created"});
    }

    prompter.playNoticeSound();
    writeLastUsed(LastUsed::ControlCode, request->controlCode, workstation_.shop.settings, workstation_.disk, prompter);
    prompter.tell({title, fmt::format("File Successfully Created: {}\n\nCreated from Quenra File: {}\n\n"
                                      "Embedded Job Number: {}\n\nEmbedded Release Number: {}\n\n"
                                      "Embedded Control Code: {}",
                                      request->fileName, detailingFile, request->jobNumber, request->releaseNumber,
                                      request->controlCode)});
}

// The control code is asked first because the proposed file name contains it.
std::optional<AsaFileRequest> AsaOffer::askRequest(const ReleaseContents& release) {
    AsaFileRequest request{askControlCode()};
    if (request.controlCode.empty()) return std::nullopt;
    request.fileName = askFileName(request.controlCode);
    if (request.fileName.empty()) return std::nullopt;
    request.jobNumber = ask("Enter Job Number", trimUpper(release.job.jobNumber));
    // These answers are not trimmed, so one of spaces alone must be caught here too.
    if (isBlank(request.jobNumber)) return std::nullopt;
    // The proposal is shortened by the job number of the release, not by the one just typed.
    request.releaseNumber =
        ask("Enter Release Number", shortReleaseNumber(trimUpper(release.release.releaseNumber), release.job.jobNumber,
                                                       workstation_.shop.settings));
    if (isBlank(request.releaseNumber)) return std::nullopt;
    return request;
}

std::string AsaOffer::askControlCode() {
    const std::string last =
        readLastUsed(LastUsed::ControlCode, workstation_.shop.settings, workstation_.disk, workstation_.prompter);
    const std::string note = last.empty() ? "" : "Note: The most recently entered control code was: " + last + "\n\n";
    const InputRequest request{title, note + "Enter Control Code (2 or 3 or 4 characters): ", "", Asked::ByCommand};
    InputRequest asked = request;
    for (;;) {
        std::string code = trimUpper(workstation_.prompter.inputOrEmpty(asked));
        // Lengths 0, 2, 3 and 4 end the loop. Empty passes because that is how the user gives up,
        // which askRequest then acts on.
        if (code.size() != 1 && code.size() <= 4) return code;
        workstation_.prompter.playErrorSound();
        // Built from the original request, so messages do not pile up over several wrong answers.
        asked =
            askedAgain(request, fmt::format("A control code has 2, 3 or 4 characters: {} has {}.", code, code.size()));
    }
}

std::string AsaOffer::askFileName(const std::string& controlCode) {
    const std::string text =
        fmt::format("asa file name: \n\nFirst Mouse Click to the right, and then, \n"
                    "{}replace {} with the location code",
                    contains(asaLocationCode_, placeholder) ? "" : "if necessary, ", asaLocationCode_);
    // Control code AB with the ending .XXX proposes LAB.XXX.
    const InputRequest request{title, text, "L" + controlCode + asaLocationCode_, Asked::ByCommand};
    InputRequest asked = request;
    for (;;) {
        std::string name = trimUpper(workstation_.prompter.inputOrEmpty(asked));
        if (!contains(name, placeholder)) {
            // Everything from the first dot is kept: after LAB.P07 the next proposal ends in .P07.
            // A name without a dot, or an empty answer, leaves the remembered ending as it was.
            if (contains(name, '.')) asaLocationCode_ = name.substr(name.find('.'));
            return name;
        }
        workstation_.prompter.playErrorSound();
        asked = askedAgain(request,
                           fmt::format("{} still holds {}: replace it with the location code.", name, placeholder));
    }
}

std::string AsaOffer::ask(const std::string& text, const std::string& proposal) {
    return workstation_.prompter.inputOrEmpty({title, text, proposal, Asked::ByCommand});
}

} // namespace torvik
