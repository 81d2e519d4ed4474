#pragma once

// The main screen's settings panel: five stacked buttons (Settings, rate,
// sound, more games, share) that the Settings button fans out to the right.

#include "menus/settings_panel.h"

class Baby_setting_panel : public SettingsPanel {
public:
    ~Baby_setting_panel() override;
    static constexpr int rate_tag = second_tag;

    /// An autoreleased, closed panel; null when the layer cannot be built.
    static Baby_setting_panel* create();
    bool init();

    const char* kindName() const override { return "Baby_setting_panel"; }

    int open_direction = 0;

private:
    const Design& design() const override;
    int fan_direction() const override { return open_direction; }
    void second_button_clicked(engine::MenuItemImage* sender) override;
};

/// The main screen's panel while the main screen runs (null otherwise).
extern Baby_setting_panel* Mainscreen_setting;
