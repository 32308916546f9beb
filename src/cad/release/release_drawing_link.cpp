/*
 * Holds what the link's commands share: the open drawing or an error, a call index that is caught
 * up whenever asked for, and the hiding of the screen.
 */
#include "cad/release/release_drawing_link.h"

#include "cad/session/drawing_session.h"
#include "core/error.h"

namespace torvik {

Drawing& ReleaseDrawingLink::drawing() const {
    if (!session_.drawing()) throw Error("The release's drawing", "it is not open");
    return *session_.drawing();
}

CallIndex& ReleaseDrawingLink::callIndex() {
    calls_.catchUp();
    return calls_;
}

void ReleaseDrawingLink::standAside() {
    // Pairs may nest: at depths 1, 2, 1, 0 the screen is hidden once and shown once.
    if (asideDepth_++ == 0) showScreen_(false);
}

void ReleaseDrawingLink::comeBack() {
    if (--asideDepth_ == 0) showScreen_(true);
}

/// The release's drawing carries out every command that draws.
bool ReleaseDrawingLink::offers(DrawingCommand) {
    return true;
}

std::string ReleaseDrawingLink::releaseKey() const {
    return contents_.job.jobNumber.trimmed() + '\\' + contents_.release.releaseNumber.trimmed();
}

} // namespace torvik
