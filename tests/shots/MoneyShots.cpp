/*
 * Opens the ticket dialog and then the coin balance over a scene, with sample data in place of a
 * server's answer, and saves three pictures per language. The user data must be installed before
 * the dialogs are made, and the tickets are closed before the balance opens.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/UserDataWrapper.h"
#include "data/compati/record/TicketDetail.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserMoneyData.h"
#include "platform/runtime/Bitmap.h"
#include "toolkit/core/VeskGlobal.h"
#include "ui/CheckZCDialog.h"
#include "ui/DialogApp.h"
#include "ui/TicketDialog.h"

namespace zubrix {
namespace {

Ref<TicketDetail> detail(std::int32_t id, std::int32_t restLimit, std::int32_t num) {
    auto record = std::make_shared<TicketDetail>();
    record->id = id;
    record->restLimit = restLimit;
    record->num = num;
    return record;
}

// The tickets held, a kind's stacks by time left above them, and the two balances, in each language.
TEST(Shots, Money) {
    const char* languageClasses[] = {"", "en", "tw"};
    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        DialogApp dialogs({}, languageClasses[language], true);
        VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
        dialogs.standOnScene();
        auto user = std::make_shared<UserData>();
        user->moneyData = std::make_shared<UserMoneyData>();
        UserDataWrapper::init(user);
        // The balances are set after init has installed the user whose moneyData was created
        // above.
        UserDataWrapper::setMoney(12500, 850);

        // Six records but four ids: id 1 comes three times, with restLimit 700, 12 and 0, which
        // gives one kind several stacks.
        const auto tickets =
            make<TicketDialog>(std::vector{detail(4, 205, 2), detail(1, 700, 2), detail(1, 12, 1),
                                           detail(1, 0, 1), detail(2, -1, 1), detail(3, -1, 1)},
                               [] {});
        dialogs.settle();
        Shots::save(dialogs.app, Shots::LANGUAGES[language], "tickets");
        tickets->openDetail(tickets->groups().front());
        dialogs.settle();
        Shots::save(dialogs.app, Shots::LANGUAGES[language], "ticket-limits");
        // Back leaves the detail opened above; the ticket dialog itself is closed by procClose,
        // with frames in between for each to finish.
        dialogs.app.pressBack();
        dialogs.settle();
        tickets->procClose();
        dialogs.settle();

        make<CheckZCDialog>([] {});
        dialogs.settle();
        Shots::save(dialogs.app, Shots::LANGUAGES[language], "coin-balance");
    }
}

}  // namespace
}  // namespace zubrix
