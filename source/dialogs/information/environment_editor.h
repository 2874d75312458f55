// The designer's "Set Environment": map scale, climate area, the starting precipitation and
// temperature, and the weather of up to three weather zones, horizontal bands of the map. Every
// click steps one value through its list and builds the dialog anew from the scenario.
#pragma once

#include "ui/base_dialog.h"

#include <string>

class BaseStackPanel;

class EnvironmentEditor : public BaseDialog {
public:
    EnvironmentEditor();
    int dialogId() const override { return 23; }
    void buildPanels() override;
};

// The scenario values, each stepped to its next and wrapping (a value outside its list, as a
// hostile file may hold, starts the list again); the weather zones are set up anew after each.
// The map scales go by size: 2.5 to 50, 100, 200, then 0.25, 0.5 and 1 kilometre.
int nextMapScale(int scale);
void stepMapScale();
void stepClimateArea();
void stepPrecipitation();
void stepTemperature();

// The three values of a weather zone; stepping one leaves the zones' boundaries as they are.
enum class ZoneValue { Precipitation, Temperature, Visibility };
void stepZoneValue(int zone, ZoneValue value);
// A zone is used when the map reaches its first row.
bool isWeatherZoneUsed(int zone);
// "Weather Zone 2 y=34 to y=67", or "Weather Zone 3 (Not used)".
std::string weatherZoneHeading(int zone);

// The editor's command: shown and waited for, or pushed.
void openEnvironmentEditor(bool wait);
