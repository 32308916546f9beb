"""Stands for another CAD program in the tests, by way of ezdxf.

make VERSION   writes a drawing with much in it that Torvik does not know
read FILE      audits a drawing, and lists its entities with their extents
"""
import io
import sys

import ezdxf
from ezdxf import bbox, recover


def make(version):
    doc = ezdxf.new(version, setup=["linetypes", "styles"])
    doc.layers.add("WALLS", color=3)
    doc.appids.add("OTHER")
    space = doc.modelspace()
    line = space.add_line((0, 0), (100, 0), {"layer": "WALLS"})
    line.set_xdata("OTHER", [(1000, "kept"), (1040, 0.1)])
    space.add_arc((10, 0), 5, 0, 90, dxfattribs={"extrusion": (0, 0, -1)})
    block = doc.blocks.new("PIER", base_point=(1, 1))
    block.add_circle((1, 1), 2)
    space.add_blockref("PIER", (50, 50), {"xscale": 3, "yscale": 3}).add_attrib("NO", "1", (50, 50))
    space.add_text("\u00d8 \u00bd \u20ac \u03b1")
    space.add_polyline2d([(0, 0, -1), (10, 0, 0)], format="xyb")
    space.add_linear_dim((0, -10), (0, 0), (100, 0), dimstyle="Standard").render()
    space.add_blockref("PIER", (0, 90), {"rotation": 30}).grid((2, 3), (20, 10))
    doc.layout().add_circle((5, 5), 1)
    if version != "R12":
        space.add_hatch().paths.add_polyline_path([(0, 0, 1), (9, 0, 0), (9, 9, 0)])
        edges = space.add_hatch().paths.add_edge_path()
        edges.add_arc((20, 0), 10, 20, 100, ccw=False)
        edges.add_ellipse((0, -20), (10, 0), 0.5, 200, 300, ccw=False)
        space.add_spline([(0, 0), (3, 4), (8, 1)])
        space.add_open_spline([(0, 0), (3, 9), (8, -7), (12, 8), (20, 0)])
        space.add_mtext("{\\C1;two}\\Plines")
        doc.layouts.new("Sheet 2").add_line((0, 0), (1, 1))
    text = io.StringIO()
    doc.write(text)
    sys.stdout.buffer.write(doc.encode(text.getvalue()))


def read(path):
    ezdxf.readfile(path)
    doc, audit = recover.readfile(path)
    for problem in audit.errors + audit.fixes:
        print("PROBLEM", problem.message)
    for entity in doc.modelspace():
        kind = entity.dxftype()
        row = [entity.dxf.handle, kind, entity.dxf.layer]
        repeated = kind == "INSERT" and entity.mcount > 1
        if repeated or kind in ("LINE", "ARC", "CIRCLE", "ELLIPSE", "POLYLINE", "LWPOLYLINE", "HATCH", "SPLINE"):
            box = bbox.extents(entity.multi_insert() if repeated else [entity])
            row += ["box"] + [f"{value:.3f}" for value in (*box.extmin.vec2, *box.extmax.vec2)]
        if kind == "TEXT":
            row.append(ascii(entity.dxf.text))
        if entity.has_xdata("Torvik"):
            row += [repr(value) for _, value in entity.get_xdata("Torvik")]
        print(*row)


{"make": make, "read": read}[sys.argv[1]](sys.argv[2])
