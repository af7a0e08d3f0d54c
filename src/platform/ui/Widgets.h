#pragma once

#include <string>

#include "platform/core/Math.h"

namespace railslide::platform {

class Button;
class Canvas;
class Image;
class Text;
class Transform;

// Short ways to build the usual interface elements. Each returns the new element's main
// component; its RectTransform is RectTransform::Of(component.gameObject), centred on its
// parent until told otherwise.
//
//     Canvas& canvas = Widgets::CreateCanvas("interface");
//     Image& panel = Widgets::CreatePanel(canvas.transform, "levelCompletePanel", Color(0, 0, 0, 0.6f));
//     Button& next = Widgets::CreateButton(panel.transform, "nextLevelButton", "RoundedRect", green, {640, 180}, "NEXT");
//     next.onClick.Add(this, [this] { NextLevelButton(); });
class Widgets {
public:
    // A root object with a Canvas and its RectTransform.
    static Canvas& CreateCanvas(std::string name, int sortOrder = 0);
    // An image filling its parent.
    static Image& CreatePanel(Transform& parent, std::string name, Color colour, std::string sprite = {});
    static Image& CreateImage(Transform& parent, std::string name, std::string sprite, Color colour, Vec2 size);
    // Fills its parent; size and place it through its RectTransform when it should not.
    static Text& CreateText(Transform& parent, std::string name, std::string text, float fontSize,
                            Color colour = Color(1.0f, 1.0f, 1.0f, 1.0f));
    // An image with a button and, when `caption` is not empty, an unnamed caption child
    // filling it.
    static Button& CreateButton(Transform& parent, std::string name, std::string sprite, Color colour, Vec2 size,
                                std::string caption = {}, float captionSize = 60.0f,
                                Color captionColour = Color(1.0f, 1.0f, 1.0f, 1.0f));
};

}  // namespace railslide::platform
