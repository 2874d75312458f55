// The title (entry) screen as a click reaches it.
#pragma once

// A click the window routed on the entry screen (button 0 left, 1 right).
void titleScreenClick(int button);
