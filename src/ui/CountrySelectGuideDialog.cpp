/*
 * Leads the player through a chain of callbacks from choice to registration. build wires the
 * country button to selectCountry and the OK button to procOk, which asks for confirmation and
 * passes a "yes" to register_. procOk takes processNow, and it stays taken across the messages and
 * the request. A path that returns to the guide has to release it, or OK would stay dead.
 */
#include "ui/CountrySelectGuideDialog.h"

#include <utility>

#include "data/GameSetting.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CountryInfo.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "util/StringUtil.h"

namespace zubrix {

CountrySelectGuideDialog::CountrySelectGuideDialog(std::vector<Ref<CountryInfo>> countryInfos,
                                                   std::int32_t defaultCountryId, Callback loginAgain)
    : CountryChoiceDialog(std::move(countryInfos), defaultCountryId), loginAgain(std::move(loginAgain)) {}

void CountrySelectGuideDialog::init() {
    CountryChoiceDialog::init();
    // Until its layout arrives the request holds the guide; from its show on, the pop-up layer does.
    Engine::setupLayout(LAYOUT, [self = refOf(this)](const LayoutResult& result) {
        // The guide can be disposed while its layout is still loading; the reference keeps the
        // object valid but does not make it usable.
        if (!self->isDisposed()) self->build(result);
    });
}

void CountrySelectGuideDialog::build(const LayoutResult& result) {
    sprite = as<Sprite>(result.object);
    if (!sprite) return;
    setPartText("txtDesc", GameSetting::getUIText("need.select.country"));
    setPartText("titleCountry", GameSetting::getUIText("common.country"));
    // A country may already be set when the layout arrives; its name then takes the place of the
    // prompt.
    setPartText("txtCountry",
                countryInfo ? countryInfo->name : GameSetting::getUIText("please.select.country"));
    setPartText("txtOk", GameSetting::getUIText("common.ok"));
    if (const auto country = DisplayUtil::find(*sprite, "btnCountry")) {
        country->addEventListener(Event::TRIGGERED, this, [this](Event&) { selectCountry(); });
    }
    if (const auto ok = DisplayUtil::find(*sprite, "btnOk"))
        ok->addEventListener(Event::TRIGGERED, this, [this](Event&) { procOk(); });
    show(true);
    // The guide stays until a country is registered.
    Engine::setHardwareBackKeyFunction(*this, [] {});
}

void CountrySelectGuideDialog::procOk() {
    if (processNow || isClosing()) return;
    processNow = true;
    if (!countryInfo) {
        // The lock is released when the message is answered, whatever the button, so OK does
        // nothing while the message is up.
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("please.select.country"),
                            whileAlive([this](int) { processNow = false; }), std::nullopt, std::nullopt,
                            std::nullopt, false, false);
        return;
    }
    const auto question =
        StringUtil::replaceFirst(GameSetting::getUIText("select.country.confirm"), "%1$s", countryInfo->name);
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, question, whileAlive([this](int answer) {
                            // A "yes" passes the lock on to register_ still taken; another answer
                            // gives it back and changes nothing.
                            if (answer == MessageDialog::ANSWER_YES) return register_();
                            processNow = false;
                        }),
                        std::nullopt, std::nullopt, std::nullopt, false, false);
}

// Needs a countryInfo that is not null, which procOk checks before it asks the question.
void CountrySelectGuideDialog::register_() {
    HttpConnector::main().sendRequest(
        PacketUtil::createWithInt(VtvServletConstants::PACKET_SELECT_COUNTRY, countryInfo->id),
        whileAlive([this](const WireValue& answer) {
            // The kind is tested before the value is read, so an answer of another kind counts as
            // a refusal. An integer 1 goes on to the closing message, while 0 frees the guide
            // without a word.
            if (!answer.is(WireValue::Kind::Integer) || answer.integer() != ACCEPTED) {
                processNow = false;
                return;
            }
            MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("select.country.finish"),
                                whileAlive([this](int) {
                                    // The login is started again before the guide closes.
                                    // processNow stays set on this path, since no further input is
                                    // wanted.
                                    call(loginAgain);
                                    procClose(true, true);
                                }));
        }),
        whileAlive([this] { processNow = false; }));
}

}  // namespace zubrix
