#pragma once

#include "print/page/printer.h"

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

} // namespace torvik
