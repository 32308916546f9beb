#pragma once

namespace torvik {

struct Shop;
class Clock;
class DataStore;
class Disk;
class FolderBrowser;
class Prompter;
class TrackerLink;

/// The shop and the doors of one running copy of Torvik, for screens and for commands that need most of them.
/// A rule that needs less takes less.
struct Workstation {
    Shop& shop;
    Disk& disk;
    DataStore& store;
    Prompter& prompter;
    Clock& clock;
    /// For choosing another data drive at start-up; without one, no folder is ever chosen.
    FolderBrowser* folderBrowser = nullptr;
    /// The job-tracking service; without one, nothing is sent.
    TrackerLink* tracker = nullptr;
};

} // namespace torvik
