// The fonts and colours ini file: reading it into the fonts and display settings, writing it.
#include "fonts/fonts_ini.h"

#include "fonts/display_settings.h"
#include "fonts/setting_text.h"
#include "base/game_host.h"
#include "base/text_conversion.h"
#include "platform/draw_target.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Moves settings between the ini file and the live fonts and display globals, in both directions.
// The folder and the draw target have to be set before loadFontSettings, which releases the old
// fonts, reads the display settings and then each FontTable entry. Every value passes through
// getIniValue, which adds a missing key with its default, and then through a parser that falls
// back on the same default, and logs it, when the text is unusable. Saving goes the other way:
// writeFontsIni turns the values in force back into text for a new file.
constexpr std::string_view kStartLog = "Start    :";
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Empty until setFontsIniFolder is called; fontsIniPath then returns an empty path.
std::string iniFolder;
// Where drawing goes: a font read without a target draws nothing at all.
DrawTargetHolder drawTarget = initialDrawDc();

// ----- Font sections -----

// The keys of a font section in the order they are read; a key the file lacks is added directly
// below the section line, so a file made by a read lists them in reverse.
enum FontKey {
    // These values index both kFontKeys and the texts array of readFontEntry, so a new key goes
    // before kFontKeyCount and its row at the same place in kFontKeys.
    kFont, kSize, kWeight, kSpacing, kLineSpacing, kHeightOverride, kWidthOverride, kOffsetXOverride,
    kOffsetYOverride, kBackground, kOutlineWidth, kDropShadowSize, kDropShadowColor, kWindowsFont, kBackColor,
    kOutlineColor, kGoldColor, kSilverColor, kRedColor, kTextColor, kAlternateTextColor, kFontKeyCount
};

struct FontKeyText {
    const char* name;
    // A pointer to member, so that one loop can fetch any key's default from any entry: with kSize
    // and the MapFont entry it yields "8".
    const char* FontEntry::* defaultText;
};

// Rows must follow the order of FontKey. The array size catches a surplus row but not a missing
// one, which would leave null pointers at the end.
constexpr FontKeyText kFontKeys[kFontKeyCount] = {
    {"Font", &FontEntry::Font},
    {"Size", &FontEntry::Size},
    {"Weight", &FontEntry::Weight},
    {"Spacing", &FontEntry::Spacing},
    {"LineSpacing", &FontEntry::LineSpacing},
    {"HeightOverride", &FontEntry::HeightOverride},
    {"WidthOverride", &FontEntry::WidthOverride},
    {"OffsetXOverride", &FontEntry::OffsetXOverride},
    {"OffsetYOverride", &FontEntry::OffsetYOverride},
    {"Background", &FontEntry::Background},
    {"OutlineWidth", &FontEntry::OutlineWidth},
    {"DropShadowSize", &FontEntry::DropShadowSize},
    {"DropShadowColor", &FontEntry::DropShadowColor},
    {"windowsFont", &FontEntry::windowsFont},
    {"BackColor", &FontEntry::BackColor},
    {"OutlineColor", &FontEntry::OutlineColor},
    {"GoldColor", &FontEntry::GoldColor},
    {"SilverColor", &FontEntry::SilverColor},
    {"RedColor", &FontEntry::RedColor},
    {"TextColor", &FontEntry::TextColor},
    {"AlternateTextColor", &FontEntry::AlternateTextColor},
};

// Decimal integers of a font section ("0.5" reads as 0), with the values that still make a
// drawable font. Outside the range, or without a number, the key's default is used.
struct IntegerField {
    FontKey key;
    std::int32_t FontSettings::* field;
    std::int32_t min;
    std::int32_t max;
};

// A number outside its range is replaced, not clamped: Size=500 in [MapFont] gives the default 8,
// not 400.
constexpr IntegerField kIntegerFields[] = {
    {kSize, &FontSettings::Size, -400, 400},  // points; negative asks for a cell height
    {kWeight, &FontSettings::Weight, 0, 1000},
    {kSpacing, &FontSettings::Spacing, -100, 100},
    {kLineSpacing, &FontSettings::LineSpacing, -1000, 1000},
    {kHeightOverride, &FontSettings::HeightOverride, 0, 1000},
    {kWidthOverride, &FontSettings::WidthOverride, 0, 1000},
    {kOffsetXOverride, &FontSettings::OffsetXOverride, -1000, 1000},
    {kOffsetYOverride, &FontSettings::OffsetYOverride, -1000, 1000},
    {kOutlineWidth, &FontSettings::OutlineWidth, -100, 100},
    {kDropShadowSize, &FontSettings::DropShadowSize, -100, 100},
};

