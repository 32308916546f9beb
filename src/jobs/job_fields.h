#pragma once

#include "core/records/job_record.h"
#include "jobs/custom_layout.h"

// The 39 fields of a job as the jobs grid shows them. A field goes by its number, which is its column in the
// standard layout.
namespace torvik {

struct Shop;
struct Workstation;

inline constexpr int jobFieldCount = 39;
inline constexpr int jobNumberField = 1;
inline constexpr int jobSizeModeField = 4;
inline constexpr int jobLengthModeField = 5;
inline constexpr int contractTonsField = 6;

inline constexpr std::string_view sizeModeLetters = "ISH";
inline constexpr std::string_view lengthModeLetters = "IM";

/// The grid's columns from left to right.
std::vector<GridColumn> jobColumns(const std::optional<CustomLayout>& layout, const Shop& shop);

std::string jobCellText(const JobRecord& job, int field, const Shop& shop);

/// Stores what was typed in the field's own form. What a job number entails is in job_entry.h.
void cellTextToJob(JobRecord& job, int field, std::string_view typed, Workstation& station);

/// Whether the shipped and unshipped tons, as the grid shows them, come to more than the contract.
bool exceedsContractTons(const JobRecord& job, const Shop& shop);

} // namespace torvik
