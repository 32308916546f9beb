#pragma once

#include "core/settings/preferences.h"
#include "core/settings/settings.h"
#include "core/workstation.h"
#include "support/tracker_service.h"

#include <QtGlobal>

// The job tracker in use, against the tests' service on this computer, for the flows that tell it.
namespace torvik {

/// Puts the tracker in use at `service`, and logs in as its user; the program waits `timeout` for a reply where one
/// is given, and its own time otherwise.
inline void useTracker(Workstation& station, const TrackerTestService& service, const char* timeout = nullptr) {
    changePreference(station, &Settings::jobTrackerInUse, "JTMUSING");
    changePreference(station, &Settings::jobTrackerUrl, service.url());
    qputenv("TORVIK_TRACKER_USER", "ann");
    qputenv("TORVIK_TRACKER_PASSWORD", "s3cret");
    qputenv("TORVIK_TRACKER_CA", service.authority().toUtf8());
    if (timeout) qputenv("TORVIK_TRACKER_TIMEOUT", timeout);
}

/// Takes back the login and the wait that useTracker gave.
inline void forgetTrackerLogin() {
    for (const char* name :
         {"TORVIK_TRACKER_USER", "TORVIK_TRACKER_PASSWORD", "TORVIK_TRACKER_CA", "TORVIK_TRACKER_TIMEOUT"})
        qunsetenv(name);
}

} // namespace torvik
