/*
 * Shows message boxes one after another in a DialogApp and saves one picture for each pair of
 * language and type, such as "message-box-10" for type 10.
 */
#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "platform/runtime/Bitmap.h"
#include "toolkit/core/VeskGlobal.h"
#include "ui/DialogApp.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

// Every type of message box over the blur of a scene, in each language.
TEST(Shots, MessageBoxes) {
    // The types are not a full range: 9, 13 and 14 are left out.
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 15, 16, 17, 18, 19};
    // This array and the messages are indexed like Shots::LANGUAGES, so the three must keep the
    // same order and length.
    const char* languageClasses[] = {"", "en", "tw"};
    const char* messages[] = {"通信に失敗しました。\n電波の良い所で再度お試しください。",
                              "The connection failed.\nPlease try again where the signal is good.",
                              "連線失敗。\n請在訊號良好的地方再試一次。"};
    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        DialogApp dialogs({}, languageClasses[language], true);
        VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
        dialogs.standOnScene();
        for (const int type : types) {
            const auto box = MessageDialog::show(type, messages[language]);
            dialogs.settle();
            Shots::save(dialogs.app, Shots::LANGUAGES[language], "message-box-" + std::to_string(type));
            box->removeFromParent(true);
            // The box was taken off directly, so the blur is switched off here before the next box
            // appears.
            Engine::blurScene(false);
        }
    }
}

}  // namespace
}  // namespace zubrix
