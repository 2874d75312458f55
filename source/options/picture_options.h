// The player's options that change how pictures are loaded and drawn. The options ini fills them
// at start-up; until then they hold the defaults.
#pragma once

struct PictureOptions {
    int pngSupport = 1;              // "PNGSupport": 0 lets a found PNG win over any BMP
    int brightness = 100;            // "brightness": value percent, 0..1000 (0 or 100: unchanged)
    int contrast = 100;              // "contrast": saturation percent, 0..1000 (0 or 100: unchanged)
    bool smallRam = false;           // "smallram": kept for the options file; pictures need no copy
    int textContrast = 0;            // 0 standard, 1 highlight, 2 maximum (solid boxes, black frame)
    int outerBackgroundAlpha = 255;  // "OuterBackgroundAlpha"
    int innerBackgroundAlpha = 255;  // "InnerBackgroundAlpha"
    int groupBackgroundAlpha = 255;  // "GroupBackgroundAlpha"
    int maxScreenX = 0;              // "MaxScreenX": 0 for the largest screen
    int maxScreenY = 0;              // "MaxScreenY"
};

extern PictureOptions pictureOptions;
