/*
 * Answers the Drawing interface from two places: what the drawing holds comes from document_, and
 * what happens on the screen, such as prompts, picks and zooming, is handed straight to view_. A
 * selection made in the view comes back as handles, which the lookups and edits take. The disk and
 * the view are borrowed by reference, while the document, the variables and the file's fingerprint
 * belong to the object.
 */
#pragma once

#include <map>
#include <vector>

#include "cad/drawing/drawing.h"
#include "cad/drawing/drawing_view.h"
#include "cad/dxf/dxf_document.h"
#include "core/doors/disk.h"

namespace torvik {

/// The built-in drawing: a DXF file held in memory, and shown in a view for as long as it is open.
class DxfDrawing : public Drawing {
public:
    // Both `disk` and `view` are kept as references, so they must outlive the drawing.
    DxfDrawing(std::string path, bool readOnly, Disk& disk, DrawingView& view);
    ~DxfDrawing() override;
    // Deleting the copies also leaves the class without moves, so a drawing stays at one address
    // for its whole life.
    DxfDrawing(const DxfDrawing&) = delete;
    DxfDrawing& operator=(const DxfDrawing&) = delete;

    // The reference is to the drawing's own string, so a caller that may outlive the drawing must
    // copy it.
    const std::string& path() const override { return path_; }
    bool readOnly() const override { return readOnly_; }
    bool changedElsewhere() const override;
    void save() override;
    std::string bytesToSave() const override;
    void noteSaved(std::string_view bytes) override;
    void reserveHandle(const Handle& handle) override;
    void exportEntities(const std::vector<Handle>& handles, const std::string& path) const override;
    std::vector<Handle> importEntities(const std::string& path, Point at, double scale) override;

    Handle add(const Shape& shape) override;
    Handle insertBlock(const std::string& path, BlockShape reference) override;
    Handle sweepCircle(const Handle& path, double radius) override;
    Handle copy(const Handle& handle) override;
    Handle mirror(const Handle& handle, Segment axis) override;

    std::optional<Entity> find(const Handle& handle) const override { return document_.entity(handle); }
    std::vector<Handle> entities() const override { return document_.handles(); }
    std::vector<Handle> taggedEntities() const override;
    std::vector<TaggedTexts> taggedEntityTexts() const override;
    std::vector<Handle> entitiesInside(const Box& window) const override;
    Box bounds(const Handle& handle) const override;
    std::vector<Figure> figuresOf(const std::vector<Handle>& handles) const override;
    std::vector<Figure> figuresIn(const std::string& path) const override;
    std::vector<Point> crossings(const Handle& handle, Segment segment, CrossingRule rule) const override;
    std::vector<std::string> extendedData(const Handle& handle) const override;
    TextExtent measureText(std::string_view text, double height) const override;

    void erase(const Handle& handle) override;
    void move(const Handle& handle, Point by) override;
    void rotate(const Handle& handle, Point about, double radians) override;
    void scale(const Handle& handle, Point about, double factor) override;
    void setColour(const Handle& handle, int colour) override;
    void setLayer(const Handle& handle, std::string_view layer) override;
    void setVisible(const Handle& handle, bool visible) override;
    void setClosed(const Handle& handle, bool closed) override;
    void setText(const Handle& handle, std::string_view text) override;
    void setExtendedData(const Handle& handle, const std::vector<std::string>& texts) override;

    void holdChanges() override;
    void keepChanges() override;
    void takeBackChanges() override;

    void registerApplication() override;
    bool ensureLayer(std::string_view name) override { return document_.ensureLayer(name); }
    std::vector<TextStyle> textStyles() const override;
    TextStyle activeTextStyle() const override;
    void setActiveTextStyle(const TextStyle& style) override;
    double variable(DrawingVariable which) const override;
    void setVariable(DrawingVariable which, double value) override;

    void prompt(std::string_view text) override { view_.prompt(text); }
    using Drawing::pickPoint;
    // Overriding one overload hides the base class's others of the same name. The
    // using-declaration above keeps them callable on a DxfDrawing.
    std::optional<Point> pickPoint(const PointRequest& request) override;
    using Drawing::pickEntity;
    std::optional<PickedEntity> pickEntity(std::string_view prompt, const EntityTest& wanted) override {
        return view_.pickEntity(prompt, wanted);
    }
    std::vector<Handle> selectOnScreen() override { return view_.select(); }
    void cancelCommand() override { view_.cancelPick(); }
    void zoomWindow(const Box& window) override { view_.zoomWindow(window); }
    void keepView() override { view_.keepView(); }
    // Nothing is rebuilt here: the view is only told that the scene has changed.
    void regenerate() override { view_.sceneChanged(); }

private:
    DxfDocument load(const std::string& path) const;
    DxfDocument loadOwnFile();
    Handle append(std::vector<DxfRecord> records);
    // The span owns nothing, so use it before records are added or removed: a vector that grows or
    // closes up moves its elements.
    std::span<DxfRecord> edit(const Handle& handle);
    /// The entity's first record, which must be of one of the types.
    DxfRecord& editOneOf(const Handle& handle, std::initializer_list<std::string_view> types);
    void transform(const Handle& handle, const Transform& transform);

    // Members are initialised in the order of their declaration, so whatever fills document_ can
    // rely on the path, the disk and the fingerprint above it, but not on the variables below it.
    std::string path_;
    bool readOnly_;
    Disk& disk_;
    DrawingView& view_;
    std::size_t fingerprint_ = 0; ///< Of the file as it was last read or written here.
    DxfDocument document_;
    // A variable without a value here is simply absent, so a const reader has to use find() and
    // not [].
    std::map<DrawingVariable, double> sessionVariables_;
    std::vector<std::map<DrawingVariable, double>> heldVariables_; ///< As they were at each hold.
};

} // namespace torvik
