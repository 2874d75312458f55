// The main window's input state the shell keeps and the layers below it read.
#pragma once

// The button of the click being routed: 0 left, 1 right. Set by the shell's click routing.
extern int lastClickButton;
