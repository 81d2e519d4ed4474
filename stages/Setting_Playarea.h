#pragma once

// The in-stage settings panel: five stacked buttons (Settings, home, sound,
// more games, share) that the Settings button fans out and folds back, in the
// direction the owning stage leaves in `setting_panel_open_mode`.

#include "menus/settings_panel.h"

class Setting_Playarea : public SettingsPanel {
public:
    ~Setting_Playarea() override;
    static constexpr int home_tag = second_tag;

    /// An autoreleased, closed panel; null when the layer cannot be built.
    /// Stages also call panel_clicked() with settings_button() to open the fan themselves.
    static Setting_Playarea* create();
    bool init();

    /// Back to the level map through a 0.3 s radial transition.
    void goto_levelScreen(float dt = 0);

    const char* kindName() const override { return "Setting_Playarea"; }

private:
    const Design& design() const override;
    int fan_direction() const override;
    void second_button_clicked(engine::MenuItemImage* sender) override;
};

// The panel of each stage that has one, while that stage runs (null otherwise).
extern Setting_Playarea* setting_panel_s;
extern Setting_Playarea* setting_panel_v;
extern Setting_Playarea* setting_panel_c;
extern Setting_Playarea* setting_panel_m;
extern Setting_Playarea* setting_panel_o;
