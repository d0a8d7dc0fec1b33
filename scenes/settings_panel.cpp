#include "scenes/settings_panel.h"

#include "foundation/button_scale_animation.h"
#include "foundation/language_manager.h"
#include "foundation/my_pref.h"
#include "foundation/pop_panel.h"
#include "foundation/run_parts.h"
#include "foundation/strings.h"
#include "home/gesture_hint.h"
#include "platform/problem_report.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

namespace {

// Draws a wide button's picture nine-sliced so its round ends keep their shape at any size.
void Sliced(Image* button) {
    button->type = Image::Type::Sliced;
    // The border belongs to the sprite held by this image, so putting another sprite on the button
    // replaces it and this must run again.
    for (float& b : button->sprite.border) b = 60;
}

// Keeps the switch icons in step with the sound manager and the language.
class SettingsPanel : public Behaviour {
  public:
    Image* sound = nullptr;
    Image* music = nullptr;
    Image* vibration = nullptr;
    Image* english = nullptr;
    Image* vietnamese = nullptr;
    Image* hints = nullptr;
    Do::SoundRef audio;  // the switches' owner (none: they show on and do nothing)
    Do::KeptRef<Do::LanguageManager> language;  // the run's (none: the buttons only redraw)
    Image* recording = nullptr;  // the browser's recording switch's icon

    void OnEnable() override { Refresh(); }
    bool WantsUpdate() const override { return false; }

    void ButtonSound() {
        if (auto* a = audio.get()) a->SetSound(!a->Sound());
        Changed();
    }
    void ButtonMusic() {
        if (auto* a = audio.get()) a->SetMusic(!a->Music());
        Changed();
    }
    void ButtonVibration() {
        if (auto* a = audio.get()) {
            a->SetVibration(!a->Vibration());
            if (a->Vibration()) a->Play(120L);  // a short buzz says it is on
        }
        Changed();
    }
    // On: every room's hint shows again; off: none does.
    void ButtonHints() {
        Home::GestureHint::SetAll(!Home::GestureHint::Pending());
        Refresh();
    }
    void SetLanguage(bool vietnamese) {
        if (auto* l = language.get()) {
            if (vietnamese)
                l->SetLanguage_Vietnamese();
            else
                l->SetLanguage_English();
        }
        Refresh();
    }

    // A switch changed: saved at once (a kill right after keeps it), then shown.
    void Changed() {
        Do::MyPref::Save();
        Refresh();
    }

    // Shows each switch's state: its icon, dimmed when off.
    void Refresh() {
        auto* a = audio.get();
        bool s = !a || a->Sound(), m = !a || a->Music(), v = !a || a->Vibration();
        if (sound)
            sound->sprite = Resources::LoadSprite(s ? "art/ui/icons/sound_on.png"
                                                    : "art/ui/icons/sound_off.png");
        if (music)
            music->sprite = Resources::LoadSprite(m ? "art/ui/icons/music_on.png"
                                                    : "art/ui/icons/music_off.png");
        if (vibration)
            vibration->sprite = Resources::LoadSprite(v ? "art/ui/icons/vibration.png"
                                                        : "art/ui/icons/vibration_off.png");
        // The hand is bright while a hint is still to show.
        if (hints) hints->color = Home::GestureHint::Pending() ? Color::White() : Color(1, 1, 1, 0.35f);
        if (recording)
            recording->color = ProblemReport::RecordingOn() ? Color::White() : Color(1, 1, 1, 0.35f);
        // The chosen language is the coloured button; the other is white with dark text.
        bool vie = Do::Strings::Current() == Do::Language::Vie;
        auto look = [](Image* button, bool chosen, const char* colour) {
            if (!button) return;
            button->sprite = Resources::LoadSprite(chosen ? colour : "art/ui/wide_white.png");
            Sliced(button);
            if (auto* label = button->gameObject()->GetComponentInChildren<Text>(true))
                label->color = chosen ? Color::White() : Palette::Hex("#3A2E39");
        };
        look(english, !vie, "art/ui/wide_sky.png");
        look(vietnamese, vie, "art/ui/wide_mint.png");
    }
};

// The browser's switch that records every visit: on, the recording goes into the browser's
// storage; off, it is handed over as a download. Its icon is bright while it records.
void AddRecordingSwitch(GameObject* panel, SettingsPanel* ctrl, Text* where) {
    if (!Do::Strings::Has("record_play"))
        Do::Strings::Add(
            {{"record_play", {"Record my play", "Ghi lại lượt chơi"}},
             {"record_started",
              {"Recording every visit in this browser", "Đang ghi lại mọi lượt chơi ở trình duyệt này"}},
             {"record_failed", {"The recording could not start", "Không bắt đầu ghi được"}},
             {"record_off", {"Recording off", "Đã tắt ghi"}},
             {"record_saved", {"Recording off. Saved: ", "Đã tắt ghi. Đã lưu: "}}});
    Image* button = MakeButton(
        "ButtonRecordPlay", panel, "ui/wide_white.png", Anchor::Center, {246, -570}, {476, 136},
        [ctrl, where] {
            const bool on = !ProblemReport::RecordingOn();
            const std::string outcome = ProblemReport::TurnRecording(on);
            if (on)
                where->SetText(Do::Strings::Get(outcome.empty() ? "record_failed" : "record_started"));
            else
                where->SetText(outcome.empty() ? Do::Strings::Get("record_off")
                                               : Do::Strings::Get("record_saved") + outcome);
            ctrl->Refresh();
        });
    Sliced(button);
    Text* label = MakeLabel("label", button->gameObject(), "record_play", 44, Palette::Hex("#3A2E39"),
                            Anchor::Left, {30, 6}, {330, 64});  // one line, shrunk to fit
    label->alignment = TextAnchor::MiddleLeft;
    label->resizeTextForBestFit = true;  // the longer name in either language
    label->resizeTextMinSize = 30;
    label->resizeTextMaxSize = 44;
    ctrl->recording = MakeImage("icon", button->gameObject(), "ui/icons/replay.png", Anchor::Right,
                                {-30, 4}, {88, 88});
    ctrl->recording->raycastTarget = false;
    ctrl->Refresh();
}

}  // namespace

