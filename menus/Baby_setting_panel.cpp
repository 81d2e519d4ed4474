#include "menus/Baby_setting_panel.h"

#include "bridge/AdmobHelper.h"
#include "engine/base/log.h"
#include "engine/scene/menu.h"

namespace {

constexpr int fan_direction_right = 3;

// The main-screen squeeze: to half size, past full size, back.
constexpr SettingsPanel::PulseStep bounce[] = {{0.3f, 0.5f}, {0.3f, 1.2f}, {0.2f, 1}};

constexpr SettingsPanel::Design panel_design = {
    .second_image = "Setting_Rate-Us.png",
    // The Settings button, added last, lies on top.
    .build_order = {Baby_setting_panel::rate_tag, Baby_setting_panel::sound_tag,
                    Baby_setting_panel::share_tag, Baby_setting_panel::more_games_tag,
                    Baby_setting_panel::settings_tag},
    .sound_pulse = bounce,
    .more_games_pulse = bounce,
    .share_taps_twice = true,
};

} // namespace

Baby_setting_panel* Mainscreen_setting = nullptr;

// The panel goes with the main screen: the global is not left pointing at it.
Baby_setting_panel::~Baby_setting_panel() {
    if (Mainscreen_setting == this)
        Mainscreen_setting = nullptr;
}

Baby_setting_panel* Baby_setting_panel::create() {
    return engine::makeAutoreleased<Baby_setting_panel>();
}

bool Baby_setting_panel::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    open_direction = fan_direction_right;
    build_panel();
    return true;
}

const SettingsPanel::Design& Baby_setting_panel::design() const {
    return panel_design;
}

void Baby_setting_panel::second_button_clicked(engine::MenuItemImage* sender) {
    pulse(sender, bounce);
    engine::log("RATE US");
    AdmobHelper::rateUs();
}
