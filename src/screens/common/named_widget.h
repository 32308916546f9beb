#pragma once

namespace torvik {

/// Gives a new widget the `objectName` by which tests find it: `named(new QLabel("Type:"), "Label2")`.
template <class Widget>
Widget* named(Widget* widget, const char* objectName) {
    widget->setObjectName(objectName);
    return widget;
}

} // namespace torvik
