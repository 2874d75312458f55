// The turn password that a new or freshly started play-by-e-mail game gives both forces.
#pragma once

#include <string>
#include <string_view>

// The setting; "kelvadro" until the options change it. Never logged or shown.
const std::string& defaultTurnPassword();
// Sets it, cut to the 16 bytes a stored turn password holds, without control characters: no one
// types them, and a game record holds the default as text that must not start like a derived form.
void setDefaultTurnPassword(std::string_view password);
