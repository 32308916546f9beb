/*
 * Opens DXF files as drawings and creates empty ones on the disk.
 */
#include "cad/dxf/built_in_cad.h"

#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "core/error.h"

namespace torvik {

std::unique_ptr<Drawing> BuiltInCad::open(const std::string& path, bool readOnly) {
    const auto file = disk_.info(path);
    // A file marked read-only opens read-only even when writing was asked for.
    return std::make_unique<DxfDrawing>(path, readOnly || (file && file->readOnly), disk_, view_);
}

void BuiltInCad::create(const std::string& path) {
    if (!disk_.createExclusively(path, emptyDxfDrawing())) throw Error(path, "the drawing exists already");
}

} // namespace torvik
