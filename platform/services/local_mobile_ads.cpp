// The local network's mobile ads service: app-open ads, native ads, the app's state.
#include <algorithm>

#include "platform/app_state.h"
#include "platform/render/graphic.h"
#include "platform/resources.h"
#include "platform/services/ad_screen.h"
#include "platform/services/local_network.h"
#include "platform/services/local_parts.h"
#include "platform/services/service_queue.h"
#include "platform/system.h"
#include "platform/ui/event_system.h"

namespace platform {

const char* AppStateName(AppStateKind state) {
    return state == AppStateKind::Foreground ? "Foreground" : "Background";
}

namespace Local {
namespace {
using LocalNetwork::AdFormat;
using LocalNetwork::Fill;
using LocalNetwork::FillOf;

// Zero means no listener yet. It is kept over Reset, so repeated Initialize calls add only one.
int g_appStateListener = 0;

AdError LoadError(AdFormat format) {
    // A missing network takes precedence over no fill when both apply.
    if (!Network::IsReachable()) return {AdErrorCode::kNoNetwork, "Network error."};
    (void)format;
    return {AdErrorCode::kNoFill, "No fill."};
}

// ------------------------------------------------------------------ app-open ad

class LocalAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
  public:
    LocalAppOpenAd(const HouseAd& ad, unsigned run) : ad_(ad), run_(run) {}

    void Show() override {
        // The handlers and queued tasks hold the ad itself, so it lives until they are done with
        // it even if the game lets go of it after Show.
        auto self = shared_from_this();
        const unsigned run = run_;
        // The text is passed on as a bare pointer and read later from the queue, so it must be a
        // string literal.
        auto fail = [self, run](const char* why) {
            ServiceQueue::Post([self, run, why] {
                if (self->Live(run)) self->fullScreenContentFailed.Invoke({AdErrorCode::kShowFailed, why});
            });
        };
        // After Destroy the queued failure finds Live false and no event fires, so only a second
        // Show of a live ad reports this message.
        if (destroyed_ || shown_) return fail("The ad has already been shown.");
        // Tested before shown_ is set, so an ad refused because of another one can be shown later.
        // A failure in Fail mode comes after it and uses the ad up.
        if (!Screens().Showing().empty()) return fail("Another ad is on the screen.");
        shown_ = true;
        if (FillOf(AdFormat::AppOpen) == Fill::Fail) return fail("The ad could not take the screen.");
        AdScreens::Handlers h;
        h.clicked = [self, run] {
            if (!self->Live(run)) return;
            Say("app-open ad clicked (" + self->ad_.id + ")");
            self->clicked.Invoke();
        };
        h.closed = [self, run] {
            ServiceQueue::Post([self, run] {
                if (self->Live(run)) self->fullScreenContentClosed.Invoke();
            });
        };
        Screens().Open(AdScreens::Kind::AppOpen, ad_, 0, std::move(h));
        ServiceQueue::Post([self, run] {
            if (!self->Live(run)) return;
            // Listeners hear opened, then the impression, then its paid value, all within one
            // queued task.
            self->fullScreenContentOpened.Invoke();
            self->impressionRecorded.Invoke();
            self->paid.Invoke(LocalNetwork::PaidValue(AdFormat::AppOpen));
        });
    }
    // This only silences the ad: events already queued check the flag when they run. It does not
    // take an open ad off the screen.
    void Destroy() override { destroyed_ = true; }

  private:
    // Pass the run the ad was made in. A Reset of the service raises its number, and ads from
    // before it stop reporting.
    bool Live(unsigned run) const { return !destroyed_ && run == Mobile().run(); }
    HouseAd ad_;
    unsigned run_;
    bool destroyed_ = false, shown_ = false;
};

// ------------------------------------------------------------------ native ad

class LocalNativeAd;

// Put on each registered widget: counts the impression when the widget is first on the
// screen and takes taps on it as clicks of the ad.
class NativeAdTap : public Behaviour, public IPointerClickHandler {
  public:
    // Weak, so a widget left in the scene does not keep its ad alive. Until Register sets it,
    // Update and taps do nothing.
    std::weak_ptr<LocalNativeAd> ad;
    void Update() override;
    void OnPointerClick(PointerEventData&) override;
};

class LocalNativeAd : public NativeAd, public std::enable_shared_from_this<LocalNativeAd> {
  public:
    LocalNativeAd(const HouseAd& ad, unsigned run) : ad_(ad), run_(run) {}

