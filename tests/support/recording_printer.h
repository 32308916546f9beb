#pragma once

#include "print/page/printer.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace torvik {

/// Keeps what a printout hands over.
class RecordingPrinter : public Printer {
public:
    /// Whether the printer dialog is cancelled.
    bool cancels = false;

    std::vector<PrintJobSettings> dialogs;
    std::vector<Document> documents;
    std::vector<int> copies;

    std::optional<int> askPrinter(const PrintJobSettings& job) override {
        dialogs.push_back(job);
        return cancels ? std::nullopt : std::optional(job.copies);
    }

    void print(const Document& document, int count) override {
        documents.push_back(document);
        copies.push_back(count);
    }
};

/// The texts of a page in the order printed.
inline std::vector<std::string> textsOf(const Page& page) {
    std::vector<std::string> texts;
    for (const TextOp& op : page.all<TextOp>()) texts.push_back(op.text);
    return texts;
}

/// The texts whose top stands at `y` eighths, from left to right, parted by "|".
inline std::string rowAt(const Page& page, double y) {
    std::vector<TextOp> texts = page.all<TextOp>();
    std::erase_if(texts, [&](const TextOp& text) { return std::abs(text.at.y / twipsPerEighth - y) > 0.3; });
    std::ranges::sort(texts, {}, [](const TextOp& text) { return text.at.x; });
    std::string row;
    for (const TextOp& text : texts) row += (row.empty() ? "" : "|") + text.text;
    return row;
}

/// A row that a printout is to show: its page, from 0, where it stands, and its texts as `rowAt` parts them.
struct RowOnPage {
    std::size_t page = 0;
    double y = 0;
    std::string texts;
    bool operator==(const RowOnPage&) const = default;
};

inline void PrintTo(const RowOnPage& row, std::ostream* out) {
    *out << "page " << row.page + 1 << " at " << row.y << ": \"" << row.texts << '"';
}

/// What `pages` show at the places of `rows`, read by `read` (`rowAt`, or a reader of its own), for a comparison
/// with `rows` that names each place that differs.
template <class Read>
std::vector<RowOnPage> rowsAt(const std::vector<Page>& pages, const std::vector<RowOnPage>& rows, Read read) {
    std::vector<RowOnPage> shown;
    for (const RowOnPage& row : rows)
        shown.push_back({row.page, row.y, row.page < pages.size() ? read(pages[row.page], row.y) : "(no page)"});
    return shown;
}

} // namespace torvik
