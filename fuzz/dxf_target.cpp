// A drawing file: loaded, turned into figures, measured, saved, changed and loaded again.
#include "cad/dxf/dxf_drawing.h"
#include "cad/dxf/empty_drawing.h"
#include "cad/geometry/curves.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/targets.h"
#include "support/test_drawing.h"

namespace torvik {
namespace {

// The results are thrown away: the queries run to see that they return at all for whatever was
// loaded. run() calls this outside unlessRefused, so even an Error gets through to the fuzzer.
void look(const TestDrawing& test) {
    const Scene& scene = *test.picker.scene;
    entitiesInWindow(scene, extentsOf(scene), WindowMeasure::Extents);
    entitiesInWindow(scene, extentsOf(scene), WindowMeasure::Ink);
    entityNear(scene, {1, 1}, 5);
    endPointNear(scene, {1, 1}, 5);
    test.drawing.textStyles();
    test.drawing.activeTextStyle();
    test.drawing.taggedEntities();
    for (const Handle& handle : test.drawing.entities()) {
        const Shape shape = test.drawing.find(handle).value().shape;
        areaOf(shape);
        lengthOf(shape);
        test.drawing.bounds(handle);
        test.drawing.crossings(handle, {{-5, 1}, {50, 2}}, {});
        test.drawing.extendedData(handle);
    }
}

// In the loop each command has a guard of its own, so one that is refused for an entity does not
// keep the next from running.
void change(Drawing& drawing) {
    constexpr std::size_t mostChanged = 8;
    std::vector<Handle> handles = drawing.entities();
    // The smaller count is taken because resize() would pad a short list with default handles:
    // three entities stay three, and twenty become eight.
    handles.resize(std::min(handles.size(), mostChanged));
    for (const Handle& handle : handles) {
        unlessRefused([&] { drawing.rotate(handle, {1, 2}, 0.5); });
        unlessRefused([&] { drawing.scale(drawing.mirror(handle, {{0, 0}, {0, 1}}), {}, 12); });
        unlessRefused([&] { drawing.setLayer(drawing.copy(handle), "REBAR"); });
        unlessRefused([&] { drawing.setExtendedData(handle, {" 7"}); });
        unlessRefused([&] { drawing.setText(handle, "12 #5 x 20-6\xBD"); });
        unlessRefused([&] { drawing.setClosed(handle, true); });
    }
    // One guard covers all three, since the import and the block use the file that the export
    // writes; a refused export skips them.
    unlessRefused([&] {
        drawing.exportEntities(handles, "C:\\PART.DXF");
        drawing.importEntities("C:\\PART.DXF", {5, 5}, 2);
        drawing.insertBlock("C:\\PART.DXF", {});
    });
    unlessRefused([&] { drawing.add(TextShape{"A1"}); });
    // Erasing comes last because the steps above still use this handle, and front() needs a list
    // that is not empty.
    if (!handles.empty()) drawing.erase(handles.front());
}

/// Saving throws for nothing that was loaded, and neither does loading what was saved.
void requireDrawingReloads(TestDrawing& test) {
    const std::string saved = test.saved();
    TestDrawing reopened(saved);
    requireInvariant(reopened.drawing.entities() == test.drawing.entities(), "a saved drawing keeps its entities");
    // The second save is held against the first and not against the input, which may be laid out
    // differently from what is saved.
    requireInvariant(reopened.saved() == saved, "a second save changes nothing");
}

void run(std::string_view input, const TestWorkstation&) {
    // Empty until the input has loaded. A refusal there is an ordinary outcome and ends the run
    // with nothing to look at.
    std::optional<TestDrawing> test;
    if (!unlessRefused([&] { test.emplace(std::string(input)); })) return;
    look(*test);
    requireDrawingReloads(*test);
    change(test->drawing);
    requireDrawingReloads(*test);
}

std::vector<std::string> seeds(const TestWorkstation&) {
    constexpr const char* entities[] = {
        "LINE|5|2A|8|WALLS|62|1|10|0|20|0|11|10|21|5|1001|Torvik|1000| 3",
        "ARC|10|1|20|1|40|4|50|30|51|200|230|-1|0|CIRCLE|40|2|67|0|420|255",
        "ELLIPSE|10|0|20|0|11|4|21|0|40|0.5|41|0|42|3",
        "LWPOLYLINE|90|3|70|1|43|1|10|0|20|0|42|1|10|9|20|0|40|1|41|2|10|9|20|4",
        "POLYLINE|66|1|70|8|0|VERTEX|10|0|20|0|42|-1|0|VERTEX|10|3|20|4|0|SEQEND",
        "TEXT|1|A%%d\\U+00BD|10|1|20|1|40|2|50|90|41|0.8|72|1|73|2|11|3|21|3|7|STANDARD",
        "MTEXT|3|{\\fArial;one}\\P|1|\\S1/2;two|10|0|20|0|40|2|41|9|71|5|11|1|21|0",
        "LEADER|71|1|72|1|10|0|20|0|10|5|20|5|0|SOLID|10|0|20|0|11|1|21|0|12|0|22|1|13|1|23|1",
        "INSERT|2|B|66|1|10|5|20|5|41|2|42|-1|50|45|70|2|71|2|44|9|45|9|0|ATTRIB|1|X|40|1|0|SEQEND",
        "DIMENSION|2|B|10|0|20|0|0|SPLINE|71|3|10|0|20|0|10|1|20|2|11|0|21|0|0|HATCH|10|0|20|0|0|POINT|10|1|20|1",
    };
    // One empty drawing, then ten entities in two versions: 21 files. A bar stands for a line
    // break, so no value may contain one.
    std::vector<std::string> files{emptyDxfDrawing()};
    for (const char* version : {"AC1009", "AC1027"}) {
        for (const char* entity : entities) {
            const std::string groups =
                "0|SECTION|2|HEADER|9|$ACADVER|1|" + std::string(version) +
                "|9|$HANDSEED|5|40|0|ENDSEC|0|SECTION|2|TABLES|0|TABLE|2|LAYER|0|LAYER|2|WALLS|62|3|70|0|0|ENDTAB|"
                "0|ENDSEC|0|SECTION|2|BLOCKS|0|BLOCK|2|B|10|0|20|0|0|CIRCLE|40|1|0|ENDBLK|0|ENDSEC|"
                "0|SECTION|2|ENTITIES|0|" +
                entity + "|0|ENDSEC|0|EOF|";
            files.push_back(replaceAll(groups, "|", "\n"));
        }
    }
    return files;
}

} // namespace

FuzzTarget dxfTarget() {
    return {"dxf", run, seeds};
}

} // namespace torvik