struct ColorField {
    FontKey key;
    platform::ColorRef FontSettings::* field;
};

// TextColor and AlternateTextColor are absent because they may be empty; readFontEntry handles
// them on their own.
constexpr ColorField kColorFields[] = {
    {kDropShadowColor, &FontSettings::DropShadowColor},
    {kBackColor, &FontSettings::BackColor},
    {kOutlineColor, &FontSettings::OutlineColor},
    {kGoldColor, &FontSettings::GoldColor},
    {kSilverColor, &FontSettings::SilverColor},
    {kRedColor, &FontSettings::RedColor},
};

void reportUnusable(std::string_view section, std::string_view key, std::string_view text, std::string_view used)
{
    // For Size=abc in [MapFont] the line ends: [MapFont] Size=abc is not usable; "8" is used.
    gameHost().logLine(kStartLog, std::string(kFontsIniName) + ": [" + std::string(section) + "] " + std::string(key)
                                      + "=" + std::string(text) + " is not usable; " + std::string(used)
                                      + " is used");
}

// A setting's value from its text, or from its default text when the text is unusable. The
// defaults are built in and always usable.
template <typename T, typename Read>
T settingValue(std::string_view section, std::string_view key, std::string_view text, std::string_view defaultText,
               Read read)
{
    T value{};
    // The reader both judges the text and fills the value. The default goes through the same
    // reader below, so it has to satisfy the same limits; its result is not checked.
    if (read(text, value))
        return value;
    // Built by appending: GCC's -Wrestrict misfires on a literal + string + literal chain.
    std::string quoted(1, '"');
    quoted.append(defaultText).push_back('"');
    reportUnusable(section, key, text, quoted);
    read(defaultText, value);
    return value;
}

// Font sections and the Unicode offsets pass true for decimalOnly, the tool tip settings false.
std::int32_t integerSetting(std::string_view section, std::string_view key, std::string_view text,
                            std::string_view defaultText, bool decimalOnly, std::int32_t min, std::int32_t max)
{
    return settingValue<std::int32_t>(section, key, text, defaultText,
                                      [&](std::string_view t, std::int32_t& v) {
                                          return readIntegerText(t, decimalOnly, min, max, v);
                                      });
}

platform::ColorRef colorSetting(std::string_view section, std::string_view key, std::string_view text,
                                std::string_view defaultText)
{
    return settingValue<platform::ColorRef>(section, key, text, defaultText, readColorText);
}

// ----- Display settings -----

// A silver written as this exact text is taken as the colour it was meant to be.
constexpr std::string_view kMisorderedSilver = "0xCEFFFF";
// The comparison is with the exact text, letter case included, so "0xceffff" is taken as written.
constexpr std::string_view kSilverMeant = "0xFFFFCE";

// Limits handed to the fraction reader. A scale it refuses becomes the default 1.00, not the
// nearest limit.
constexpr double kMinUiScale = 0.25;
constexpr double kMaxUiScale = 4.0;
constexpr std::int32_t kMaxUnicodeOffset = 1000;

}  // namespace

void setFontsIniFolder(std::string documentFolder)
{
    iniFolder = std::move(documentFolder);
}

// Affects fonts read afterwards; those already configured keep the holder that readFontEntry gave
// them.
void setFontDrawTarget(DrawTargetHolder holder)
{
    drawTarget = holder;
}

// Joins folder and file name, adding a slash only where the folder lacks one. An empty result
// means there is no usable path, either because no folder is set or because the path is too long.
std::string fontsIniPath()
{
    if (iniFolder.empty())
        return {};
    std::string path = iniFolder;
    if (path.back() != '/')
        path += '/';
    path += kFontsIniName;
    if (path.size() > kMaxFontsIniPath) {
        // Loading and saving both ask for the path, so the flag keeps the message to one line per
        // run.
        static bool reported = false;
        if (!reported)
            gameHost().logLine(kStartLog, "The path of " + std::string(kFontsIniName)
                                              + " is too long; the built-in fonts are used and nothing is saved");
        reported = true;
        return {};
    }
    return path;
}

// An empty value counts as missing, so a key left blank in the file is filled with its default.
// The result can therefore be empty only when the default is. Despite its name the call may change
// the ini object.
std::string getIniValue(CIniFile& ini, std::string_view section, std::string_view key, std::string_view defaultText)
{
    std::string value = ini.getIniEntry(key, section);
    if (!value.empty())
        return value;
    ini.setIniEntry(key, defaultText, section);
    return std::string(defaultText);
}

void setIniValue(CIniFile& ini, std::string_view section, std::string_view key, std::string_view value)
{
    ini.setIniEntry(key, value, section);
}

