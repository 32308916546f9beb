#pragma once

#include <string>
#include <vector>

class QWidget;

namespace torvik {

struct Workstation;

struct ViewFileRequest {
    std::string title;
    /// The first column takes this many characters of each line; 0 keeps the lines whole.
    int firstCut = 0;
    /// A second column ends here, and a third takes the rest.
    int secondCut = 0;
    /// The least width of lines that are kept whole; 81 when not given.
    int columnChars = 0;
    /// The window is only as high as its lines, instead of the whole screen.
    bool fitHeight = false;
    /// A button that Enter presses closes the window.
    bool showExit = false;
    bool showPrintScreen = false;
};

/// Shows a report, one grid row for each line, and returns when the user has closed it.
void viewLines(std::vector<std::string> lines, const ViewFileRequest& request, Workstation& workstation,
               QWidget* parent);
void viewFile(std::string_view path, const ViewFileRequest& request, Workstation& workstation, QWidget* parent);

} // namespace torvik
