#include "foundation/flash_manager.h"

#include "foundation/loading_manager.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/rect_transform.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace Do {

void FlashManager::Register() {
    SingletonLate::Register();
    if (fade && fade->gameObject()->parent())
        _root = fade->gameObject()->parent();
    else if (fade)
        _root = fade->gameObject();
}

platform::Tween FlashManager::FadeTo(float alpha, Callback<> done) {
    platform::CanvasGroup* g = fade;
    return platform::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha,
                                0.25f)
        .SetTarget(*gameObject())
        .OnComplete(std::move(done));
}

void FlashManager::Flash(Callback<> complete, Callback<> hide) {
    if (!fade || !_root) {
        if (complete) complete();
        if (hide) hide();
        return;
    }
    _root->SetActive(true);
    fade->alpha = 0;
    FadeTo(1, [this, complete, hide] {
        if (complete) complete();
        FadeTo(0, [this, hide] {
            if (hide) hide();
            _root->SetActive(false);
        });
    });
}

void FlashManager::FlashScene(const std::string& nameScene) {
    if (!fade || !_root) {
        platform::SceneManager::LoadScene(nameScene);
        return;
    }
    _root->SetActive(true);
    fade->alpha = 0;
    FadeTo(1, [this, nameScene] {
        // Only the white-out outlives the scene it covers: it leaves its parents (taking a
        // canvas of its own so it still draws on top) and is kept for the change; nothing
        // else of the old scene comes along. From here on nothing refers to this manager,
        // which goes with its scene.
        platform::GameObject* cover = _root;
        platform::CanvasGroup* group = fade;
        if (cover->parent()) {
            const platform::Canvas* old = platform::Canvas::Of(cover->parent());
            const platform::Canvas* sorting = old ? old->sortingCanvas() : nullptr;
            cover->transform().SetParent(nullptr, false);
            auto* canvas = cover->GetComponent<platform::Canvas>();
            if (!canvas) canvas = cover->AddComponent<platform::Canvas>();
            canvas->overrideSorting = false;
            if (sorting) {
                canvas->sortingLayer = sorting->sortingLayer;
                canvas->sortingOrder = sorting->sortingOrder;
                canvas->referenceResolution = sorting->referenceResolution;
                canvas->matchWidthOrHeight = sorting->matchWidthOrHeight;
            }
            if (auto* rt = cover->GetComponent<platform::RectTransform>()) {
                rt->anchorMin = {0, 0};
                rt->anchorMax = {1, 1};
                rt->sizeDelta = {0, 0};
                rt->anchoredPosition = {0, 0};
            }
        }
        platform::GameObject::DontDestroyOnLoad(cover);
        platform::SceneManager::LoadScene(nameScene);
        platform::Tweens::Delay(0.25f).SetTarget(*cover).OnComplete([cover, group] {
            if (LoadingManager* lm = LoadingManager::Instance()) {
                lm->CallEventLoadData();
                lm->CallEventEndLoading();
            }
            platform::Tweens::To([group] { return group->alpha; },
                                 [group](float a) { group->alpha = a; }, 0, 0.25f)
                .SetTarget(*cover)
                .OnComplete([cover] { platform::GameObject::Destroy(cover); });
        });
    });
}

void FlashManager::Teardown() {
    // A white-out leaving after a scene change must not unregister the new scene's one.
    if (Instance() == this) SingletonLate::Teardown();
}

}  // namespace Do
