#pragma once

#include "print/page/printer.h"

#include <algorithm>
#include <cmath>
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

} // namespace torvik
