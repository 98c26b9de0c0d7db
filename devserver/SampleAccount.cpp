/*
 * Sets up one ready-made account from the configured mail and password. The mail address is the
 * key: if an account has it, only the credentials are written again, otherwise a device, an
 * account and its starting grants are made first.
 */
#include "devserver/SampleAccount.h"

#include <stdexcept>

#include "devserver/AccountPackets.h"
#include "devserver/Catalogue.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

// The device that holds the account until it is first taken over.
constexpr int SAMPLE_PLATFORM = 3;
constexpr const char* SAMPLE_MODEL = "sample";

}  // namespace

void SampleAccount::offer(State& state, const SampleAccount& sample, std::int64_t nowMs) {
    // An empty mail address means that no account is offered.
    if (sample.mail.empty()) return;
    if (sample.password.empty()) throw std::invalid_argument("the sample account needs a password");
    if (const auto account = state.accountOfMail(sample.mail)) {
        state.setCredentials(account->id, sample.mail, sample.password);
        return;
    }
    const auto device = state.addDevice(SAMPLE_PLATFORM, SAMPLE_MODEL);
    const auto id = state.createAccount(device, NICKNAME, Catalogue::DEFAULT_COUNTRY);
    AccountPackets::giveStartingGrants(state, id, nowMs);
    state.setCredentials(id, sample.mail, sample.password);
}

}  // namespace zubrix::devserver
