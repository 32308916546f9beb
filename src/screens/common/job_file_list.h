#pragma once

#include <QListWidget>

class QLabel;

namespace torvik {

class JobFileEditing;
class Prompter;

/// The files of a `JobFileEditing`, the one in hand marked. A click takes up another.
class JobFileList : public QListWidget {
public:
    JobFileList(JobFileEditing& editing, Prompter& prompter);

    void showFiles();

    /// The label that stands between the list and the buttons.
    static QLabel* makeHint();

private:
    void chooseFile(const std::string& name);

    JobFileEditing& editing_;
    Prompter& prompter_;
};

} // namespace torvik