    void Destroy() override { destroyed_ = true; }
    std::shared_ptr<Texture> IconTexture() override { return Resources::LoadTexture("art/" + ad_.icon); }
    std::vector<std::shared_ptr<Texture>> ImageTextures() override {
        return {Resources::LoadTexture("art/" + ad_.feature)};
    }
    std::shared_ptr<Texture> AdChoicesLogoTexture() override {
        return Resources::LoadTexture("art/ads/ad_choices.png");
    }
    // The texts are picked at each call, so asking again after a language change gives the new
    // language. Words already copied into a widget do not follow by themselves.
    std::string Headline() override { return ad_.headline.Now(); }
    std::string CallToAction() override { return ad_.callToAction.Now(); }
    std::string Body() override { return ad_.body.Now(); }
    double StarRating() override { return ad_.rating; }
    bool RegisterImageObjects(const std::vector<GameObject*>& images) override {
        bool any = false;
        // Register comes first in the condition so that each image is registered; the other way
        // round, the rest would be skipped after the first success. For {a, null, b} both a and b
        // are registered and the result is true.
        for (GameObject* g : images) any = Register(g) || any;
        return any;
    }
    bool RegisterIconImageObject(GameObject* o) override { return Register(o); }
    bool RegisterAdChoicesLogoObject(GameObject* o) override { return Register(o); }
    bool RegisterHeadlineTextObject(GameObject* o) override { return Register(o); }
    bool RegisterCallToActionTextObject(GameObject* o) override { return Register(o); }
    bool RegisterBodyTextObject(GameObject* o) override { return Register(o); }

    // Whether a registered widget of this ad is on the screen.
    bool Visible() const {
        if (destroyed_) return false;
        return std::any_of(registered_.begin(), registered_.end(), [](const Widget& w) {
            // The token has to be tested first: obj is a plain pointer and may already be
            // destroyed.
            return !w.life.expired() && w.obj->activeInHierarchy();
        });
    }
    // A tap on the ad.
    bool Click() {
        // Refused once the ad is destroyed or the service has been reset. A click on a native ad
        // is logged but fires no event, so the result is how the caller learns that it counted.
        if (destroyed_ || run_ != Mobile().run()) return false;
        Say("native ad clicked (" + ad_.id + ")");
        return true;
    }
    // The first time a registered widget shows: the impression, and its paid event.
    void CountImpression() {
        // Each registered widget calls this from its Update. With five widgets on one ad, the
        // first Update of any of them counts and later calls return here.
        if (counted_ || destroyed_ || run_ != Mobile().run()) return;
        // Set before posting, so another widget updating before the queue runs does not cause a
        // second paid event.
        counted_ = true;
        auto self = shared_from_this();
        const unsigned run = run_;
        ServiceQueue::Post([self, run] {
            // The ad can be destroyed or the service reset between the post and this moment, so
            // both are checked again.
            if (!self->destroyed_ && run == Mobile().run())
                self->paid.Invoke(LocalNetwork::PaidValue(AdFormat::Native));
        });
    }

