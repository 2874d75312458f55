// XML helpers: attribute and child lookups, number parsing, malformed files and writing.
#include "base/xml_helpers.h"
#include "files/files_test_support.h"
#include "base/game_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

using files_test::TempFolder;
using files_test::readWholeFile;
using files_test::writeWholeFile;

namespace {

// Small XML texts, given as literals or written to a temporary folder, go through the lookup,
// number, load, save and escape helpers, and the results are compared with exact values. Tests on
// literals use parse, which returns the top element; the caller owns the document, because a node
// is only a handle into it and must not outlive it. Load failures show up as alerts collected by
// the headless host. That list is shared, so the tests that count alerts clear it beforehand and
// leave it empty.
pugi::xml_node parse(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.document_element();
}

}  // namespace

TEST(XmlHelpers, IntegerAttributesFollowTheDecimalRules)
{
    // Two kinds of absence are kept apart: an attribute that does not exist gives the caller's
    // default, -77, while one that exists without leading digits, such as "" or "abc", gives 0.
    // Names match whatever their case, and values too large for 32 bits stop at the nearest bound.
    pugi::xml_document doc;
    const pugi::xml_node e = parse(doc, R"(<UNIT a="12abc" b=" -3" c="" d="abc" e="+5" f="99999999999" g="-99999999999" Mixed="4"/>)");
    struct Case {
        const char* name;
        std::int32_t expected;
    } cases[] = {
        {"a", 12}, {"b", -3}, {"c", 0}, {"d", 0}, {"e", 5}, {"f", INT32_MAX}, {"g", INT32_MIN},
        {"missing", -77}, {"MIXED", 4}, {"mixed", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getIntAttribute(e, c.name, -77), c.expected) << c.name;
    }
    EXPECT_EQ(getIntAttribute(pugi::xml_node(), "a", -77), -77);  // the empty node chains
    EXPECT_EQ(parseDecimalInt("\t\n 42 units"), 42);
    // The sign must touch its digits. The space after the minus ends the number before a digit is
    // seen, so the result is 0 and not -3.
    EXPECT_EQ(parseDecimalInt("- 3"), 0);
}

