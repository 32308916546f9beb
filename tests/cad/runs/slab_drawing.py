"""Draws, as another CAD program would, a slab for a range of bars: its outline, in inches, runs 240 along the
bottom, rises 120 up a half circle that bulges 60 to the right, and comes back along the top; a round opening of
radius 20 about (62, 62) and a square one from (120, 30) to (180, 90) lie inside it. Writes the drawing to stdout."""
import io
import sys

import ezdxf

doc = ezdxf.new("R2000")
space = doc.modelspace()
space.add_lwpolyline([(0, 0, 0), (240, 0, 1), (240, 120, 0), (0, 120, 0)], format="xyb", close=True)
space.add_circle((62, 62), 20)
space.add_lwpolyline([(120, 30), (180, 30), (180, 90), (120, 90)], close=True)
# A bar drawn in section is no opening.
space.add_circle((200, 100), 0.3).set_xdata("Torvik", [(1000, " 7  SA")])
doc.appids.add("Torvik")
text = io.StringIO()
doc.write(text)
sys.stdout.buffer.write(doc.encode(text.getvalue()))
