#include "stages/Setting_Playarea.h"

#include "engine/scene/menu.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"
#include "shell/scene_scaffold.h"

namespace {

constexpr int default_open_mode = 3;
constexpr float home_delay = 0.5f;
constexpr float home_transition_seconds = 0.3f;

// A light nod for home and sound; a deeper, slower squeeze for more games.
constexpr SettingsPanel::PulseStep nod[] = {{0.2f, 0.9f}, {0.2f, 1}};
constexpr SettingsPanel::PulseStep squeeze[] = {{0.3f, 0.5f}, {0.3f, 1}};

constexpr SettingsPanel::Design panel_design = {
    .second_image = "Setting_Menu.png",
    // The Settings button, added last, lies on top.
    .build_order = {Setting_Playarea::home_tag, Setting_Playarea::sound_tag, Setting_Playarea::more_games_tag,
                    Setting_Playarea::share_tag, Setting_Playarea::settings_tag},
    .sound_pulse = nod,
    .more_games_pulse = squeeze,
    .share_taps_twice = false,
};

} // namespace

Setting_Playarea* setting_panel_s = nullptr;
Setting_Playarea* setting_panel_v = nullptr;
Setting_Playarea* setting_panel_c = nullptr;
Setting_Playarea* setting_panel_m = nullptr;
Setting_Playarea* setting_panel_o = nullptr;

// A stage's panel goes with its stage: no global is left pointing at it.
Setting_Playarea::~Setting_Playarea() {
    for (Setting_Playarea** panel :
         {&setting_panel_s, &setting_panel_v, &setting_panel_c, &setting_panel_m, &setting_panel_o})
        if (*panel == this)
            *panel = nullptr;
}

Setting_Playarea* Setting_Playarea::create() {
    return engine::makeAutoreleased<Setting_Playarea>();
}

bool Setting_Playarea::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setting_panel_open_mode = default_open_mode;
    build_panel();
    return true;
}

const SettingsPanel::Design& Setting_Playarea::design() const {
    return panel_design;
}

// Read at every Settings tap: the owning stage sets it after attaching the panel.
int Setting_Playarea::fan_direction() const {
    return setting_panel_open_mode;
}

void Setting_Playarea::second_button_clicked(engine::MenuItemImage* sender) {
    pulse(sender, nod);
    SCHEDULE_ONCE(goto_levelScreen, home_delay);
}

void Setting_Playarea::goto_levelScreen(float) {
    GameScene::go_to(create_level_map_scene(), engine::TransitionKind::RadialClockwise,
                     home_transition_seconds);
}
