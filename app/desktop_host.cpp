#include "app/desktop_host.h"

#include "engine/base/log.h"
#include "engine/director/director.h"

#include <SDL.h>
#include <string_view>

namespace desktop {

using namespace engine;

namespace {

constexpr const char* kScaleMethod = "getScaleLevel";
// The host's exit method is spelled this way by the game that calls it.
constexpr const char* kExitMethod = "extiDialog";
// The buttons that would take the child out of the game, to a store or a share sheet.
constexpr std::string_view kPageMethods[] = {"rateUs", "shareApp", "MORE_GAME_BUTTON"};

} // namespace

DesktopHost::DesktopHost() : DesktopHost(Options{}) {}

DesktopHost::DesktopHost(Options options) : m_pageUrl(std::move(options.pageUrl)) {
    setScaleLevel(options.scaleLevel);
    for (const std::string& name : options.missing)
        setMissing(name);
    m_openPage = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            log("cannot open %s: %s", url.c_str(), SDL_GetError());
    };
}

void DesktopHost::setScaleLevel(float level) {
    m_scaleLevel = level;
    setAnswer(kScaleMethod, level);
}

void DesktopHost::requestQuit() {
    ask(Leave::Quit);
}

void DesktopHost::callStaticVoidMethod(HostMethod& method) {
    RecordingHost::callStaticVoidMethod(method);
    if (method.name == kExitMethod) {
        ask(Leave::Quit);
        return;
    }
    for (std::string_view page : kPageMethods)
        if (method.name == page && !m_pageUrl.empty())
            ask(Leave::OpenPage);
}

void DesktopHost::ask(Leave leave) {
    if (!m_gate)
        return; // nobody to ask: staying is the safe answer
    m_gate(leave, [this, leave] {
        if (leave == Leave::Quit)
            Director::instance().end();
        else
            m_openPage(m_pageUrl);
    });
}

} // namespace desktop
