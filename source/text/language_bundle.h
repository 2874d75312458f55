// Language bundles: the data-only files "language.dll" and "<scenario>.dll" with texts and menus.
#pragma once

#include "text/menu_definition.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A bundle is an XML file (UTF-8) of this form; nothing in it is ever run:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <ZRVN_LANGUAGE version="1">
//   <strings>
//   <s id="0" v="Version 3.0.0.17"/>          one per text it replaces, by slot number, any order
//   </strings>
//   <menus>                                    as in GameText.xml; any of the seven menus
//   <MENU s="VCR_MENU"> ... </MENU>
//   </menus>
//   </ZRVN_LANGUAGE>
//
// Ids outside the keyed slots are ignored; of two strings with one id the first counts. A file
// that is not such a document (a Windows library of the same name, for one) does not load.
inline constexpr std::string_view kBundleRootName = "ZRVN_LANGUAGE";
inline constexpr int kBundleVersion = 1;
inline constexpr std::string_view kGeneralBundleName = "language.dll";

struct LanguageBundle {
    std::string path;
    std::vector<std::pair<int, std::string>> strings;  // slot, UTF-8 text, in file order
    std::vector<MenuDefinition> menus;                 // those of the seven that it holds
};

// Reads a bundle. False, with `bundle` untouched, when the file is absent or not a bundle; a
// file that is there but not a bundle is logged.
bool readLanguageBundle(const std::string& path, LanguageBundle& bundle);

// Writes the bundle's strings into the text table through the checked slot writer; a text that
// the table refuses keeps the slot's text. Returns the number of slots written.
int applyBundleTexts(const LanguageBundle& bundle);

// The bundle's menu of that name (ignoring case), or nullptr.
const MenuDefinition* bundleMenu(const LanguageBundle& bundle, std::string_view name);
