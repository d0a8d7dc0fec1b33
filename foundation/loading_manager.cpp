/*
 * Drives the loading bar as a chain of timed fills, each starting the next from its completion
 * callback. LoadScene raises the cover, waits for the content files and hands over to
 * SingleSequence or BootSequence; both finish in EndStep, which lowers the cover after a short
 * wait and runs the end-loading callbacks. The _loadScene flag arms a scene load: StageA consumes
 * it, so it must be set again before each further load. Load-data callbacks run at several points
 * along the way, and a pass empties its list, so a callback runs once per registration.
 */
#include "foundation/loading_manager.h"

#include "foundation/language_manager.h"
#include "foundation/my_tween.h"
#include "foundation/strings.h"
#include "foundation/yield.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace Do {

using platform::Log::Info;

bool LoadingManager::IsLoading() {
    platform::Scene* s = platform::SceneManager::GetActiveScene();
    return s && s->name() == SCENE_LOADING;
}

void LoadingManager::Awake() {
    // The first manager to wake holds the instance. OnDestroy clears the pointer only for that
    // holder, so destroying another manager leaves it in place.
    if (!instance) instance = this;
    platform::GameObject::DontDestroyOnLoad(gameObject());
}

void LoadingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LoadingManager::Describe(platform::Reporter& out) const {
    out.Set("loading", Showing()).Set("loadingProgress", progress());
}

void LoadingManager::Start() {
    // In the loading scene the bar waits for a LoadScene call instead of playing by itself.
    if (IsLoading()) return;
    // A scene opened directly: play the fill without loading so its callbacks still run.
    Info("Loading Auto");
    StartTitle();
    // Disarmed, StageA takes its branch without a load, so the scene name passed below goes
    // unused.
    _loadScene = false;
    if (sliderFill) sliderFill->fillAmount = 0;
    SingleSequence("");
}

bool LoadingManager::Showing() const {
    return root && root->activeInHierarchy();
}

float LoadingManager::progress() const {
    return sliderFill ? sliderFill->fillAmount : 0.f;
}

float LoadingManager::Draw(float lo, float hi) {
    return randomRange ? randomRange(lo, hi) : platform::Random::Range(lo, hi);
}

void LoadingManager::LoadScene(const std::string& nameScene) {
    _loadScene = true;
    ShowTip();
    if (root) root->SetActive(true);
    if (sliderFill) sliderFill->fillAmount = 0;
    // The name is captured by value because the lambda may run many frames after this call has
    // returned.
    WhenContentReady(0.2f, [this, nameScene] { SingleSequence(nameScene); });
    StartTitle();
}

void LoadingManager::LoadScene(const std::string& scene1, const std::string& scene2) {
    _loadScene = true;
    ShowTip();
    StartTitle();
    if (root) root->SetActive(true);
    if (sliderFill) sliderFill->fillAmount = 0;
    WhenContentReady(0.1f, [this, scene1, scene2] { BootSequence(scene1, scene2); });
}

void LoadingManager::WhenContentReady(float share, Callback<> then) {
    // An inactive or disabled manager cannot run the waiting routine, so the sequence then starts
    // at once, even with files still arriving.
    if (platform::Content::Ready() || !isActiveAndEnabled()) {
        then();
        return;
    }
    Info("Loading: waiting for the game's files");
    StartRoutine(ContentRoutine(share, std::move(then)));
}

platform::Routine LoadingManager::ContentRoutine(float share, Callback<> then) {
    while (!platform::Content::Ready()) {
        // With a share of 0.2 and half the files here the bar stands at 0.1. The share equals the
        // lowest first target of the sequence that follows, so the bar does not run backwards when
        // that starts.
        if (sliderFill) sliderFill->fillAmount = share * platform::Content::Arrived();
        co_await platform::NextFrame{};
    }
    if (then) then();
}

void LoadingManager::BootSequence(const std::string& scene1, const std::string& scene2) {
    const float r = 2;
    // The ranges of the five draws do not overlap, which keeps every difference, and so every fill
    // duration, positive. With a = 0.15 the first stage waits 0.6 s and fills for 0.15 * 1.5 * 2 =
    // 0.45 s.
    const float a = Draw(0.1f, 0.2f);
    StageA(a, DelayTime * r, a * Accelerate * r, scene1, [this, a, r, scene2] {
        const float b = Draw(0.35f, 0.4f);
        Fill(b, 0.25f, (b - a) * Accelerate * r, [this, b, r, scene2] {
            CallEventLoadData();
            const float c = Draw(0.45f, 0.5f);
            Fill(c, 0, (c - b) * Accelerate * r, [this, r, scene2] {
                CallEventLoadData();
                // The first StageA used up the flag; without arming it again scene2 would not be
                // loaded.
                _loadScene = true;
                const float d = Draw(0.6f, 0.7f);
                StageA(d, DelayTime * r, d * Accelerate * r, scene2, [this, d, r] {
                    const float e = Draw(0.85f, 0.9f);
                    Fill(e, 0.25f, (e - d) * Accelerate * r, [this, e, r] {
                        Fill(1, 0, (1 - e) * Accelerate * r, [this] { EndStep(); });
                    });
                });
            });
        });
    });
}

