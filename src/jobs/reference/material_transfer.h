#pragma once

// The materials table on its way between computers that share no data drive.
namespace torvik {

class MaterialEditor;
struct Workstation;

/// Merges another materials file into the table and saves it. False when the user gave up before any change.
bool importAndMergeMaterials(MaterialEditor& editor, Workstation& station);

/// Saves the table and copies its file to a removable drive.
void copyMaterialsToDrive(MaterialEditor& editor, Workstation& station);

/// Puts the copy on a removable drive in the place of the table. False when the table stays as it was.
bool copyMaterialsFromDrive(MaterialEditor& editor, Workstation& station);

} // namespace torvik
