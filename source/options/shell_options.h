// The switches the start-up and the window procedure read.
#pragma once

// The options the start-up and the window procedure read (the options file fills them).
struct ShellOptions {
    bool noIntro = false;           // "nointro"
    bool restart300 = false;        // "restart300"
    bool wheelZoomAllowed = true;   // "allowMouseWheelZoom"
    bool debugSwitch = false;       // "marrowby"
};
extern ShellOptions shellOptions;
