#pragma once

#include "core/lengths/units.h"

namespace torvik {

struct BarlineRecord;
struct Shop;

// One list mixes bars, function lines, notes, accessories and mesh. These tests tell them apart.

bool lineIsBent(const BarlineRecord& line);

/// Some rebar material, of whatever size mode, has the line's size/grade.
bool lineIsRebar(const BarlineRecord& line, const Shop& shop);

bool lineIsMesh(const BarlineRecord& line, Units units, const Shop& shop);

/// A free accessory line, "ACC", which carries its own description and weight.
bool lineIsAcc(const BarlineRecord& line);

/// A free accessory line, an accessory material, or an entry of the size and accessory name table.
bool lineIsAccessory(const BarlineRecord& line, Units units, const Shop& shop);

/// A comment line, or a line with a long comment.
bool lineIsNote(const BarlineRecord& line);

/// A function line that is no note.
bool lineIsPlainFunction(const BarlineRecord& line);
/// A line that a function line has generated.
bool lineInFunctionGroup(const BarlineRecord& line);

/// The line stands for pieces of something: it has a quantity, a size and, if it is rebar, a length.
bool lineIsActive(const BarlineRecord& line, const Shop& shop);

/// An active line or, in an estimate, a function line.
bool lineIsCounted(const BarlineRecord& line, Units units, const Shop& shop);

/// The line carries a recut code, piece count or shop length.
bool lineHasRecut(const BarlineRecord& line);

/// lineHasRecut(), and no function line.
bool lineIsRecut(const BarlineRecord& line);

/// "T" in the F column.
bool lineIsFabT(const BarlineRecord& line);

bool lineSizeIsAltName(const BarlineRecord& line);

/// Any of J, O, H and K is above 0.
bool lineHasJohkDims(const BarlineRecord& line);

bool functionInputsAllZero(const BarlineRecord& line);

} // namespace torvik
