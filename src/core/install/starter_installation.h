#pragma once

namespace torvik {

class Disk;

/// On a computer that has no preferences, and points to none on another drive, lays down on C:
/// what a working day needs. It overwrites nothing. True when this was such a first start.
bool installOnFirstStart(Disk& disk);

} // namespace torvik
