// The weather briefing dialog.
#include "dialogs/information/weather_dialog.h"

#include "options/display_preferences.h"
#include "dialogs/units/list_dialog_parts.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "mapview/microview.h"
#include "mapview/microview_drawing.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/uber_bitmap.h"
#include "model/hex_map.h"
#include "model/hex_weather.h"
#include "model/name_tables.h"
#include "model/scenario_state.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <memory>

namespace {

// Builds the weather briefing from text blocks and a small drawn map. buildPanels turns
// weatherZoneLines into text components when the dialog is made, but only reserves space for the
// map, which drawWeatherZoneMap paints whenever the component is drawn. Both parts depend on
// lastWeatherZone(), the highest zone index: at 0 there are no headings, markers or zone labels.
// Layout and drawing share shownColumns and shownRows, so the reserved space fits the picture.
constexpr int kMarkerSize = 10;
constexpr int kLabelGap = 14;
constexpr int kMapInset = 4;
// Drawn in place of the marker picture while it is missing.
constexpr platform::ColorRef kMarkerStandIn = platform::rgb(200, 40, 40);

// A name from a table, the code held to the table; a table without a text gives "".
template <std::size_t N>
const char* nameOf(const TextRef (&table)[N], int code)
{
    // With four entries, code 7 reads entry 3 and code -1 reads entry 0.
    const char* text = table[std::clamp(code, 0, static_cast<int>(N) - 1)].get();
    return text != nullptr ? text : "";
}

// Limits the picture to the fixed maximum: a map 500 columns wide shows its first 400. A negative
// map size counts as 0.
int shownColumns() { return std::clamp(mapMaxColumn, 0, kWeatherMapColumns); }
int shownRows() { return std::clamp(mapMaxRow, 0, kWeatherMapRows); }

std::string zoneLabel(int number) { return std::string(ZONE_CONDITIONS_STRING).append(" ").append(std::to_string(number)); }

// One marker shared by all drawings, made on first use. While it has no image, each call tries to
// load it again, so the caller must still check hasImage before drawing with it.
UberBitmap& zoneMarker()
{
    static UberBitmap marker{"weatherZoneMarker"};
    if (!marker.hasImage())
        marker.Make(marker.baseName(), "");
    return marker;
}

// The map switches the picture needs, put back however the drawing ends.
class ZoneMapOptions {
public:
    // The old values are saved in the initializer list, before the body overwrites them.
    ZoneMapOptions() : weather_(mapOptions.weather), unitVisibility_(mapOptions.unitVisibility)
    {
        mapOptions.weather = 1;
        mapOptions.unitVisibility = 0;
    }
    ~ZoneMapOptions()
    {
        mapOptions.weather = weather_;
        mapOptions.unitVisibility = unitVisibility_;
    }
    // No copies, since each copy would write the saved values back in its own destructor, perhaps
    // over newer settings.
    ZoneMapOptions(const ZoneMapOptions&) = delete;
    ZoneMapOptions& operator=(const ZoneMapOptions&) = delete;

private:
    int weather_;
    int unitVisibility_;
};

}  // namespace

std::vector<std::string> weatherZoneLines(int zone)
{
    // A zone outside 0 to 2 gives the lines of the nearest one: zone 5 reads zone 2.
    const int z = std::clamp(zone, 0, 2);
    const ZoneWeather& weather = zoneWeather[z];
    std::vector<std::string> lines;
    // Zones are indexed from 0 but labelled from 1. addWeatherZoneRow relies on this heading being
    // the first line whenever there are several zones.
    if (lastWeatherZone() > 0)
        lines.push_back(zoneLabel(z + 1));
    lines.push_back(std::string(CONDITIONS_STRING)
                        .append(": ")
                        .append(nameOf(skyConditionNames, weather.visibility))
                        .append(",")
                        .append(nameOf(temperatureNames, weather.temperature))
                        .append(",")
                        .append(nameOf(precipitationNames, weather.precipitation))
                        .append("."));
    // The front acting now: 0 adds the cool line, 2 the warm line, and any other value adds
    // nothing.
    switch (zoneWindBefore[z].deltaT) {
    case 0: lines.emplace_back(COOL_WEATHER_FRONT_ZONE_STRING); break;
    case 2: lines.emplace_back(WARM_WEATHER_FRONT_ZONE_STRING); break;
    default: break;
    }
    // The outlook adds exactly one line, and a coming front takes precedence over the cloud
    // comparison. A block therefore has two to four lines: heading if any, conditions, present
    // front if any, outlook.
    switch (zoneWind[z].deltaT) {
    case 0: lines.emplace_back(NEXT_COOL_WEATHER_FRONT_ZONE_STRING); break;
    case 2: lines.emplace_back(NEXT_WARM_WEATHER_FRONT_ZONE_STRING); break;
    default:
        // Without a coming front, the next clouds value is compared with the present precipitation
        // code: 1 against 2 reads as clearing, 2 against 1 as clouding, equal values as unchanged.
        if (zoneNextClouds[z] == weather.precipitation)
            lines.emplace_back(CONDITIONS_UNCHANGED_ZONE_STRING);
        else if (zoneNextClouds[z] < weather.precipitation)
            lines.emplace_back(CONDITIONS_CLEARING_ZONE_STRING);
        else
            lines.emplace_back(CONDITIONS_CLOUDING_ZONE_STRING);
        break;
    }
    return lines;
}

