#pragma once

#include "core/doors/prompter.h"

namespace torvik {

class Disk;
struct Settings;

/// Message boxes over whichever window is in front.
class QtPrompter : public Prompter {
public:
    /// The settings are read at each sound, so they may be loaded later.
    /// A key dropped for coming too late sounds as an error.
    QtPrompter(const Settings& settings, const Disk& disk);
    ~QtPrompter() override;
    QtPrompter(const QtPrompter&) = delete;
    QtPrompter& operator=(const QtPrompter&) = delete;

    void tell(const Message& message) override;
    Answer ask(const Question& question) override;
    std::optional<std::string> input(const InputRequest& request) override;
    void showTimedMessage(std::string_view text, double seconds) override;
    void play(Sound sound) override;
    std::unique_ptr<Progress> startProgress(std::string_view title, int total) override;

protected:
    int beginCommandTyping() override;
    void endCommandTyping(int begun, TypingGivenUp givenUp) override;
    void entryRefused() override;

private:
    const Settings& settings_;
    const Disk& disk_;
};

} // namespace torvik
