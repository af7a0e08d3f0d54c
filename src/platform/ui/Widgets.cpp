/*
 * Builds interface elements by creating a GameObject, giving it a RectTransform and then the
 * component that is returned. Panels and texts stretch over their parent, while images keep a
 * fixed size. CreateButton is put together from CreateImage and CreateText, so a change to either
 * also reaches buttons.
 */
#include "platform/ui/Widgets.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace railslide::platform {

Canvas& Widgets::CreateCanvas(std::string name, int sortOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    // Left at its defaults: for a root canvas, PlaceAsRoot takes the size from the Canvas and
    // reads only the pivot here.
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

Image& Widgets::CreatePanel(Transform& parent, std::string name, Color colour, std::string sprite) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    // Anchored to the parent's corners, so the panel follows when the parent changes size.
    object.AddComponent<RectTransform>().Stretch();
    Image& image = object.AddComponent<Image>();
    image.colour = colour;
    image.sprite = std::move(sprite);
    return image;
}

Image& Widgets::CreateImage(Transform& parent, std::string name, std::string sprite, Color colour, Vec2 size) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    // Both anchors stay at the parent's centre, so a size of 640 by 180 reaches 320 to each side
    // of it and 90 above and below.
    object.AddComponent<RectTransform>().SetSize(size);
    Image& image = object.AddComponent<Image>();
    image.colour = colour;
    image.sprite = std::move(sprite);
    return image;
}

Text& Widgets::CreateText(Transform& parent, std::string name, std::string text, float fontSize, Color colour) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.AddComponent<RectTransform>().Stretch();
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.colour = colour;
    return label;
}

Button& Widgets::CreateButton(Transform& parent, std::string name, std::string sprite, Color colour, Vec2 size,
                              std::string caption, float captionSize, Color captionColour) {
    Image& image = CreateImage(parent, std::move(name), std::move(sprite), colour, size);
    // The button shares the image's object. Text turns its own raycastTarget off, so a press on
    // the caption goes through to the image.
    Button& button = image.gameObject.AddComponent<Button>();
    if (!caption.empty()) {
        // The caption stretches over the button, so resizing the button later also changes the
        // width its text is shrunk to fit.
        CreateText(image.transform, {}, std::move(caption), captionSize, captionColour).shrinkToFit = true;
    }
    return button;
}

}  // namespace railslide::platform
