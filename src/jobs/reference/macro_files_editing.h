#pragma once

#include "jobs/grid_column.h"
#include "jobs/job_file_editing.h"

namespace torvik {

namespace macro_field {
inline constexpr int instructions = 1;
inline constexpr int id = 2;
inline constexpr int formula = 3;
inline constexpr int usageNote = 4;
} // namespace macro_field

struct MacroTable;

std::vector<GridColumn> macroColumns();

/// One sitting at the editor of the macro formulas. The file in hand is also the one that the shop computes with.
class MacroFilesEditing : public JobFileEditing {
public:
    explicit MacroFilesEditing(Workstation& station);

    /// Lines that were not changed here stay as another workstation may have saved them.
    void save() override;

    std::string cellText(GridCell cell) const;
    void editCell(GridCell cell, std::string_view typed);

private:
    /// A stored text that is longer than can be typed stays whole until it is retyped.
    struct Row {
        std::string id;
        std::string formula;
        std::string usageNote;

        bool operator==(const Row&) const = default;
    };

    void load(const std::string& name) override;
    void createEmpty(const std::string& name) override;
    static std::vector<Row> rowsOf(const MacroTable& macros);
    static std::string Row::*memberOf(int field);

    std::vector<Row> rows_;
    std::vector<Row> loaded_;
};

} // namespace torvik
