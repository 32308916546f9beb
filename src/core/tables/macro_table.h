#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

/// A named length formula, held as the 100 characters of its line in the file.
class MacroEntry {
public:
    static constexpr int noteWidth = 40;
    static constexpr int formulaWidth = 40;
    static constexpr int idWidth = 3;
    static constexpr int width = 100;

    /// A line of the file, padded or cut.
    explicit MacroEntry(std::string_view line = {});
    /// As the editor stores it: each piece in capitals, padded or cut.
    MacroEntry(std::string_view usageNote, std::string_view formula, std::string_view id);

    const std::string& line() const { return line_; }
    /// The pieces keep their padding.
    std::string usageNote() const { return line_.substr(0, noteWidth); }
    std::string formula() const { return line_.substr(noteWidth, formulaWidth); }
    std::string id() const { return line_.substr(noteWidth + formulaWidth, idWidth); }
    /// A note or an ID alone does not count.
    bool used() const;

    bool operator==(const MacroEntry&) const = default;

private:
    std::string line_;
};

struct MacroTable {
    static constexpr int size = 900;

    std::vector<MacroEntry> entries = std::vector<MacroEntry>(size); ///< Macro n is element n - 1.
    std::string macroFileName; ///< The file that they came from: a job number or "DEFAULT".

    /// Null for a number outside the table.
    const MacroEntry* find(int number) const;
    /// The number of the first macro with this ID; 0 when there is none.
    int lookupCode3(std::string_view id) const;
    /// The number of the last macro that has a formula; the table's size when none has.
    int lastUsedMacroLine() const;
};

} // namespace torvik
