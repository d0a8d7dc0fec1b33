/*
 * Builds a JSON snapshot of the rooms and the pet. RoomsReport hands each room that exists to its
 * own helper and adds the pet's popups, look and spots itself. A missing room leaves its key out,
 * while missing widgets inside a room mostly become an empty string, false or null. The recorder's
 * part keeps the last measured pitch between calls, so repeated reports on one take do not measure
 * it again.
 */
#include "home/rooms_report.h"

#include <cmath>
#include <memory>

#include "foundation/audio_manager.h"
#include "foundation/audio_source_pool.h"
#include "home/bath_room.h"
#include "home/bed_room.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/kitchen.h"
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

using nlohmann::json;
using namespace platform;

namespace {
// Asks for the object's own switch only: an object that is on under a hidden parent still counts
// as shown.
bool Shown(const GameObject* o) {
    return o && o->activeSelf();
}
// A missing text and an empty one both give "", so the report does not tell them apart.
std::string TextOf(const Text* t) {
    return t ? t->text() : "";
}
// Two bare numbers in braces make a JSON array, [x, y], not an object with named keys.
json Point(Vector2 v) {
    return {v.x, v.y};
}

// Keys with a leading underscore carry the room's fields as they stand; the others come from its
// widgets and accessors.
json Living(const LivingRoom& r) {
    json j;
    j["_id"] = r._id;
    j["_isHug"] = r._isHug;
    j["_isHugTouch"] = r._isHugTouch;
    j["_isBallTouch"] = r._isBallTouch;
    j["_isBallRun"] = r._isBallRun;
    j["_hugTime"] = r._hugTime;
    j["_ballTime"] = r._ballTime;
    j["_direction"] = Point(r._direction);
    j["_magnitude"] = r._magnitude;
    j["_maxMagnitude"] = r._maxMagnitude;
    j["_speed"] = r._speed;
    j["_accelerate"] = r._accelerate;
    j["_moveTime"] = r._moveTime;
    j["_min"] = Point(r._min);
    j["_max"] = Point(r._max);
    j["ball"] = Point(r.BallPosition());
    j["bounces"] = r.bounces();
    j["titleText"] = TextOf(r.titleText);
    j["btnRecordText"] = TextOf(r.btnRecordText);
    j["recordIcon"] = r.btnRecordIcon ? r.btnRecordIcon->sprite.name : "";
    j["ads"] = Shown(r.ads);
    // The bar is the fill's parent, the object the room switches on and off, so the parent is
    // asked and not the fill.
    j["timerBar"] =
        r.fill && r.fill->transform().parent() && Shown(r.fill->transform().parent()->gameObject());
    j["fill"] = r.fill ? r.fill->fillAmount : 0.f;
    // Without an icon the whole entry is null. The scale is x alone, 2 for a held beluga and 1 at
    // rest, and the parent's name tells whether the toy is in its slot or in the play area.
    j["icon"] = r.icon ? json{{"shown", Shown(r.icon->gameObject())},
                              {"sprite", r.icon->sprite.name},
                              {"size", Point(r.icon->rectTransform()->sizeDelta)},
                              {"scale", r.icon->transform().localScale.x},
                              {"parent", r.icon->transform().parent()
                                             ? r.icon->transform().parent()->gameObject()->name
                                             : ""}}
                       : json();
    j["started"] = r.started();
    return j;
}

json Recorder(const AudioRecorder& a) {
    static const char* kStates[] = {"None", "Listen", "Recording", "Playing", "Reload"};
    json j;
    // The names must keep the order of the state enum. The remainder holds the index inside the
    // table, so a sixth state, number 5, would read as "None".
    j["state"] = kStates[static_cast<int>(a.state) % 5];
    j["micConnected"] = a.micConnected();
    j["_isResultDb"] = a.isResultDb();
    j["_time"] = a.time();
    j["_eventTime"] = a.eventTime();
    j["_maxFreq"] = a.maxFreq();
    j["playFrom"] = a.playFrom();
    j["semitones"] = a.semitones;
    j["stops"] = a.stops();
    const float db = a.Loudness();
    // JSON has no number for infinity or NaN, so a loudness that is not finite is written as null.
    j["loudness"] = std::isfinite(db) ? json(db) : json(nullptr);
    AudioSource* player = a.player();
    j["playing"] = player && player->isPlaying();
    j["playerTime"] = player ? player->time() : 0.f;
    j["playerClip"] = player && player->clip() ? player->clip()->name : "";
    if (auto voice = a.voice()) {
        // The take's loudness in quarter seconds (RMS), to see where the speech lies.
        json env = json::array();
        // At a rate of 16000 a window is 4000 samples. The lower limit of 1 keeps the loop moving:
        // a rate below 4 would give a step of 0 and never end.
        const int step = std::max(1, voice->frequency() / 4);
        const auto& d = voice->data();
        for (size_t at = 0; at < d.size(); at += static_cast<size_t>(step)) {
            double sum = 0;
            // The last window may be short, so the mean divides by its real length. With 10000
            // samples and a step of 4000 the windows hold 4000, 4000 and 2000; none is empty,
            // because at is below the size.
            const size_t end = std::min(d.size(), at + static_cast<size_t>(step));
            for (size_t i = at; i < end; ++i) sum += static_cast<double>(d[i]) * d[i];
            env.push_back(std::sqrt(sum / static_cast<double>(end - at)));
        }
        // Its pitch, measured once a take.
        static std::weak_ptr<platform::AudioClip> measured;
        static float pitchHz = 0;
        // The weak pointer does not keep an old take alive. Once that take is gone it locks to
        // null, which differs from the new voice, so the pitch is measured again.
        if (measured.lock() != voice) {
            measured = voice;
            // Only a take with one channel is measured; others report 0.
            pitchHz =
                voice->channels() == 1 ? VoicePitchHz(d.data(), d.size(), voice->frequency()) : 0;
        }
        j["voice"] = {{"seconds", voice->length()},
                      {"rate", voice->frequency()},
                      {"rms", env},
                      {"pitchHz", pitchHz}};
    } else {
        // The key stays, with null, when there is no take to describe.
        j["voice"] = nullptr;
    }
    const VoiceTake& t = a.take();
    j["take"] = {
        {"active", t.active()}, {"from", t.from()}, {"fed", t.fed()}, {"received", t.received()}};
    return j;
}

json KitchenView(const Kitchen& k) {
    json j;
    j["_item"] = k._item;
    j["_existFood"] = k._existFood;
    json names = json::array();
    // The slots hold catalogue indexes that go straight into the name table, so each must be a
    // valid index; the -1 of the empty slot comes from CurrentType instead.
    for (int t : k._existFoods)
        names.push_back(std::string(Do::kFoodTypeNames[static_cast<size_t>(t)]));
    j["_existFoods"] = names;
    const int type = k.CurrentType();
    // The sign is tested before the cast: -1 as size_t would be a huge index far outside the
    // table.
    j["current"] = type >= 0 ? std::string(Do::kFoodTypeNames[static_cast<size_t>(type)]) : "None";
    j["nameText"] = TextOf(k.nameText);
    j["valueText"] = TextOf(k.valueText);
    j["fog"] = Shown(k.fog);
    j["ads"] = Shown(k.ads);
    j["icon"] = k.icon ? json{{"shown", Shown(k.icon->gameObject())},
                              {"sprite", k.icon->sprite.name},
                              {"size", Point(k.icon->rectTransform()->sizeDelta)}}
                       : json();
    j["dragging"] = k.dragging();
    if (k.foodTransform) {
        const Vector3 p = k.foodTransform->transform().position();
        // This is the sprite's world position, unlike the icon's canvas sizes, and it is reported
        // whether or not a drag is running. Without a sprite the key is left out.
        j["foodTransform"] = {p.x, p.y};
    }
    return j;
}

json Bath(const BathRoom& b) {
    static const char* kStates[] = {"None", "Soap", "Bath"};
    json j;
    j["_state"] = kStates[static_cast<int>(b._state) % 3];
    j["_isSoap"] = b._isSoap;
    // The audio manager's cache channel, where the shower's water loops.
    const auto* audio = Do::AudioManager::Instance();
    // Each step allows for the one before being null, so the three channel keys are written even
    // without an audio manager.
    const auto* cache = audio ? audio->soundSourceCache : nullptr;
    const AudioSource* player = cache ? cache->audioSource : nullptr;
    j["cacheChannel"] = {{"busy", cache && cache->IsPlaying()},
                         {"loop", player && player->loop()},
                         {"clip", player && player->clip() ? player->clip()->name : ""}};
    j["_ids"] = b._ids;
    j["pools"] = static_cast<int>(b.pools.size());
    j["poolsShown"] = BathRoom::Shown(b.pools);
    j["follows"] = static_cast<int>(b.follows.size());
    j["followsShown"] = BathRoom::Shown(b.follows);
    // Stays -1 when no pool entry matches the last trail. With the trail at the second entry the
    // result is 1.
    int lastTrail = -1;
    for (size_t i = 0; i < b.pools.size(); ++i)
        if (b.pools[i] == b.lastTrail()) lastTrail = static_cast<int>(i);
    j["lastTrailIndex"] = lastTrail;
    j["lastTrailId"] = b.lastTrail() ? b.lastTrail()->gameObject()->name : "";
    json ids = json::array();
    // An empty entry adds "" and is not skipped, so that positions here agree with lastTrailIndex.
    for (Image* i : b.pools) ids.push_back(i ? i->gameObject()->name : "");
    j["poolIds"] = ids;
    j["particle"] = b.particle && Shown(b.particle->gameObject());
    j["rinses"] = b.rinses();
    j["rinsing"] = b.rinsing();
    // Positions are anchored ones, relative to the icon's parent; a missing icon gives null.
    j["soapAt"] = b.iconSoap ? Point(b.iconSoap->rectTransform()->anchoredPosition) : json();
    j["showerAt"] = b.iconBath ? Point(b.iconBath->rectTransform()->anchoredPosition) : json();
    return j;
}

// Each widget read here passes a null test, so a scene with some of them unset still gives every
// key.
json Bed(const BedRoom& b) {
    json j;
    j["_time"] = b._time;
    j["_food"] = b._food;
    j["night"] = Shown(b.night);
    j["switchIcon"] = b.switchIcon ? b.switchIcon->sprite.name : "";
    j["valueText"] = TextOf(b.valueText);
    j["adsIcon"] = Shown(b.adsIcon);
    j["adsTab"] = Shown(b.adsTab);
    return j;
}
}  // namespace