// Both parsers read the same text but differ out of range. The signed one stops at INT32_MIN and
// INT32_MAX. The unsigned one negates modulo 2^32 while the digits fit in 32 bits, so
// "-2147483649" becomes 4294967296 - 2147483649 = 2147483647, and beyond that it gives 0xFFFFFFFF.
// Leading zeros do not count towards overflow: the 29-digit text is still 12.
TEST(XmlHelpers, SignedAndUnsignedDecimalsSaturateAtTheirOwnBounds)
{
    struct Case {
        const char* text;
        std::int32_t asInt;
        std::uint32_t asUnsigned;
    } cases[] = {
        {" +17x", 17, 17u},
        {"-1", -1, 0xFFFFFFFFu},
        {"2147483647", INT32_MAX, 2147483647u},
        {"2147483648", INT32_MAX, 2147483648u},
        {"-2147483648", INT32_MIN, 2147483648u},
        {"-2147483649", INT32_MIN, 2147483647u},
        {"4294967295", INT32_MAX, 0xFFFFFFFFu},
        {"-4294967295", INT32_MIN, 1u},
        {"4294967296", INT32_MAX, 0xFFFFFFFFu},
        {"-4294967296", INT32_MIN, 0xFFFFFFFFu},  // past 32 bits the sign no longer counts
        {"00000000000000000000000000012", 12, 12u},
        {"", 0, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDecimalInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(parseDecimalUnsigned(c.text), c.asUnsigned) << c.text;
    }
}

TEST(XmlHelpers, StringAttributesAndTheFirstOfTwoNames)
{
    pugi::xml_document doc;
    // "name" equals neither spelling exactly, so both attributes match it without regard to case
    // and document order decides. An attribute with an empty value counts as present and hides the
    // default.
    const pugi::xml_node e = parse(doc, R"(<UNIT Name="First" NAME="Second" Empty=""/>)");
    EXPECT_STREQ(getStringAttribute(e, "name", "x"), "First");
    EXPECT_STREQ(getStringAttribute(e, "empty", "x"), "");
    EXPECT_STREQ(getStringAttribute(e, "missing", "x"), "x");
    // The default is handed back as it is, so a caller can pass null to tell a missing attribute
    // from an empty one.
    EXPECT_EQ(getStringAttribute(pugi::xml_node(), "name", nullptr), nullptr);
}

TEST(XmlHelpers, ChildValuesAndIds)
{
    pugi::xml_document doc;
    const pugi::xml_node e = parse(doc, R"(<FORCE>
        <Strength>42</Strength><NoText/><Blank><![CDATA[]]></Blank><Word>x9</Word>
        <UNIT ID="07" n="a"/><UNIT ID="7" n="b"/><unit ID="7" n="c"/><UNIT id="8" n="d"/>
        <SIDE Kind="Axis"/><SIDE Kind="ALLIES"/>
    </FORCE>)");
    // NoText has no text node at all and yields the default. Blank holds an empty CDATA section,
    // which counts as text and parses to 0, just as "x9" does for want of a leading digit.
    EXPECT_EQ(getChildIntValue(e, "strength", -1), 42);
    EXPECT_EQ(getChildIntValue(e, "NoText", -1), -1);
    EXPECT_EQ(getChildIntValue(e, "Blank", -1), 0);
    EXPECT_EQ(getChildIntValue(e, "Word", -1), 0);
    EXPECT_EQ(getChildIntValue(e, "Missing", -1), -1);

    // The id is compared as text: 7 is looked for as "7", so the earlier element with "07" is
    // passed over although its number is equal. The attribute may be spelt ID or id.
    EXPECT_STREQ(getStringAttribute(findChildById(e, "UNIT", 7), "n", ""), "b");  // not "07", first of two
    EXPECT_STREQ(getStringAttribute(findChildById(e, "UNIT", 8), "n", ""), "d");
    EXPECT_FALSE(findChildById(e, "UNIT", 9));
    // Tag, attribute name and attribute value all match without regard to case, and the value that
    // comes back keeps the spelling of the document.
    EXPECT_STREQ(getStringAttribute(childWithAttribute(e, "side", "kind", "allies"), "Kind", ""), "ALLIES");

    std::vector<std::string> names;
    // The walk steps over the SIDE elements and takes in the lower-case `unit`, in document order.
    // It ends when nextElement returns the empty node, which tests as false.
    for (pugi::xml_node u = childElement(e, "UNIT"); u; u = nextElement(u, "UNIT")) {
        names.push_back(getStringAttribute(u, "n", ""));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    // A lookup that finds nothing returns the empty node, and a lookup on the empty node returns
    // it again, so callers can chain without checking each step.
    EXPECT_FALSE(childElement(childElement(childElement(e, "none"), "deeper"), "deepest"));
}

TEST(XmlHelpers, MalformedFilesAreReportedAndChangeNothing)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string content;
        const char* topTag;
        std::vector<std::string> inText;
    } cases[] = {
        {"unmatched end tag", "<GAME>\n<UNIT>\n</GAME>\n", "GAME", {"Error: Unmatched end tag", "At line 3"}},
        {"unmatched quote", "<GAME a=\"1></GAME>", "GAME", {"Error: Unmatched quote"}},
        {"wrong top tag", "<MAP/>", "GAME", {"Error: First Tag not found", "First Tag should be 'GAME'."}},
        {"empty file", "", "GAME", {"Error: No XML data"}},
        {"text only", "just words", "GAME", {"Error: No elements found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / "bad.gam";
        writeWholeFile(path, c.content);
        // Alerts pile up in the host from case to case, and the check below expects exactly one
        // from this load.
        headlessHost().clear();
        pugi::xml_document doc;
        pugi::xml_node top;
        EXPECT_FALSE(loadXmlDocument(doc, path, c.topTag, top));
        EXPECT_FALSE(top);
        // The document must be empty after a failure even when something was parsed. With the
        // wrong top tag, `<MAP/>` is well-formed XML, so the loader itself has to discard it.
        EXPECT_FALSE(doc.first_child());
        ASSERT_EQ(headlessHost().alerts.size(), 1u);
        EXPECT_EQ(headlessHost().alerts[0].title, "XML Parsing error");
        const std::string& text = headlessHost().alerts[0].text;
        EXPECT_NE(text.find("XML Parsing error inside file '" + path.string() + "'."), std::string::npos) << text;
        for (const std::string& part : c.inText) {
            EXPECT_NE(text.find(part), std::string::npos) << text;
        }
    }
    headlessHost().clear();
    pugi::xml_document doc;
    pugi::xml_node top;
    // A file that cannot be found takes the same route as a broken one: false, and a single alert
    // giving the reason.
    EXPECT_FALSE(loadXmlDocument(doc, folder / "missing.gam", "GAME", top));
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_NE(headlessHost().alerts[0].text.find("Error: File not found"), std::string::npos);
    headlessHost().clear();
}

TEST(XmlHelpers, LineAndColumnOfAnOffsetCountEveryByteBeforeIt)
{
    // Counted one byte at a time: what the error report says of any place in any file.
    const auto walked = [](std::string_view content, std::ptrdiff_t offset) {
        int line = 1;
        int column = 1;
        for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(content.size()); ++i) {
            if (content[static_cast<std::size_t>(i)] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return std::pair(line, column);
    };
    const std::string binary("\0\n\xff\n\n\r\0z", 8);
    const struct {
        std::string_view content;
        std::ptrdiff_t offset;
    } cases[] = {
        {"", 0},          {"", 5},          {"abc", -3},       {"abc", 0},       {"abc", 2},
        {"abc", 3},       {"abc", 99},      {"a\nb", 1},       {"a\nb", 2},       {"a\nb", 3},
        {"\n", 0},        {"\n", 1},        {"\n\n\n", 2},      {"\n\n\n", 3},     {"x\r\ny\n", 4},
        {"x\r\ny\n", 5},   {"one\ntwo\nthree", 9}, {binary, 0},  {binary, 4},      {binary, 8},
    };
    for (const auto& c : cases) {
        // Lines and columns count from 1, so a result left unset shows up as 0.
        int line = 0;
        int column = 0;
        lineAndColumn(c.content, c.offset, line, column);
        EXPECT_EQ(std::pair(line, column), walked(c.content, c.offset))
            << "offset " << c.offset << " of " << c.content.size() << " bytes";
    }
}

TEST(XmlHelpers, ReadsWithOrWithoutByteOrderMarkAndNeverExpandsEntities)
{
    TempFolder folder;
    const auto path = folder / "ok.gam";
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
        // The file says `game` and the load below asks for "GAME": the top tag, too, is matched
        // without regard to case.
        writeWholeFile(path, bom + "<?xml version=\"1.0\"?>\n<game><UNIT ID=\"1\">A &amp; B &#233;</UNIT></game>");
        pugi::xml_document doc;
        pugi::xml_node top;
        ASSERT_TRUE(loadXmlDocument(doc, path, "GAME", top));
        // The predefined entity and the numeric reference are still decoded, character 233 into
        // its two UTF-8 bytes. Only entities declared by the document stay unexpanded.
        EXPECT_STREQ(firstText(childElement(top, "unit")), "A & B \xC3\xA9");
    }
    // an entity bomb stays a few bytes of text
    std::string bomb = "<!DOCTYPE GAME [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        bomb += std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
    }
    bomb += "]>\n<GAME>&j;&j;&j;</GAME>";
    writeWholeFile(path, bomb);
    headlessHost().clear();
    pugi::xml_document doc;
    pugi::xml_node top;
    // Either outcome is accepted: the load succeeds with short text, or it is refused with one
    // alert. An element without text gives a null pointer, which counts as length 0 so that strlen
    // is not called on it.
    if (loadXmlDocument(doc, path, "GAME", top)) {
        const char* text = firstText(top);
        EXPECT_LT(text == nullptr ? 0 : std::strlen(text), 100u);
    } else {
        EXPECT_EQ(headlessHost().alerts.size(), 1u);
    }
    headlessHost().clear();
}

TEST(XmlHelpers, WritesUtf8WithDeclarationTabsAndEscapes)
{
    TempFolder folder;
    const auto path = folder / "out.gam";
    pugi::xml_document doc;
    pugi::xml_node game = doc.append_child("GAME");
    pugi::xml_node unit = game.append_child("UNIT");
    unit.append_attribute("NAME") = "A<B & \"C\" \xC3\xA9";
    // The formatted string is a temporary that lives until the end of this statement. That is long
    // enough, because pugixml copies the value into the document.
    unit.append_attribute("ID") = formatText("%d", 7).c_str();
    unit.append_child(pugi::node_pcdata).set_value("x > y");
    ASSERT_EQ(saveXmlDocument(doc, path), kXmlSaved);

    const auto bytes = readWholeFile(path);
    const std::string text(bytes.begin(), bytes.end());
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // opening bytes: byte order mark, declaration, then the first child indented by one tab.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GAME>\n\t<UNIT ", 0), 0u) << text;
    EXPECT_NE(text.find("NAME=\"A&lt;B &amp; &quot;C&quot; \xC3\xA9\""), std::string::npos) << text;

    pugi::xml_document back;
    pugi::xml_node top;
    // Loading the saved file must undo the escaping exactly, in the attribute as well as in the
    // text.
    ASSERT_TRUE(loadXmlDocument(back, path, "GAME", top));
    EXPECT_STREQ(getStringAttribute(childElement(top, "UNIT"), "NAME", ""), "A<B & \"C\" \xC3\xA9");
    EXPECT_STREQ(firstText(childElement(top, "UNIT")), "x > y");

    // a document with its own declaration keeps it
    pugi::xml_document declared;
    pugi::xml_node decl = declared.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    declared.append_child("SIDE");
    ASSERT_EQ(saveXmlDocument(declared, path), kXmlSaved);
    const auto again = readWholeFile(path);
    // The declaration comes out as it was given, without an added encoding and without a second
    // declaration in front. The byte order mark is written all the same.
    EXPECT_EQ(std::string(again.begin(), again.end()), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<SIDE />\n");

    // The parent folder does not exist. Saving does not create it and reports through its result
    // that the file could not be opened.
    EXPECT_EQ(saveXmlDocument(doc, folder / "missing" / "x.gam"), kXmlCannotOpen);
}

TEST(XmlHelpers, FormattingAndEscaping)
{
    EXPECT_EQ(formatText("%d-%X-%s", -12, 255, "ok"), "-12-FF-ok");
    EXPECT_EQ(formatText("%s", std::string(3000, 'x').c_str()).size(), 3000u);  // no 1000-byte cut
}

// The two modes differ only below 0x20. `dropped` removes control characters but keeps tab,
// carriage return and line feed; `shownAsQuestionMarks` turns those three into question marks as
// well. Markup characters are escaped the same way in both, and 0x7F and the bytes of UTF-8
// characters pass through unchanged.
TEST(XmlHelpers, EscapingDropsOrMarksControlCharacters)
{
    using enum XmlControlCharacters;
    struct Case {
        // A std::string and not a C string, because two cases contain a zero byte. Their six bytes
        // lose three control characters and become "xyz", or keep their length as "x?y?z?".
        std::string text;
        XmlControlCharacters controls;
        std::string expected;
    } cases[] = {
        {"a<b>&\"'", dropped, "a&lt;b&gt;&amp;&quot;&apos;"},
        {"a<b>&\"'", shownAsQuestionMarks, "a&lt;b&gt;&amp;&quot;&apos;"},
        {"K\xC3\xBCrassier \x7F", dropped, "K\xC3\xBCrassier \x7F"},
        {"K\xC3\xBCrassier \x7F", shownAsQuestionMarks, "K\xC3\xBCrassier \x7F"},
        {"a\r\n\tb", dropped, "a\r\n\tb"},
        {"a\r\n\tb", shownAsQuestionMarks, "a???b"},
        {std::string("x\x01y\x1Fz\0", 6), dropped, "xyz"},
        {std::string("x\x01y\x1Fz\0", 6), shownAsQuestionMarks, "x?y?z?"},
        {"\x1F&", shownAsQuestionMarks, "?&amp;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlEscapedText(c.text, c.controls), c.expected) << c.text << " " << static_cast<int>(c.controls);
    }
}
