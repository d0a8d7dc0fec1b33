#include "foundation/flash_manager.h"

#include "foundation/loading_manager.h"
#include "platform/render/canvas_group.h"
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
        // The white-out has to outlive the scene it covers: it and this manager move to the
        // kept objects for the change and leave with the fade-out.
        platform::GameObject* self = gameObject();
        while (self->parent()) self = self->parent();
        platform::GameObject* cover = _root;
        while (cover->parent()) cover = cover->parent();
        platform::GameObject::DontDestroyOnLoad(self);
        platform::GameObject::DontDestroyOnLoad(cover);
        platform::SceneManager::LoadScene(nameScene);
        platform::Tweens::Delay(0.25f).SetTarget(*gameObject()).OnComplete([this, self, cover] {
            if (LoadingManager* lm = LoadingManager::Instance()) {
                lm->CallEventLoadData();
                lm->CallEventEndLoading();
            }
            FadeTo(0, [this, self, cover] {
                _root->SetActive(false);
                platform::GameObject::Destroy(cover);
                if (self != cover) platform::GameObject::Destroy(self);
            });
        });
    });
}

void FlashManager::Teardown() {
    // A white-out leaving after a scene change must not unregister the new scene's one.
    if (Instance() == this) SingletonLate::Teardown();
}

}  // namespace Do
