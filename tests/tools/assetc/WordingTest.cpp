/*
 * Checks how double-brace wording in SVG and HTML sources is filled for one language, and how the
 * table of texts behind it is read. A placeholder holds either three alternatives, in the order
 * ja, en, tw, or a key that is looked up in the TextTable. Faults in both end in an AssetError
 * that names the file.
 */
#include <gtest/gtest.h>

#include "assetc/AssetError.h"
#include "assetc/TextTable.h"
#include "assetc/Wording.h"

namespace zubrix::assetc {
namespace {

TextTable table() {
    TextTable texts;
    // The ampersand in the English text is there to show that texts from the table are escaped
    // too.
    texts.read("texts/common.json", R"({"shop.sale": {"ja": "セール", "en": "Sale & more", "tw": "特賣"}})");
    return texts;
}

TEST(Wording, FillsEachLanguage) {
    const auto texts = table();
    const std::string source =
        R"(<text font-size="{{32|28|30}}">{{やあ|Hi <you>|你好}} {{shop.sale}}</text>)";
    EXPECT_TRUE(hasWording(source));
    // The braces must touch: a space between them makes plain text.
    EXPECT_FALSE(hasWording("<text>{ {plain} }</text>"));
    EXPECT_TRUE(usesTextKeys(source));
    // Alternatives alone need no table, so they do not count as keys.
    EXPECT_FALSE(usesTextKeys("{{a|b|c}} {{d|e|f}}"));
    EXPECT_EQ(fillWording("f.svg", source, Language::JA, texts),
              R"(<text font-size="32">やあ セール</text>)");
    // The second of 32|28|30 is taken. Both the inline <you> and the ampersand from the table come
    // out escaped, so that they cannot break the markup.
    EXPECT_EQ(fillWording("f.svg", source, Language::EN, texts),
              R"(<text font-size="28">Hi &lt;you&gt; Sale &amp; more</text>)");
    EXPECT_EQ(fillWording("f.svg", source, Language::TW, texts), R"(<text font-size="30">你好 特賣</text>)");
}

TEST(Wording, FaultsNameTheFile) {
    const auto texts = table();
    // Two alternatives, an empty one for the language asked, an unknown key, four alternatives,
    // and a placeholder that is never closed.
    for (const char* source :
         {"{{ja|en}}", "{{ja||tw}}", "{{shop.missing}}", "{{a|b|c|d}}", "<p>{{open</p>"}) {
        try {
            fillWording("html/help.html", source, Language::EN, texts);
            ADD_FAILURE() << source;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), "html/help.html") << source;
        }
    }
}

TEST(TextTable, RefusesATextThatALanguageLacksAndKeysGivenTwice) {
    TextTable texts;
    // This good file stays in the table during all the broken reads, so that a second "x" can
    // clash with it.
    texts.read("texts/a.json", R"({"x": {"ja": "1", "en": "1", "tw": "1"}})");
    // A number or an empty string counts as lacking, just like an absent language.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"y": {"ja": "1", "en": "1"}})", "texts/b.json: text \"y\" lacks \"tw\""},
        {R"({"y": {"ja": "1", "en": 2, "tw": "1"}})", "texts/b.json: text \"y\" lacks \"en\""},
        {R"({"y": {"ja": "", "en": "1", "tw": "1"}})", "texts/b.json: text \"y\" lacks \"ja\""},
        {R"({"x": {"ja": "1", "en": "1", "tw": "1"}})", "texts/b.json: text \"x\" is also in texts/a.json"},
        {R"({"y": {"ja": "1", "en": "1", "tw": "1", "fr": "1"}})",
         "texts/b.json: text \"y\" has a language other than ja, en and tw"},
        {"[1]", "texts/b.json: is not a JSON object"},
    };
    for (const auto& [source, message] : broken) {
        try {
            texts.read("texts/b.json", source);
            ADD_FAILURE() << source;
        } catch (const AssetError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    // A refused file leaves nothing behind: "x" is still readable, and "y" was not added although
    // several of the sources held good texts for it.
    EXPECT_EQ(texts.text("x", Language::TW), "1");
    EXPECT_FALSE(texts.contains("y"));
}

}  // namespace
}  // namespace zubrix::assetc
