/*
 * Runs a stack of five one-button menus that share one handler. build_panel() creates them and
 * brings the audio volumes into line with is_music_on. From then on a tap goes through
 * panel_clicked, which locks the menus, schedules the unlock, plays the tap sound and only then
 * branches on the tag. The open flag lives with the panel, whereas is_music_on is a global that
 * outlives it. Whatever differs between panels comes in through design(), fan_direction() and
 * second_button_clicked().
 */
#include "menus/settings_panel.h"

#include "bridge/AdmobHelper.h"
#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "shell/design_size.h"
#include "shell/game_state.h"
#include "shell/scene_helpers.h"

#include <vector>

namespace {

constexpr int menu_z = 100;
constexpr float stack_offset = 100; // the closed stack sits this far right of and above the panel
constexpr float fan_step = 100;     // distance between neighbouring buttons when open
constexpr float lock_seconds = 1;

constexpr const char* settings_image = "Setting_Setting.png";
constexpr const char* sound_on_image = "Setting_Sound-On.png";
constexpr const char* sound_off_image = "Setting_Sound-Off.png";
constexpr const char* more_games_image = "Setting_More.png";
constexpr const char* share_image = "Setting_Share.png";
constexpr float music_volume_on = 0.3f;
constexpr float effects_volume_on = 1.0f;

constexpr SettingsPanel::PulseStep share_pulse[] = {{0.2f, 0.5f}, {0.2f, 1}};

engine::Director& director() {
    return engine::Director::instance();
}

engine::Size window_size() {
    return director().getWinSize();
}

// Turns a signed distance in design points into a move in window units. Direction 1 with distance
// 200 in a window 1536 high gives 200 × 1536 / 768 = 400 downwards, so y is -400. A negative
// distance reverses the move, and an unknown direction yields no move.
engine::Vec2 fan_offset(int direction, float distance) {
    const engine::Size w = window_size();
    switch (direction) {
    case 1:
        return {0, -distance * w.height / design_size.height};
    case 2:
        return {0, distance * w.height / design_size.height};
    case 3:
        return {distance * w.width / design_size.width, 0};
    case 4:
        return {-distance * w.width / design_size.width, 0};
    default:
        return {};
    }
}

void play_tap() {
    director().audio().playEffect("Tap.mp3");
}

} // namespace

void SettingsPanel::build_panel() {
    button_count = button_total;
    const Design& d = design();
    // Indexed by tag like buttons and menus; tags start at 1, so slot 0 stays empty.
    const char* images[button_total + 1] = {
        nullptr, settings_image, d.second_image, sound_on_image, more_games_image, share_image,
    };

    const engine::Size w = window_size();
    const float b = base_scale();
    // All five menus get the same z and the same position, so the order of adding is the only
    // thing that sets them apart in the closed stack.
    for (const int tag : d.build_order) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            images[tag], images[tag], [this](engine::MenuItemImage* sender) { panel_clicked(sender); });
        item->setTag(tag);
        item->setScale(b);
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(stack_offset * w.width / design_size.width,
                          stack_offset * w.height / design_size.height);
        menu->setTag(tag);
        addChild(menu, menu_z);
        buttons[tag] = item;
        menus[tag] = menu;
    }

    engine::AudioEngine& audio = director().audio();
    // The switch works through the volumes: off means both at zero, with nothing stopped. A new
    // panel applies it again so that its image and the engine agree with the global flag.
    if (!is_music_on) {
        audio.setEffectsVolume(0);
        audio.setMusicVolume(0);
        buttons[sound_tag]->setNormalImage(sound_off_image);
    } else {
        buttons[sound_tag]->setNormalImage(sound_on_image);
        audio.setMusicVolume(music_volume_on);
        audio.setEffectsVolume(effects_volume_on);
        audio.resumeMusic();
    }
    // The layer itself reacts to no touch: only its menus do.
}

float SettingsPanel::base_scale() {
    const engine::Size w = window_size();
    return (w.width / design_size.width + w.height / design_size.height) / 2;
}

// Each step is multiplied by the base scale, so a squeeze must end on 1 to give the button back
// the size build_panel() set. At a base of 1.5, share_pulse goes to 0.75 and back to 1.5.
void SettingsPanel::pulse(engine::Node* button, Pulse steps) {
    const float b = base_scale();
    std::vector<engine::FiniteTimeAction*> actions;
    for (const PulseStep& step : steps) {
        actions.push_back(engine::ScaleTo::create(step.seconds, step.scale * b));
    }
    button->runAction(engine::Sequence::create(actions));
}

void SettingsPanel::panel_clicked(engine::MenuItemImage* sender) {
    if (sender == nullptr) {
        return;
    }
    const int tag = sender->getTag();
    // Locks all five menus, the sender's included, before any action starts; panel_enable lifts
    // the lock after lock_seconds. The handler itself does not test the lock, so a direct call
    // still acts while it is on.
    panel_desable();
    SCHEDULE_ONCE(panel_enable, lock_seconds);
    // Comes before the branch, so a tap on the sound button is played at the volume from before
    // the switch.
    play_tap();

    const Design& d = design();
    switch (tag) {
    case settings_tag:
        toggle_fan();
        break;
    case second_tag:
        second_button_clicked(sender);
        break;
    case sound_tag:
        pulse(sender, d.sound_pulse);
        toggle_sound(sender);
        break;
    case more_games_tag:
        pulse(sender, d.more_games_pulse);
        engine::log("More_games");
        AdmobHelper::MORE_GAME_BUTTON();
        break;
    case share_tag:
        if (d.share_taps_twice) {
            play_tap();
        }
        pulse(sender, share_pulse);
        AdmobHelper::shareApp();
        break;
    default:
        break;
    }
}

// Button k (0 for Settings, which stays put) travels 100 × k over 0.5 + 0.2 × k s.
void SettingsPanel::toggle_fan() {
    open = !open;
    const float sign = open ? 1.0f : -1.0f;
    const int direction = fan_direction();
    for (int k = 0; k < button_total; ++k) {
        const float distance = fan_step * static_cast<float>(k) * sign;
        const float seconds = 0.5f + 0.2f * static_cast<float>(k);
        // For k = 3, the more-games button, this is 300 points over 1.1 s. The moves are relative,
        // so closing brings the buttons back to the stack only if fan_direction() answers as it
        // did on opening.
        menus[k + 1]->runAction(
            engine::EaseBackOut::create(engine::MoveBy::create(seconds, fan_offset(direction, distance))));
    }
}

void SettingsPanel::toggle_sound(engine::MenuItemImage* sender) {
    engine::AudioEngine& audio = director().audio();
    if (!is_music_on) {
        is_music_on = true;
        sender->setNormalImage(sound_on_image);
        // Restores the fixed levels, 1 for effects and 0.3 for music, not whatever was set before
        // the switch went off.
        audio.setEffectsVolume(effects_volume_on);
        audio.setMusicVolume(music_volume_on);
        // Heard at the restored volume, after the silent tap above.
        play_tap();
    } else {
        is_music_on = false;
        sender->setNormalImage(sound_off_image);
        audio.setEffectsVolume(0);
        audio.setMusicVolume(0);
    }
}

// Needs build_panel() to have run: until then the menu pointers are null.
void SettingsPanel::panel_desable() {
    for (int tag = 1; tag <= button_total; ++tag) {
        menus[tag]->setEnabled(false);
    }
}

void SettingsPanel::panel_enable(float) {
    for (int tag = 1; tag <= button_total; ++tag) {
        menus[tag]->setEnabled(true);
    }
}
