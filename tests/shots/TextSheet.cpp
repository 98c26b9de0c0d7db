/*
 * Draws one sheet of sample lines for each language, each line showing one text style on a grey
 * band. A table holds the styles and wordings; the loop makes a field from each row and stacks
 * them downwards. The sheet is saved through the harness overload, so faults in the drawn texts
 * also fail the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Shots.h"
#include "platform/display/Display.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// One row of the sheet: a style, and its sample in each language.
struct Line {
    std::string font;
    double size;
    std::uint32_t color;
    bool outline;
    std::string ja, en, tw;
};

// The text styles of the game in each language: weights, sizes, outlines and colour markup.
TEST(Shots, TextSheet) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    const std::vector<Line> lines = {
        {"std_bold", 56, 0xFF5722, true, "クレーンゲーム", "Crane Game", "夾娃娃機"},
        {"std", 36, 0x6C2813, false, "景品をゲットしよう！", "Win a prize!", "贏取獎品吧！"},
        {"std_thin", 28, 0x6C2813, false, "ぬいぐるみ・フィギュア・お菓子", "Plushies, figures and snacks",
         "絨毛玩偶、公仔和零食"},
        {"std_thinner", 24, 0x6C2813, false,
         "残りのコインは@[FFC83D]1,250@[]枚です。アームを動かして、ボタンで止めてね。",
         "You have @[FFC83D]1,250@[] coins left. Move the arm, then press the button to drop it.",
         "剩餘代幣為@[FFC83D]1,250@[]枚。移動機械臂，再按下按鈕吧。"},
        {"num1", 64, 0xFFC83D, true, "0123456789", "0123456789", "0123456789"},
    };
    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        // Set before the harness starts, so its package lookups go to the temporary folder from
        // the beginning.
        Folders::setPackage(testing::TempDir());
        Harness app;
        VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
        // Over the boot's loading pop-up, so that the sheet shows the text alone.
        const auto& stage = *app.display().stage();
        app.display().stage()->addChild(make<Quad>(stage.stageWidth(), stage.stageHeight(), 0xFFF6E9));
        // The top of the next row. A row takes 2.6 times its text size plus a gap of 24: size 56
        // takes 169.6, so the second row starts at 209.6. The five rows end at 700.8, inside the
        // 1136 height.
        double y = 40;
        for (const auto& line : lines) {
            const std::string& text = language == 0 ? line.ja : language == 1 ? line.en : line.tw;
            const auto field =
                make<ColorTextField>(560, line.size * 2.6, text, line.font, line.size, line.color);
            field->setBasefont(line.font);
            if (line.outline) {
                field->setOutline(true);
                field->setOutlineColor(0x6C2813);
            }
            field->setPosition(40, y);
            // The band has the same box as the field and is added before it, so it shows the
            // field's bounds behind the text.
            const auto band = make<Quad>(560, line.size * 2.6, 0xF2F2F2);
            band->setPosition(40, y);
            app.display().stage()->addChild(band);
            app.display().stage()->addChild(field);
            y += line.size * 2.6 + 24;
        }
        Shots::save(app, Shots::LANGUAGES[language], "text-sheet");
    }
}

}  // namespace
}  // namespace zubrix
