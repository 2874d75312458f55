// The victory standing of the situation briefing: the objective total, the level of the margin
// with its wording, and the briefing's Victory section in its short and long forms.
#pragma once

#include <cstdint>
#include <string>

class BaseStackPanel;

// 1 plus the victory values of every playable dry hex within the map bounds, whoever holds it;
// never 0, so the level's division is always defined. 64 bits: a full map of large values
// passes the range of an int.
std::int64_t totalObjectiveValue();
// The level of a margin (force 2's score minus force 1's) over a total: 5 x margin / total,
// truncated toward zero, from force 2's view, or negated for force 1's.
std::int64_t victoryLevel(std::int64_t margin, std::int64_t total, bool viewAsForce2);
// The sentence of a level: -3 or less an overwhelming defeat .. 3 or more an overwhelming victory.
const char* victoryLevelWording(std::int64_t level);
// The sentence of the current victory level seen from force 2 (true) or force 1 (false).
std::string victoryLevelText(bool viewAsForce2);

// The boundaries between the levels for an objective total T: the last draw value and the
// values above which a victory is significant or overwhelming.
struct VictoryBoundaries {
    std::int64_t draw;
    std::int64_t significant;
    std::int64_t overwhelming;
};
VictoryBoundaries victoryBoundaries(std::int64_t total);

// The lines of the section as they are shown, for the side to move: four lines, and in the long
// form the boundary title and its five lines after them.
struct VictorySectionLines {
    std::string lines[4];
    std::string boundaryTitle;
    std::string boundaryLines[5];
};
VictorySectionLines victorySectionLines(int force, bool longForm);

// Appends the Victory section of the side to move to the briefing's content panel.
void addBriefingVictorySection(BaseStackPanel& content, bool longForm);
