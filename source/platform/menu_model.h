// The program's own menu model: items with command ids, "&" mnemonics, checks, radio marks,
// greyed items, separators and submenus, changed by command id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Menu;

struct MenuItem {
    enum class Kind { command, separator, submenu };
    Kind kind = Kind::command;
    int id = 0;                     // the WM_COMMAND id (command items)
    std::string text;               // UTF-8; "&" marks the mnemonic, "&&" a literal "&"
    bool checked = false;
    bool radio = false;             // shown with a radio mark instead of a tick
    bool enabled = true;            // false: greyed and not selectable
    bool columnBreak = false;       // a popup starts a new column with this item
    std::shared_ptr<Menu> submenu;  // submenu items
};

// Flags for appendItem, with the values the menu resources used.
inline constexpr std::uint32_t menuGrayed = 0x0001;
inline constexpr std::uint32_t menuDisabled = 0x0002;
inline constexpr std::uint32_t menuChecked = 0x0008;
inline constexpr std::uint32_t menuRadio = 0x0200;
inline constexpr std::uint32_t menuColumnBreak = 0x0020;  // a new column, with a dividing line

// Longest item text kept; longer texts are cut (at a character boundary).
inline constexpr std::size_t menuTextLimit = 16384;

// A menu bar or a popup menu. Changes by id reach into submenus; ids that are absent are ignored.
class Menu {
public:
    static std::shared_ptr<Menu> create();

    void appendItem(int id, const std::string& text, std::uint32_t flags = 0);
    void appendSeparator(std::uint32_t flags = 0);
    void appendSubmenu(const std::string& text, std::shared_ptr<Menu> submenu, std::uint32_t flags = 0);
    void clear();

    // Returns true when an item with the id was found (the first one, depth first).
    bool checkItem(int id, bool checked);
    // Marks `checkId` as the chosen radio item among the items with ids first..last in the menu
    // (or submenu) that holds checkId; the others in that range lose their mark.
    bool checkRadioItem(int first, int last, int checkId);
    bool enableItem(int id, bool enabled);
    bool setItemText(int id, const std::string& text);

    const MenuItem* findItem(int id) const;
    bool isChecked(int id) const;
    bool isEnabled(int id) const;

    const std::vector<MenuItem>& items() const { return items_; }
    // Increases with every change of this menu or of a submenu, so a shown copy knows when to
    // be rebuilt.
    std::uint64_t revision() const;

private:
    MenuItem* findMutable(int id);
    Menu* menuHolding(int id);

    std::vector<MenuItem> items_;
    std::uint64_t ownRevision_ = 0;
};

// The text without its mnemonic marks ("&File" -> "File", "A&&B" -> "A&B").
std::string menuTextWithoutMnemonic(const std::string& text);

}  // namespace platform
