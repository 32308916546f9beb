#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/drawing/drawing_view.h"
#include "cad/drawing/entity.h"
#include "cad/geometry/curves.h"

namespace torvik {

/// The application name under which Torvik keeps extended data on entities.
inline constexpr std::string_view extendedDataName = "Torvik";

enum class DrawingVariable {
    ArrowSize,
    BlipMode,
    LengthUnits,
    MirrorText,
    OrthoMode,
    PolylineGeneration,
    PolylineType,
    SnapMode,
};

/// An entity that carries Torvik's extended data, and the texts that it keeps there.
struct TaggedTexts {
    Handle handle;
    std::vector<std::string> texts;
};

struct TextExtent {
    double width = 0;
    double height = 0;
};

/// The model space of one open drawing, whichever program holds it. Destroying it closes it without saving.
///
/// A question about a handle that names nothing has an empty answer. A change that cannot be made throws `Error`.
class Drawing {
public:
    virtual ~Drawing() = default;

    // The file
    virtual const std::string& path() const = 0;
    virtual bool readOnly() const = 0;
    /// Whether another program has written the file since it was loaded or saved here.
    virtual bool changedElsewhere() const = 0;
    virtual void save() = 0;
    /// What save() would write, for a caller that puts the file in place together with others. It throws where
    /// save() would refuse.
    virtual std::string bytesToSave() const = 0;
    /// Those bytes now stand at the drawing's path.
    virtual void noteSaved(std::string_view bytes) = 0;
    /// Keeps a handle that something outside the drawing still names, such as a link, from ever being given to a
    /// new entity.
    virtual void reserveHandle(const Handle& handle) = 0;
    virtual void exportEntities(const std::vector<Handle>& handles, const std::string& path) const = 0;
    virtual std::vector<Handle> importEntities(const std::string& path, Point at, double scale) = 0;

    // Adding
    virtual Handle add(const Shape& shape) = 0;
    /// Inserts a drawing file as a block. The reference's name is ignored: the file's name is taken.
    virtual Handle insertBlock(const std::string& path, BlockShape reference) = 0;
    /// A round bar along a polyline.
    virtual Handle sweepCircle(const Handle& path, double radius) = 0;
    /// A second entity in the same place, with the same extended data.
    virtual Handle copy(const Handle& handle) = 0;
    /// A mirrored copy. Texts stay readable.
    virtual Handle mirror(const Handle& handle, Segment axis) = 0;

    // Asking
    virtual std::optional<Entity> find(const Handle& handle) const = 0;
    virtual std::vector<Handle> entities() const = 0;
    /// Those that carry Torvik's extended data.
    virtual std::vector<Handle> taggedEntities() const = 0;
    /// The same, each with the texts that extendedData() gives, read in one pass through the drawing: in a drawing
    /// of many entities that is much cheaper than asking for each by its handle.
    virtual std::vector<TaggedTexts> taggedEntityTexts() const = 0;
    /// Those wholly inside, edges included, whatever the view shows.
    virtual std::vector<Handle> entitiesInside(const Box& window) const = 0;
    virtual Box bounds(const Handle& handle) const = 0;
    /// The entities as the view shows them, for the ghost of what a pick will place.
    virtual std::vector<Figure> figuresOf(const std::vector<Handle>& handles) const = 0;
    /// The entities of a drawing file, as importEntities would place them at the origin and the view show them.
    virtual std::vector<Figure> figuresIn(const std::string& path) const = 0;
    virtual std::vector<Point> crossings(const Handle& handle, Segment segment, CrossingRule rule) const = 0;
    virtual std::vector<std::string> extendedData(const Handle& handle) const = 0;
    /// The size of a text at width factor 1.
    virtual TextExtent measureText(std::string_view text, double height) const = 0;

    // Changing
    virtual void erase(const Handle& handle) = 0;
    virtual void move(const Handle& handle, Point by) = 0;
    virtual void rotate(const Handle& handle, Point about, double radians) = 0;
    virtual void scale(const Handle& handle, Point about, double factor) = 0;
    virtual void setColour(const Handle& handle, int colour) = 0;
    virtual void setLayer(const Handle& handle, std::string_view layer) = 0;
    virtual void setVisible(const Handle& handle, bool visible) = 0;
    virtual void setClosed(const Handle& handle, bool closed) = 0;
    virtual void setText(const Handle& handle, std::string_view text) = 0;
    virtual void setExtendedData(const Handle& handle, const std::vector<std::string>& texts) = 0;

    // Taking a command back
    /// From now on the drawing keeps what each change replaces, until the matching keepChanges() or
    /// takeBackChanges(). Holds nest.
    virtual void holdChanges() = 0;
    /// What changed since the matching holdChanges() stands; a hold around it can still take it back.
    virtual void keepChanges() = 0;
    /// The drawing is again as it was at the matching holdChanges(): its entities, tables and variables.
    virtual void takeBackChanges() = 0;

    // Tables and variables
    virtual void registerApplication() = 0;
    /// Adds the layer when it is missing. False when the name is not allowed.
    virtual bool ensureLayer(std::string_view name) = 0;
    virtual std::vector<TextStyle> textStyles() const = 0;
    virtual TextStyle activeTextStyle() const = 0;
    /// Adds the style, or changes the one of that name, and makes it the active one.
    virtual void setActiveTextStyle(const TextStyle& style) = 0;
    virtual double variable(DrawingVariable which) const = 0;
    virtual void setVariable(DrawingVariable which, double value) = 0;

    // The user. A pick waits for the answer; an empty one means that it was cancelled.
    virtual void prompt(std::string_view text) = 0;
    /// Ortho is on for the pick when the request or the drawing's variable asks for it.
    virtual std::optional<Point> pickPoint(const PointRequest& request) = 0;
    std::optional<Point> pickPoint(std::string_view prompt, std::optional<Point> base) {
        return pickPoint(PointRequest{.prompt = std::string(prompt), .base = base});
    }
    /// See DrawingView::pickEntity.
    virtual std::optional<PickedEntity> pickEntity(std::string_view prompt, const EntityTest& wanted) = 0;
    std::optional<PickedEntity> pickEntity(std::string_view prompt) { return pickEntity(prompt, {}); }
    virtual std::vector<Handle> selectOnScreen() = 0;
    virtual void cancelCommand() = 0;
    virtual void zoomWindow(const Box& window) = 0;
    /// What the command draws or changes from now on leaves the view as it stood before the command.
    virtual void keepView() = 0;
    virtual void regenerate() = 0;
};

} // namespace torvik
