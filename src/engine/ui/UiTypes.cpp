/*
 * Enters the interface components in the type registry, which is how data, such as a listener's
 * "component", finds them by name.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/core/reflection/Register.h"

namespace ka {

void RegisterUiTypes(TypeRegistry& types) {
    // The second template argument is the base type, and a base stands above the types that name
    // it: PointerHandler before Selectable, Selectable before Button, Graphic before Image. Put a
    // new type below its base. The string is the name used in data, so changing it breaks data
    // that already uses the old one.
    RegisterComponent<PointerHandler, Component>(types, "PointerHandler");
    RegisterComponent<Selectable, PointerHandler>(types, "Selectable");
    RegisterComponent<Button, Selectable>(types, "Button");
    RegisterComponent<Canvas, Component>(types, "Canvas");
    RegisterComponent<CanvasGroup, Component>(types, "CanvasGroup");
    RegisterComponent<Graphic, Component>(types, "Graphic");
    RegisterComponent<Image, Graphic>(types, "Image");
    RegisterComponent<RawImage, Graphic>(types, "RawImage");
    RegisterComponent<RectMask, Component>(types, "RectMask");
    RegisterComponent<RectTransform, Component>(types, "RectTransform");
    RegisterComponent<ScrollRect, PointerHandler>(types, "ScrollRect");
    RegisterComponent<Slider, Selectable>(types, "Slider");
    RegisterComponent<Text, Graphic>(types, "Text");
    RegisterComponent<Toggle, Selectable>(types, "Toggle");
}

}  // namespace ka
