// The environment editor.
#include "dialogs/information/environment_editor.h"

#include "dialogs/options/option_editor_parts.h"
#include "dialogs/units/list_dialog_parts.h"
#include "engine/side_start.h"
#include "engine/weather.h"
#include "fonts/font_table.h"
#include "model/hex_map.h"
#include "model/name_table_lookup.h"
#include "model/name_tables.h"
#include "model/scenario_state.h"
#include "model/weather_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

namespace {

// The map scale codes by size: the codes 10 and 11 (100 and 200 km) came after the small scales.
constexpr int kScaleOrder[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 7, 8, 9};
// Serves as the start of a fourth zone that does not exist, so the third zone's last row comes out
// as mapMaxRow in weatherZoneHeading.
constexpr int kNoZoneEnd = 999;

// With a count of 3 the values run 0, 1, 2, 0. A negative value, or one of 2 and above, also gives
// 0, so the result is a valid index of the list for any positive count.
int nextInCycle(int value, int count) { return value >= 0 && value < count - 1 ? value + 1 : 0; }

// Each change shows the dialog again, built from the new values.
void showAgain() { replaceTopDialog(std::make_shared<EnvironmentEditor>()); }

// The first row of zone 0-2 and of the one after it (999 past the last).
int zoneStart(int zone)
{
    const ScenarioEnvironment& env = scenarioEnvironment;
    // Four bounds for three zones let a caller ask for zone + 1 to find where a zone ends. With
    // boundaries 34 and 68, zone 1 starts at 34 and zone 2 at 68, and asking for 3 gives 999.
    const int bounds[4] = {0, env.boundary1, env.boundary2, kNoZoneEnd};
    return bounds[std::clamp(zone, 0, 3)];
}

// Only the scenario rows fill `step`; the zone rows leave it null, because their step also needs a
// zone number. addValueRow never reads it and runs the action passed beside the row.
struct ValueRow {
    std::string label;
    std::string value;
    std::string help;
    std::string status;
    void (*step)();
};

// Builds both the button and the value text even for a hidden row, and hides them afterwards.
void addValueRow(BaseStackPanel& panel, const ValueRow& row, bool shown, std::function<void()> action)
{
    auto* line = panel.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, -1, 0, nullptr));
    auto* button = line->addChildPanel(new WideTextButtonComponent(false, row.label, false, "WideTextButton"));
    button->setToolTipText(row.help);
    button->setToolTipStatus(row.status);
    auto* value = line->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", row.value));
    value->updateTextSize(-1, 7, -1, -1);
    value->marginX = 4;
    // A hidden row returns before a click action is set, so the button of an unused zone has
    // nothing to run.
    if (!shown) {
        button->visible = false;
        value->visible = false;
        return;
    }
    // The action is moved into the handler because the handler is called long after this
    // function's parameters are gone.
    button->clickAction = [action = std::move(action)](int, bool*) {
        action();
        return true;
    };
}

// The heading is added for an unused zone too, where it says so; only the three value rows are
// hidden.
void buildZonePanel(BaseStackPanel& parent, int zone)
{
    auto* panel = parent.addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, -1, 2, "ZonePanel"));
    panel->marginY = 2;
    auto* heading = panel->addChildPanel(new TextComponent(2, TextButtonFont, "Text", weatherZoneHeading(zone)));
    heading->marginX = 4;
    heading->marginY = 4;
    const bool used = isWeatherZoneUsed(zone);
    const ZoneWeather& weather = zoneWeather[std::clamp(zone, 0, 2)];
    const std::string status = environmentSummaryText();
    // Names the value by enum instead of by function, so that one handler can pass both the zone
    // and the value to stepZoneValue.
    struct ZoneRow {
        const char* label;
        const char* value;
        const char* help;
        ZoneValue which;
    };
    const ZoneRow rows[3] = {
        {PRECIPITATION_BUTTON_STRING, nameOrEmpty(precipitationNames, weather.precipitation), ZONE_PRECIPITATION_HELP,
         ZoneValue::Precipitation},
        {TEMPERATURE_BUTTON_STRING, nameOrEmpty(temperatureNames, weather.temperature), ZONE_TEMPERATURE_HELP,
         ZoneValue::Temperature},
        {VISIBILITY_BUTTON_STRING, nameOrEmpty(skyConditionNames, weather.visibility), ZONE_VISIBILITY_HELP,
         ZoneValue::Visibility},
    };
    // The handler copies `zone` and `which`, since `rows` is a local array that no longer exists
    // when the button is clicked.
    for (const ZoneRow& row : rows)
        addValueRow(*panel, {row.label, row.value, row.help, status, nullptr}, used, [zone, which = row.which] {
            // The value is stepped first, because the replacement dialog takes its texts from the
            // zone table when its panels are built.
            stepZoneValue(zone, which);
            showAgain();
        });
}

