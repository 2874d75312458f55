// The main window's client rectangle as the dialogs see it: roots are centred in it and panels
// are kept inside it.
#pragma once

struct ScreenBounds {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
};
// From the client size the shell keeps at every layout of the window.
ScreenBounds screenBounds();
