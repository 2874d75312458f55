// The mini-map as a map-side panel in the bottom-left corner, and the large mini-map a double click
// on it opens in the middle of the screen. Both host the mini-map of graphics/microview.h.
#pragma once

#include "graphics/map_geometry.h"
#include "mapview/microview.h"
#include "ui/base_dialog.h"
#include "ui/decorations.h"

// The draw area of the mini-map: it shows the mini-map's own cursor (the scroll arrows).
class MicroviewDrawArea : public CustomDrawComponent {
public:
    const platform::Cursor* getCursor() const override;
    const platform::Cursor* shape = nullptr;
};

// The size of the large view's draw area for a usable area and a map: the whole map with its
// frame when it fits, never more than the usable area less 100.
LayoutSize bigMicroviewSize(LayoutSize usable, int largestColumn, int largestRow);

class MapPanelMicroview : public BaseDialog {
public:
    static constexpr int kDialogId = 39;
    // The layouts give the mini-map 160 by 160 pixels; the draw area adds 4 on each side.
    static constexpr int kMicroviewSize = 160;

    // Centred on (column, row) at its first visible draw when `centrePending`.
    MapPanelMicroview(int column, int row, bool centrePending);
    ~MapPanelMicroview() override;
    int dialogId() const override { return kDialogId; }
    bool handleKey(int key) override;
    // The frame drawn over the picture spans the view: presented whole.
    void presentDialogWithin(const platform::Rect&) override;
    // The view's frame is drawn over the picture as it is presented.
    bool pictureShowsAloneWithin(const platform::Rect&) const override { return false; }
    void buildPanels() override;

    // Bring the panel's picture up to date after the map view or the mini-map changed; each posts
    // the present, except click and presentMicroview, which show the result at once.
    void redrawFrame();
    void redrawFrameDirect();
    void redrawOverlay();
    void redrawMicroview();
    void click(int button, int x, int y);
    void presentMicroview();

    MicroviewDrawArea* drawArea = nullptr;  // in the own tree
    Microview engine;
    bool centrePending;
    int centreColumn;
    int centreRow;

protected:
    // The large view: not the mini-map the map view follows.
    MapPanelMicroview(int column, int row, bool centrePending, const DialogSettings& settings);

    // The draw area's frame size.
    virtual LayoutSize frameSize() const;
    void buildTree(const char* rootName, LayoutSize frame);
    void drawMiniMap(const CustomDrawComponent& area, int originX, int originY);
    bool hover();
    // The pointer (client coordinates) of a point relative to the draw area.
    LayoutPoint clientPoint(int x, int y) const;
    void repaintDuringScroll();
    // A click of the small view at a client point.
    void clickAt(int button, LayoutPoint point);

private:
    // The engine draws only between these; elsewhere it has no target.
    DrawContext* engineDc = nullptr;
    friend class EngineTarget;
};

class BigMapPanelMicroview : public MapPanelMicroview {
public:
    static constexpr int kDialogId = 8;

    BigMapPanelMicroview(int column, int row, bool centrePending);
    ~BigMapPanelMicroview() override;
    int dialogId() const override { return kDialogId; }
    bool handleKey(int key) override;
    void buildPanels() override;

protected:
    LayoutSize frameSize() const override;
    void bigClickAt(LayoutPoint point);
};

// The small panel while it is on the dialog stack, or null.
std::shared_ptr<MapPanelMicroview> microviewPanel();
// Opens the large view on the hex at the mini-maps' centre (the menu key's way).
void openBigMicroview();
