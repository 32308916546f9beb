#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <variant>

#include "cad/drawing/drawing_view.h"
#include "cad/drawing/point_entry.h"
#include "cad/dxf/built_in_cad.h"
#include "cad/session/drawing_session.h"
#include "core/workstation.h"

namespace torvik {

/// Stands in for the drawing window: picks come from a script. The test fails on a pick that has no step left, and on
/// a step that is never asked for.
class ScriptedPicker : public DrawingView {
public:
    ~ScriptedPicker() override { EXPECT_TRUE(script_.empty()) << "a scripted pick never came"; }

    /// Answers a point pick, picks the entity within half a unit, or selects that entity. A click is the mouse's:
    /// where the pick straightens, it is straightened.
    ScriptedPicker& click(Point at) { return add(at); }
    /// Answers a point pick or picks an entity, as the point typed into the window does: exactly.
    ScriptedPicker& type(Point at) { return add(Typed{at}); }
    /// Selects what lies wholly inside.
    ScriptedPicker& window(Point corner, Point opposite) { return add(Box::around(corner, opposite)); }
    /// Cancels a pick, or ends a selection.
    ScriptedPicker& escape() { return add({}); }

    const Scene* scene = nullptr;
    bool shown = false;
    int width = 0;
    Box zoomedTo;
    bool viewKept = false;
    std::vector<std::string> prompts;
    std::vector<PointRequest> pointRequests;

    void showScene(const Scene* newScene, std::string_view) override { scene = newScene; }
    void sceneChanged() override {}
    void zoomWindow(const Box& box) override { zoomedTo = box; }
    void keepView() override { viewKept = true; }
    void setShown(bool on) override { shown = on; }
    bool bringToFront() override { return shown = true; }
    void place(int newWidth) override { width = newWidth; }
    void prompt(std::string_view text) override { prompts.emplace_back(text); }
    void cancelPick() override {}

    std::optional<Point> pickPoint(const PointRequest& request) override {
        pointRequests.push_back(request);
        prompt(request.prompt);
        const Step step = next();
        const auto at = pointOf(step);
        if (at && std::holds_alternative<Point>(step) && request.straightened && request.base)
            return straightenedFrom(*request.base, *at);
        return at;
    }

    std::optional<PickedEntity> pickEntity(std::string_view text, const EntityTest& wanted) override {
        prompt(text);
        return entityAt(next(), wanted);
    }

    std::vector<Handle> select() override {
        std::vector<Handle> selected;
        for (Step step = next(); !std::holds_alternative<std::monostate>(step); step = next()) {
            if (const auto picked = entityAt(step)) selected.push_back(picked->handle);
            if (const Box* box = std::get_if<Box>(&step))
                for (const Handle& handle : entitiesInWindow(*scene, *box, WindowMeasure::Ink))
                    selected.push_back(handle);
        }
        return selected;
    }

private:
    struct Typed {
        Point at;
    };
    using Step = std::variant<std::monostate, Point, Box, Typed>;

    ScriptedPicker& add(Step step) {
        script_.push_back(step);
        return *this;
    }

    Step next() {
        if (script_.empty()) {
            ADD_FAILURE() << "an unexpected pick";
            return {};
        }
        const Step step = script_.front();
        script_.pop_front();
        return step;
    }

    static std::optional<Point> pointOf(const Step& step) {
        if (const Typed* typed = std::get_if<Typed>(&step)) return typed->at;
        const Point* at = std::get_if<Point>(&step);
        return at ? std::optional(*at) : std::nullopt;
    }

    std::optional<PickedEntity> entityAt(const Step& step, const EntityTest& wanted = {}) const {
        const auto at = pointOf(step);
        const auto handle = at ? entityNear(*scene, *at, 0.5, wanted) : std::nullopt;
        return handle ? std::optional(PickedEntity{*handle, *at}) : std::nullopt;
    }

    std::deque<Step> script_;
};

/// The built-in drawing on a test's workstation, without a window.
struct TestCad {
    explicit TestCad(Workstation& station) : cad(station.disk, picker), session(cad, station) {}

    ScriptedPicker picker;
    BuiltInCad cad;
    DrawingSession session;
};

} // namespace torvik