void LoadingManager::SingleSequence(const std::string& scene) {
    if (root) root->SetActive(true);
    const float r = 1;
    // The draws change the rhythm, not the total: the delays add up to 0.55 s and the fills to 1.5
    // s, about 2.05 s before EndStep adds its 0.2 s.
    const float t1 = Draw(0.2f, 0.4f);
    StageA(t1, DelayTime * r, t1 * Accelerate * r, scene, [this, t1, r] {
        const float t2 = Draw(0.7f, 0.9f);
        Fill(t2, 0.25f, (t2 - t1) * Accelerate * r, [this, t2, r] {
            Fill(1, 0, (1 - t2) * Accelerate * r, [this] {
                Info("Call Data Events");
                EndStep();
                // EndStep has just run a pass; this one picks up what those callbacks registered
                // themselves.
                CallEventLoadData();
            });
            CallEventLoadData();
        });
    });
}

void LoadingManager::StageA(float target, float delay, float duration, const std::string& scene,
                            Callback<> next) {
    _callbackLoadRoutine = std::move(next);
    Fill(target, delay, duration, [this, scene] {
        // Copied to a local, since a stage started from inside the callback would overwrite the
        // field and destroy the function while it runs.
        Callback<> next = _callbackLoadRoutine;
        if (_loadScene) {
            _loadScene = false;
            platform::SceneManager::LoadScene(scene);
            if (next) next();
            Info("Loading Scene End Fill");
        } else {
            Info("Loading None Load Scene");
            if (next) next();
        }
    });
}

void LoadingManager::Fill(float target, float delay, float duration, Callback<> done) {
    if (!sliderFill) {
        // Without a bar the stages still take their time.
        platform::Tweens::Delay(delay + duration)
            .SetTarget(*gameObject())
            .OnComplete(std::move(done));
        return;
    }
    platform::Image* bar = sliderFill;
    platform::Tweens::To([bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; },
                         target, duration)
        .SetDelay(delay)
        .SetTarget(*gameObject())
        .OnComplete(std::move(done));
}

void LoadingManager::EndStep() {
    CallEventLoadData();
    auto finish = [this] {
        Info("Call End Loading Events");
        // The cover goes down before the callbacks run, so they already see Showing() as false. It
        // also ends the title loop at its next wake-up.
        if (root) root->SetActive(false);
        CallEventEndLoading();
    };
    if (MyTween* timers = MyTween::Instance())
        timers->MyTween_Float(EndDelayTime, finish);
    else
        platform::Tweens::Delay(EndDelayTime).SetTarget(*gameObject()).OnComplete(finish);
}

void LoadingManager::AddCallBackLoadData(Callback<> callback) {
    _listLoadData.push_back(std::move(callback));
}

void LoadingManager::AddCallBackEndLoading(Callback<> callback) {
    _listEndLoad.push_back(std::move(callback));
}

void LoadingManager::CallEventLoadData() {
    if (_listLoadData.empty()) return;
    // Taken out first: a callback may register more, which wait for the next pass.
    std::vector<Callback<>> list = std::move(_listLoadData);
    _listLoadData.clear();
    // Registered as A, B, C, they run as C, B, A.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it) (*it)();
}

void LoadingManager::CallEventEndLoading() {
    // Catches load-data callbacks registered since the last pass, so they still run ahead of the
    // end-loading ones.
    CallEventLoadData();
    if (_listEndLoad.empty()) return;
    std::vector<Callback<>> list = std::move(_listEndLoad);
    _listEndLoad.clear();
    for (auto& cb : list)
        if (cb) cb();
}

void LoadingManager::ShowTip() {
    if (!contentText || contents.empty()) return;
    int pick = platform::Random::Range(0, static_cast<int>(contents.size()));
    // Drawing the last tip again moves on to the next, wrapping round: of three tips, a repeated 2
    // becomes (2 + 1) % 3 = 0. A single tip has to repeat.
    if (contents.size() > 1 && pick == _pickContent)
        pick = (pick + 1) % static_cast<int>(contents.size());
    _pickContent = pick;
    bool vie =
        LanguageManager::Instance() && LanguageManager::Instance()->Language() == Language::Vie;
    contentText->SetText(vie ? contents[static_cast<size_t>(pick)].Vie
                             : contents[static_cast<size_t>(pick)].Eng);
}

void LoadingManager::StartTitle() {
    // Two title routines at once would both advance _textCount and skip dots.
    StopRoutine(_routineTitle);
    if (isActiveAndEnabled()) _routineTitle = StartRoutine(TitleRoutine());
}

platform::Routine LoadingManager::TitleRoutine() {
    // Some callers activate root only after starting this routine; waiting for the end of the
    // frame lets the loop condition find it active.
    co_await Yield::EndFrame();
    _textCount = 0;
    _pickContent = -1;
    _content = Strings::Get("loading");
    static const char* kDots[] = {".", "..", "..."};
    while (root && root->activeSelf()) {
        if (text) text->SetText(_content + kDots[_textCount]);
        _textCount = (_textCount + 1) % 3;
        co_await Yield::GetTime(0.75f);
    }
}

}  // namespace Do
