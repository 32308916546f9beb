#pragma once

#include <string_view>

namespace torvik {

struct Workstation;

// Work done while the shop's database is not in use goes into the files alone. Once the database is in use again, the
// rows of a job or release stand over its line in the job master or its job's release file, which the mode may not
// read and, with line 470, writes over. So where such a line holds other values than its row, and the file has
// changed since such a question was last answered, the opening of the list says which, with the file's time, and
// lets the detailer choose. The side not chosen is kept beside the file (JOBMAS.JBA, REL\<job>.REA): the file as it
// stood, or the rows, written as such a file.

/// At the opening of the jobs screen, in database mode: Yes opens the rows, No writes the file's lines of the jobs
/// that differ into the rows. Asked only while this run can hold the job master's lock, which the write needs.
void settleJobsApartFromFile(Workstation& station);

/// The same of the job's releases and its release file, at the opening of its releases screen, or before a command
/// that stores something else in them writes them (`storing`: "the delivery dates from the job tracker"), which would
/// write the rows over the file's lines with line 470, or take lines that only the file holds with line 471. False
/// where the detailer chooses neither (Cancel), which writes nothing.
bool settleReleasesApartFromFile(std::string_view jobNumber, Workstation& station, std::string_view storing = {});

} // namespace torvik
