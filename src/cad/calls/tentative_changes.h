#pragma once

#include "barlist/list/release_contents.h"

namespace torvik {

class Drawing;

/// What a command changes of the open release, its drawing, its links, its call records and its list, stands only
/// once the command keeps it, when it has had the last pick that it asks for. A command that ends before then, at an
/// Esc, a right click, a refused pick or a failure, leaves the release as it found it, and the drawing's view as it
/// was before the command unless the user has moved it.
class TentativeChanges {
public:
    TentativeChanges(Drawing& drawing, ReleaseContents& contents);
    /// Takes back whatever was not kept.
    ~TentativeChanges();
    TentativeChanges(const TentativeChanges&) = delete;
    TentativeChanges& operator=(const TentativeChanges&) = delete;

    void keep();

private:
    Drawing& drawing_;
    ReleaseContents& contents_;
    ReleaseContents before_;
    bool kept_ = false;
};

} // namespace torvik
