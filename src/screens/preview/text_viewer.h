#pragma once

#include <string>
#include <vector>

class QWidget;

namespace torvik {

/// Shows a short report or help in one text box, and returns when the user has closed it.
void viewText(const std::vector<std::string>& lines, QWidget* parent);
/// The same under its own title, out of the way of a grid's first columns.
void viewTextAtRightEdge(const std::string& title, const std::vector<std::string>& lines, QWidget* parent);

void showEntryTips(QWidget* parent);

} // namespace torvik