json RoomsReport(const HomeManager& home) {
    json r;
    if (home.livingRoom) {
        r["livingRoom"] = Living(*home.livingRoom);
        // The recorder is reached through the living room but reported beside it, so without that
        // room its key is missing too.
        if (home.livingRoom->audioRecorder)
            r["audioRecorder"] = Recorder(*home.livingRoom->audioRecorder);
    }
    if (home.kitchen) r["kitchen"] = KitchenView(*home.kitchen);
    if (home.bathRoom) r["bathRoom"] = Bath(*home.bathRoom);
    if (home.bedRoom) r["bedRoom"] = Bed(*home.bedRoom);
    if (Character* pet = home.character) {
        r["changePopup"] = Shown(pet->changePopup);
        r["revivalPopup"] = Shown(pet->revivalPopup);
        r["changeTitle"] = TextOf(pet->changeTitle);
        r["revivalTitle"] = TextOf(pet->revivalTitle);
        r["revivalPicture"] = pet->revivalPicture ? pet->revivalPicture->sprite.name : "";
        r["fx1"] = Shown(pet->fx1);
        r["fx2"] = Shown(pet->fx2);
        r["grunted"] = pet->grunted();
        SkeletonAnimation* skl = pet->sklAnm;
        const auto& data = skl ? skl->skeletonDataAsset : nullptr;
        // The look is found by comparing the skeleton data in use with the pet's own assets. The
        // first match wins, data that matches none of the three reads as "normal", and no data
        // gives "".
        r["look"] = !data                        ? ""
                    : data == pet->sklDeadFat    ? "deadFat"
                    : data == pet->sklDead       ? "dead"
                    : data == pet->sklDefaultFat ? "fat"
                                                 : "normal";
        json spots = json::array();
        for (Vector2 p : pet->SpotPlaces()) spots.push_back(Point(p));
        r["spots"] = spots;
        json shownSpots = json::array();
        // The skeleton is searched only once it is valid. Of the slots turnon-d1 to turnon-d20
        // those with an attachment are listed by number, so turnon-d3 with a picture adds 3; a
        // slot that does not exist is passed over.
        if (skl && skl->valid())
            for (int n = 1; n <= 20; ++n)
                if (const Slot* s = skl->skeleton()->FindSlot("turnon-d" + std::to_string(n));
                    s && s->attachment)
                    shownSpots.push_back(n);
        r["spotsShown"] = shownSpots;
    }
    return r;
}

}  // namespace Home
