/*
 * Turns the live state of the house into a tree of named values that a reader outside the rooms
 * can inspect. DescribeRooms is the entry: for each room the house has, it opens a named part and
 * passes it to that room's helper, then it adds the hint hands, the pet's reactions and the pet's
 * own look. A room that is not there leaves no part behind, while a missing label or image inside
 * a room mostly becomes an empty string, false, zero or null. The one changing thing kept between
 * calls is the measured pitch of the latest voice take.
 */
#include "home/rooms_report.h"

#include <cmath>
#include <memory>

#include "foundation/audio_manager.h"
#include "foundation/audio_source_pool.h"
#include "home/bath_room.h"
#include "home/bed_room.h"
#include "home/character.h"
#include "home/gesture_hint.h"
#include "home/home_manager.h"
#include "home/kitchen.h"
#include "home/pet_reactions.h"
#include "home/living_room.h"
#include "platform/audio/audio_source.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "talkback/audio_recorder.h"
#include "talkback/voice_pitch.h"

namespace Home {

using namespace platform;

namespace {
// A null object counts as hidden, so callers can pass optional view fields unchecked. It reads the
// object's own flag, not that of its parents.
bool Shown(const GameObject* o) {
    return o && o->activeSelf();
}
// A missing label and an empty one both give "", so the report cannot tell them apart.
std::string TextOf(const Text* t) {
    return t ? t->text() : "";
}
// An image's anchored position, or none.
void PlaceOf(Reporter& out, const char* name, const Image* image) {
    // The key is written in both cases, so a reader can rely on finding it and needs to test only
    // for null.
    if (image)
        out.Set(name, image->rectTransform()->anchoredPosition);
    else
        out.Set(name, nullptr);
}

// Mixes the room's own fields with what its view shows, so a mismatch between logic and screen can
// be spotted. The keys are plain strings: renaming a field in the room does not rename its key
// here.
void Living(Reporter& j, const LivingRoom& r) {
    const LivingRoomView& v = r.view();
    j.Set("_id", r._id);
    j.Set("_isHug", r._isHug);
    j.Set("_isHugTouch", r._isHugTouch);
    j.Set("_isBallTouch", r._isBallTouch);
    j.Set("_isBallRun", r._isBallRun);
    j.Set("_hugTime", r._hugTime);
    j.Set("_ballTime", r._ballTime);
    j.Set("_direction", r._direction);
    j.Set("_magnitude", r._magnitude);
    j.Set("_maxMagnitude", r._maxMagnitude);
    j.Set("_speed", r._speed);
    j.Set("_accelerate", r._accelerate);
    j.Set("_moveTime", r._moveTime);
    j.Set("_min", r._min);
    j.Set("_max", r._max);
    j.Set("ball", r.BallPosition());
    j.Set("bounces", r.bounces());
    j.Set("titleText", TextOf(v.titleText));
    j.Set("btnRecordText", TextOf(v.btnRecordText));
    j.Set("recordIcon", v.btnRecordIcon ? v.btnRecordIcon->sprite.name : "");
    // The notice's text goes out only while the notice is active. Null therefore means hidden, and
    // an empty string means it is shown without text.
    if (v.micNotice && Shown(v.micNotice))
        j.Set("micNotice", TextOf(v.micNoticeText));
    else
        j.Set("micNotice", nullptr);
    j.Set("ads", Shown(v.ads));
    // The flag follows the fill's parent, not the fill itself, so a fill that hangs under nothing
    // reports false.
    j.Set("timerBar", v.fill && v.fill->transform().parent() &&
                          Shown(v.fill->transform().parent()->gameObject()));
    j.Set("fill", v.fill ? v.fill->fillAmount : 0.f);
    if (v.icon) {
        // The parent's name tells where the icon hangs at the moment; an icon without a parent
        // gives "".
        const Transform* parent = v.icon->transform().parent();
        j.Part("icon")
            .Set("shown", Shown(v.icon->gameObject()))
            .Set("sprite", v.icon->sprite.name)
            .Set("size", v.icon->rectTransform()->sizeDelta)
            .Set("scale", v.icon->transform().localScale.x)
            .Set("parent", parent ? parent->gameObject()->name : "");
    } else {
        j.Set("icon", nullptr);
    }
    j.Set("started", r.started());
}

// Reports the recorder in three layers: its own state and timers, the player that sounds the
// voice, and the recorded voice itself. Player and voice may both be absent, and each has its own
// fallback values.
void Recorder(Reporter& j, const AudioRecorder& a) {
    // The order of the names must follow the numeric order of the recorder's states, because the
    // state is used as the index. The remainder keeps a larger value inside the table, but 5 would
    // then read as "None", so a new state needs both a name here and a larger divisor.
    static const char* kStates[] = {"None", "Listen", "Recording", "Playing", "Reload"};
    j.Set("state", kStates[static_cast<int>(a.state) % 5]);
    j.Set("micConnected", a.micConnected());
    j.Set("_isResultDb", a.isResultDb());
    j.Set("_time", a.time());
    j.Set("_eventTime", a.eventTime());
    j.Set("_maxFreq", a.maxFreq());
    j.Set("playFrom", a.playFrom());
    j.Set("semitones", a.semitones);
    j.Set("stops", a.stops());
    // A level in decibels has no finite value for pure silence, so a result that is not finite is
    // reported as null instead of a number.
    const float db = a.Loudness();
    if (std::isfinite(db))
        j.Set("loudness", db);
    else
        j.Set("loudness", nullptr);
    AudioSource* player = a.player();
    j.Set("playing", player && player->isPlaying());
    j.Set("playerTime", player ? player->time() : 0.f);
    j.Set("playerClip", player && player->clip() ? player->clip()->name : "");
    if (auto voice = a.voice()) {
        // The take's loudness in quarter seconds (RMS), to see where the speech lies.
        Reporter& voicePart = j.Part("voice");
        Reporter& env = voicePart.List("rms");
        // Samples per window: a rate of 16000 gives 4000. The lower bound of 1 matters for rates
        // below 4, where the division gives 0 and the loop below would never advance.
        const int step = std::max(1, voice->frequency() / 4);
        const auto& d = voice->data();
        for (size_t at = 0; at < d.size(); at += static_cast<size_t>(step)) {
            double sum = 0;
            // The last window is cut at the end of the data: 10000 samples with a step of 4000
            // give windows of 4000, 4000 and 2000.
            const size_t end = std::min(d.size(), at + static_cast<size_t>(step));
            for (size_t i = at; i < end; ++i) sum += static_cast<double>(d[i]) * d[i];
            // Divides by the window's real length, so a short last window does not read quieter
            // than it is. The length is at least 1, because the loop runs only while `at` is
            // inside the data.
            env.Add(std::sqrt(sum / static_cast<double>(end - at)));
        }
        // Its pitch, measured once a take.
        static std::weak_ptr<platform::AudioClip> measured;
        // One cache for the whole program, keyed by the identity of the clip. The weak pointer
        // does not keep an old take alive, and once that take is gone it yields null, which never
        // equals the voice in hand, so a new take is measured again.
        static float pitchHz = 0;
        if (measured.lock() != voice) {
            measured = voice;
            // Only a single-channel take is measured; others report a pitch of 0.
            pitchHz =
                voice->channels() == 1 ? VoicePitchHz(d.data(), d.size(), voice->frequency()) : 0;
        }
        voicePart.Set("seconds", voice->length())
            .Set("rate", voice->frequency())
            .Set("pitchHz", pitchHz);
    } else {
        j.Set("voice", nullptr);
    }
    // Written whether or not there is a voice, so this part is present in each recorder report.
    const VoiceTake& t = a.take();
    j.Part("take")
        .Set("active", t.active())
        .Set("from", t.from())
        .Set("fed", t.fed())
        .Set("received", t.received());
}

// Food types are stored as numbers and go out as names from the shared table, which they index
// directly. Each number in the list must therefore be a valid food type.
void DescribeKitchen(Reporter& j, const Kitchen& k) {
    const Home::KitchenView& v = k.view();
    j.Set("_item", k._item);
    j.Set("_existFood", k._existFood);
    Reporter& names = j.List("_existFoods");
    for (int t : k._existFoods) names.Add(std::string(Do::kFoodTypeNames[static_cast<size_t>(t)]));
    const int type = k.CurrentType();
    // A negative type stands for no current food and must be caught before it is used as an index.
    j.Set("current",
          type >= 0 ? std::string(Do::kFoodTypeNames[static_cast<size_t>(type)]) : "None");
    j.Set("nameText", TextOf(v.nameText));
    j.Set("valueText", TextOf(v.valueText));
    j.Set("fog", Shown(v.fog));
    j.Set("ads", Shown(v.ads));
    if (v.icon)
        j.Part("icon")
            .Set("shown", Shown(v.icon->gameObject()))
            .Set("sprite", v.icon->sprite.name)
            .Set("size", v.icon->rectTransform()->sizeDelta);
    else
        j.Set("icon", nullptr);
    j.Set("dragging", k.dragging());
    // Unlike the icon above, a missing food object leaves its key out altogether instead of
    // setting it to null.
    if (v.foodTransform) {
        const Vector3 p = v.foodTransform->transform().position();
        j.Set("foodTransform", Vector2{p.x, p.y});
    }
}

// Describes the washing state, the looping water sound and the two image lists. The pools are
// reported by count, by number shown and by name, so their reuse can be followed.
void Bath(Reporter& j, const BathRoom& b) {
    const BathRoomView& v = b.view();
    static const char* kStates[] = {"None", "Soap", "Bath"};
    j.Set("_state", kStates[static_cast<int>(b._state) % 3]);
    j.Set("_isSoap", b._isSoap);
    // The audio manager's cache channel, where the shower's water loops.
    const auto* audio = b.sound().get();
    // Sound manager, channel and source may each be missing; each step passes the null on, and the
    // part then reads as not busy, not looping and without a clip.
    const auto* cache = audio ? audio->soundSourceCache : nullptr;
    const AudioSource* player = cache ? cache->audioSource : nullptr;
    j.Part("cacheChannel")
        .Set("busy", cache && cache->IsPlaying())
        .Set("loop", player && player->loop())
        .Set("clip", player && player->clip() ? player->clip()->name : "");
    j.Set("_ids", b._ids);
    j.Set("pools", static_cast<int>(b.pools.size()));
    // This is the room's own Shown, which takes a whole list, not the helper above that takes one
    // object.
    j.Set("poolsShown", BathRoom::Shown(b.pools));
    j.Set("follows", static_cast<int>(b.follows.size()));
    j.Set("followsShown", BathRoom::Shown(b.follows));
    // Stays -1 when the last trail is not among the pools. The index matches the position in
    // "poolIds" below.
    int lastTrail = -1;
    for (size_t i = 0; i < b.pools.size(); ++i)
        if (b.pools[i] == b.lastTrail()) lastTrail = static_cast<int>(i);
    j.Set("lastTrailIndex", lastTrail);
    j.Set("lastTrailId", b.lastTrail() ? b.lastTrail()->gameObject()->name : "");
    Reporter& ids = j.List("poolIds");
    for (Image* i : b.pools) ids.Add(i ? i->gameObject()->name : "");
    j.Set("particle", v.particle && Shown(v.particle->gameObject()));
    j.Set("rinses", b.rinses());
    j.Set("rinsing", b.rinsing());
    PlaceOf(j, "soapAt", v.iconSoap);
    PlaceOf(j, "showerAt", v.iconBath);
}

// Bed needs no parts or lists: it is two room fields and the visible state of the lamp, the count
// and the offer.
void Bed(Reporter& j, const BedRoom& b) {
    const BedRoomView& v = b.view();
    j.Set("_time", b._time);
    j.Set("_food", b._food);
    j.Set("night", Shown(v.night));
    j.Set("switchIcon", v.switchIcon ? v.switchIcon->sprite.name : "");
    j.Set("valueText", TextOf(v.valueText));
    j.Set("adsIcon", Shown(v.adsIcon));
    j.Set("adsTab", Shown(v.adsTab));
}
}  // namespace

// Fills `r` from the house without changing the house. Sections come in a fixed order, and each
// optional object is checked before its section is opened, so no empty part appears for it.
void DescribeRooms(const HomeManager& home, Reporter& r) {
    if (home.livingRoom) {
        Living(r.Part("livingRoom"), *home.livingRoom);
        // The recorder belongs to the living room's view but is reported beside the room, as a
        // part of its own at the top level.
        if (home.livingRoom->view().audioRecorder)
            Recorder(r.Part("audioRecorder"), *home.livingRoom->view().audioRecorder);
    }
    if (home.kitchen) DescribeKitchen(r.Part("kitchen"), *home.kitchen);
    if (home.bathRoom) Bath(r.Part("bathRoom"), *home.bathRoom);
    if (home.bedRoom) Bed(r.Part("bedRoom"), *home.bedRoom);
    // Each room's hint hand: the step offered, whether the hand shows, where its fingertip is.
    Reporter& hints = r.List("hints");
    // Adds four entries even when a panel or hint is missing, so the position in the list equals
    // the room's number. Such an entry holds only "key" and "done", which need no hint object.
    for (int room = 0; room < 4; ++room) {
        Reporter& h = hints.Part();
        h.Set("key", GestureHint::Key(room)).Set("done", GestureHint::DoneMask(room));
        GameObject* panel = home.RoomPanel(room);
        // The hint is found by its object's name, so renaming that child of the panel would
        // silently drop its details from the report.
        Transform* t = panel ? panel->transform().Find("hint") : nullptr;
        if (auto* hint = t ? t->gameObject()->GetComponent<GestureHint>() : nullptr) {
            h.Set("step", hint->step());
            // The step on offer and the step being shown are separate values; a negative shown
            // step means the hand is not on display.
            h.Set("shown", hint->shownStep() >= 0);
            // Checks the whole chain of parents, so a carried picture inside a hidden panel counts
            // as not carried.
            h.Set("carry", hint->carry && hint->carry->gameObject()->activeInHierarchy());
            if (hint->hand) h.Set("hand", hint->hand->rectTransform()->WorldPosition());
            Reporter& points = h.List("points");
            for (Vector2 p : hint->shownMove().points) points.Add(p);
        }
    }
    if (const PetReactions* re = home.reactions)
        r.Part("reactions")
            .Set("face", re->faceShown())
            .Set("crumbs", re->crumbsPlaying())
            .Set("fire", re->firePlaying())
            .Set("gains", re->gainsShown())
            .Set("lastGain", re->lastGain())
            .Set("snores", re->snores())
            .Set("refillStep", re->refillStep())
            .Set("stroking", re->stroking())
            .Set("purring", re->purring())
            .Set("hearts", re->heartsShown())
            .Set("twitches", re->twitches());
    if (Character* pet = home.character) {
        r.Set("changePopup", Shown(pet->changePopup));
        r.Set("revivalPopup", Shown(pet->revivalPopup));
        r.Set("changeTitle", TextOf(pet->changeTitle));
        r.Set("revivalTitle", TextOf(pet->revivalTitle));
        r.Set("revivalPicture", pet->revivalPicture ? pet->revivalPicture->sprite.name : "");
        r.Set("fx1", Shown(pet->fx1));
        r.Set("fx2", Shown(pet->fx2));
        r.Set("grunted", pet->grunted());
        SkeletonAnimation* skl = pet->sklAnm;
        const auto& data = skl ? skl->skeletonDataAsset : nullptr;
        // The look is worked out by comparing the skeleton's current data with the pet's known
        // sets. The first match wins, any other data counts as "normal", and "" means there is no
        // skeleton or no data to compare.
        r.Set("look", !data                        ? ""
                      : data == pet->sklDeadFat    ? "deadFat"
                      : data == pet->sklDead       ? "dead"
                      : data == pet->sklDefaultFat ? "fat"
                                                   : "normal");
        Reporter& spots = r.List("spots");
        for (Vector2 p : pet->SpotPlaces()) spots.Add(p);
        Reporter& shownSpots = r.List("spotsShown");
        // Lists the numbers from 1 to 20 whose slot "turnon-d1", "turnon-d2" and so on holds an
        // attachment. Slots the skeleton lacks are passed over, so a look without spots gives an
        // empty list.
        if (skl && skl->valid())
            for (int n = 1; n <= 20; ++n)
                if (const Slot* s = skl->skeleton()->FindSlot("turnon-d" + std::to_string(n));
                    s && s->attachment)
                    shownSpots.Add(n);
    }
}

}  // namespace Home
