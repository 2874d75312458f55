// Components that show game pictures: equipment silhouettes, the 3d image of the image selector,
// the icons of the editor palette, the tabs of tabbed dialogs and the cells of the combat chart.
#pragma once

#include <optional>

#include "ui/button_components.h"

#include <memory>
#include <string>

class GameFont;

// The silhouette of an equipment type of the table.
class EquipmentButtonComponent : public BaseButtonComponent {
public:
    explicit EquipmentButtonComponent(int equipmentIndex);
    const char* typeName() const override { return "EquipmentButtonComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    int equipmentIndex;
};

// Silhouette `iconNumber` of "equipment256": column-major, 15 to a column.
class EquipmentIconComponent : public BaseButtonComponent {
public:
    EquipmentIconComponent(int id, int iconNumber);
    const char* typeName() const override { return "Icon"; }
    void draw(int parentX, int parentY, int layer) override;

    int iconNumber;
    int iconX;
    int iconY;
};

// A 50 x 20 piece of "equipment256" at a source position.
class IconComponent : public BaseComponent {
public:
    IconComponent(int iconX, int iconY);
    const char* typeName() const override { return "Icon"; }
    void draw(int parentX, int parentY, int layer) override;

    int iconX;
    int iconY;
};

// The 3d image the image selector shows, centred on (480, 140) of the dialog.
class D3IconComponent : public BaseButtonComponent {
public:
    explicit D3IconComponent(int imageIndex);
    const char* typeName() const override { return "3D_Icon"; }
    void draw(int parentX, int parentY, int layer) override;

    int imageIndex;
    int drawX = 0;
    int drawY = 0;
    int drawWidth = 0;
    int drawHeight = 0;
    int sourceX = 0;
    int sourceY = 0;
};

// A 31 x 31 unit icon of the editor's palette: icon % 128 the symbol, icon / 128 the colours.
class IconPaletteButtonComponent : public BaseButtonComponent {
public:
    explicit IconPaletteButtonComponent(int paletteIcon);
    const char* typeName() const override { return "IconPaletteButtonComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    int paletteIcon;
};

class TabbarComponentHorizontal : public BaseButtonComponent {
public:
    TabbarComponentHorizontal(const std::string& caption, const char* name);
    const char* typeName() const override { return "TabbarComponentHorizontal"; }
    void draw(int parentX, int parentY, int layer) override;

    std::string caption;
    bool isSelectedTab = false;
};

class TabbarComponentVertical : public BaseButtonComponent {
public:
    // A selected tab draws in layer 1, over its neighbours.
    TabbarComponentVertical(const std::string& caption, bool isSelectedTab);
    const char* typeName() const override { return "TabbarComponentVertical"; }
    void draw(int parentX, int parentY, int layer) override;

    std::string caption;
    bool isSelectedTab;
    int captionHeight = 0;
};

// The chart cells' condensed bold face: the button font's settings with the chart's face, size
// and weight. Made once for a chart and shared by all its cells, so drawing a cell switches no
// platform font; a cell's own colour and shadow are only values set before it draws.
class ChartCellFont {
public:
    ChartCellFont(int size, int weight);
    ~ChartCellFont();
    ChartCellFont(const ChartCellFont&) = delete;
    ChartCellFont& operator=(const ChartCellFont&) = delete;

    // The face with a cell's text colour (0x00BBGGRR) and black drop shadow, or with the button
    // font's own colour when the cell has none.
    GameFont& forCell(std::optional<unsigned> textColour, int dropShadow);
    int size() const { return size_; }
    int weight() const { return weight_; }

private:
    int size_;
    int weight_;
    std::unique_ptr<GameFont> font_;
    unsigned plainColour_ = 0;
    bool plainHasColour_ = false;
    unsigned plainShadowColour_ = 0;
    int plainShadow_ = 0;
    int plainOffsetY_ = 0;
};

// An opaque coloured cell with its text centred in a condensed bold face.
class CombatChartCellComponent : public BaseButtonComponent {
public:
    CombatChartCellComponent(unsigned cellColour, int cellWidth, int fontSize, int fontWeight, bool extendHeight,
                             bool extendWidth, const std::string& cellText, const char* name);
    const char* typeName() const override { return "CombatChartCellComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    unsigned cellColour;      // 0xRRGGBB
    // The combat chart's own text colour (0x00BBGGRR, as fonts take it) and black drop shadow;
    // other cells keep the font's colour.
    std::optional<unsigned> textColour;
    int dropShadow = 0;
    int cellWidth;
    int cellHeight = 24;
    int fontSize;
    int fontWeight;
    std::string cellText;
    // The face shared by the chart's cells; a cell without one makes its own on first drawing.
    std::shared_ptr<ChartCellFont> font;
};
