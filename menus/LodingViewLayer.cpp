/*
 * Adds one logo picture at z -1, if it loads.
 */
#include "menus/LodingViewLayer.h"

#include "engine/Sprite.h"

void CLodingViewLayer::onEnter() {
    engine::Layer::onEnter();
    if (engine::Sprite* logo = engine::Sprite::create("Ui/ui_title_kelo.png")) addChild(logo, -1);
}
