/*
 * Fills only the hooks that the engine can serve; the others stay empty for start-up.
 */
#include "net/ConnectorShell.h"

#include "engine/Engine.h"
#include "engine/JugglerEx.h"

namespace zubrix {

ConnectorShell ConnectorShell::ofEngine() {
    ConnectorShell shell;
    // Without the written return type the lambda would return by value.
    shell.juggler = []() -> Juggler& { return Engine::juggler(); };
    shell.showLoading = [] { Engine::showLoading(true); };
    shell.hideLoading = [] { Engine::hideLoading(); };
    shell.resume = [] { Engine::suspend(false); };
    shell.traceLog = [](const std::string& text) { Engine::traceLog(text); };
    shell.titleNow = [] { return Engine::titleNow(); };
    return shell;
}

}  // namespace zubrix