GameObject* AddSettingsPanel(GameObject* canvas, Do::SoundRef sound,
                             Do::KeptRef<Do::LanguageManager> language) {
    const Color dark = Palette::Hex("#3A2E39");
    // The panel: a dimmer over the screen and the popup on it.
    RectTransform* panelRt = MakeStretch("settingsPanel", canvas);
    GameObject* panel = panelRt->gameObject();
    Image* dim = panel->AddComponent<Image>();
    dim->solidWhenNoSprite = true;
    dim->color = Color(0.1f, 0.08f, 0.12f, 0.55f);  // swallows taps behind the popup
    auto* ctrl = panel->AddComponent<SettingsPanel>();
    ctrl->audio = std::move(sound);
    ctrl->language = std::move(language);

    // The popup grows upward for its fourth row (its rounded corners kept; its bottom edge
    // stays where it was, over the report button).
    Image* popup = MakeImage("popup", panel, "ui/popup.png", Anchor::Center, {0, 63}, {860, 1026});
    popup->type = Image::Type::Sliced;
    for (float& b : popup->sprite.border) b = 120;
    GameObject* p = popup->gameObject();
    Image* ribbon = MakeImage("ribbon", p, "ui/ribbon.png", Anchor::Top, {0, 70});
    ribbon->raycastTarget = false;
    MakeLabel("title", ribbon->gameObject(), "settings", 64, Color::White(), Anchor::Top,
              {-20, -10}, {560, 128});

    struct Row {
        const char* name;
        const char* key;
        const char* icon;
        float y;
    };
    // Every row sits inside the popup's cream content area (y 170..730 from its top). The
    // switches are a thumb wide and tall on a small phone (132 units, 44 px at 360 wide), and
    // the rows are as far apart, so neighbouring switches meet without overlapping.
    const Row rows[] = {{"ButtonHints", "settings.hints", "items/Lamp.png", 730},
                        {"ButtonSound", "sound", "ui/icons/sound_on.png", 598},
                        {"ButtonMusic", "music", "ui/icons/music_on.png", 466},
                        {"ButtonVibration", "vibration", "ui/icons/vibration.png", 334}};
    Image* icons[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        Text* label = MakeLabel(std::string(r.name) + "Label", p, r.key, 56, dark,
                                Anchor::BottomLeft, {120, r.y}, {450, 120});
        label->alignment = TextAnchor::MiddleLeft;
        label->resizeTextForBestFit = true;  // the longer names in either language
        label->resizeTextMinSize = 34;
        label->resizeTextMaxSize = 56;
        Image* b = MakeButton(r.name, p, "ui/round_button.png", Anchor::BottomLeft, {606, r.y - 4},
                              {132, 132}, nullptr);
        icons[i] = MakeImage("icon", b->gameObject(), r.icon, Anchor::Center, {0, 4}, {96, 96});
        icons[i]->raycastTarget = false;
    }
    icons[0]->preserveAspect = true;
    icons[0]->rectTransform()->sizeDelta = {84, 84};
    ctrl->hints = icons[0];
    ctrl->sound = icons[1];
    ctrl->music = icons[2];
    ctrl->vibration = icons[3];
    auto bind = [&](const char* name, std::function<void()> fn) {
        for (auto& ch : p->children())
            if (ch->name == name)
                if (auto* anim = ch->GetComponent<Do::ButtonScaleAnimation>())
                    anim->AddListener(std::move(fn));
    };
    bind("ButtonHints", [ctrl] { ctrl->ButtonHints(); });
    bind("ButtonSound", [ctrl] { ctrl->ButtonSound(); });
    bind("ButtonMusic", [ctrl] { ctrl->ButtonMusic(); });
    bind("ButtonVibration", [ctrl] { ctrl->ButtonVibration(); });

    // The language: two buttons.
    ctrl->english = MakeButton("SetLanguage_English", p, "ui/wide_sky.png", Anchor::Bottom,
                               {-168, 194}, {318, 132}, [ctrl] { ctrl->SetLanguage(false); });
    MakeLabel("label", ctrl->english->gameObject(), "english", 44, Color::White(), Anchor::Center,
              {0, 6}, {300, 110});
    ctrl->vietnamese = MakeButton("SetLanguage_Vietnamese", p, "ui/wide_mint.png", Anchor::Bottom,
                                  {168, 194}, {318, 132}, [ctrl] { ctrl->SetLanguage(true); });
    MakeLabel("label", ctrl->vietnamese->gameObject(), "vietnamese", 44, Color::White(),
              Anchor::Center, {0, 6}, {300, 110});

    Image* close = MakeButton("ButtonClose", p, "ui/round_button.png", Anchor::TopRight, {20, 40},
                              {136, 140}, [panel] { Do::PopPanel::Close(panel); });
    MakeImage("icon", close->gameObject(), "ui/icons/close.png", Anchor::Center, {0, 4}, {90, 90})
        ->raycastTarget = false;

    // The gear that opens it.
    Image* gear = MakeButton("ButtonSettings", canvas, "ui/round_button.png", Anchor::TopLeft,
                             {30, -250}, {130, 137}, [panel] { Do::PopPanel::Open(panel); });
    MakeImage("icon", gear->gameObject(), "ui/icons/settings.png", Anchor::Center, {0, 4}, {90, 90})
        ->raycastTarget = false;
    // "Report a problem", under the popup: keeps the session's last minutes as a record that
    // replays them, and says where it went.
    if (ProblemReport::Available()) {
        if (!Do::Strings::Has("report_problem"))
            Do::Strings::Add(
                {{"report_problem", {"Report a problem", "Báo lỗi"}},
                 {"report_saved", {"Saved: ", "Đã lưu: "}},
                 {"report_failed", {"The report could not be saved", "Không lưu được báo lỗi"}}});
        Text* where = MakeText("reportSaved", panel, "", 34, Color::White(), Anchor::Center,
                               {0, -700}, {1020, 100});
        where->raycastTarget = false;
        // In the browser the recording switch stands beside it.
        const bool switchToo = ProblemReport::HasRecordingSwitch();
        const float x = switchToo ? -246 : 0, width = switchToo ? 476 : 560;
        Image* report =
            MakeButton("ButtonReportProblem", panel, "ui/wide_white.png", Anchor::Center, {x, -570},
                       {width, 136}, [where] {
                           const std::string to = ProblemReport::Save();
                           where->SetText(to.empty() ? Do::Strings::Get("report_failed")
                                                     : Do::Strings::Get("report_saved") + to);
                       });
        Sliced(report);
        MakeLabel("label", report->gameObject(), "report_problem", 44, dark, Anchor::Center, {0, 6},
                  {width - 20, 110});
        if (switchToo) AddRecordingSwitch(panel, ctrl, where);
    }
    panel->AddComponent<Do::PopPanel>()->content = &p->transform();
    // The panel draws over everything else on the canvas.
    panel->transform().SetAsLastSibling();
    panel->SetActive(false);
    return panel;
}

}  // namespace scenes
