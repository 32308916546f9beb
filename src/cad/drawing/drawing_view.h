#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cad/drawing/figure.h"
#include "cad/drawing/ghost.h"

namespace torvik {

struct PointRequest {
    std::string prompt{};
    std::optional<Point> base{}; ///< Where the rubber band starts.
    bool ortho = false;
    /// A mouse point goes onto the level or the plumb through the base when it is within 15 degrees of it, as a
    /// leader's points do (see straightenedFrom). A typed point is taken as it is typed.
    bool straightened = false;
    /// What the pick will place, drawn from the cursor until the pick ends.
    std::optional<Ghost> ghost{};
    /// The ghost stays drawn where the point picked places it, while the command asks what it needs before it draws,
    /// until the drawing changes, the next pick or the end of the command.
    bool ghostStays = false;
};

/// Where the built-in drawing is seen and picked from: the drawing window, or a test's script.
class DrawingView {
public:
    virtual ~DrawingView() = default;

    /// The scene stays alive until the next call. Null shows no drawing.
    virtual void showScene(const Scene* scene, std::string_view title) = 0;
    /// The scene is changing: it is to be painted again once the program is idle.
    virtual void sceneChanged() = 0;
    virtual void zoomWindow(const Box& window) = 0;
    /// What the command draws or changes from now on is not brought into view: once it is over, the view beside the
    /// detailing screen is the one that stood there before it, unless the user has moved it meanwhile.
    virtual void keepView() = 0;

    virtual void setShown(bool shown) = 0;
    virtual bool bringToFront() = 0;
    virtual void place(int width) = 0;

    virtual void prompt(std::string_view text) = 0;
    virtual std::optional<Point> pickPoint(const PointRequest& request) = 0;
    /// Of the entities within reach of the pick, one that `wanted` takes before any other. Only such an entity is
    /// shown picked.
    virtual std::optional<PickedEntity> pickEntity(std::string_view prompt, const EntityTest& wanted) = 0;
    virtual std::vector<Handle> select() = 0;
    virtual void cancelPick() = 0;
};

} // namespace torvik
