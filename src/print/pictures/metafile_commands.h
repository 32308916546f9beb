/*
 * Names the function numbers of metafile records, by which the reader finds the end and the player
 * picks its action.
 */
#pragma once

namespace torvik {

/// The commands of a Windows metafile that matter to line drawings and logos.
enum class MetafileCommand {
    End = 0x0000,
    SaveState = 0x001E,
    // Palettes, regions and pattern brushes are never drawn with, but creating one takes a
    // numbered place that later selections count on.
    CreatePalette = 0x00F7,
    RestoreState = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    CreateDibBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetTextColor = 0x0209,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePen = 0x02FA,
    CreateFont = 0x02FB,
    CreateBrush = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRectangle = 0x061C,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    CopyBitmap = 0x0940,
    ExtTextOut = 0x0A32,
    StretchBitmap = 0x0B41,
    StretchDib = 0x0F43,
};

} // namespace torvik
