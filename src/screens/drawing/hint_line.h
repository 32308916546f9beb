#pragma once

#include <QLabel>

namespace torvik {

/// The strip under the drawing that says what a pick asks. It is as tall as its lines whatever it says, so that the
/// drawing above it keeps its size from one hint to the next. A line wider than the strip is cut from its middle,
/// with "…" in its place, so that both what is asked and how it ends stay in sight, and the whole hint is then the
/// strip's tooltip. A hint of more lines than the strip has runs its first lines together.
class HintLine : public QLabel {
public:
    HintLine(const QString& objectName, int lines);

    void setHint(const QString& hint);
    /// The hint as it was given, whole.
    const QString& hint() const { return hint_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString hint_;
    int lines_;
};

} // namespace torvik
