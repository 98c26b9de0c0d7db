/*
 * Checks that an element stays usable after the root it was taken from is gone, that looking up
 * something missing gives a false, empty element, and that malformed documents and numbers throw
 * std::runtime_error.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/runtime/Xml.h"

namespace zubrix {
namespace {

TEST(Xml, ReadsElementsAttributesAndTextAndKeepsTheDocumentAlive) {
    Xml emitter;
    {
        const Xml root = Xml::parse(R"(<font><info face="m" size="+32"/><chars count="2">
            <char id="65" x="1.5e1"/><!-- note --><char id="66"/>text</chars><label><![CDATA[a<b]]></label></font>)");
        // Copied out of the block, so each check after the block runs with root destroyed and
        // relies on the element keeping the parsed document alive.
        emitter = root.child("chars");
        EXPECT_EQ(root.name(), "font");
        EXPECT_EQ(root.child("info").number("size"), 32);
        EXPECT_EQ(root.child("label").text(), "a<b");
    }
    ASSERT_TRUE(emitter);
    const auto chars = emitter.children("char");
    ASSERT_EQ(chars.size(), 2u);
    // The comment between the two elements and the text after them do not count as children.
    EXPECT_EQ(emitter.children().size(), 2u);
    EXPECT_EQ(chars[0].number("x"), 15);
    EXPECT_EQ(chars[1].number("x", 7), 7);
    EXPECT_EQ(chars[1].attribute("id"), "66");
    EXPECT_FALSE(chars[1].hasAttribute("x"));
}

TEST(Xml, NoElementIsFalseAndEmptyAndBadInputThrows) {
    const Xml none = Xml::parse("<a n='1,5' i='inf' h='0x10'/>").child("missing");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.attribute("x"), "");
    EXPECT_TRUE(none.children().empty());
    EXPECT_FALSE(none.child("y"));

    const Xml a = Xml::parse("<a n='1,5' i='inf' h='0x10'/>");
    // A decimal comma, an infinity and a hexadecimal figure are refused, though common number
    // parsers take some of them in whole or in part.
    for (const char* name : {"n", "i", "h"}) EXPECT_THROW(a.number(name), std::runtime_error) << name;
    for (const char* text : {"", "<a>", "<a></b>", "text only"})
        EXPECT_THROW(Xml::parse(text), std::runtime_error) << text;
}

}  // namespace
}  // namespace zubrix