void readDisplaySettings(CIniFile& ini)
{
    // The default stands here and again in the parsing call below, and the two must agree: this
    // one goes into the file when the key is missing, the other is used when the text cannot be
    // read.
    const std::string gold = getIniValue(ini, "Colors", "Gold", "0xEFD814");
    std::string silver = getIniValue(ini, "Colors", "Silver", "0xF5F5F5");
    const std::string red = getIniValue(ini, "Colors", "Red", "0xFF0000");
    const std::string tipColor = getIniValue(ini, "Colors", "ToolTipColor", "0x0C0C0C");
    const std::string tipAlpha = getIniValue(ini, "Colors", "ToolTipAlpha", "204");
    const std::string tipDelay = getIniValue(ini, "Colors", "ToolTipDelay", "10");
    // The file keeps the text it holds; only the colour in use is corrected.
    if (silver == kMisorderedSilver)
        silver = kSilverMeant;

    goldColor = colorSetting("Colors", "Gold", gold, "0xEFD814");
    silverColor = colorSetting("Colors", "Silver", silver, "0xF5F5F5");
    redColor = colorSetting("Colors", "Red", red, "0xFF0000");
    // Kept as a plain number, not a ColorRef, and so read with readColorNumber and written with
    // rrggbbText; the two must stay a pair.
    toolTipColor = settingValue<std::uint32_t>("Colors", "ToolTipColor", tipColor, "0x0C0C0C", readColorNumber);
    toolTipAlpha = integerSetting("Colors", "ToolTipAlpha", tipAlpha, "204", false, 0, 255);
    // No limit beyond the type's own, so negative delays are accepted as well.
    toolTipDelay = integerSetting("Colors", "ToolTipDelay", tipDelay, "10", false, kInt32Min, kInt32Max);

    const std::string scale = getIniValue(ini, "Scaling", "Graphics", "1.00");
    setUiScaleFactor(static_cast<float>(settingValue<double>(
        "Scaling", "Graphics", scale, "1.00",
        [](std::string_view t, double& v) { return readFractionText(t, kMinUiScale, kMaxUiScale, v); })));

    const std::string unicode = getIniValue(ini, "Unicode", "UnicodeFont", "N");
    const std::string offsetX = getIniValue(ini, "Unicode", "UnicodeFontx", "0");
    const std::string offsetY = getIniValue(ini, "Unicode", "UnicodeFonty", "0");
    unicodeTextDrawing = readFlagText(unicode);
    unicodeOffsetX = integerSetting("Unicode", "UnicodeFontx", offsetX, "0", true, -kMaxUnicodeOffset, kMaxUnicodeOffset);
    unicodeOffsetY = integerSetting("Unicode", "UnicodeFonty", offsetY, "0", true, -kMaxUnicodeOffset, kMaxUnicodeOffset);
}

void readFontEntry(DrawTargetHolder holder, CIniFile& ini, const FontEntry& entry)
{
    const std::string_view section = entry.sectionName;
    // All keys are fetched before any is parsed, which adds the missing ones in enum order,
    // whatever order the parsing below takes.
    std::string texts[kFontKeyCount];
    for (int k = 0; k < kFontKeyCount; ++k)
        texts[k] = getIniValue(ini, section, kFontKeys[k].name, entry.*kFontKeys[k].defaultText);
    auto defaultOf = [&](FontKey k) { return std::string_view(entry.*kFontKeys[k].defaultText); };

    // Settings are collected here first, so the font object is not touched until every value has
    // been read.
    FontSettings s;
    s.typeface = texts[kFont];
    for (const IntegerField& f : kIntegerFields)
        s.*f.field = integerSetting(section, kFontKeys[f.key].name, texts[f.key], defaultOf(f.key), true, f.min, f.max);
    s.Background = readFlagText(texts[kBackground]);
    s.windowsFont = readFlagText(texts[kWindowsFont]);
    for (const ColorField& f : kColorFields)
        s.*f.field = colorSetting(section, kFontKeys[f.key].name, texts[f.key], defaultOf(f.key));
    // An empty text colour (only a default can be empty) leaves the font's colour as it was.
    if (!texts[kTextColor].empty())
        s.TextColor = colorSetting(section, "TextColor", texts[kTextColor], defaultOf(kTextColor));
    // For a font whose default is "" this is skipped as long as the file gives no colour.
    if (!texts[kAlternateTextColor].empty())
        s.AlternateTextColor = colorSetting(section, "AlternateTextColor", texts[kAlternateTextColor],
                                            defaultOf(kAlternateTextColor));

    GameFont& font = *entry.gameFont;
    // The platform fonts were made from the old settings and target, so they go before either is
    // replaced.
    font.releaseGdiFonts();
    font.drawDc = holder;
    font.configure(s);
    // The size of the destination is passed so that a section name too long for the array is cut
    // to fit.
    copyUtf8Cut(font.sectionName, sizeof font.sectionName, section);
}

