#pragma once

namespace torvik {

class ReleaseList;
struct Workstation;

/// Repairs a lost release file: asks twice, and makes the list anew from the headers of the detailing files that go
/// with the job's production bar lists. False when the user declined. A header that cannot be read leaves the old list.
bool regenerateReleases(ReleaseList& list, Workstation& station);

} // namespace torvik