void addWeatherZoneRow(BaseStackPanel& panel, int zone)
{
    // Must be the same test as in weatherZoneLines. On a map with one zone the first line is the
    // conditions and must not get the heading's look.
    const bool headed = lastWeatherZone() > 0;
    bool first = true;
    for (const std::string& line : weatherZoneLines(zone)) {
        auto* text = panel.addChildPanel(new TextComponent(headed && first ? 2 : 0, DialogMediumFont, "Text", line));
        text->alignment = 1;
        text->updateTextSize(-1, 1, -1, -1);
        first = false;
    }
}

void drawWeatherZoneMap(int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    // A named object, so the switched options last until the function returns; an unnamed
    // temporary would put them back at once.
    const ZoneMapOptions options;
    const int w = shownColumns();
    const int h = shownRows();
    // The frame reaches kMapInset beyond the picture on each side: 100 by 50 hexes make a picture
    // of 200 by 100 pixels and a frame of 208 by 108.
    if (frameBitmap.hasImage())
        drawFramedBackground(*dc, x - kMapInset, y - kMapInset, 2 * w + 2 * kMapInset, 2 * h + 2 * kMapInset,
                             outerPlaqueBitmap, FrameStyle::A);
    Microview view;
    view.targetDc = currentDrawDc;  // the dialog's picture, not the screen buffer
    drawMicroviewCells(view, 0, 0, x, y, w, h);
    const int last = lastWeatherZone();
    if (last == 0)
        return;
    for (int boundary : {scenarioEnvironment.boundary1, scenarioEnvironment.boundary2}) {
        // Skips a boundary that does not exist, such as the second one on a map with two zones.
        if (boundary < 0 || boundary >= kNoZoneBoundary)
            continue;
        // Two pixels per hex row, less half the marker so that it is centred on the boundary: row
        // 40 puts the marker's top at y + 75.
        const int top = y + 2 * boundary - kMarkerSize / 2;
        UberBitmap& marker = zoneMarker();
        if (marker.hasImage())
            drawStandardBitmap(*dc, x + 2 * w, top, kMarkerSize, kMarkerSize, marker, 0, 0, false, kSizeKindPlain);
        else
            dc->fillRect(platform::Rect{x + 2 * w, top, x + 2 * w + kMarkerSize, top + kMarkerSize}, kMarkerStandIn);
    }
    // The labels are spread evenly over the picture's height, not placed by the boundaries. With
    // 90 rows and three zones the spacing is 60, and the labels are drawn at y + 26, y + 86 and y
    // + 146.
    const int zones = last + 1;
    const int spacing = 2 * h / zones;
    for (int n = 0; n < zones; ++n)
        drawTextAt(0, zoneLabel(n + 1), x + 2 * w + kLabelGap, y + spacing / 2 - 4 + n * spacing, true,
                   DialogMediumFont);
}

WeatherDialog::WeatherDialog()
    : BaseDialog(DialogSettings{})
{
    showCloseBox = false;
}

void WeatherDialog::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "WeatherDialog");
    auto* top = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "topPanel"));
    auto* title = top->addChildPanel(new TitleComponent(2, TitleFont, "Title", WEATHER_TITLE_STRING));
    title->alignment = 7;
    top->addChildPanel(new TopFixedDividerComponent());
    top->addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, 16, 0, "topSpacerPanel"));

    auto* body = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, nullptr));
    // The limit is an index, not a count, so a map with one zone still gets its block.
    for (int zone = 0; zone <= lastWeatherZone(); ++zone)
        addWeatherZoneRow(*body, zone);
    body->addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, 10, 0, "midSpacerPanel"));
    auto* mapRow = body->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, nullptr));
    auto* map = mapRow->addChildPanel(new CustomDrawComponent());
    // Measured on the label with the highest number, in the font the labels are drawn with.
    const int labelWidth = measureText(zoneLabel(3), DialogMediumFont).width;
    // The 8 added to the height is kMapInset above and below the picture, just enough for the
    // frame.
    map->setLayout(-1, 0, -1, -1, labelWidth + 2 * shownColumns() + 16, 2 * shownRows() + 8);
    map->marginX = kMapInset;
    map->marginY = kMapInset;
    // The position is worked out at each draw from where the component then lies. Adding kMapInset
    // moves the picture inward, so the frame around it starts at the component's own corner.
    map->drawFunction = [](CustomDrawComponent* area, int x, int y) {
        drawWeatherZoneMap(x + area->x + area->offsetX + kMapInset, y + area->y + area->offsetY + kMapInset);
    };

    auto* divider = root->addChildPanel(new BottomFixedDividerComponent(1));
    divider->name = "fixedDivider";
    auto* exit = addExitButton(*root, 5, 0, STANDARD_DONE_HELP);
    exit->setToolTipStatus("");
}

void openWeatherBriefing()
{
    if (advancedRulesAreOff())
        return;
    pushDialog(std::make_shared<WeatherDialog>());
}
