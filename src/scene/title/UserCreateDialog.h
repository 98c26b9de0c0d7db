#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "ui/CountryChoiceDialog.h"

namespace zubrix {

class TextInput;
class TitleScene;
class WireValue;
struct CountryInfo;
struct LayoutResult;

// The dialog of a device without an account: the player picks a nickname (2 to 10 UTF-16 units) and, where
// the server lists countries, a country, and makes the account with packet 11. The login notices and the
// title's next scene follow.
//
// What the title can rely on:
// - Nothing is sent while a request is under way, for a nickname of the wrong length, or without a country
//   where countries are listed.
// - A refused name, a request that ends without its answer and an answer it does not know leave the dialog
//   open for another try. An account that exists already closes it and logs in through the entrance.
// - Closed without an account (the back key), it shows the title's start button.
class UserCreateDialog : public CountryChoiceDialog {
public:
    static constexpr const char* LAYOUT = "UserCreateDialog";
    static constexpr const char* LAYOUT_WITH_COUNTRY = "UserCreateDialogWithCountry";
    static constexpr int PLAYERNAME_LENGTH_MIN = 2;
    static constexpr int PLAYERNAME_LENGTH_MAX = 10;

    // Opens the account takeover, which calls `succeeded` once the device has its new identifier.
    using TakeoverOpener = std::function<void(Callback succeeded)>;
    // Installed at start-up; without it the takeover button stays hidden.
    static void setTakeoverOpener(TakeoverOpener opener);

    // Builds its layout and shows itself. `successCallback` runs at the end of the login notices after the
    // account was made; `countryInfos` is empty where the server lists no countries.
    UserCreateDialog(const Ref<TitleScene>& scene, Callback successCallback,
                     std::vector<Ref<CountryInfo>> countryInfos, std::int32_t defaultCountryId);

protected:
    void init() override;

private:
    void build(const LayoutResult& result);
    void procLogin();
    void onCreated(std::int32_t code, const WireValue& messages, const WireValue& presents,
                   const WireValue& bonuses);
    void procCountry();
    void procTakeover();
    void refused(const std::string& key);

    Weak<TitleScene> scene;
    Callback successCallback;
    Ref<TextInput> inputName;
};

}  // namespace zubrix