// The rows hold texts copied from the scenario at this moment and do not follow later changes,
// which is why each handler ends in showAgain.
void buildEnvironmentRows(BaseStackPanel& panel)
{
    // The focus is given up before the children are cleared, so that it does not stay on a row
    // being removed.
    releaseInputFocus();
    panel.children.clear();
    const ScenarioEnvironment& env = scenarioEnvironment;
    const std::string status = environmentSummaryText();
    auto* rows = panel.addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, -1, 2, nullptr));
    const ValueRow scenarioRows[4] = {
        {MAP_SCALE_BUTTON_STRING, nameOrEmpty(mapScaleNames, env.scale), ENVIRONMENT_SCALE_HELP, status, stepMapScale},
        {CLIMATE_ZONE_BUTTON_STRING, nameOrEmpty(climateZoneNames, env.zone), ENVIRONMENT_ZONE_HELP, status,
         stepClimateArea},
        {PRECIPITATION_BUTTON_STRING, nameOrEmpty(precipitationNames, env.precipitation),
         ENVIRONMENT_PRECIPITATION_HELP, status, stepPrecipitation},
        {TEMPERATURE_BUTTON_STRING, nameOrEmpty(temperatureNames, env.temperature), ENVIRONMENT_TEMPERATURE_HELP,
         status, stepTemperature},
    };
    // Only the function pointer is captured, not the row, which lives in a local array.
    for (const ValueRow& row : scenarioRows)
        addValueRow(*rows, row, true, [step = row.step] {
            step();
            showAgain();
        });
    // All three panels are built whatever the map's height; buildZonePanel decides what an unused
    // one shows.
    for (int zone = 0; zone < 3; ++zone)
        buildZonePanel(panel, zone);
}

}  // namespace

// Steps by position in kScaleOrder, not by adding one to the code: 6 goes to 10, 11 goes to 7, and
// 9 wraps to 0.
int nextMapScale(int scale)
{
    const auto at = std::find(std::begin(kScaleOrder), std::end(kScaleOrder), scale);
    // The first test must come first: std::next on the end iterator would be invalid. An unknown
    // code and the last entry both restart the list.
    if (at == std::end(kScaleOrder) || std::next(at) == std::end(kScaleOrder))
        return kScaleOrder[0];
    return *std::next(at);
}

void stepMapScale()
{
    // The new scale is stored before the two calls below, so that both work from it.
    scenarioEnvironment.scale = nextMapScale(scenarioEnvironment.scale);
    setupWeatherZones();
    // Allowances depend on the scale: every unit's figures (those waiting off the map too)
    // follow it at once, as a load of the saved scenario counts them.
    setUnitMovementAllowances(false);
}

void stepClimateArea()
{
    // Three climate areas, codes 0 to 2.
    scenarioEnvironment.zone = nextInCycle(scenarioEnvironment.zone, 3);
    setupWeatherZones();
}

void stepPrecipitation()
{
    // Codes 0 to 4, the same range that stepZoneValue uses for a single zone.
    scenarioEnvironment.precipitation = nextInCycle(scenarioEnvironment.precipitation, 5);
    setupWeatherZones();
}

void stepTemperature()
{
    // Codes 0 to 7, again matching the range of a single zone's temperature.
    scenarioEnvironment.temperature = nextInCycle(scenarioEnvironment.temperature, 8);
    setupWeatherZones();
}

// Changes one field of one zone and, unlike the scenario steps, does not call setupWeatherZones. A
// zone outside 0 to 2 is ignored.
void stepZoneValue(int zone, ZoneValue value)
{
    if (zone < 0 || zone > 2)
        return;
    ZoneWeather& weather = zoneWeather[zone];
    switch (value) {
    case ZoneValue::Precipitation: weather.precipitation = nextInCycle(weather.precipitation, 5); return;
    case ZoneValue::Temperature: weather.temperature = nextInCycle(weather.temperature, 8); return;
    case ZoneValue::Visibility: weather.visibility = nextInCycle(weather.visibility, 3); return;
    }
}

// With mapMaxRow 50 and boundaries 34 and 68, zones 0 and 1 are used and zone 2 is not. The range
// test is needed because zoneStart clamps: zone -1 would otherwise pass as zone 0.
bool isWeatherZoneUsed(int zone) { return zone >= 0 && zone <= 2 && mapMaxRow >= zoneStart(zone); }

std::string weatherZoneHeading(int zone)
{
    // snprintf cuts a longer text to 131 characters and still terminates it.
    char text[132];
    if (!isWeatherZoneUsed(zone)) {
        std::snprintf(text, sizeof text, "%s %d (%s)", WEATHER_ZONE_STRING, zone + 1, ZONE_NOT_USED_STRING);
        return text;
    }
    // A zone ends one row before the next begins, or at the map's last row if that comes sooner.
    // With boundaries 34 and 68 and mapMaxRow 50, zone 0 ends at 33 and zone 1 at 50.
    const int last = std::min(static_cast<int>(mapMaxRow), zoneStart(zone + 1) - 1);
    std::snprintf(text, sizeof text, "%s %d y=%d to y=%d", WEATHER_ZONE_STRING, zone + 1, zoneStart(zone), last);
    return text;
}

EnvironmentEditor::EnvironmentEditor() { applyEditorClassSettings(*this, "EnvironmentEditor"); }

void EnvironmentEditor::buildPanels()
{
    // Panels are built once per dialog object; a second call changes nothing, so new values need a
    // new object, as showAgain makes.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(dialogId()).data());
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", SET_ENVIRONMENT_STRING));
    root->addChildPanel(new TopFixedDividerComponent());
    auto* content = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, nullptr));
    content->marginX = 4;
    content->marginY = 4;
    buildEnvironmentRows(*content);
    root->addChildPanel(new BottomFixedDividerComponent(1));
    addExitButton(*root, 5, 0, ENVIRONMENT_DONE_HELP);
}

void openEnvironmentEditor(bool wait)
{
    auto dialog = std::make_shared<EnvironmentEditor>();
    if (wait)
        showDialog(dialog);
    else
        pushDialog(dialog);
}
