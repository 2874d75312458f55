// The program's own menu model: items changed by command id, across submenus.
#include "platform/menu_model.h"

#include <algorithm>

namespace platform {

namespace {

// Change stamps grow across all menus, so the newest stamp in a tree tells of any change in it.
std::uint64_t nextStamp()
{
    // The first stamp handed out is 1, so an ownRevision_ of 0 means a menu that has not been
    // changed yet.
    static std::uint64_t stamp = 0;
    return ++stamp;
}

// Cuts a UTF-8 text to the limit without splitting a character.
std::string limitedText(const std::string& text)
{
    if (text.size() <= menuTextLimit)
        return text;
    std::size_t end = menuTextLimit;
    // text[end] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the cut
    // would fall inside a character, so it moves back to that character's lead byte. A two-byte
    // character at 16383 and 16384 is thus dropped whole, leaving 16383 bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

MenuItem commandItem(int id, const std::string& text, std::uint32_t flags)
{
    MenuItem item;
    item.kind = MenuItem::Kind::command;
    item.id = id;
    item.text = limitedText(text);
    item.checked = (flags & menuChecked) != 0;
    item.radio = (flags & menuRadio) != 0;
    // Either flag alone disables the item; the model does not keep which one it was.
    item.enabled = (flags & (menuGrayed | menuDisabled)) == 0;
    item.columnBreak = (flags & menuColumnBreak) != 0;
    return item;
}

}  // namespace

std::shared_ptr<Menu> Menu::create()
{
    return std::make_shared<Menu>();
}

void Menu::appendItem(int id, const std::string& text, std::uint32_t flags)
{
    items_.push_back(commandItem(id, text, flags));
    ownRevision_ = nextStamp();
}

void Menu::appendSeparator(std::uint32_t flags)
{
    MenuItem item;
    item.kind = MenuItem::Kind::separator;
    item.columnBreak = (flags & menuColumnBreak) != 0;
    items_.push_back(item);
    ownRevision_ = nextStamp();
}

// The submenu is shared, not copied, so later changes made through the caller's pointer show here
// too. A null submenu becomes an empty menu. Menus must not contain themselves, even indirectly,
// because menuHolding and revision recurse without a depth limit.
void Menu::appendSubmenu(const std::string& text, std::shared_ptr<Menu> submenu, std::uint32_t flags)
{
    MenuItem item = commandItem(0, text, flags);
    item.kind = MenuItem::Kind::submenu;
    item.submenu = submenu ? std::move(submenu) : Menu::create();
    items_.push_back(std::move(item));
    ownRevision_ = nextStamp();
}

void Menu::clear()
{
    items_.clear();
    // The fresh stamp is higher than any in the dropped submenus, so revision rises although their
    // stamps no longer count.
    ownRevision_ = nextStamp();
}

// The pointer leads into the holder's vector, so appending to or clearing that menu can invalidate
// it. Whoever changes the item must also stamp its holder.
MenuItem* Menu::findMutable(int id)
{
    Menu* holder = menuHolding(id);
    if (holder == nullptr)
        return nullptr;
    for (MenuItem& item : holder->items_)
        if (item.kind == MenuItem::Kind::command && item.id == id)
            return &item;
    return nullptr;
}

// Returns the menu rather than the item, so that callers can stamp it or walk the item's siblings.
// A submenu is searched before the items after it, so its command 5 wins over a later command 5 at
// this level.
Menu* Menu::menuHolding(int id)
{
    for (MenuItem& item : items_) {
        if (item.kind == MenuItem::Kind::command && item.id == id)
            return this;
        if (item.kind == MenuItem::Kind::submenu && item.submenu)
            if (Menu* found = item.submenu->menuHolding(id))
                return found;
    }
    return nullptr;
}

bool Menu::checkItem(int id, bool checked)
{
    Menu* holder = menuHolding(id);
    MenuItem* item = holder != nullptr ? holder->findMutable(id) : nullptr;
    if (item == nullptr)
        return false;
    item->checked = checked;
    // The stamp is renewed even when the value stays the same.
    holder->ownRevision_ = nextStamp();
    return true;
}

bool Menu::checkRadioItem(int first, int last, int checkId)
{
    Menu* holder = menuHolding(checkId);
    // An absent checkId, or one outside first..last, changes nothing.
    if (holder == nullptr || checkId < first || checkId > last)
        return false;
    for (MenuItem& item : holder->items_) {
        if (item.kind != MenuItem::Kind::command || item.id < first || item.id > last)
            continue;
        item.checked = item.id == checkId;
        // Only the chosen item gains the radio flag; the others lose their check but keep the flag
        // they had. For 10..12 with 11 chosen, 10 and 12 are unchecked and 11 is checked with a
        // radio mark.
        item.radio = item.id == checkId ? true : item.radio;
    }
    holder->ownRevision_ = nextStamp();
    return true;
}

bool Menu::enableItem(int id, bool enabled)
{
    Menu* holder = menuHolding(id);
    MenuItem* item = holder != nullptr ? holder->findMutable(id) : nullptr;
    if (item == nullptr)
        return false;
    item->enabled = enabled;
    holder->ownRevision_ = nextStamp();
    return true;
}

bool Menu::setItemText(int id, const std::string& text)
{
    Menu* holder = menuHolding(id);
    MenuItem* item = holder != nullptr ? holder->findMutable(id) : nullptr;
    if (item == nullptr)
        return false;
    // Cut as on appending, so replacing a text cannot exceed the limit.
    item->text = limitedText(text);
    holder->ownRevision_ = nextStamp();
    return true;
}

const MenuItem* Menu::findItem(int id) const
{
    // The cast is sound because findMutable only searches, and the result is const again.
    return const_cast<Menu*>(this)->findMutable(id);
}

bool Menu::isChecked(int id) const
{
    const MenuItem* item = findItem(id);
    // An absent id reads as unchecked, and in isEnabled as disabled.
    return item != nullptr && item->checked;
}

bool Menu::isEnabled(int id) const
{
    const MenuItem* item = findItem(id);
    return item != nullptr && item->enabled;
}

std::uint64_t Menu::revision() const
{
    // With an own stamp of 4 and a submenu stamped 9, the result is 9.
    std::uint64_t newest = ownRevision_;
    for (const MenuItem& item : items_)
        if (item.submenu)
            newest = std::max(newest, item.submenu->revision());
    return newest;
}

std::string menuTextWithoutMnemonic(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // Pairs are taken from the left: "A&&&B" gives "A&B", the third mark being a mnemonic.
            // A lone "&" at the end is dropped.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace platform
