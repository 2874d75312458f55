// The weather briefing: each weather zone's weather, the front acting on it and the outlook for
// the next turn, above a small picture of the map with the zone boundaries marked.
#pragma once

#include "ui/base_dialog.h"

#include <string>
#include <vector>

class BaseStackPanel;

// The largest part of the map the zone picture shows, from its top left corner, in hexes.
inline constexpr int kWeatherMapColumns = 400;
inline constexpr int kWeatherMapRows = 300;
// Boundary rows at or past this value do not exist.
inline constexpr int kNoZoneBoundary = 999;

class WeatherDialog : public BaseDialog {
public:
    WeatherDialog();
    int dialogId() const override { return 74; }
    void buildPanels() override;
};

// The lines of one zone's block, top to bottom (the heading only on a map with several zones).
std::vector<std::string> weatherZoneLines(int zone);
// Adds one zone's block to the panel.
void addWeatherZoneRow(BaseStackPanel& panel, int zone);
// The zone picture with its top left corner at (x, y): the framed background, the mini-map at
// two pixels per hex, and on a map of several zones the boundary markers and zone labels.
void drawWeatherZoneMap(int x, int y);

// The menu command: pushed, not waited for; nothing under the simplified rules.
void openWeatherBriefing();
