#pragma once

namespace torvik {

struct Shop;
class Clock;
class DataStore;
class Disk;
class Prompter;

/// The shop and the doors of one running copy of Torvik, for screens and for commands that need most of them.
/// A rule that needs less takes less.
struct Workstation {
    Shop& shop;
    Disk& disk;
    DataStore& store;
    Prompter& prompter;
    Clock& clock;
};

} // namespace torvik
