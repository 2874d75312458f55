// Bounded operations on the program's fixed-size texts.
#include "base/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::string_view boundedText(const char* field, std::size_t size)
{
    if (size == 0)
        return {};
    // The search leaves out the last byte, so a 132-byte field without a NUL gives 131 characters.
    // The result points into the field and changes with it.
    const void* end = std::memchr(field, 0, size - 1);
    const std::size_t length = end != nullptr ? static_cast<const char*>(end) - field : size - 1;
    return {field, length};
}

void copyBoundedText(char* field, std::size_t size, std::string_view text)
{
    if (size == 0)
        return;
    const std::size_t length = std::min(text.size(), size - 1);
    // memmove, unlike memcpy, allows `text` to be a part of the same field.
    std::memmove(field, text.data(), length);
    field[length] = '\0';
}

std::string shortenText(std::string_view text, int width)
{
    // The lower bound keeps width - 3 from going negative; at 3 a longer text becomes just "...".
    // With width 10, a text of 20 characters keeps 7 and gains the dots.
    width = std::clamp(width, 3, 144);
    std::string result(text.substr(0, kTextSize - 1));
    if (result.size() > static_cast<std::size_t>(width)) {
        result.resize(static_cast<std::size_t>(width - 3));
        result += "...";
    }
    return result;
}

void appendText(char (&text)[kTextSize], std::string_view addition)
{
    const std::string_view current = boundedText(text, kTextSize);
    const std::size_t total = current.size() + addition.size();
    // The limit is 263: 100 and 100 characters are joined and cut to 131, while 131 and 133 make
    // 264 and change nothing.
    if (total > 2 * kTextSize - 1)
        return;
    // `current` is a view of `text`, so the result is put together in a separate string before the
    // field is overwritten.
    std::string joined(current);
    joined += addition;
    copyBoundedText(text, kTextSize, joined);
}

bool replaceFirstSubstring(char (&text)[kTextSize], std::string_view find, std::string_view replacement)
{
    const std::string_view current = boundedText(text, kTextSize);
    // An empty `find` matches at 0, which puts the replacement in front of the text.
    const std::size_t at = current.find(find);
    if (at == std::string_view::npos)
        return false;
    // Joined at full length and cut once, so an occurrence late in the text is replaced too.
    std::string joined(current.substr(0, at));
    joined += replacement;
    joined += current.substr(at + find.size());
    copyBoundedText(text, kTextSize, joined);
    return true;
}

void formatOrdinal(char* buffer, std::size_t size, int n, bool english, std::string_view suffix)
{
    if (size == 0)
        return;
    std::string text = std::to_string(n);
    if (english) {
        if (n >= 4 && n <= 20)
            text += "th";
        else if (n % 10 == 1)
            text += "st";
        else if (n % 10 == 2)
            text += "nd";
        else if (n % 10 == 3)
            text += "rd";
        else
            text += "th";
    } else {
        text += suffix;
    }
    copyBoundedText(buffer, size, text);
}

std::string formatTextV(const char* format, std::va_list args)
{
    // The first vsnprintf call only measures and uses up its list, so it gets a copy and `args`
    // remains for the second.
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // The extra byte takes the terminator that vsnprintf writes, and the last resize drops it
        // again.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
    return text;
}

std::string printfText(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return text;
}

std::string replaceAllInString(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty `from` would be found at the same place forever, as `at` would not advance.
    if (from.empty())
        return std::string(text);
    std::string out;
    std::size_t at = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, at)) {
        out.append(text.substr(at, found - at)).append(to);
        // Continues behind the match in the source text: "aaa" with "aa" replaced by "b" gives
        // "ba".
        at = found + from.size();
    }
    out.append(text.substr(at));
    return out;
}
