#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik {

inline constexpr int suitePreferenceLineCount = 800;
inline constexpr int cadPreferenceLineCount = 400;

/// The numbered lines of a preference file: a prompt in columns 1 to 40 and a value in columns 41
/// to 100. The line number, from 1, is the setting's identity, so lines never move. The other
/// programs of the suite share the file, so a line that is not changed is written back as it was
/// read, and one that is changed keeps what it had beyond column 100.
class PreferenceFile {
public:
    static constexpr int promptWidth = 40;
    static constexpr int lineWidth = 100;

    /// Lines that `text` lacks are blank; what it has too much, in length or in lines, is not read.
    explicit PreferenceFile(int lineCount = suitePreferenceLineCount, std::string_view text = {});

    int lineCount() const;
    /// The last line that is not blank; 0 when all are.
    int lastUsedLine() const;

    /// All 100 columns.
    const std::string& line(int number) const;
    /// Columns 1 to 40, without trailing blanks.
    std::string prompt(int number) const;
    /// Columns 41 to 100 without trailing blanks: the value as the editor shows it.
    std::string typedValue(int number) const;
    /// The value without blanks at either end.
    std::string value(int number) const;

    void setPrompt(int number, std::string_view prompt);
    /// Replaces the whole value.
    void setValue(int number, std::string_view value);

    /// Takes in the template that an update leaves beside the file: new prompts for the lines in
    /// use, which keep their values, and whole lines beyond them. True when it added a line.
    bool mergeQueue(std::string_view queue);

    /// The file's contents: the lines as they were read, and those changed or added at their full width.
    std::string text() const;

    /// Equal when every line reads the same.
    bool operator==(const PreferenceFile& other) const { return lines_ == other.lines_; }

private:
    void overwrite(int number, int column, int width, std::string_view text);

    std::vector<std::string> lines_;
    /// The lines as they were read, all of them, and whether each of `lines_` has been changed since.
    std::vector<std::string> found_;
    std::vector<bool> changed_;
};

} // namespace torvik
