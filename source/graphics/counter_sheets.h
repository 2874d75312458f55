// The composed counter sheets and the 3d equipment atlas, built from the counter masters for the
// colour schemes in use.
#pragma once

// Rebuilds the counter sheets of the schemes in use (all in the map editor) for a view mode.
void regenerateCounterBitmaps(int programState, int viewMode);
// Restores the counter sheets' variants of a view mode, rebuilding what is missing.
void resetCounterBitmaps(int viewMode);
// Makes the sheets' variant of a view mode the current one.
void selectCounterVariant(int viewMode);
// Builds the 3d equipment atlas of a force (0 or 1) into its picture.
void build3dEquipmentAtlas(int force);
