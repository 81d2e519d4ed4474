/*
 * Answers the game's host calls on a desktop, adding a fixed scale level and an exit question to
 * what RecordingHost does. A call goes to the base class first; if it is the exit method and
 * dialogs are on, the player is asked, and a yes ends the Director. The question goes to a
 * replacement callback if one is set, else to an SDL message box.
 */
#include "engine/platform/desktop_host.h"

#include "engine/base/log.h"
#include "engine/director/director.h"

#include <SDL.h>

namespace engine {

namespace {

constexpr const char* kScaleMethod = "getScaleLevel";
// The host's exit method is spelled this way by the game that calls it.
constexpr const char* kExitMethod = "extiDialog";
constexpr const char* kExitQuestion = "Leave the kitchen?";

} // namespace

DesktopHost::DesktopHost() : DesktopHost(Options{}) {}

DesktopHost::DesktopHost(Options options) : m_dialogs(options.dialogs) {
    // Goes through the setter so that the base class's answer is registered along with the field.
    setScaleLevel(options.scaleLevel);
    for (const std::string& name : options.missing)
        setMissing(name);
}

void DesktopHost::setScaleLevel(float level) {
    m_scaleLevel = level;
    setAnswer(kScaleMethod, level);
}

void DesktopHost::callStaticVoidMethod(HostMethod& method) {
    RecordingHost::callStaticVoidMethod(method);
    // With dialogs off, confirmExit() is not reached, so a replacement callback is not asked
    // either.
    if (method.name == kExitMethod && m_dialogs && confirmExit())
        Director::instance().end();
}

bool DesktopHost::confirmExit() {
    if (m_confirmExit)
        return m_confirmExit();
    enum { kNo = 0, kYes = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
    };
    // Without a window, or with an untitled one, the question doubles as the box's title.
    const char* title = m_window ? SDL_GetWindowTitle(m_window) : "";
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                           m_window,
                           title && *title ? title : kExitQuestion,
                           kExitQuestion,
                           SDL_arraysize(buttons),
                           buttons,
                           nullptr};
    int pressed = kNo;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No way to ask (no display): staying is the safe answer.
        log("exit dialog unavailable (%s)", SDL_GetError());
        return false;
    }
    // Only the Yes button leaves: SDL reports -1 when the box is closed without a button, which
    // counts as staying.
    return pressed == kYes;
}

} // namespace engine
