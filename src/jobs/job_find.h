#pragma once

#include <optional>

namespace torvik {

class JobList;
class Prompter;

/// Asks for a job number, or for "N=" or "C=" and a piece of a job's or contractor's name. Gives the line to go to.
std::optional<int> findJob(const JobList& jobs, Prompter& prompter);

} // namespace torvik
