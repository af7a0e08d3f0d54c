/*
 * Builds the notice bar once per runtime and keeps it in step with Notices. Ensure finds the
 * existing banner by its root object's name or makes a new one, and Update then advances the
 * notices and copies their text and visibility to the bar.
 */
#include "platform/ui/NoticeBanner.h"

#include "platform/Runtime.h"
#include "platform/core/Notices.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace railslide::platform {

NoticeBanner& NoticeBanner::Ensure() {
    if (GameObject* root = Runtime::Current().scenes.FindRoot(ObjectName)) {
        if (auto* banner = root->GetComponent<NoticeBanner>()) return *banner;
    }
    Canvas& canvas = Widgets::CreateCanvas(ObjectName, SortOrder);
    DontDestroyOnLoad(canvas.gameObject);
    NoticeBanner& banner = canvas.gameObject.AddComponent<NoticeBanner>();
    Image& bar = Widgets::CreateImage(canvas.transform, "noticeBar", "RoundedRect", Color(0.08f, 0.08f, 0.10f, 0.88f),
                                      Vec2(1040.0f, 96.0f));
    RectTransform::Of(bar.gameObject).SetAnchor(Vec2(0.5f, 0.0f)).SetPosition(Vec2(0.0f, 16.0f));
    // A raycast target here would stop presses meant for what lies under the bar.
    bar.raycastTarget = false;
    banner.text = &Widgets::CreateText(bar.transform, "noticeText", {}, 36.0f);
    banner.text->raycastTarget = false;
    banner.bar = &bar.gameObject;
    // Only the bar is switched off, so the banner's own object stays active.
    bar.gameObject.SetActive(false);
    return banner;
}

void NoticeBanner::Update() {
    Notices& notices = Notices::Instance();
    // Unscaled time lets a notice run out even while game time is slowed or stopped.
    notices.Advance(Time::UnscaledDeltaTime());
    const bool show = notices.Visible();
    if (show && notices.Serial() != shownSerial && text) {
        text->text = notices.Text();
        shownSerial = notices.Serial();
    }
    if (bar && bar->ActiveSelf() != show) bar->SetActive(show);
}

}  // namespace railslide::platform
