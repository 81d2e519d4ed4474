/*
 * Assembles the opening screen and routes its input. Sprites are hit-tested by hand in
 * touch_began, while the language button is a menu item with its own callback. init() needs the
 * scaffold first and calls finish_build() once everything is in place. The title follows the
 * stored language number, or the device's language when that number is out of range, and a new
 * title takes the place of the one before it.
 */
#include "menus/MainScreen.h"

#include "bridge/AdmobHelper.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "menus/Baby_setting_panel.h"
#include "menus/LanguageSelection.h"
#include "shell/game_state.h"
#include "shell/language.h"
#include "shell/scene_helpers.h"
#include "shell/scene_links.h"

namespace {

constexpr int settings_panel_z = 100;
constexpr int language_menu_z = 500;
// Must stay above the language button and the settings panel, since the picker covers both while
// it is open.
constexpr int language_picker_z = 5000;

constexpr engine::Vec2 settings_panel_position{0, 0};
constexpr engine::Vec2 character_position{255, 357};
constexpr engine::Vec2 title_position{681, 565};
constexpr engine::Vec2 language_menu_position{955, 700};
constexpr engine::Vec2 play_position{695, 225};

// One cycle lasts a second: shrink to 0.68 while tilting to -3 degrees, then back to 0.7 and
// upright. The targets are absolute, so repeating adds no drift. The title is created at scale 1,
// which it leaves in the first half second and does not return to in this loop.
engine::Action* title_wobble() {
    using namespace engine;
    return RepeatForever::create(Sequence::create({
        Spawn::create(ScaleTo::create(0.5f, 0.68f), RotateTo::create(0.5f, -3)),
        Spawn::create(ScaleTo::create(0.5f, 0.7f), RotateTo::create(0.5f, 0)),
    }));
}

engine::Action* play_pulse() {
    using namespace engine;
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(0.7f, 0.7f), ScaleTo::create(0.7f, 0.8f)}));
}

} // namespace

bool MainScreen::init() {
    if (!init_scaffold()) {
        return false;
    }
    Mainscreen_setting = Baby_setting_panel::create();
    Mainscreen_setting->setPosition(settings_panel_position);
    addChild(Mainscreen_setting, settings_panel_z);

    visible_size = engine::Director::instance().getVisibleSize();
    half_width = visible_size.width / 2;
    half_height = visible_size.height / 2;

    background = engine::Sprite::create("Main_screen_bg.jpg");
    background->setPosition(half_width, half_height);
    addChild(background, 0);
    // The language picker opens on a tap over these two (5 MiB): decoded and uploaded ahead, the
    // frame that opens it has them.
    background->setUpcomingImages({"black_bg.png", "popup.png"});

    character = engine::Sprite::create("main_screen_character_1.png");
    character->setPosition(character_position);
    addChild(character, 0);

    add_title();

    language_item =
        engine::MenuItemImage::create("Multi_Button.png", "Multi_Button.png",
                                      [this](engine::MenuItemImage* sender) { MultiLang_clicked(sender); });
    language_item->setScale(1);
    language_menu = engine::Menu::create({language_item});
    language_menu->setPosition(language_menu_position);
    addChild(language_menu, language_menu_z);

    play_button = engine::Sprite::create("Main_scren_Play.png");
    play_button->setPosition(play_position);
    addChild(play_button, 0);
    play_button->runAction(play_pulse());
    // Play leads to the map: its first images decode and upload ahead of the tap.
    play_button->setUpcomingImages(level_map_opening_images());

    AdmobHelper::moreGames();
    finish_build();
    return true;
}

void MainScreen::add_title() {
    const int saved = saved_int(keys::set_language);
    // A number outside the range falls back on the device's language. That fallback is not saved,
    // so it is worked out again each time the screen is built.
    if (saved >= first_language && saved <= last_language) {
        IS_LANG_CHANGED(0);
    } else {
        const int number = device_language_number(engine::Director::instance().deviceLanguage());
        add_title_image(engine::format("Language_title_%d.png", number).c_str());
    }
}

// Reads the stored number, not LanguageID, which is only logged here. The number is used as it
// stands: 3 loads Language_title_3.png. add_title() has checked the range before calling.
void MainScreen::IS_LANG_CHANGED(float) {
    engine::log("lockopen");
    engine::log("ID%d", LanguageID);
    add_title_image(engine::format("Language_title_%d.png", saved_int(keys::set_language)).c_str());
}

void MainScreen::add_title_image(const char* image) {
    // The old title goes and the pointer is cleared before the new image is tried, so a failed
    // load leaves null and not a pointer to a removed sprite. touch_began relies on that null.
    if (title_sprite != nullptr) {
        title_sprite->removeFromParent();
        title_sprite = nullptr;
    }
    engine::Sprite* title = engine::Sprite::create(image);
    if (title == nullptr || !title->hasImage()) {
        return; // no title art: the screen goes without one
    }
    title_sprite = title;
    title_sprite->setPosition(title_position);
    title_sprite->setScale(1);
    addChild(title_sprite, 0);
    title_sprite->runAction(title_wobble());
}

void MainScreen::touch_began() {
    // Play is tested first: a point inside both boxes starts the game and does not spin the title.
    if (play_button->getBoundingBox().containsPoint(touch_point)) {
        play_sound("play_btn.mp3");
        press_pulse(play_button, 0.7f, 0.8f);
        go_to(create_level_map_scene(), engine::TransitionKind::ProgressOutIn, 1);
    } else if (title_sprite != nullptr && title_sprite->getBoundingBox().containsPoint(touch_point)) {
        title_sprite->runAction(engine::RotateBy::create(1, 360));
    }
}

void MainScreen::touch_moved() {
    engine::log("X=%3.0f y=%3.0f", touch_point.x, touch_point.y);
}

void MainScreen::MultiLang_clicked(engine::MenuItemImage*) {
    play_sound("Tap.mp3");
    // Each tap makes a new picker, as a closed one is not reused. If none can be built, the screen
    // stays as it was.
    if (LanguageSelection* picker = LanguageSelection::create()) {
        addChild(picker, language_picker_z);
    }
}

void MainScreen::on_back_key() {
    AdmobHelper::exitDialog();
}