  private:
    struct Widget {
        GameObject* obj;
        std::weak_ptr<void> life;
    };
    bool Register(GameObject* obj) {
        // A null object or a destroyed ad is turned down, and the caller learns it from the
        // result.
        if (!obj || destroyed_) return false;
        auto* tap = obj->GetComponent<NativeAdTap>();
        // A widget used again for a newer ad keeps its one tap component, and the next line points
        // it at that ad, so its taps and impression go there.
        if (!tap) tap = obj->AddComponent<NativeAdTap>();
        tap->ad = weak_from_this();
        // A graphic that is no raycast target gets no pointer events, so taps would pass it by.
        if (auto* g = obj->GetComponent<Graphic>()) g->raycastTarget = true;
        registered_.push_back({obj, obj->LifeToken()});
        return true;
    }
    HouseAd ad_;
    unsigned run_;
    bool destroyed_ = false, counted_ = false;
    std::vector<Widget> registered_;
};

void NativeAdTap::Update() {
    // Once nobody holds the ad any more the lock fails and the widget does nothing.
    if (auto a = ad.lock()) a->CountImpression();
}

void NativeAdTap::OnPointerClick(PointerEventData&) {
    if (auto a = ad.lock()) a->Click();
}

class LocalNativeAdLoader : public NativeAdLoader,
                            public std::enable_shared_from_this<LocalNativeAdLoader> {
  public:
    explicit LocalNativeAdLoader(std::string unit) : unit_(std::move(unit)) {}
    void LoadAd(const AdRequest&) override {
        std::weak_ptr<LocalNativeAdLoader> weak = weak_from_this();
        const unsigned run = Mobile().run();
        ServiceQueue::PostAfter(LocalNetwork::Latency(AdFormat::Native), [weak, run] {
            auto self = weak.lock();  // a loader given up on hears nothing
            if (!self || run != Mobile().run()) return;
            // Both conditions are looked at after the wait, so a network lost during the load
            // makes it fail.
            if (!Network::IsReachable() || FillOf(AdFormat::Native) == Fill::NoFill) {
                self->adFailedToLoad.Invoke(LoadError(AdFormat::Native));
                return;
            }
            // The run goes into the ad, which ties its later events to the service as it was when
            // the load began.
            auto ad = std::make_shared<LocalNativeAd>(HouseAds::Next(), run);
            // Tracked before the event, so NativeVisible can find the ad even from inside a
            // listener. Tracking holds it weakly: if no listener keeps it, the ad is gone when
            // this task ends.
            Mobile().Track(ad);
            self->nativeAdLoaded.Invoke(ad);
        });
    }

  private:
    std::string unit_;
};
}  // namespace

// ------------------------------------------------------------------ the service

LocalMobileAds::LocalMobileAds() = default;

void LocalMobileAds::Initialize(std::function<void()> done) {
    if (!g_appStateListener)
        g_appStateListener = AppState::AddListener([this](bool foreground) {
            // Read when the app's state changes, not when the listener is added, so the listener
            // goes on working after a Reset. Only a change queued before the Reset is dropped.
            const unsigned run = run_;
            ServiceQueue::Post([this, run, foreground] {
                if (run == run_)
                    appStateChanged.Invoke(foreground ? AppStateKind::Foreground
                                                      : AppStateKind::Background);
            });
        });
    const unsigned run = run_;
    ServiceQueue::PostAfter(LocalNetwork::InitLatency(), [this, run, done] {
        // Each Initialize call gets its own done after the wait, even though the listener is added
        // only once.
        if (run == run_ && done) done();
    });
}

void LocalMobileAds::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation,
                                   const AdRequest&, AppOpenLoaded done) {
    const unsigned run = run_;
    // An unusable id is judged at once but reported after the load latency, so the callback comes
    // at the same pace as for a real load. It takes precedence over network and fill errors.
    const bool badUnit = adUnitId.empty() || adUnitId == "NO";
    ServiceQueue::PostAfter(LocalNetwork::Latency(AdFormat::AppOpen), [this, run, done, badUnit] {
        if (run != run_ || !done) return;
        if (badUnit) {
            const AdError e{AdErrorCode::kNotReady, "Invalid ad unit id."};
            // The error lives on this stack frame, so the callback must copy what it wants to
            // keep.
            return done(nullptr, &e);
        }
        const Fill fill = FillOf(AdFormat::AppOpen);
        if (!Network::IsReachable() || fill == Fill::NoFill) {
            const AdError e = LoadError(AdFormat::AppOpen);
            return done(nullptr, &e);
        }
        // Here the callback gets neither an ad nor an error, so a caller must check the ad pointer
        // even when the error is null.
        if (fill == Fill::Empty) return done(nullptr, nullptr);
        done(std::make_shared<LocalAppOpenAd>(HouseAds::Next(), run), nullptr);
    });
}

std::shared_ptr<NativeAdLoader> LocalMobileAds::CreateNativeAdLoader(const std::string& adUnitId) {
    return std::make_shared<LocalNativeAdLoader>(adUnitId);
}

void LocalMobileAds::Track(const std::shared_ptr<NativeAd>& ad) {
    // Entries whose ad is gone are dropped on each call, so the list does not grow with every
    // load.
    natives_.erase(std::remove_if(natives_.begin(), natives_.end(),
                                  [](const std::weak_ptr<NativeAd>& w) { return w.expired(); }),
                   natives_.end());
    natives_.push_back(ad);
}

bool LocalMobileAds::NativeVisible() const {
    // The cast below relies on Track being given only LocalNativeAd objects, as the loader does;
    // another kind of NativeAd in the list would break it.
    for (auto& w : natives_)
        if (auto a = w.lock())
            if (static_cast<LocalNativeAd*>(a.get())->Visible()) return true;
    return false;
}

bool LocalMobileAds::ClickVisibleNative() {
    // With several native ads on the screen, the one loaded first takes the click and the search
    // ends there, whatever Click returns.
    for (auto& w : natives_)
        if (auto a = w.lock()) {
            auto* n = static_cast<LocalNativeAd*>(a.get());
            if (n->Visible()) return n->Click();
        }
    return false;
}

void LocalMobileAds::Reset() {
    ++run_;
    // Ads the game still holds are not destroyed, but they are no longer found here and their run
    // no longer matches, so they report nothing more.
    natives_.clear();
    appStateChanged.Clear();
}

}  // namespace Local
}  // namespace platform