bool loadFontSettings()
{
    // Every font is released before the first is read again. readFontEntry releases its own font
    // too, which covers a call made for a single entry.
    releaseFonts();
    CIniFile ini(fontsIniPath());
    if (ini.readFailed())
        gameHost().logLine(kStartLog, std::string(kFontsIniName)
                                          + " could not be read; the built-in fonts are used and the file is left as it is");
    readDisplaySettings(ini);
    for (const FontEntry& entry : FontTable)
        readFontEntry(drawTarget, ini, entry);
    // The result is that of closing the file, not of the parsing: an unusable value is logged and
    // replaced without making the load fail.
    return ini.close();
}

// Writes what is in force, not what the file held. A spacing of "0.5" was read as 0 and goes out
// as "0", and a replaced unusable text is saved as its default.
void writeFontsIni(CIniFile& ini)
{
    auto number = [](std::int32_t v) { return std::to_string(v); };

    setIniValue(ini, "Colors", "Gold", colorText(goldColor));
    // The corrected silver is saved here, so a misordered text lasts in the file only until the
    // next save.
    setIniValue(ini, "Colors", "Silver", colorText(silverColor));
    setIniValue(ini, "Colors", "Red", colorText(redColor));
    setIniValue(ini, "Colors", "ToolTipColor", rrggbbText(toolTipColor));
    setIniValue(ini, "Colors", "ToolTipAlpha", number(toolTipAlpha));
    setIniValue(ini, "Colors", "ToolTipDelay", number(toolTipDelay));
    setIniValue(ini, "Scaling", "Graphics", fractionText(getUiScaleFactor()));
    setIniValue(ini, "Unicode", "UnicodeFont", flagText(unicodeTextDrawing));
    setIniValue(ini, "Unicode", "UnicodeFontx", number(unicodeOffsetX));
    setIniValue(ini, "Unicode", "UnicodeFonty", number(unicodeOffsetY));

    // Every font the same 21 keys, from the font in force; this order (which differs from the
    // reading order in two pairs) fixes the layout of a saved file.
    for (const FontEntry& entry : FontTable) {
        const GameFont& f = *entry.gameFont;
        const std::string_view section = entry.sectionName;
        setIniValue(ini, section, "Font", f.typeface);
        setIniValue(ini, section, "Size", number(f.Size));
        setIniValue(ini, section, "Weight", number(f.Weight));
        setIniValue(ini, section, "LineSpacing", number(f.LineSpacing));
        setIniValue(ini, section, "Spacing", number(f.Spacing));
        setIniValue(ini, section, "HeightOverride", number(f.HeightOverride));
        setIniValue(ini, section, "WidthOverride", number(f.WidthOverride));
        setIniValue(ini, section, "OffsetYOverride", number(f.OffsetYOverride));
        setIniValue(ini, section, "OffsetXOverride", number(f.OffsetXOverride));
        setIniValue(ini, section, "Background", flagText(f.Background));
        setIniValue(ini, section, "OutlineWidth", number(f.OutlineWidth));
        setIniValue(ini, section, "DropShadowSize", number(f.DropShadowSize));
        setIniValue(ini, section, "DropShadowColor", colorText(f.DropShadowColor));
        setIniValue(ini, section, "windowsFont", flagText(f.isWindowsFont()));
        setIniValue(ini, section, "BackColor", colorText(f.BackColor));
        setIniValue(ini, section, "OutlineColor", colorText(f.OutlineColor));
        setIniValue(ini, section, "GoldColor", colorText(f.GoldColor));
        setIniValue(ini, section, "SilverColor", colorText(f.SilverColor));
        setIniValue(ini, section, "RedColor", colorText(f.RedColor));
        setIniValue(ini, section, "TextColor", colorText(f.TextColor));
        // Written for every font, including those whose default is "", so a later read finds a
        // text here and sets the colour from it.
        setIniValue(ini, section, "AlternateTextColor", colorText(f.AlternateTextColor));
    }
}

// Since the new file starts empty, keys and sections that writeFontsIni does not set are not
// carried over from the old one.
bool saveFontsIni()
{
    // Built from nothing and renamed over the old file when complete: the old file is never
    // emptied first.
    CIniFile ini(fontsIniPath(), CIniFile::Start::Empty);
    writeFontsIni(ini);
    // The caller learns from this result whether the save succeeded, so it should not be dropped.
    return ini.close();
}
