// Operations of other parts of the program that the formation planning pass calls, held here
// until their own code lands. Each is marked with the part that owns it.
#pragma once

// stand-in until the player options land
// The visibleAI option: with Ctrl held, the map follows the computer's formations.
extern bool visibleAI;
