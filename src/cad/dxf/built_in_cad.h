/*
 * Offers DXF files and the drawing window as a CAD application like any other, passing window
 * requests on to the view and file requests to the disk.
 */
#pragma once

#include "cad/drawing/cad_application.h"
#include "cad/drawing/drawing_view.h"
#include "core/doors/disk.h"

namespace torvik {

inline constexpr std::string_view dxfExtension = ".DXF";

/// The back end that needs no other program: DXF files, seen in Torvik's own window.
class BuiltInCad : public CadApplication {
public:
    // Both are kept by reference and handed on to the drawings that open makes, so they must
    // outlive this object.
    BuiltInCad(Disk& disk, DrawingView& view) : disk_(disk), view_(view) {}

    std::string_view name() const override { return "Drawing"; }
    std::string_view extension() const override { return dxfExtension; }

    void connect() override {}
    // There is no program to end, so quitting only hides the window.
    void quit() override { view_.setShown(false); }

    void setVisible(bool visible) override { view_.setShown(visible); }
    bool activate() override { return view_.bringToFront(); }
    void placeWindow(int width) override { view_.place(width); }

    std::unique_ptr<Drawing> open(const std::string& path, bool readOnly) override;
    void create(const std::string& path) override;

private:
    Disk& disk_;
    DrawingView& view_;
};

} // namespace torvik
