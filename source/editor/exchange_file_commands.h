// The exchange-file commands of the editors' File menus: the XML map (".mml") and game (".gam")
// saved and opened through the platform's file dialogs, and the equipment (".eqp") saved.
#pragma once

#include "platform/window_types.h"

enum class ExchangeFile { MapXml, GameXml, EquipmentXml };
void saveExchangeFile(ExchangeFile file);
void openExchangeFile(ExchangeFile file);

// Each asks for a file and writes or reads it. False when cancelled or when the file could not be
// written or read (the writer and reader tell the player why). After a read the screen is redrawn
// and presented.
bool saveMapExchangeFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool saveGameExchangeFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool openMapExchangeFile(platform::WindowHandle owner = platform::WindowHandle::none);
bool openGameExchangeFile(platform::WindowHandle owner = platform::WindowHandle::none);
// The equipment table as the units database; a file that cannot be written is reported.
bool saveEquipmentExchangeFile(platform::WindowHandle owner = platform::WindowHandle::none);
