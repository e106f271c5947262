/*
 * Builds a small demo scene in code: a camera, drifting gems, and a canvas whose button reports to
 * a controller. The builder creates the objects and fills in the controller's references; after
 * that the components run by themselves. Drifter moves its gem on each update, while
 * SampleController reacts to clicks and recolours the title from a routine.
 */
#include "scenes/SampleScene.h"

#include <string>

#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/UIText.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"
#include "scenes/UiBuild.h"

namespace gt {
namespace {

// A gem that drifts across the screen and wraps around at the edges.
class Drifter : public Behaviour {
public:
    Vec2 velocity;
    float spin = 0;
    void Update() override {
        // Velocity and spin are per second, so the frame time scales both.
        Vec3 p = Owner().LocalPosition() + Vec3(velocity * Time::DeltaTime());
        // A gem leaving one side is put exactly on the opposite limit. The tests are strict, so a
        // gem set to -3 is not sent back to 3 by the next line.
        if (p.x > 3) p.x = -3;
        if (p.x < -3) p.x = 3;
        if (p.y > 5) p.y = -5;
        if (p.y < -5) p.y = 5;
        Owner().SetLocalPosition(p);
        Owner().SetLocalRotation(Owner().LocalRotation() + spin * Time::DeltaTime());
    }
};

// Counts clicks, plays a sound for each and pulses its label in a routine.
class SampleController : public Behaviour {
public:
    Ref<UIText> counter;
    Ref<UIText> title;
    Ref<AudioSource> sound;
    int clicks = 0;

    void Start() override { StartRoutine(Pulse()); }

    void OnClick() {
        ++clicks;
        // The click is counted even when a reference is unset; only the matching feedback is
        // skipped.
        if (counter)
            counter->text = "Tapped " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
        if (sound) sound->PlayOneShot("Click");
        if (title) {
            // A quick second click would otherwise leave two tweens driving the same scale. Each
            // click starts again at 1.25 and settles to 1 in 0.35 s.
            Tween::CancelAll(&title->Owner());
            title->Owner().SetLocalScale({1.25f, 1.25f, 1});
            Tween::Scale(&title->Owner(), {1, 1, 1}, 0.35f).SetEase(Ease::OutBack);
        }
    }

    // Endless by design: the two waits hand control back, giving a colour cycle of 1.2 s. The
    // title is tested after each wait, not once before the loop.
    Routine Pulse() {
        for (;;) {
            co_await WaitSeconds(0.6f);
            if (title) title->color = Color::RGB(255, 224, 120);
            co_await WaitSeconds(0.6f);
            if (title) title->color = Color::White();
        }
    }
};

}  // namespace

void BuildSampleScene(Scene& scene) {
    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 5;

    const char* gems[] = {"gem0", "gem1", "gem2", "gem3", "gem4", "gem5", "gem6"};
    for (int i = 0; i < 14; ++i) {
        SceneObject* gem = scene.CreateObject("Gem");
        gem->SetLocalPosition({Random::Range(-3.f, 3.f), Random::Range(-4.f, 4.f), 0});
        const float s = Random::Range(0.7f, 1.2f);
        gem->SetLocalScale({s, s, 1});
        auto* r = gem->AddComponent<SpriteRenderer>();
        // 14 gems over 7 sprites, so each sprite appears twice; the order i is different for each
        // gem, which settles who is in front when they overlap.
        r->sprite = Sprites::Get(gems[i % 7]);
        r->sortingOrder = i;
        auto* d = gem->AddComponent<Drifter>();
        d->velocity = {Random::Range(-0.8f, 0.8f), Random::Range(-0.6f, 0.6f)};
        d->spin = Random::Range(-40.f, 40.f);
    }

    SceneObject* canvasObj = ui::MakeCanvas("Canvas", 0);
    // Added before the texts and the button because the button's callback captures this pointer;
    // its references are filled in as the objects are made, the sound last.
    auto* controller = canvasObj->AddComponent<SampleController>();
    controller->title = ui::MakeText("Title", canvasObj, "Gleamtide", 56, {0, 300}, {440, 80});
    controller->counter =
        ui::MakeText("Counter", canvasObj, "Tap the button", 30, {0, -140}, {440, 50});
    ui::MakeButton("Button", canvasObj, "button_green", "Tap me", {0, -240}, {260, 86}, controller,
                   [controller] { controller->OnClick(); });

    SceneObject* soundObj = scene.CreateObject("Sound");
    controller->sound = soundObj->AddComponent<AudioSource>();
}

}  // namespace gt
