#include "cad/calls/tentative_changes.h"

#include "cad/drawing/drawing.h"

namespace torvik {

TentativeChanges::TentativeChanges(Drawing& drawing, ReleaseContents& contents)
    : drawing_(drawing), contents_(contents), before_(contents) {
    drawing_.holdChanges();
}

TentativeChanges::~TentativeChanges() {
    if (kept_) return;
    // The drawing is as the command found it, and so is the view: what it takes back is not brought into view.
    drawing_.keepView();
    drawing_.takeBackChanges();
    contents_ = std::move(before_);
}

void TentativeChanges::keep() {
    if (kept_) return;
    kept_ = true;
    drawing_.keepChanges();
}

} // namespace torvik
