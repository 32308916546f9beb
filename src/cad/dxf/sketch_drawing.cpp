#include "cad/dxf/sketch_drawing.h"

#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "core/error.h"

namespace torvik {
namespace {

/// Holds the one empty drawing that a sketch starts from; nothing is written.
class SketchDisk : public Disk {
public:
    bool driveExists(char) const override { return false; }
    std::int64_t freeBytes(std::string_view) const override { return 0; }
    std::optional<FileInfo> info(std::string_view) const override { return std::nullopt; }
    std::vector<FileInfo> list(std::string_view) const override { return {}; }
    // The path does not matter: whatever file is asked for, the empty drawing comes back.
    std::string read(std::string_view) const override { return emptyDxfDrawing(); }
    std::string readHead(std::string_view, std::size_t count) const override {
        return emptyDxfDrawing().substr(0, count);
    }
    void replace(std::string_view path, std::string_view) override { refuse(path); }
    bool createExclusively(std::string_view path, std::string_view) override { refuse(path); }
    void copy(std::string_view, std::string_view to) override { refuse(to); }
    void rename(std::string_view, std::string_view to) override { refuse(to); }
    void remove(std::string_view path) override { refuse(path); }
    void makeFolder(std::string_view path) override { refuse(path); }

private:
    // Since this does not return, `createExclusively` needs no result of its own.
    [[noreturn]] static void refuse(std::string_view path) {
        throw Error(std::string(path), "a sketch is never written");
    }
};

/// Shows nothing and picks nothing.
class SketchView : public DrawingView {
public:
    void showScene(const Scene*, std::string_view) override {}
    void sceneChanged() override {}
    void zoomWindow(const Box&) override {}
    void keepView() override {}
    void setShown(bool) override {}
    bool bringToFront() override { return false; }
    void place(int) override {}
    void prompt(std::string_view) override {}
    // An empty result tells the caller that no point was picked, so nothing here waits for a user.
    std::optional<Point> pickPoint(const PointRequest&) override { return std::nullopt; }
    std::optional<PickedEntity> pickEntity(std::string_view, const EntityTest&) override { return std::nullopt; }
    std::vector<Handle> select() override { return {}; }
    void cancelPick() override {}
};

// Only these settings are carried over; the others stay as the empty drawing has them.
constexpr DrawingVariable variables[] = {
    DrawingVariable::ArrowSize,    DrawingVariable::BlipMode,  DrawingVariable::LengthUnits,
    DrawingVariable::MirrorText,   DrawingVariable::OrthoMode, DrawingVariable::PolylineGeneration,
    DrawingVariable::PolylineType, DrawingVariable::SnapMode,
};

} // namespace

// The order of the members matters. The drawing is built with the disk and the view, so they must
// exist before it, and they are destroyed after it.
struct SketchDrawing::Parts {
    SketchDisk disk;
    SketchView view;
    DxfDrawing drawing{"SKETCH.DXF", false, disk, view};
};

SketchDrawing::SketchDrawing(const Drawing& like) : parts_(std::make_unique<Parts>()) {
    Drawing& sketch = parts_->drawing;
    sketch.setActiveTextStyle(like.activeTextStyle());
    for (const DrawingVariable variable : variables) sketch.setVariable(variable, like.variable(variable));
}

// Defined here because `Parts` is complete only in this place, and the `std::unique_ptr` needs the
// complete type to delete it.
SketchDrawing::~SketchDrawing() = default;

Drawing& SketchDrawing::drawing() {
    return parts_->drawing;
}

std::vector<Figure> SketchDrawing::takeFigures() {
    Drawing& sketch = parts_->drawing;
    // The handles are held in a list of their own, so erasing does not disturb the loop. The
    // figures must be made first, while the entities still exist.
    const std::vector<Handle> drawn = sketch.entities();
    std::vector<Figure> figures = sketch.figuresOf(drawn);
    for (const Handle& handle : drawn) sketch.erase(handle);
    return figures;
}

} // namespace torvik
